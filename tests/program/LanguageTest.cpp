// The language the program speaks: the desktop's, the --lang option, and the window in Russian.

#include "program/Language.h"

#include "Harness.h"
#include "app/Names.h"
#include "backup/BackupFigures.h"
#include "fm/ListLabels.h"
#include "program/Translations.h"
#include "tests/program/ScopedRussian.h"

#include <QTranslator>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the locale variables for its life, and puts back what was there.
class ScopedEnvironment {
public:
    // All four locale variables are cleared before the given ones are set, so values from the
    // machine running the tests never reach a case.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values)
            ::setenv(name, value, 1);
    }
    // Variables that were unset before are unset again, so nothing a case set survives it.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace

TEST(Language, TheDesktopsLanguageAsGettextReadsIt) {
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> environment;
        const char* language;
    };
    // Each case lists variables and the language expected; with LANGUAGE=de:ru:en, de has no
    // translation, so ru, the next one listed, is chosen.
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"}, // a language there is no translation for
        {{{"LANGUAGE", "ru"}}, "ru"},
        {{{"LANGUAGE", "de:ru:en"}, {"LANG", "de_DE.UTF-8"}}, "ru"}, // the first one there is
        {{{"LANGUAGE", "en"}, {"LANG", "ru_RU.UTF-8"}}, "en"},
        {{{"LANGUAGE", "ru"}, {"LANG", "C"}}, "en"}, // the C locale reads no LANGUAGE
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ru"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "en"},
        {{{"LANG", "ru_UA.KOI8-U"}}, "ru"},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each case's variables are put back before the next case
        // starts.
        const ScopedEnvironment environment(c.environment);
        std::string said;
        for (const auto& [name, value] : c.environment)
            said += std::string(name) + "=" + value + " ";
        EXPECT_EQ(DesktopLanguage(), c.language) << said;
    }
}

TEST(Language, TheLangOptionIsTakenOutWhereverItStands) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        const char* language;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{"zanfor", "--lang", "ru"}, std::nullopt, "ru", {"zanfor"}},
        {{"zanfor", "--help", "--lang=en"}, std::nullopt, "en", {"zanfor", "--help"}},
        {{"zanfor", "--lang", "ru", "--export-phonebook", "a", "b"},
         std::nullopt,
         "ru",
         {"zanfor", "--export-phonebook", "a", "b"}},
        {{"zanfor", "--lang", "de"}, 2, "", {}},
        {{"zanfor", "--lang"}, 2, "", {}},
        {{"zanfor", "--language", "ru"}, std::nullopt, "", {"zanfor", "--language", "ru"}},
    };
    for (const Case& c : cases) {
        // A copy, because argv points into these strings and the option may be taken out of them.
        std::vector<std::string> storage = c.args;
        std::vector<char*> argv;
        for (std::string& arg : storage)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // Read back after the call as the count of words left.
        int argc = int(c.args.size());
        std::string language;
        std::FILE* err = std::tmpfile();
        const std::optional<int> status = TakeLanguageOption(argc, argv.data(), language, err);
        std::rewind(err);
        char message[256] = {};
        const std::size_t length = std::fread(message, 1, sizeof message - 1, err);
        std::fclose(err);
        const std::string said = c.args.back();
        EXPECT_EQ(status, c.status) << said;
        // When a status is returned, only the message is checked; the language and argv are not.
        if (c.status) {
            EXPECT_NE(std::string(message, length).find("--lang takes en or ru"), std::string::npos)
                << said;
            continue;
        }
        EXPECT_EQ(length, 0u) << said;
        EXPECT_EQ(language, c.language) << said;
        // For --lang ru followed by the export words, argc goes from 6 to 4 and the words left
        // keep their order.
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.left) << said;
        // The null pointer moves down with the words, so argv[argc] stays the terminator.
        EXPECT_EQ(argv[std::size_t(argc)], nullptr) << said;
    }
}

