// Every phone command of the window on phones that answer what no sound phone answers: the
// commands end, never lead out of the folders chosen, and never pass a part for a whole.

#include "PhoneFaultsFixture.h"

#include <sstream>

namespace {

namespace fs = std::filesystem;

void EmptyFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).flush();
}

// A phone image of the test's own, made on top of the small phone.
struct HostilePhone {
    const char* label;
    std::function<void(const std::string& image)> make;
    std::vector<std::string> skipped; // commands left out, with the reason in the table
    // What the model (as text) and the log hold after the commands; none: nothing particular.
    std::function<void(const std::string& model, const QString& log)> expect;
    // The commands' directories /a/x/ and /a/mobile/ renamed to these.
    std::string x = "x";
    std::string mobile = "mobile";
    // No directory to choose: the commands that act on one cannot be started.
    bool empty = false;
};

// The small phone's /a/x/ and /a/mobile/ renamed.
void Rename(const std::string& image, const std::string& x, const std::string& mobile) {
    fs::rename(image + "a/x", image + "a/" + x);
    fs::rename(image + "a/mobile", image + "a/" + mobile);
}

int CountLines(const std::string& text, const std::string& start) {
    int count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        count += line.rfind(start, 0) == 0;
    return count;
}

const HostilePhone kHostilePhones[] = {
    {"a listing of 40,001 files",
     [](const std::string& image) {
         // One more than a listing holds, on a volume of its own; made once, empty files.
         const fs::path many = image + "c/many";
         if (fs::exists(many))
             return;
         fs::create_directories(many);
         for (int i = 0; i <= 40000; ++i) {
             char name[16];
             std::snprintf(name, sizeof name, "f%05d", i);
             std::ofstream(many / name).flush();
         }
     },
     // Saving everything would copy 40,000 files: the same path as a small volume, slowly.
     {"Save all"},
     [](const std::string& model, const QString& log) {
         EXPECT_EQ(CountLines(model, "F /c/many/"), 40000);
         EXPECT_TRUE(log.contains("linkcore.FileGetListEx: 40001 files, listing cut to 40000"));
     }},
    {"names of 99 and 100 characters",
     [](const std::string& image) {
         EmptyFile(image + "a/x/" + std::string(95, 'n') + ".txt");
         EmptyFile(image + "a/x/" + std::string(96, 'm') + ".txt");
         EmptyFile(image + "a/x/" + std::string(99, 'd') + "/in.txt");
         EmptyFile(image + "a/x/" + std::string(100, 'e') + "/out.txt");
     },
     {},
     [](const std::string& model, const QString&) {
         EXPECT_EQ(CountLines(model, "F /a/x/" + std::string(95, 'n') + ".txt "), 1);
         EXPECT_EQ(CountLines(model, "D /a/x/" + std::string(99, 'd') + "/"), 1);
         EXPECT_EQ(model.find(std::string(96, 'm')), std::string::npos);
         EXPECT_EQ(model.find(std::string(100, 'e')), std::string::npos);
     }},
    {"names that are not UTF-8",
     [](const std::string& image) {
         std::ofstream(image + "a/x/bad\xff\xfe.txt", std::ios::binary) << "bad";
         EmptyFile(image + "a/x/\xc3(.jpg");
         EmptyFile(image + "a/x/d\xff/\xe2\x82.txt");
         std::ofstream(image + "a/x/d\xff/g.txt", std::ios::binary) << "g";
     },
     {},
     [](const std::string& model, const QString&) {
         // Listed with their bytes as the phone gave them, not dropped or changed.
         EXPECT_EQ(CountLines(model, "F /a/x/bad\xff\xfe.txt "), 1);
         EXPECT_EQ(CountLines(model, "F /a/x/\xc3(.jpg "), 1);
         EXPECT_EQ(CountLines(model, "D /a/x/d\xff/"), 1);
         EXPECT_EQ(CountLines(model, "F /a/x/d\xff/g.txt "), 1);
     }},
    {"names with dots and a backslash",
     [](const std::string& image) {
         // "." and ".." cannot be names in an image folder: the listing's refusal of such
         // records is tested with the records themselves.
         std::ofstream(image + "a/x/a\\b", std::ios::binary) << "ab";
         EmptyFile(image + "a/x/...");
         EmptyFile(image + "a/x/.hidden");
         EmptyFile(image + "a/x/-dash");
         EmptyFile(image + "a/x/ lead");
         EmptyFile(image + "a/x/..d/in.txt");
     },
     {},
     [](const std::string& model, const QString&) {
         EXPECT_EQ(CountLines(model, "F /a/x/a\\b a\\b 2 "), 1);
         EXPECT_EQ(CountLines(model, "F /a/x/... "), 1);
     }},
    {"directories named with 99 characters",
     [](const std::string& image) {
         Rename(image, std::string(98, 'X') + "x", std::string(93, 'M') + "mobile");
     },
     {},
     {},
     std::string(98, 'X') + "x",
     std::string(93, 'M') + "mobile"},
    {"directories named with bytes that are not UTF-8",
     [](const std::string& image) { Rename(image, "x\xff\xfe", "m\xc3(obile"); },
     {},
     {},
     "x\xff\xfe",
     "m\xc3(obile"},
    {"a volume list without an end",
     [](const std::string& image) {
         std::string list;
         while (list.size() < 1024)
             list += "/a\xFE/b\xFE/\xFE//\xFEzz\xFE";
         list.resize(1024);
         std::ofstream(image + "volumes", std::ios::binary) << list;
     },
     {},
     [](const std::string& model, const QString&) {
         EXPECT_EQ(CountLines(model, "V /a/"), 1);
         EXPECT_EQ(CountLines(model, "V /b/"), 1);
         // The names that are no slash-letter-slash stay volumes of the tree, each once, but
         // are never listed: nothing is entered under them.
         EXPECT_EQ(CountLines(model, "V "), 5);
         for (const char* odd : {"//", "///", "zz/"}) {
             EXPECT_NE(("\n" + model).find(std::string("\nV ") + odd + "\n"), std::string::npos)
                 << odd;
             EXPECT_EQ(CountLines(model, std::string("F ") + odd), 0) << odd;
         }
     }},
    {"an empty phone",
     [](const std::string& image) {
         for (const char* part : {"a", "b", "seems", "attributes"})
             fs::remove_all(image + part);
     },
     {},
     [](const std::string& model, const QString&) { EXPECT_EQ(CountLines(model, "F "), 0); },
     "x",
     "mobile",
     true},
    {"a full phone",
     [](const std::string& image) { std::ofstream(image + "capacity") << "a 0\nb 0\nc 0\n"; },
     {},
     {}},
};

