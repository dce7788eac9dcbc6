// Zanfor: the program's entry.

#include "platform/ui/QtInteraction.h"
#include "program/Program.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    platform::ui::QtInteraction ui;
    application.SetInteraction(&ui);
    const int result = RunProgram(ui);
    application.SetInteraction(nullptr);
    return result;
}