TEST(Language, TheOptionGoesBeforeTheDesktop) {
    const ScopedEnvironment russian({{"LANG", "ru_RU.UTF-8"}});
    EXPECT_EQ(WindowLanguage("en"), "en");
    // An empty option falls back to the desktop's Russian.
    EXPECT_EQ(WindowLanguage(""), "ru");
}

// The window in Russian: its captions translated, its nodes still found by their names.
TEST(Language, TheWindowSpeaksRussian) {
    const ScopedRussian russian;
    // Without the translations every caption would fail; stopping here reports that once.
    ASSERT_TRUE(russian.loaded);
    WindowHarness harness;
    TMainForm& form = harness.Create();
    const auto top = [&](int i) { return form.MenuTree->topLevelItem(i)->text(0).toStdString(); };
    EXPECT_EQ(top(0), "О программе");
    EXPECT_EQ(top(1), "Файловый менеджер");
    EXPECT_EQ(top(5), "Резервная копия данных");
    EXPECT_EQ(form.sBitBtn7->text().toStdString(), "Обновить");
    EXPECT_EQ(form.aFMDownload->text().toStdString(), "Скачать...");
    EXPECT_EQ(form.cbSBRAll->text().toStdString(), "Все категории");
    EXPECT_EQ(form.cbSBROptions[9]->text().toStdString(), "Изображения") << "the shipped caption";
    // One tick of the timer fills the status bar, which the test expects to say there is no phone.
    form.TimerTimer();
    EXPECT_EQ(form.sBarPhone->text().toStdString(), "Нет телефона");
    // The Log node is found by its name, whatever its caption.
    ASSERT_NE(form.FindNode(QString::fromUtf8(kNodeLog)), nullptr);
    EXPECT_EQ(form.FindNode(QString::fromUtf8(kNodeLog))->text(0).toStdString(), "Журнал");
}

// Russian counts take the word's form the number asks for: 1 and 21 файл, 2 to 4 файла, 5 to 20
// файлов.
TEST(Language, RussianPluralsFollowTheNumber) {
    const ScopedRussian russian;
    ASSERT_TRUE(russian.loaded);
    // 2560 bytes are 2.50 КБ, as 2560 divided by 1024; 11 takes the many form although it ends in
    // 1.
    const auto selection = [](int count) { return SelectionLabel(count, 2560).toStdString(); };
    EXPECT_EQ(selection(1), "Выбран один файл, размер 2.50 КБ");
    EXPECT_EQ(selection(2), "Выбрано 2 файла, размер 2.50 КБ");
    EXPECT_EQ(selection(5), "Выбрано 5 файлов, размер 2.50 КБ");
    EXPECT_EQ(selection(11), "Выбрано 11 файлов, размер 2.50 КБ");
    EXPECT_EQ(selection(21), "Выбран 21 файл, размер 2.50 КБ");
    EXPECT_EQ(selection(24), "Выбрано 24 файла, размер 2.50 КБ");
    // With false the figures are prefixed by не меньше.
    EXPECT_EQ(BackupFiguresLabel(5, 3, 0, true).toStdString(), "5 файлов, 3 байта");
    EXPECT_EQ(BackupFiguresLabel(1, 5, 0, false).toStdString(), "не меньше: 1 файл, 5 байт");
    // 3072 bytes show as 3.00 КБ, and the expected 3 s equals 3072 divided by 1024.
    EXPECT_EQ(BackupFiguresLabel(22, 3072, 1024, true).toStdString(),
              "22 файла, 3.00 КБ, около 3 с");
    // 12800 bytes are 12.50 КБ.
    EXPECT_EQ(FreeSpaceLabel(true, 12800).toStdString(), "Свободно: 12.50 КБ");
}

TEST(Language, EnglishComesBackWithoutTheTranslations) {
    {
        const ScopedRussian russian;
        // Asserted inside the scope to show the Russian text was active before the English check
        // below.
        ASSERT_EQ(SelectionLabel(0, 0).toStdString(), "Файлы не выбраны");
    }
    EXPECT_EQ(SelectionLabel(0, 0).toStdString(), "No files selected");
}
