// CLinkcore on its own: construction, a missing library, the callbacks and the rules that need
// no phone (entries set by hand stand in for the library).

#include "phone/Linkcore.h"

#include "Trace.h"
#include "platform/Pause.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Tests CLinkcore without the virtual phone: what construction leaves, a library that is missing
// or incomplete, the failure path of every operation, and rules checked by assigning plain
// functions to the entry pointers. Those functions record into the Calls object that a CallsScope
// installs as the global `calls` for one case. They return its result or run its fill on the
// buffer they are handed. The free callbacks ListProgressCallback and ConnectionCallback are
// tested along with their hooks. Each test or case builds its own Trace, which captures the log
// lines and pauses made while it lives.
TEST(Linkcore, ConstructionLeavesNothingLoadedAndTheWordsInPlace) {
    std::strcpy(LogPrefix, "stale");
    std::strcpy(InterfaceTexts[3], "stale");
    CLinkcore phone;
    EXPECT_EQ(phone.Module, nullptr);
    ASSERT_NE(phone.InfoBuffer, nullptr);
    EXPECT_STREQ(phone.InfoBuffer.get(), "");
    EXPECT_STREQ(LogPrefix, "");
    EXPECT_STREQ(InterfaceTexts[kTextFailed], "failed");
    EXPECT_STREQ(InterfaceTexts[kTextOk], "ok");
    EXPECT_STREQ(InterfaceTexts[kTextReadProgress], "");
    EXPECT_STREQ(InterfaceTexts[kTextWriteProgress], "");
    EXPECT_STREQ(InterfaceTexts[3], "");
    EXPECT_EQ(phone.File_Read, nullptr);
    EXPECT_EQ(phone.Mode_SwitchToP2K, nullptr);
    EXPECT_EQ(phone.P2K_SendCMD, nullptr);
}

// A library that won't load gives only the Init line and its red line, with no pause, and leaves
// Module null.
TEST(Linkcore, MissingLibraryFailsInitWithoutAPause) {
    Trace trace;
    CLinkcore phone;
    EXPECT_FALSE(phone.Init("no_such_phone_library.dll"));
    EXPECT_EQ(phone.Module, nullptr);
    EXPECT_EQ(trace.Events(), (Events{Black("linkcore.Init: no_such_phone_library.dll"),
                                      Red("linkcore.Init: failed")}));
}

