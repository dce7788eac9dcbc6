// The settings file: restored at creation, written at closing, and kept in the user's
// configuration folder when the executable's folder cannot be written.

#include "Harness.h"
#include "tests/PermissionBitsBind.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

constexpr char kFirstRunLines[] =
    "\r\n[File manager]\r\nSort mode = 0\r\nSkip disks = b\r\nEnable skip disks = No\r\n";

} // namespace

TEST(Settings, FirstRunCreatesAnEmptyFileAndWritesTheThreeKeysAtClose) {
    WindowHarness harness;
    ASSERT_FALSE(harness.ExeFileExists("Zanfor.ini"));
    TMainForm& form = harness.Create();

    EXPECT_TRUE(harness.ExeFileExists("Zanfor.ini"));
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini"), "");
    EXPECT_FALSE(form.cbFMSkipDisks->isChecked());
    EXPECT_FALSE(form.eFMSkipDisks->isEnabled());
    EXPECT_EQ(form.eFMSkipDisks->text(), "b");
    EXPECT_EQ(form.SortMode, 0);
    EXPECT_FALSE(form.cbFMUploadPath->isChecked());

    harness.Close();
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini"), kFirstRunLines);
}

TEST(Settings, ClosingWritesTheValuesShownAndTheNextStartRestoresThem) {
    WindowHarness harness;
    TMainForm& first = harness.Create();
    first.cbFMSkipDisks->setChecked(true);
    first.eFMSkipDisks->setText("ac");
    first.SortMode = 5;
    harness.Close();
    EXPECT_EQ(
        harness.ReadExeFile("Zanfor.ini"),
        "\r\n[File manager]\r\nSort mode = 5\r\nSkip disks = ac\r\nEnable skip disks = Yes\r\n");
    harness.Destroy();

    TMainForm& second = harness.Create();
    EXPECT_TRUE(second.cbFMSkipDisks->isChecked());
    EXPECT_TRUE(second.eFMSkipDisks->isEnabled());
    EXPECT_EQ(second.eFMSkipDisks->text(), "ac");
    EXPECT_EQ(second.SortMode, 5);
}

struct StoredSettings {
    const char* label;
    const char* file;
    bool checked;
    const char* text;
    int sortMode;
};

void PrintTo(const StoredSettings& stored, std::ostream* out) {
    *out << stored.label;
}

class StoredSettingsTest : public ::testing::TestWithParam<StoredSettings> {};