TEST_F(PhoneFaults, EveryCommandOnHostilePhones) {
    StartAll();
    for (const HostilePhone& hostile : kHostilePhones) {
        fs::remove_all(harness.PhoneFolder() + "c");
        image = hostile.make;
        int ran = 0;
        for (const Command& c : Commands(hostile.x, hostile.mobile)) {
            if (std::find(hostile.skipped.begin(), hostile.skipped.end(), c.label) !=
                hostile.skipped.end())
                continue;
            const std::string label = std::string(hostile.label) + ": " + c.label;
            if (!Prepare(c)) {
                EXPECT_TRUE(hostile.empty) << label << ": its directory is not shown";
                continue; // no such directory on this phone: the command cannot be chosen
            }
            c.run(*this);
            ++ran;
            // "Ready", or the red line a failed command leaves last (a record the phone lacks).
            if (c.failedLast.isEmpty() || LastLine() != c.failedLast) {
                EXPECT_EQ(LastLine(), "Ready") << label;
            }
            if (c.outcome)
                c.outcome(*this, label);
            EXPECT_EQ(harness.ui.PendingAnswers(), 0u) << label;
            ExpectCopiesAreWhole(label);
            EXPECT_EQ(OutsideFiles(), before) << label << ": written outside the chosen folders";
            const std::string model = ModelText();
            Refresh();
            if (c.model == ModelCheck::Same) {
                EXPECT_EQ(model, ModelText()) << label;
            }
            ExpectTreeIsTheModel(label);
        }
        EXPECT_GE(ran, hostile.empty ? 8 : 18) << hostile.label;
        if (hostile.expect) {
            QString log;
            for (const WindowHarness::Line& line : harness.LogLines())
                log += line.text + QLatin1Char('\n');
            hostile.expect(ModelText(), log);
        }
    }
    image = nullptr;
}

} // namespace