// Every operation without a library: its Before line, its pause, its red line, -1.
TEST(Linkcore, WithoutALibraryEveryOperationLogsFailureAndReturnsMinusOne) {
    // Reads and writes pause 12 ms after their Before line, and every other operation pauses 24
    // ms, even when the entry is null.
    Trace trace;
    CLinkcore phone;
    ASSERT_FALSE(phone.Init("no_such_phone_library.dll"));
    static char buffer[linkcore::kSeemBufferSize];
    const std::string at = Hex32(buffer);
    struct Case {
        std::function<std::int32_t()> run;
        Events expected;
    };
    const Case cases[] = {
        {[&] { return phone.GetVolInfo(buffer); },
         {Black("linkcore.GetVolInfo: " + at), Trace::Pause(24),
          Red("linkcore.GetVolInfo: failed")}},
        {[&] { return phone.GetVolFreeSpace("/a/"); },
         {Black("linkcore.GetVolFreeSpace: /a/"), Trace::Pause(24),
          Red("linkcore.GetVolFreeSpace: failed")}},
        {[&] { return phone.FileGetCountEx("/a/*"); },
         {Black("linkcore.FileGetCountEx: /a/*"), Trace::Pause(24),
          Red("linkcore.FileGetCountEx: failed")}},
        {[&] { return phone.FileGetListEx(buffer, 3, nullptr); },
         {Black("linkcore.FileGetListEx: " + at + ", 3, 0x00000000"), Trace::Pause(24),
          Red("linkcore.FileGetListEx: failed")}},
        {[&] { return phone.FileCreate("/a/x.txt", -1); },
         {Black("linkcore.FileCreate|Open: /a/x.txt, 0xFFFFFFFF"), Trace::Pause(24),
          Red("linkcore.FileCreate|Open: failed")}},
        {[&] { return phone.DirectoryCreate("/a/d/", 0); },
         {Black("linkcore.DirectoryCreate: /a/d/, 0x00000000"), Trace::Pause(24),
          Red("linkcore.DirectoryCreate: failed")}},
        {[&] { return phone.FileClose(); },
         {Black("linkcore.FileClose:"), Trace::Pause(24), Red("linkcore.FileClose: failed")}},
        {[&] { return phone.FileRead(buffer, 5000); },
         {Black("linkcore.FileRead: " + at + ", 5000"), Trace::Pause(12),
          Red("linkcore.FileRead: failed")}},
        {[&] { return phone.FileWrite(buffer, 10); },
         {Black("linkcore.FileWrite: " + at + ", 10"), Trace::Pause(12),
          Red("linkcore.FileWrite: failed")}},
        {[&] { return phone.SeemRead(0x32, 0x1AB, 0, 0, buffer); },
         {Black("linkcore.SeemRead: 0032, 01AB, 0, 0, " + at), Trace::Pause(24),
          Red("linkcore.SeemRead: failed")}},
        {[&] { return phone.SeemWrite(0x12345, 1, 0, 64, buffer); },
         {Black("linkcore.SeemWrite: 12345, 0001, 0, 64, " + at), Trace::Pause(24),
          Red("linkcore.SeemWrite: failed")}},
        {[&] { return phone.FileDelete("/a/x.txt"); },
         {Black("linkcore.FileDelete: /a/x.txt"), Trace::Pause(24),
          Red("linkcore.FileDelete: failed")}},
        {[&] { return phone.DirectoryDelete("/a/d/"); },
         {Black("linkcore.DirectoryDelete: /a/d/"), Trace::Pause(24),
          Red("linkcore.DirectoryDelete: failed")}},
        {[&] { return phone.Restart(); },
         {Black("linkcore.Restart:"), Trace::Pause(24), Red("linkcore.Restart: failed")}},
    };
    for (const Case& c : cases) {
        trace.Clear();
        // A value other than -1 is set first, so the check below shows that the failure itself
        // wrote -1.
        phone.LastResult = 5;
        EXPECT_EQ(c.run(), -1) << c.expected.front();
        EXPECT_EQ(phone.LastResult, -1) << c.expected.front();
        EXPECT_EQ(trace.Events(), c.expected);
    }
}

// A library exporting every entry but File_Delete: Init fails, the entries resolved before the
// missing one work, it and the ones after it are absent, and the module stays loaded.
TEST(Linkcore, LibraryWithAnEntryMissingKeepsTheEntriesBeforeIt) {
    Trace trace;
    CLinkcore phone;
    // Init resolves entries in a fixed order and stops at the first one it can't find, here
    // File_Delete. Init then fails but keeps the module and the entries found before it.
    EXPECT_FALSE(phone.Init("partial_phone.dll"));
    ASSERT_NE(phone.Module, nullptr);
    using JournalFn = const char* (*)();
    using ClearFn = void (*)();
    auto journal =
        reinterpret_cast<JournalFn>(platform::GetProcAddress(phone.Module, "Partial_Journal"));
    auto clear =
        reinterpret_cast<ClearFn>(platform::GetProcAddress(phone.Module, "Partial_ClearJournal"));
    ASSERT_NE(journal, nullptr);
    ASSERT_NE(clear, nullptr);
    // An empty journal shows that resolving the entries made no call into the library.
    EXPECT_STREQ(journal(), ""); // resolving calls nothing, P2K_Init included
    EXPECT_EQ(trace.Events(),
              (Events{Black("linkcore.Init: partial_phone.dll"), Red("linkcore.Init: failed")}));

    EXPECT_NE(phone.P2K_Init, nullptr);
    EXPECT_NE(phone.Mode_SwitchToP2K, nullptr);
    EXPECT_NE(phone.File_SetPointer, nullptr);
    EXPECT_NE(phone.Seem_Write, nullptr);
    EXPECT_EQ(phone.File_Delete, nullptr);
    // Exported, but looked up after the missing one.
    EXPECT_EQ(phone.File_DeleteDir, nullptr);
    EXPECT_EQ(phone.P2K_Restart, nullptr);
    EXPECT_EQ(phone.P2K_Suspend, nullptr);

    trace.Clear();
    // With its entry present, an operation works normally: 4242 and 7 are what the partial library
    // returns. An operation whose entry is null fails with its red line.
    EXPECT_EQ(phone.GetVolFreeSpace("/a/"), 4242);
    EXPECT_EQ(phone.FileGetCountEx("/a/*"), 7);
    EXPECT_EQ(phone.FileDelete("/a/x.txt"), -1);
    EXPECT_EQ(phone.DirectoryDelete("/a/d/"), -1);
    EXPECT_EQ(phone.Restart(), -1);
    // Only the two present entries reached the library; the three null ones made no call.
    EXPECT_STREQ(journal(), "File_GetFreeSpace\nFile_CountEx\n");
    EXPECT_EQ(
        trace.Lines(),
        (Events{Black("linkcore.GetVolFreeSpace: /a/"), Green("linkcore.GetVolFreeSpace: 4242, ok"),
                Black("linkcore.FileGetCountEx: /a/*"), Green("linkcore.FileGetCountEx: 7, ok"),
                Black("linkcore.FileDelete: /a/x.txt"), Red("linkcore.FileDelete: failed"),
                Black("linkcore.DirectoryDelete: /a/d/"), Red("linkcore.DirectoryDelete: failed"),
                Black("linkcore.Restart:"), Red("linkcore.Restart: failed")}));
    // Empties the partial library's journal, so any later use of the same module starts clean.
    clear();
}

