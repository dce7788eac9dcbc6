// The command line's own options, as main() runs them before any window exists: --version tells
// the project's version, and --help and --version win over everything else on the line.

#include "program/CommandLine.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// What a stream written by the command line holds.
std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Runs the command line "zanfor" followed by the arguments.
Outcome CommandLine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "zanfor");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const File out(std::tmpfile());
    const File err(std::tmpfile());
    if (!out || !err)
        return {};
    Outcome run;
    run.status =
        RunCommandLine(static_cast<int>(arguments.size()), argv.data(), out.get(), err.get());
    run.out = Contents(out.get());
    run.err = Contents(err.get());
    return run;
}

const std::string kVersionLine = "zanfor " ZANFOR_PROJECT_VERSION "\n";

TEST(CommandLineVersion, TellsTheNameAndTheProjectsVersion) {
    const Outcome run = CommandLine({"--version"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, kVersionLine);
    EXPECT_EQ(run.err, "");
}

TEST(CommandLineVersion, IsListedInTheHelp) {
    const Outcome run = CommandLine({"--help"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("| --version]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  --version\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("zanfor " ZANFOR_PROJECT_VERSION), std::string::npos)
        << "the help is not the version";
}

TEST(CommandLineVersion, TheFirstOfHelpAndVersionIsAnswered) {
    const Outcome version = CommandLine({"--version", "--help"});
    EXPECT_EQ(version.status, kExitOk);
    EXPECT_EQ(version.out, kVersionLine);

    const Outcome help = CommandLine({"--help", "--version"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.out.rfind("Usage: zanfor ", 0), 0u) << help.out;
}

TEST(CommandLineVersion, WinsOverTheExportWhichWritesNothing) {
    const TempDir folder;
    ASSERT_FALSE(folder.Path().empty());
    const Outcome run = CommandLine(
        {"--export-phonebook", folder.File("none.db"), folder.File("out.csv"), "--version"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, kVersionLine);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST(CommandLineVersion, AnOptionThatOnlyStartsLikeItIsRefused) {
    for (const char* option : {"--versions", "--vers", "-version", "--version=1"}) {
        const Outcome run = CommandLine({option});
        EXPECT_EQ(run.status, std::nullopt) << option;
        EXPECT_EQ(run.out, "") << option;

        std::string word = option;
        char* argv[] = {const_cast<char*>("zanfor"), word.data(), nullptr};
        const File err(std::tmpfile());
        ASSERT_TRUE(err);
        EXPECT_EQ(RefuseUnknownOptions(2, argv, err.get()), kExitUsage) << option;
        EXPECT_NE(Contents(err.get()).find(option), std::string::npos) << option;
    }
}

// The environment without a display for the length of a test: the variables put back after.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
        }
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Without a display, an option nobody knows is a wrong command line, as it is with one; only
// Qt's own options (which ask for the window) are told there is no display, and a platform
// chosen by hand lets the application object go on.
TEST(CommandLineWithoutDisplay, AnUnknownOptionIsAWrongCommandLine) {
    const NoDisplay noDisplay;
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string named; // the option refused; empty when there is no display to tell
    };
    for (const Case& c : {
             Case{{"--hepl"}, kExitUsage, "--hepl"},
             Case{{"-x"}, kExitUsage, "-x"},
             Case{{"-reverse", "--widgetcount", "-hepl"}, kExitUsage, "-hepl"},
             Case{{"-style", "fusion", "--bogus=1"}, kExitUsage, "--bogus=1"},
             Case{{}, kExitNoDisplay, ""},
             Case{{"-reverse"}, kExitNoDisplay, ""},
             Case{{"--style=fusion", "-qwindowtitle", "-t"}, kExitNoDisplay, ""},
             Case{{"-platform", "offscreen", "--hepl"}, std::nullopt, ""},
         }) {
        std::vector<std::string> words{"zanfor"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const File err(std::tmpfile());
        ASSERT_TRUE(err);
        const std::string shown = words.back();
        EXPECT_EQ(RefuseWithoutDisplay(static_cast<int>(words.size()), argv.data(), err.get()),
                  c.status)
            << shown;
        const std::string text = Contents(err.get());
        if (!c.named.empty()) {
            EXPECT_EQ(text, "zanfor: unknown option '" + c.named +
                                "'\nUsage: zanfor [--export-phonebook PHONEBOOK CSV [--format "
                                "FORMAT] | --help | "
                                "--version]\n       zanfor VERB [-v] ...\nTry 'zanfor --help'.\n")
                << shown;
        } else if (c.status) {
            EXPECT_NE(text.find("no display"), std::string::npos) << shown;
        }
    }
}

} // namespace