TEST_P(StoredSettingsTest, AreShownAtStart) {
    const StoredSettings& stored = GetParam();
    WindowHarness harness;
    harness.WriteExeFile("Zanfor.ini", stored.file);
    TMainForm& form = harness.Create();
    EXPECT_EQ(form.cbFMSkipDisks->isChecked(), stored.checked);
    // The edit box is enabled exactly while the box is checked, and shows the stored text
    // either way.
    EXPECT_EQ(form.eFMSkipDisks->isEnabled(), stored.checked);
    EXPECT_EQ(form.eFMSkipDisks->text().toStdString(), stored.text);
    EXPECT_EQ(form.SortMode, stored.sortMode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettingsTest,
    ::testing::Values(
        StoredSettings{"NoWithText",
                       "[File manager]\r\nEnable skip disks = No\r\nSkip disks = xyz\r\n"
                       "Sort mode = 4\r\n",
                       false, "xyz", 4},
        StoredSettings{"YesWithBlanks",
                       "[File manager]\r\nEnable skip disks = yes\r\nSkip disks = a  Bc\r\n"
                       "Sort mode = 3\r\n",
                       true, "a Bc", 3},
        StoredSettings{"LooseSpelling", "[ FILE MANAGER ]\nenableskipdisks=On\nsortmode=1\n", true,
                       "b", 1},
        StoredSettings{"OtherSection", "[Other]\r\nEnable skip disks = Yes\r\nSkip disks = q\r\n",
                       false, "b", 0},
        StoredSettings{"NoBooleanWord", "[File manager]\r\nEnable skip disks = maybe\r\n", false,
                       "b", 0}));

// A folder that this process cannot create files in, whoever runs it.
std::string UnwritableFolder(const QTemporaryDir& scratch) {
    const std::string folder = scratch.path().toStdString() + "/locked/";
    ::mkdir(folder.c_str(), 0555);
    ::chmod(folder.c_str(), 0555);
    if (::access(folder.c_str(), W_OK) != 0)
        return folder;
    return "/sys/"; // permission bits do not stop this user; nobody creates files in sysfs
}

struct ConfigCase {
    bool xdgConfigHome; // $XDG_CONFIG_HOME set; otherwise $HOME/.config is used
};

void PrintTo(const ConfigCase& config, std::ostream* out) {
    *out << (config.xdgConfigHome ? "XDG_CONFIG_HOME" : "HOME");
}

class UnwritableExeFolderTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(UnwritableExeFolderTest, KeepsTheSettingsInTheUserConfigurationFolder) {
    WindowHarness harness;
    QTemporaryDir scratch;
    const std::string locked = UnwritableFolder(scratch);
    harness.UseExeFolder(locked);
    std::string expected;
    if (GetParam().xdgConfigHome) {
        expected = harness.ConfigFolder() + "zanfor/Zanfor.ini";
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
        expected = harness.HomeFolder() + ".config/zanfor/Zanfor.ini";
    }

    TMainForm& form = harness.Create();
    EXPECT_EQ(form.SettingsFile(), expected);
    EXPECT_EQ(ReadFile(expected), "");
    form.eFMSkipDisks->setText("cd");
    harness.Close();
    EXPECT_EQ(
        ReadFile(expected),
        "\r\n[File manager]\r\nSort mode = 0\r\nSkip disks = cd\r\nEnable skip disks = No\r\n");
    EXPECT_NE(::access((locked + "Zanfor.ini").c_str(), F_OK), 0);
    harness.Destroy();

    // The next start reads them back from there.
    TMainForm& again = harness.Create();
    EXPECT_EQ(again.eFMSkipDisks->text(), "cd");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableExeFolderTest,
                         ::testing::Values(ConfigCase{true}, ConfigCase{false}));

TEST(Settings, AWritableExecutableFolderIsPreferred) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    EXPECT_EQ(form.SettingsFile(), "Zanfor.ini");
    EXPECT_NE(::access((harness.ConfigFolder() + "zanfor/Zanfor.ini").c_str(), F_OK), 0);
}

// A pipe named like the settings file is no settings file: reading it would freeze the start.
// The settings go to the user's own folder, installed copy or not.
TEST(Settings, APipeNamedLikeTheSettingsFileIsPassedOver) {
    for (const bool installed : {false, true}) {
        WindowHarness harness;
        if (installed)
            harness.WriteExeFile("zanfor.installed", "");
        ASSERT_EQ(::mkfifo((harness.ExeFolder() + "Zanfor.ini").c_str(), 0600), 0);
        TMainForm& form = harness.Create();
        EXPECT_EQ(form.SettingsFile(), harness.ConfigFolder() + "zanfor/Zanfor.ini") << installed;
    }
}

// An installed copy's folder is shared by every user: even one who may write there (root) keeps
// the settings in the own configuration folder; a settings file put there on purpose is read.
TEST(Settings, AnInstalledCopyKeepsTheSettingsInTheUsersFolder) {
    WindowHarness harness;
    harness.WriteExeFile("zanfor.installed", "");
    const std::string own = harness.ConfigFolder() + "zanfor/Zanfor.ini";
    TMainForm& form = harness.Create();
    EXPECT_EQ(form.SettingsFile(), own);
    EXPECT_FALSE(harness.ExeFileExists("Zanfor.ini"));
    harness.Close();
    EXPECT_FALSE(harness.ExeFileExists("Zanfor.ini"));
    EXPECT_NE(ReadFile(own).find("Skip disks = b"), std::string::npos);
    harness.Destroy();

    // Without a configuration folder of the user's the defaults hold, and still nothing is
    // made beside the installed copy.
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    TMainForm& homeless = harness.Create();
    EXPECT_EQ(homeless.SettingsFile(), "");
    EXPECT_EQ(homeless.eFMSkipDisks->text(), "b");
    harness.Close();
    harness.Destroy();
    EXPECT_FALSE(harness.ExeFileExists("Zanfor.ini"));

    harness.WriteExeFile("Zanfor.ini", "[File manager]\r\nSkip disks = q\r\n");
    TMainForm& pinned = harness.Create();
    EXPECT_EQ(pinned.SettingsFile(), "Zanfor.ini");
    EXPECT_EQ(pinned.eFMSkipDisks->text(), "q");
}

