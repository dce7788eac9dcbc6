// TMainForm's lifecycle: the settings restored at creation and written at closing, the one-time
// activation (feature catalogue, phone library, connection monitor), the release of the library.

#include "app/Main.h"
#include "app/Settings.h"
#include "app/TreeNodes.h"
#include "support/IniFile.h"
#include "support/Paths.h"
#include "support/Texts.h"

#include <cstring>

namespace {

std::string ExecutableDirectory() {
    char folder[ZK_PATH_SIZE];
    return ExeDirectory(folder, sizeof folder);
}

// The "Skip disks" text that the settings file keeps and reads back exactly, within the limit
// of the box (its maximum length, which its validator holds in bytes of UTF-8).
std::string KeptSkipDisks(INIFILE* ini, const char* text, const QLineEdit& box) {
    return IniKeptText(ini, kSettingsSection, kKeySkipDisks, text, -1,
                       static_cast<size_t>(box.maxLength()));
}

} // namespace

void TMainForm::FormCreate() {
    SortMode = 0;
    // Files dropped on lvFM arrive through Qt's drag and drop; acceptance follows the phone.
    EnterExeDirectory();
    settingsFile = SettingsFileLocation(ExecutableDirectory());

    const SettingsHandle settings(settingsFile);
    INIFILE* ini = settings.Get();
    cbFMSkipDisks->setChecked(IniGetBool(ini, kSettingsSection, kKeyEnableSkipDisks, 0) == 1);
    eFMSkipDisks->setEnabled(cbFMSkipDisks->isChecked());
    char skipDisks[INI_TEXT_SIZE];
    IniGetString(ini, kSettingsSection, kKeySkipDisks, skipDisks, sizeof skipDisks, "b", -1);
    SortMode = IniGetInt(ini, kSettingsSection, kKeySortMode, 0, 10);
    // The box shows what it will write back: the text read, within the box's limit.
    eFMSkipDisks->setText(QString::fromStdString(KeptSkipDisks(ini, skipDisks, *eFMSkipDisks)));
    cbFMUploadPath->setChecked(false);
    for (std::size_t i = 0; i < cbSBROptions.size(); ++i)
        cbSBROptions[i]->setChecked(IniGetBool(ini, kBackupSection, kBackupKeys[i], 0) == 1);
}

void TMainForm::FormActivate() {
    if (Activated)
        return;
    Activated = true;
    EnterExeDirectory();

    // The feature catalogue, read by the seem editing subsystem; its categories join the tree.
    const CatalogueCategories catalogue =
        Hooks.LoadCatalogueCategories ? Hooks.LoadCatalogueCategories() : CatalogueCategories();
    if (!catalogue.Problem.empty())
        WriteLog(clLogRed, "%s", catalogue.Problem.c_str());
    if (QTreeWidgetItem* seemEditor = FindNode(QString::fromUtf8(kNodeSeemEditor))) {
        for (const std::string& name : catalogue.Names)
            seemEditor->addChild(NewTreeNode(name, TreeImage::Category, ImageListTree));
    }
    MenuTree->expandAll();
    for (const auto& activated : Hooks.Activated)
        activated();
    RestoreShownPanel();

    Phone->Init(kPhoneLibrary);
    Phone->SetPort(0);
    Phone->SwitchMode(1, ConnectionCallback);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::FormClose() {
    EnterExeDirectory();
    settingsFile = SettingsFileLocation(ExecutableDirectory());

    const SettingsHandle settings(settingsFile);
    INIFILE* ini = settings.Get();
    IniSetBool(ini, kSettingsSection, kKeyEnableSkipDisks, cbFMSkipDisks->isChecked(), "");
    // The text shown, as far as the file keeps it: the next start shows exactly what is
    // written here, and the line never runs over into a line of its own.
    const QByteArray shown = eFMSkipDisks->text().toUtf8();
    const std::string skipDisks = KeptSkipDisks(ini, shown.constData(), *eFMSkipDisks);
    if (ini && skipDisks != shown.toStdString())
        WriteLog(
            clLogRed,
            Translated("Log",
                       "Skip disks: the settings file keeps \"%s\", not all of the text typed."),
            skipDisks.c_str());
    IniSetFormatted(ini, kSettingsSection, kKeySkipDisks, "%s", 0, "", skipDisks.c_str());
    IniSetInt(ini, kSettingsSection, kKeySortMode, SortMode, 10, "");
    // The backup boxes' ticks: a box ticked once keeps its line; one never ticked adds none.
    for (std::size_t i = 0; i < cbSBROptions.size(); ++i) {
        const bool ticked = cbSBROptions[i]->isChecked();
        char kept[8];
        IniGetString(ini, kBackupSection, kBackupKeys[i], kept, sizeof kept, "-", -1);
        if (ticked || std::strcmp(kept, "-") != 0)
            IniSetBool(ini, kBackupSection, kBackupKeys[i], ticked, "");
    }
}

void TMainForm::FormDestroy() {
    // No connection change may reach the window once it is going.
    SetDropAcceptanceHook({});
    Phone.reset();
}