// Stand-ins for library entries, recording how they were called.
struct Calls {
    // The names of the calls received, in order, each with its arguments where the entry records
    // them.
    std::vector<std::string> made;
    std::int32_t result = 0;
    std::function<void(void*)> fill; // what a buffer entry writes
};
// Global because the entries are plain function pointers with no context; it is set only while a
// CallsScope lives.
Calls* calls = nullptr;

// Declared first in each body that uses it, so it is destroyed last and `calls` stays valid while
// the CLinkcore and Trace there still exist.
struct CallsScope {
    Calls record;
    CallsScope() { calls = &record; }
    ~CallsScope() { calls = nullptr; }
};

void NoteConnection(std::int32_t) {}
// Records whether the wrapper passed on the very callback it was given.
std::int32_t FakeP2K(linkcore::ConnectionCallbackFn callback) {
    calls->made.push_back(callback == NoteConnection ? "P2K(callback)" : "P2K(other)");
    return calls->result;
}
std::int32_t FakeAT() {
    calls->made.push_back("AT");
    return calls->result;
}
std::int32_t FakeTF() {
    calls->made.push_back("TF");
    return calls->result;
}
std::int32_t FakePort(std::int32_t port) {
    calls->made.push_back("port " + std::to_string(port));
    return calls->result;
}
std::int32_t FakeVolInfo(char* names) {
    calls->made.push_back("VolInfo");
    if (calls->fill)
        calls->fill(names);
    return calls->result;
}
std::int32_t FakeSeemRead(std::int32_t, std::int32_t, std::int32_t, std::int32_t, void* buffer) {
    calls->made.push_back("SeemRead");
    if (calls->fill)
        calls->fill(buffer);
    return calls->result;
}
std::int32_t FakeListEx(void*, std::int32_t count, linkcore::ListProgressFn) {
    calls->made.push_back("ListEx " + std::to_string(count));
    return calls->result;
}
// Returns count, so every chunk counts as fully written.
std::int32_t FakeWrite(const void*, std::int32_t count) {
    calls->made.push_back("Write " + std::to_string(count));
    return count;
}

// Mode 1, 2 and 3 select P2K, AT and TF; any other mode calls nothing. If any one of the three
// entries is null, no call is made even through a present one. The entries return -1, yet
// LastResult keeps 7, and there is no log line or pause.
TEST(Linkcore, SwitchModeCallsTheModeEntryOnlyWhenAllThreeArePresent) {
    struct Case {
        bool p2k, at, tf;
        std::int32_t mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, true, 1, {"P2K(callback)"}},
        {true, true, true, 2, {"AT"}},
        {true, true, true, 3, {"TF"}},
        {true, true, true, 0, {}},
        {true, true, true, 4, {}},
        {true, false, true, 1, {}},
        {false, true, true, 2, {}},
        {true, true, false, 3, {}},
    };
    for (const Case& c : cases) {
        CallsScope scope;
        scope.record.result = -1;
        Trace trace;
        CLinkcore phone;
        phone.Mode_SwitchToP2K = c.p2k ? FakeP2K : nullptr;
        phone.Mode_SwitchToAT = c.at ? FakeAT : nullptr;
        phone.Mode_SwitchToTF = c.tf ? FakeTF : nullptr;
        phone.LastResult = 7;
        phone.SwitchMode(c.mode, NoteConnection);
        EXPECT_EQ(scope.record.made, c.expected) << c.mode << c.p2k << c.at << c.tf;
        EXPECT_EQ(phone.LastResult, 7);
        EXPECT_TRUE(trace.Events().empty());
    }
}

