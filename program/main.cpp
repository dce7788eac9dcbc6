// Zanfor: the program's entry. The command-line options run before any window or application
// object exists; without them the main window opens.

#include "platform/ui/QtInteraction.h"
#include "program/CommandLine.h"
#include "program/Language.h"
#include "program/Program.h"
#include "program/Translations.h"

#include <string>

int main(int argc, char* argv[]) {
    std::string language; // --lang, wherever it stands, is taken out first
    SpeakLanguage(DesktopLanguage());
    if (const std::optional<int> status = TakeLanguageOption(argc, argv, language))
        return *status;
    if (!language.empty())
        SpeakLanguage(language);
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    if (const std::optional<int> status = RefuseWithoutDisplay(argc, argv))
        return *status;
    TApplication application(argc, argv);
    if (const std::optional<int> status = RefuseUnknownOptions(argc, argv))
        return *status;
    InstallTranslations(application, WindowLanguage(language));
    platform::ui::QtInteraction ui;
    application.SetInteraction(&ui);
    const int result = RunProgram(ui);
    application.SetInteraction(nullptr);
    return result;
}
