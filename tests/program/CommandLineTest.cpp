// The command line's own options, as main() runs them before any window exists: --version tells
// the project's version, and --help and --version win over everything else on the line.

#include "program/CommandLine.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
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

} // namespace