// With a null entry nothing is called; otherwise the port goes through unchanged. LastResult is
// left alone and nothing is logged.
TEST(Linkcore, SetPortPassesThePortSilently) {
    CallsScope scope;
    scope.record.result = -1;
    Trace trace;
    CLinkcore phone;
    phone.LastResult = 3;
    phone.SetPort(0);
    EXPECT_TRUE(scope.record.made.empty()); // no entry: no call
    phone.SetCOMPort = FakePort;
    phone.SetPort(0);
    phone.SetPort(2);
    EXPECT_EQ(scope.record.made, (std::vector<std::string>{"port 0", "port 2"}));
    EXPECT_EQ(phone.LastResult, 3);
    EXPECT_TRUE(trace.Events().empty());
}

// The end of each call starts the phone's rest: a call that took longer than a pause still
// leaves the whole pause to wait after it. (The real pause; the log goes to the trace.)
std::int32_t SlowDelete(const char*) {
    // 80 ms is twice the 40 ms pause below, so a rest counted from the start of the call would be
    // over by the time the call returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    return 0;
}

TEST(Linkcore, TheEndOfACallStartsThePhonesRest) {
    CLinkcore phone;
    phone.File_Delete = SlowDelete;
    // A sink that drops every line keeps the log quiet; SetLogSink returns the previous sink,
    // which is put back at the end.
    LogSink quiet = SetLogSink([](LogColour, const char*) {});
    phone.FileDelete("/a/x");
    const auto returned = std::chrono::steady_clock::now();
    // Timed from FileDelete's return: at least 40 ms must pass here, which shows the rest is
    // counted from the end of the call.
    platform::Pause(40);
    const std::chrono::duration<double, std::milli> waited =
        std::chrono::steady_clock::now() - returned;
    EXPECT_GE(waited.count(), 40.0);
    SetLogSink(std::move(quiet));
}

// The library ends each volume name with 0xFE. The buffer keeps those bytes, and the log shows
// each as a space, so "/a\xFE/b\xFE" logs as "/a /b ".
TEST(Linkcore, GetVolInfoLogsSeparatorsAsSpacesAndKeepsThemInTheBuffer) {
    CallsScope scope;
    scope.record.result = 2;
    scope.record.fill = [](void* names) { std::strcpy(static_cast<char*>(names), "/a\xFE/b\xFE"); };
    Trace trace;
    CLinkcore phone;
    phone.File_VolInfo = FakeVolInfo;
    char names[linkcore::kVolInfoSize];
    EXPECT_EQ(phone.GetVolInfo(names), 2);
    EXPECT_STREQ(names, "/a\xFE/b\xFE");
    EXPECT_EQ(phone.LastResult, 2);
    EXPECT_EQ(trace.Events(),
              (Events{Black("linkcore.GetVolInfo: " + Hex32(names)), Trace::Pause(24),
                      Green("linkcore.GetVolInfo: 2, /a /b , ok")}));
}

// A null buffer makes the wrapper use its own InfoBuffer and log its address as 0x00000000; Lines
// leaves out the pause.
TEST(Linkcore, GetVolInfoWithoutABufferFillsInfoBuffer) {
    CallsScope scope;
    scope.record.result = 1;
    scope.record.fill = [](void* names) { std::strcpy(static_cast<char*>(names), "/c"); };
    Trace trace;
    CLinkcore phone;
    phone.File_VolInfo = FakeVolInfo;
    EXPECT_EQ(phone.GetVolInfo(nullptr), 1);
    EXPECT_STREQ(phone.InfoBuffer.get(), "/c");
    EXPECT_EQ(trace.Lines(), (Events{Black("linkcore.GetVolInfo: 0x00000000"),
                                     Green("linkcore.GetVolInfo: 1, /c, ok")}));
}

