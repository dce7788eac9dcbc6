// Zanfor: the program's entry. The command-line options run before any window or application
// object exists; without them the main window opens.

#include "platform/ui/QtInteraction.h"
#include "program/CommandLine.h"
#include "program/Program.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    if (const std::optional<int> status = RefuseWithoutDisplay(argc, argv))
        return *status;
    TApplication application(argc, argv);
    if (const std::optional<int> status = RefuseUnknownOptions(argc, argv))
        return *status;
    platform::ui::QtInteraction ui;
    application.SetInteraction(&ui);
    const int result = RunProgram(ui);
    application.SetInteraction(nullptr);
    return result;
}