struct ReadOnlyCase {
    const char* label;
    bool exeFolderLocked; // otherwise the executable's folder can be written
};

void PrintTo(const ReadOnlyCase& readOnly, std::ostream* out) {
    *out << readOnly.label;
}

class ReadOnlySettingsFileTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// A read-only "Zanfor.ini" holds the user's pinned settings: it is the settings file where it
// stands, its values are shown, and closing changes nothing anywhere.
TEST_P(ReadOnlySettingsFileTest, IsReadWhereItStandsAndLeftUntouched) {
    const PermissionBitsBind bits;
    WindowHarness harness;
    QTemporaryDir scratch;
    std::string expected = "Zanfor.ini";
    std::string path = harness.ExeFolder() + "Zanfor.ini";
    if (GetParam().exeFolderLocked) {
        harness.UseExeFolder(UnwritableFolder(scratch));
        const std::string folder = harness.ConfigFolder() + "zanfor/";
        ::mkdir(folder.c_str(), 0755);
        expected = path = folder + "Zanfor.ini";
    }
    const std::string pinned = "; pinned\r\n[File manager]\r\nEnable skip disks = Yes\r\n"
                               "Skip disks = xz\r\nSort mode = 4\r\n";
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pinned.data(), static_cast<qint64>(pinned.size()));
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    TMainForm& form = harness.Create();
    EXPECT_EQ(form.SettingsFile(), expected);
    EXPECT_TRUE(form.cbFMSkipDisks->isChecked());
    EXPECT_EQ(form.eFMSkipDisks->text(), "xz");
    EXPECT_EQ(form.SortMode, 4);

    form.cbFMSkipDisks->setChecked(false);
    form.eFMSkipDisks->setText("q");
    form.SortMode = 1;
    harness.Close();
    EXPECT_EQ(ReadFile(path), pinned);
    if (GetParam().exeFolderLocked)
        EXPECT_NE(::access((harness.ExeFolder() + "Zanfor.ini").c_str(), F_OK), 0);
    else // no settings file made in the user's folder instead (the window's state.ini is
         // kept there, apart from the settings)
        EXPECT_NE(::access((harness.ConfigFolder() + "zanfor/Zanfor.ini").c_str(), F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlySettingsFileTest,
                         ::testing::Values(ReadOnlyCase{"InTheExecutableFolder", false},
                                           ReadOnlyCase{"InTheConfigurationFolder", true}));

namespace {

QString Times(const QString& text, int count) {
    return text.repeated(count);
}

} // namespace

struct SkipDisksCase {
    const char* label;
    QString shown;    // the text put in the box
    std::string kept; // what the file keeps and the next start shows
};

void PrintTo(const SkipDisksCase& c, std::ostream* out) {
    *out << c.label;
}

class SkipDisksRoundTripTest : public ::testing::TestWithParam<SkipDisksCase> {};

// What closing writes is exactly what the next start shows, and the start after that writes
// the same file again: the line stays whole, with nothing cut inside a character.
TEST_P(SkipDisksRoundTripTest, TheNextStartShowsExactlyWhatWasWritten) {
    const SkipDisksCase& c = GetParam();
    WindowHarness harness;
    TMainForm& first = harness.Create();
    first.eFMSkipDisks->setText(c.shown);
    harness.Close();
    const std::string written = "\r\n[File manager]\r\nSort mode = 0\r\nSkip disks = " + c.kept +
                                "\r\nEnable skip disks = No\r\n";
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini"), written);
    harness.Destroy();

    TMainForm& second = harness.Create();
    EXPECT_EQ(second.eFMSkipDisks->text().toUtf8().toStdString(), c.kept);
    harness.Close();
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini"), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipDisksRoundTripTest,
    ::testing::Values(
        SkipDisksCase{"Letters", "ab", "ab"},
        SkipDisksCase{"LongestText", QString(497, 'a'), std::string(497, 'a')},
        SkipDisksCase{"LongerThanTheBoxTakes", QString(600, 'a'), std::string(497, 'a')},
        SkipDisksCase{"TwoByteCharacters", Times(QStringLiteral("é"), 300),
                      Times(QStringLiteral("é"), 248).toUtf8().toStdString()},
        SkipDisksCase{"ThreeByteCharacters", Times(QStringLiteral("€"), 200),
                      Times(QStringLiteral("€"), 165).toUtf8().toStdString()},
        SkipDisksCase{"FourByteCharacters", Times(QStringLiteral("😀"), 130),
                      Times(QStringLiteral("😀"), 124).toUtf8().toStdString()},
        SkipDisksCase{"Comment", "a;b", "a"}, SkipDisksCase{"Blanks", "  a   b  ", "a b"},
        SkipDisksCase{"LineEnd", "a\nb", "a"}, SkipDisksCase{"OpeningQuote", "\"ab\"c", "ab"}));

// The user's own wording of the line and its comment leave less room; the text is cut to it.
TEST(Settings, TheSkipDisksTextFitsTheUsersOwnLine) {
    WindowHarness harness;
    const std::string wording = "Skip disks    =    ";
    const std::string note = "; the volumes to skip, one letter each\r\n";
    harness.WriteExeFile("Zanfor.ini", "[File manager]\r\n" + wording + "b  " + note);
    TMainForm& first = harness.Create();
    first.eFMSkipDisks->setText(QString(497, 'a'));
    harness.Close();
    const std::string kept(512 - wording.size() - 1 - note.size(), 'a');
    // The cut is said, in red.
    ASSERT_FALSE(harness.LogLines().empty());
    EXPECT_EQ(harness.LogLines().back().text.toStdString(),
              "Skip disks: the settings file keeps \"" + kept + "\", not all of the text typed.");
    EXPECT_EQ(harness.LogLines().back().colour, QColor(255, 0, 0));
    const std::string written = "[File manager]\r\nSort mode = 0\r\nEnable skip disks = No\r\n" +
                                wording + kept + " " + note;
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini"), written);
    harness.Destroy();

    TMainForm& second = harness.Create();
    EXPECT_EQ(second.eFMSkipDisks->text().toStdString(), kept);
    harness.Close();
    EXPECT_EQ(harness.ReadExeFile("Zanfor.ini"), written);
    // Nothing was cut this time: no red line.
    for (const WindowHarness::Line& line : harness.LogLines())
        EXPECT_NE(line.colour, QColor(255, 0, 0)) << line.text.toStdString();
}

// The box takes no more than the file keeps: 497 bytes of UTF-8, however many characters.
TEST(Settings, TheSkipDisksBoxTakesWhatTheFileKeeps) {
    struct Edit {
        QString before;
        QString typed;
        bool taken;
    };
    WindowHarness harness;
    QLineEdit& box = *harness.Create().eFMSkipDisks;
    for (const Edit& edit : {
             Edit{QString(495, 'a'), QStringLiteral("é"), true},  // 497 bytes
             Edit{QString(496, 'a'), QStringLiteral("é"), false}, // 498
             Edit{QString(494, 'a'), QStringLiteral("€"), true},  // 497
             Edit{QString(495, 'a'), QStringLiteral("€"), false}, // 498
             Edit{QString(493, 'a'), QStringLiteral("😀"), true},  // 497
             Edit{QString(494, 'a'), QStringLiteral("😀"), false}, // 498
             Edit{QString(496, 'a'), QStringLiteral("b"), true},
             Edit{QString(497, 'a'), QStringLiteral("b"), false},
             Edit{QString(), Times(QStringLiteral("é"), 249), false}, // 498 bytes at once
         }) {
        box.setText(edit.before);
        box.end(false);
        box.insert(edit.typed);
        EXPECT_EQ(box.text(), edit.taken ? edit.before + edit.typed : edit.before)
            << edit.before.size() << " + " << edit.typed.toStdString();
    }
}