// On failure the caller's whole buffer is zeroed (it is filled with 'x' first to show this) and
// InfoBuffer is emptied, even though the library wrote nothing. Both calls still reach the entry.
TEST(Linkcore, FailedGetVolInfoLeavesAnEmptyVolumeList) {
    CallsScope scope;
    scope.record.result = -1; // fails without writing anything
    Trace trace;
    CLinkcore phone;
    phone.File_VolInfo = FakeVolInfo;
    char names[linkcore::kVolInfoSize];
    std::memset(names, 'x', sizeof names);
    std::strcpy(phone.InfoBuffer.get(), "/a\xFE/b");
    EXPECT_EQ(phone.GetVolInfo(names), -1);
    EXPECT_TRUE(std::all_of(names, names + sizeof names, [](char c) { return c == 0; }));
    EXPECT_EQ(phone.GetVolInfo(nullptr), -1);
    EXPECT_STREQ(phone.InfoBuffer.get(), "");
    EXPECT_EQ(scope.record.made.size(), 2u);
}

TEST(Linkcore, GetVolInfoShowsAtMost999CharactersOfAnUnterminatedText) {
    CallsScope scope;
    scope.record.result = 1;
    scope.record.fill = [](void* names) {
        std::memset(names, 'v', linkcore::kVolInfoSize); // no NUL anywhere
    };
    Trace trace;
    CLinkcore phone;
    phone.File_VolInfo = FakeVolInfo;
    // Exactly the library's 1024 bytes on the heap: a read past them is caught.
    auto names = std::make_unique<char[]>(linkcore::kVolInfoSize);
    // The buffer holds 1024 bytes and no terminator; the logged text stops at 999 characters.
    EXPECT_EQ(phone.GetVolInfo(names.get()), 1);
    EXPECT_EQ(trace.Lines().back(),
              Green("linkcore.GetVolInfo: 1, " + std::string(999, 'v') + ", ok"));
}

TEST(Linkcore, SeemReadTrustsOnlyLengthsThatFitTheRecordBuffer) {
    struct Case {
        std::int32_t reported;
        std::int32_t expected;
    };
    // Reported lengths from 0 to 65536 come back unchanged. Anything above 65536 or below 0
    // becomes -1 with the red line, so 65537 and INT32_MIN both give -1.
    const Case cases[] = {{0, 0},        {17, 17}, {65536, 65536}, {65537, -1},
                          {1 << 30, -1}, {-1, -1}, {-2, -1},       {INT32_MIN, -1}};
    for (const Case& c : cases) {
        CallsScope scope;
        scope.record.result = c.reported;
        Trace trace;
        CLinkcore phone;
        phone.Seem_Read = FakeSeemRead;
        // Static rather than on the stack, and big enough for any length the wrapper accepts.
        static char record[linkcore::kSeemBufferSize];
        EXPECT_EQ(phone.SeemRead(0x32, 1, 0, 0, record), c.expected) << c.reported;
        EXPECT_EQ(phone.LastResult, c.expected);
        const std::string last = trace.Lines().back();
        if (c.expected == -1)
            EXPECT_EQ(last, Red("linkcore.SeemRead: failed")) << c.reported;
        else
            EXPECT_EQ(last, Green("linkcore.SeemRead: " + std::to_string(c.expected) + ": ok"));
    }
}

TEST(Linkcore, ListingNeverAsksForMoreRecordsThanTheBufferHolds) {
    struct Case {
        std::int32_t count;
        std::int32_t passed;
        bool cut;
    };
    // Counts up to 40000 pass unchanged. Above that, the red line naming the requested count comes
    // before the Before line, and the Before line shows the count actually passed; INT32_MAX is
    // cut the same way.
    const Case cases[] = {{0, 0, false},
                          {39999, 39999, false},
                          {40000, 40000, false},
                          {40001, 40000, true},
                          {INT32_MAX, 40000, true}};
    for (const Case& c : cases) {
        CallsScope scope;
        scope.record.result = 0;
        Trace trace;
        CLinkcore phone;
        phone.File_ListEx = FakeListEx;
        phone.FileGetListEx(FileListBuffer, c.count, nullptr);
        EXPECT_EQ(scope.record.made,
                  (std::vector<std::string>{"ListEx " + std::to_string(c.passed)}));
        const Events lines = trace.Lines();
        const std::string before = Black("linkcore.FileGetListEx: " + Hex32(FileListBuffer) + ", " +
                                         std::to_string(c.passed) + ", 0x00000000");
        if (c.cut)
            EXPECT_EQ(lines, (Events{Red("linkcore.FileGetListEx: " + std::to_string(c.count) +
                                         " files, listing cut to 40000"),
                                     before, Green("linkcore.FileGetListEx: 0, ok")}));
        else
            EXPECT_EQ(lines, (Events{before, Green("linkcore.FileGetListEx: 0, ok")}));
    }
}

TEST(Linkcore, TransferWithANegativeLengthOrNoBufferMakesNoCall) {
    static char byte = 0;
    struct Case {
        const char* buffer;
        std::int32_t length;
    };
    // A negative length or a null buffer fails after the Before line and the 12 ms pause, with no
    // File_Write call; the Before line still shows the length given.
    const Case cases[] = {{&byte, -5}, {&byte, INT32_MIN}, {nullptr, 1}, {nullptr, 4096}};
    for (const Case& c : cases) {
        CallsScope scope;
        Trace trace;
        CLinkcore phone;
        phone.File_Write = FakeWrite;
        phone.LastResult = 0;
        EXPECT_EQ(phone.FileWrite(c.buffer, c.length), -1) << c.length;
        EXPECT_TRUE(scope.record.made.empty()) << c.length;
        EXPECT_EQ(trace.Events(), (Events{Black("linkcore.FileWrite: " + Hex32(c.buffer) + ", " +
                                                std::to_string(c.length)),
                                          Trace::Pause(12), Red("linkcore.FileWrite: failed")}));
    }
}

// Every line starts with LogPrefix, and progress lines add the write-progress label before the
// CurrentFile path. 1500 bytes go as 1024 and 476, with progress of 0% and then 100%.
TEST(Linkcore, TransferLinesBeginWithTheLogPrefixAndTheProgressLabel) {
    CallsScope scope;
    Trace trace;
    CLinkcore phone;
    phone.File_Write = FakeWrite;
    phone.LastResult = 0;
    std::strcpy(phone.CurrentFile, "/a/f.bin");
    std::strcpy(LogPrefix, "> ");
    std::strcpy(InterfaceTexts[kTextWriteProgress], "Sending");
    static char data[1500];
    EXPECT_EQ(phone.FileWrite(data, sizeof data), 0);
    // LogPrefix and the interface texts are globals, so they are reset before the checks; a
    // failing expectation then can't leave them changed for later tests.
    LogPrefix[0] = '\0';
    FillInterfaceTexts();
    EXPECT_EQ(trace.Lines(),
              (Events{Black("> linkcore.FileWrite: " + Hex32(data) + ", 1500"),
                      Black("> Sending /a/f.bin -  0%"), Black("> Sending /a/f.bin - 100%"),
                      Green("> linkcore.FileWrite: ok")}));
    EXPECT_EQ(scope.record.made, (std::vector<std::string>{"Write 1024", "Write 476"}));
}

// A whole 512-byte record on the heap with the path at offset 8.
std::unique_ptr<std::uint8_t[]> Records(const std::vector<std::string>& paths) {
    // make_unique zero-fills the records, so a path shorter than 504 bytes ends with a NUL. Paths
    // are cut at 504 = 512 - 8, so none spills into the next record.
    auto records = std::make_unique<std::uint8_t[]>(paths.size() * linkcore::kFileRecordSize);
    for (std::size_t i = 0; i < paths.size(); ++i)
        std::memcpy(records.get() + i * linkcore::kFileRecordSize + 8, paths[i].data(),
                    std::min<std::size_t>(paths[i].size(), 504));
    return records;
}

TEST(ListProgressCallback, LogsTheShareDoneAndTheRecordPath) {
    auto records = Records({"/a/one.txt", "/a/two/", "/b/three.jpg", "/c/four.mid"});
    struct Case {
        std::int32_t index, count;
        Events expected;
    };
    // The percent is index * 100 / count rounded: 1 of 4 gives 25, and 2 of 3 gives 67 from 66.7.
    // Count 0 logs nothing, and an index outside 0..count-1 logs its percent with an empty path.
    const Case cases[] = {
        {0, 4, {Black("linkcore.GetFileListEx: completed  0% - /a/one.txt")}},
        {1, 4, {Black("linkcore.GetFileListEx: completed 25% - /a/two/")}},
        {3, 4, {Black("linkcore.GetFileListEx: completed 75% - /c/four.mid")}},
        {1, 3, {Black("linkcore.GetFileListEx: completed 33% - /a/two/")}},
        {2, 3, {Black("linkcore.GetFileListEx: completed 67% - /b/three.jpg")}},
        {0, 0, {}},
        // Outside the listing no record is read.
        {4, 4, {Black("linkcore.GetFileListEx: completed 100% - ")}},
        {-1, 4, {Black("linkcore.GetFileListEx: completed -25% - ")}},
    };
    for (const Case& c : cases) {
        Trace trace;
        ListProgressCallback(records.get(), c.index, c.count);
        EXPECT_EQ(trace.Events(), c.expected) << c.index << "/" << c.count;
    }
}

TEST(ListProgressCallback, ReadsAnUnterminatedPathOnlyToTheEndOfItsRecord) {
    // A 504-byte path with no NUL fills its record to the end; the line holds exactly those 504
    // characters.
    auto records = Records({std::string(504, 'p')});
    Trace trace;
    ListProgressCallback(records.get(), 0, 1);
    EXPECT_EQ(trace.Events(),
              (Events{Black("linkcore.GetFileListEx: completed  0% - " + std::string(504, 'p'))}));
}

TEST(ListProgressCallback, TellsTheHookAfterItsLineAndNothingOnceItIsRemoved) {
    auto records = Records({"/a/one.txt", "/a/two/"});
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
    Trace trace;
    // The hook gets the index and count after the record's line. A count of 0 skips both the line
    // and the hook, and an empty function removes the hook.
    SetListProgressHook([&](std::int32_t index, std::int32_t count) {
        // The record's line is in the log before the hook hears of it.
        EXPECT_EQ(trace.Events().size(), seen.size() + 1);
        seen.emplace_back(index, count);
    });
    ListProgressCallback(records.get(), 0, 2);
    ListProgressCallback(records.get(), 1, 2);
    ListProgressCallback(records.get(), 0, 0); // an empty listing tells nobody
    SetListProgressHook({});
    ListProgressCallback(records.get(), 1, 2);
    EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}, {1, 2}}));
}

// Any nonzero value, -7 included, counts as connected, and the hook receives that as true; with
// the hook removed, only the flag changes.
TEST(ConnectionCallback, SetsTheFlagAndHandsTheChangeToTheHook) {
    std::vector<bool> seen;
    SetDropAcceptanceHook([&](bool accept) { seen.push_back(accept); });
    ConnectionCallback(1);
    EXPECT_TRUE(PhoneConnected.load());
    ConnectionCallback(0);
    EXPECT_FALSE(PhoneConnected.load());
    ConnectionCallback(-7);
    EXPECT_TRUE(PhoneConnected.load());
    SetDropAcceptanceHook({});
    ConnectionCallback(0); // no hook: only the flag
    EXPECT_FALSE(PhoneConnected.load());
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST(ConnectionCallback, WorksFromTheLibrarysOwnThread) {
    std::atomic<int> hookCalls{0};
    std::thread::id hookThread;
    SetDropAcceptanceHook([&](bool accept) {
        hookThread = std::this_thread::get_id();
        hookCalls += accept ? 1 : 100;
    });
    // The callback runs on another thread, as it would from the library's own thread. The hook
    // runs on that thread before join returns, so its count is visible after join.
    std::thread library([] { ConnectionCallback(1); });
    library.join();
    EXPECT_TRUE(PhoneConnected.load());
    EXPECT_EQ(hookCalls.load(), 1);
    EXPECT_NE(hookThread, std::this_thread::get_id());
    // Puts the global flag back to disconnected for later tests.
    ConnectionCallback(0);
    SetDropAcceptanceHook({});
}

// Each set returns the hook it replaced: first the earlier lambda, still callable, then an empty
// hook once none is set.
TEST(ConnectionCallback, SetDropAcceptanceHookReturnsThePreviousHook) {
    int first = 0;
    SetDropAcceptanceHook([&](bool) { ++first; });
    DropAcceptanceHook previous = SetDropAcceptanceHook({});
    ASSERT_TRUE(previous);
    previous(true);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(SetDropAcceptanceHook({}));
}

} // namespace
