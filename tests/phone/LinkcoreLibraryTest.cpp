// CLinkcore against the virtual phone, loaded by name as the program loads it. Each test runs on
// its own temporary phone image; the trace interleaves the wrapper's log lines and pauses with
// the calls the phone received (from its journal).

#include "Trace.h"
#include "phone/Linkcore.h"
#include "platform/Library.h"
#include "vphone/VirtualPhone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// Tests CLinkcore against the virtual phone library, loaded by name the way the program loads it.
// For each test, SetUp builds a fresh folder image, points the virtual phone at it, initialises
// the wrapper, clears the phone's journal and creates a Trace that reads that journal. The tests
// compare the trace's events (coloured log lines, pauses and the calls the phone journalled) with
// expected tables. Some cases make the phone refuse a call through FailNext. The VirtualPhone
// singleton is shared by every test in the process. Each of its entries is looked up once, from
// the handle loaded first.
std::string Pause(unsigned milliseconds) {
    return Trace::Pause(milliseconds);
}
// Like Pause, this forwards to Trace so the expected tables below stay short; the event text
// format belongs to Trace.
std::string Call(const std::string& line) {
    return Trace::Call(line);
}

// The virtual phone's test entries. The tests hold one reference on the library for the whole
// run, so it is never unloaded under its monitor thread.
struct VirtualPhone {
    // Must stay the first member: members initialise in declaration order, and every Find below
    // looks up its entry through this handle.
    platform::LibraryHandle library = platform::LoadLibraryA("linkcore2.dll");
    decltype(&VPhone_SetImageFolder) SetImageFolder =
        Find<decltype(SetImageFolder)>("VPhone_SetImageFolder");
    decltype(&VPhone_Plug) Plug = Find<decltype(Plug)>("VPhone_Plug");
    decltype(&VPhone_FailNext) FailNext = Find<decltype(FailNext)>("VPhone_FailNext");
    decltype(&VPhone_SetCapacity) SetCapacity = Find<decltype(SetCapacity)>("VPhone_SetCapacity");
    decltype(&VPhone_GetJournal) GetJournal = Find<decltype(GetJournal)>("VPhone_GetJournal");
    decltype(&VPhone_ClearJournal) ClearJournal =
        Find<decltype(ClearJournal)>("VPhone_ClearJournal");

    // Casts the looked-up address to the entry's function-pointer type; an export that can't be
    // found leaves a null pointer, which Complete checks.
    template <class Entry> Entry Find(const char* name) {
        return reinterpret_cast<Entry>(platform::GetProcAddress(library, name));
    }
    // SetUp asserts this, so a library that failed to load or lacks an entry stops each test
    // before any call through a null pointer.
    bool Complete() const {
        return library && SetImageFolder && Plug && FailNext && SetCapacity && GetJournal &&
               ClearJournal;
    }
    // Asks for the length with a null buffer, then reads into length + 1 bytes (room for the
    // terminator) and trims back; a 30-character journal is read into 31 bytes and returned as 30.
    std::string Journal() const {
        const std::int32_t length = GetJournal(nullptr, 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        GetJournal(text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    // Function-local static: it is built by the first test that asks for it and shared by all
    // later ones, so the library is loaded and its entries resolved only once.
    static VirtualPhone& Get() {
        static VirtualPhone phone;
        return phone;
    }
};

class LinkcoreLibrary : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vphone.Complete());
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern names the folder it created.
        char pattern[] = "/tmp/zanfor-linkcore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        image = folder / "phone";
        fs::create_directories(image / "a" / "old");
        fs::create_directories(image / "b");
        fs::create_directories(image / "seems");
        WriteFile(image / "a" / "hello.txt", "hello");
        WriteFile(image / "a" / "old" / "two.txt", "two");
        WriteFile(image / "seems" / "0032_0001.seem", std::string("\x01\x02\x03\x04", 4));
        // Also for anything that falls back to the default image.
        setenv("ZANFOR_PHONE", image.c_str(), 1);
        // The virtual phone is pointed at this test's image before the wrapper is initialised; a
        // nonzero return aborts the test.
        ASSERT_EQ(vphone.SetImageFolder(image.c_str()), 0);
        ASSERT_TRUE(phone.Init("linkcore2.dll"));
        // Cleared after Init so every test starts from an empty journal; the Trace pulls the
        // journal through this lambda whenever it gathers events.
        vphone.ClearJournal();
        trace = std::make_unique<Trace>([this] { return vphone.Journal(); });
    }
    // Also called by hand between table cases. The Trace is dropped before the folder goes, and
    // errors from remove_all are ignored so a partly built image cannot fail teardown.
    void TearDown() override {
        trace.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static void WriteFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Byte i is (7i + i/1024) & 0xFF, so the i/1024 term shifts each 1024-byte chunk. For example,
    // i = 1 gives 7 and i = 1024 gives 7169 & 0xFF = 1, so a chunk that is misplaced or repeated
    // shows up when the data is compared.
    static std::string Pattern(std::size_t length) {
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>((i * 7 + i / 1024) & 0xFF);
        return bytes;
    }

    // A reference to the process-wide singleton: the fixture is rebuilt for each test, but the
    // library and its entries are not.
    VirtualPhone& vphone = VirtualPhone::Get();
    fs::path folder, image;
    CLinkcore phone;
    std::unique_ptr<Trace> trace;
};

// A null name still logs the library's name in the Init line, so null selects it. Init writes only
// its two lines, with no pause and no phone call, and every entry resolves to the address the
// library exports.
TEST_F(LinkcoreLibrary, InitResolvesEveryEntryWithoutAPauseOrACall) {
    CLinkcore other;
    trace->Clear();
    EXPECT_TRUE(other.Init(nullptr));
    EXPECT_EQ(trace->Events(),
              (Events{Black("linkcore.Init: linkcore2.dll"), Green("linkcore.Init: ok")}));
    EXPECT_NE(other.Module, nullptr);
    const void* entries[] = {
        reinterpret_cast<const void*>(other.Mode_SwitchToP2K),
        reinterpret_cast<const void*>(other.Mode_SwitchToAT),
        reinterpret_cast<const void*>(other.Mode_SwitchToTF),
        reinterpret_cast<const void*>(other.SetCOMPort),
        reinterpret_cast<const void*>(other.P2K_Init),
        reinterpret_cast<const void*>(other.P2K_GetStatus),
        reinterpret_cast<const void*>(other.File_VolInfo),
        reinterpret_cast<const void*>(other.File_GetFreeSpace),
        reinterpret_cast<const void*>(other.File_Count),
        reinterpret_cast<const void*>(other.File_CountEx),
        reinterpret_cast<const void*>(other.File_List),
        reinterpret_cast<const void*>(other.File_ListEx),
        reinterpret_cast<const void*>(other.File_Create),
        reinterpret_cast<const void*>(other.File_CreateDir),
        reinterpret_cast<const void*>(other.File_Close),
        reinterpret_cast<const void*>(other.File_Read),
        reinterpret_cast<const void*>(other.File_Write),
        reinterpret_cast<const void*>(other.File_SetPointer),
        reinterpret_cast<const void*>(other.File_Delete),
        reinterpret_cast<const void*>(other.File_DeleteDir),
        reinterpret_cast<const void*>(other.P2K_Restart),
        reinterpret_cast<const void*>(other.P2K_Suspend),
        reinterpret_cast<const void*>(other.Seem_Read),
        reinterpret_cast<const void*>(other.Seem_Write),
        reinterpret_cast<const void*>(other.P2K_SendCMD),
    };
    // The index in the message shows which entry failed to resolve.
    for (std::size_t i = 0; i < std::size(entries); ++i)
        EXPECT_NE(entries[i], nullptr) << "entry " << i;
    EXPECT_EQ(other.Mode_SwitchToP2K,
              reinterpret_cast<linkcore::Mode_SwitchToP2K_t>(
                  platform::GetProcAddress(vphone.library, "Mode_SwitchToP2K")));
}

// Two Inits followed by destroying the wrapper must leave the library mapped at the same handle
// the virtual phone holds.
TEST_F(LinkcoreLibrary, ReleasingTheWrapperKeepsTheLoadersReference) {
    {
        CLinkcore other;
        ASSERT_TRUE(other.Init("linkcore2.dll"));
        ASSERT_TRUE(other.Init("linkcore2.dll")); // a second Init gives back the first load
    }
    EXPECT_EQ(platform::GetModuleHandleA("linkcore2.dll"), vphone.library);
    // Calling an entry shows the code is still callable, not just that the handles compare equal.
    EXPECT_GE(vphone.GetJournal(nullptr, 0), 0); // still mapped and callable
}

// Each operation once as the phone takes it and once with the phone refusing the call.
TEST_F(LinkcoreLibrary, OperationsLogPaceAndCallTheLibrary) {
    // Static rather than on the stack; its address appears in the Before lines as `at`.
    static char buffer[linkcore::kSeemBufferSize];
    const std::string at = Hex32(buffer);
    // A fixed capacity makes free space predictable: hello.txt and old/two.txt hold 5 + 3 = 8
    // bytes, which gives 100000 - 8 = 99992.
    ASSERT_EQ(vphone.SetCapacity("/a/", 100000), 0);
    struct Case {
        const char* entry;
        std::function<void()> prepare;
        std::function<std::int32_t()> run;
        Events before;       // Before line, pause, the call and any progress
        std::int32_t result; // on success
        std::string success; // the green line
        std::string failure; // the red line
    };
    const auto nothing = [] {};
    // Each case names the exact entry FailNext should refuse. The File_Close case first opens
    // hello.txt with flag -1, so there is an open file to close.
    const Case cases[] = {
        {"File_VolInfo",
         nothing,
         [&] { return phone.GetVolInfo(buffer); },
         {Black("linkcore.GetVolInfo: " + at), Pause(24), Call("File_VolInfo()")},
         2,
         "linkcore.GetVolInfo: 2, /a /b, ok",
         "linkcore.GetVolInfo: failed"},
        {"File_GetFreeSpace",
         nothing,
         [&] { return phone.GetVolFreeSpace("/a/"); },
         {Black("linkcore.GetVolFreeSpace: /a/"), Pause(24), Call("File_GetFreeSpace(/a/)")},
         100000 - 8,
         "linkcore.GetVolFreeSpace: 99992, ok",
         "linkcore.GetVolFreeSpace: failed"},
        {"File_CountEx",
         nothing,
         [&] { return phone.FileGetCountEx("/a/*"); },
         {Black("linkcore.FileGetCountEx: /a/*"), Pause(24), Call("File_CountEx(/a/*)")},
         2,
         "linkcore.FileGetCountEx: 2, ok",
         "linkcore.FileGetCountEx: failed"},
        {"File_Create",
         nothing,
         [&] { return phone.FileCreate("/a/new.txt", 0); },
         {Black("linkcore.FileCreate|Open: /a/new.txt, 0x00000000"), Pause(24),
          Call("File_Create(/a/new.txt, 0)")},
         0,
         "linkcore.FileCreate|Open: ok",
         "linkcore.FileCreate|Open: failed"},
        {"File_Close",
         [&] { phone.FileCreate("/a/hello.txt", -1); },
         [&] { return phone.FileClose(); },
         {Black("linkcore.FileClose:"), Pause(24), Call("File_Close()")},
         0,
         "linkcore.FileClose: ok",
         "linkcore.FileClose: failed"},
        {"File_CreateDir",
         nothing,
         [&] { return phone.DirectoryCreate("/a/d/", 0); },
         {Black("linkcore.DirectoryCreate: /a/d/, 0x00000000"), Pause(24),
          Call("File_CreateDir(/a/d/, 0)")},
         0,
         "linkcore.DirectoryCreate: ok",
         "linkcore.DirectoryCreate: failed"},
        {"File_Delete",
         nothing,
         [&] { return phone.FileDelete("/a/hello.txt"); },
         {Black("linkcore.FileDelete: /a/hello.txt"), Pause(24), Call("File_Delete(/a/hello.txt)")},
         0,
         "linkcore.FileDelete: ok",
         "linkcore.FileDelete: failed"},
        {"File_DeleteDir",
         nothing,
         [&] { return phone.DirectoryDelete("/a/old/"); },
         {Black("linkcore.DirectoryDelete: /a/old/"), Pause(24), Call("File_DeleteDir(/a/old/)")},
         0,
         "linkcore.DirectoryDelete: ok",
         "linkcore.DirectoryDelete: failed"},
        {"P2K_Restart",
         nothing,
         [&] { return phone.Restart(); },
         {Black("linkcore.Restart:"), Pause(24), Call("P2K_Restart()")},
         0,
         "linkcore.Restart: ok",
         "linkcore.Restart: failed"},
        {"Seem_Read",
         nothing,
         [&] { return phone.SeemRead(0x32, 1, 0, 0, buffer); },
         {Black("linkcore.SeemRead: 0032, 0001, 0, 0, " + at), Pause(24),
          Call("Seem_Read(0032, 0001, 0, 0)")},
         4,
         "linkcore.SeemRead: 4: ok",
         "linkcore.SeemRead: failed"},
        {"Seem_Write",
         nothing,
         [&] { return phone.SeemWrite(0x32, 2, 0, 16, buffer); },
         {Black("linkcore.SeemWrite: 0032, 0002, 0, 16, " + at), Pause(24),
          Call("Seem_Write(0032, 0002, 0, 16)")},
         16,
         "linkcore.SeemWrite: ok",
         "linkcore.SeemWrite: failed"},
    };
    // The whole table runs once succeeding and then once failing. Each case gets a fresh image, so
    // a create or delete in one case cannot change the next.
    for (const bool fail : {false, true}) {
        for (const Case& c : cases) {
            TearDown(); // a fresh image for every case
            SetUp();
            // SetUp has just rebuilt the virtual phone's image, so the /a/ capacity is set again.
            ASSERT_EQ(vphone.SetCapacity("/a/", 100000), 0);
            c.prepare();
            if (fail) {
                // Armed after prepare, so only the case's own call can be refused; a refused call
                // must return -1 and end with the red line.
                ASSERT_EQ(vphone.FailNext(c.entry, 1), 0);
            }
            trace->Clear();
            const std::int32_t result = c.run();
            Events expected = c.before;
            expected.push_back(fail ? Red(c.failure) : Green(c.success));
            EXPECT_EQ(trace->Events(), expected) << c.entry << (fail ? " failing" : "");
            EXPECT_EQ(result, fail ? -1 : c.result) << c.entry;
            // LastResult must mirror the returned value in both passes, -1 included.
            EXPECT_EQ(phone.LastResult, result) << c.entry;
        }
    }
}

// Against the real image, the buffer keeps the 0xFE separator between volume names, while the
// success line in the table above shows a space there.
TEST_F(LinkcoreLibrary, GetVolInfoKeepsTheSeparatorsInTheBuffer) {
    char names[linkcore::kVolInfoSize];
    ASSERT_EQ(phone.GetVolInfo(names), 2);
    EXPECT_STREQ(names, "/a\xFE/b");
}

TEST_F(LinkcoreLibrary, ListingLogsProgressPerRecord) {
    // The count runs first and is then cleared from the trace, so only the listing's own events
    // are compared.
    ASSERT_EQ(phone.FileGetCountEx("/a/*"), 2);
    trace->Clear();
    // Progress lines come once per record: index 0 of 2 gives 0% and index 1 gives 50%, each
    // followed by that record's path.
    EXPECT_EQ(phone.FileGetListEx(FileListBuffer, 2, ListProgressCallback), 2);
    const std::string before = "linkcore.FileGetListEx: " + Hex32(FileListBuffer) + ", 2, " +
                               Hex32(reinterpret_cast<const void*>(ListProgressCallback));
    EXPECT_EQ(trace->Events(),
              (Events{Black(before), Pause(24), Call("File_ListEx(2)"),
                      Black("linkcore.GetFileListEx: completed  0% - /a/hello.txt"),
                      Black("linkcore.GetFileListEx: completed 50% - /a/old/two.txt"),
                      Green("linkcore.FileGetListEx: 2, ok")}));
}

// 50000 is above the 40000-record limit. A red line comes first, the library is asked for 40000
// records and never for 50000, and since only 2 files exist the result is still 2.
TEST_F(LinkcoreLibrary, ListingAboveTheBufferIsCut) {
    ASSERT_EQ(phone.FileGetCountEx("/a/*"), 2);
    trace->Clear();
    EXPECT_EQ(phone.FileGetListEx(FileListBuffer, 50000, nullptr), 2);
    const Events events = trace->Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), Red("linkcore.FileGetListEx: 50000 files, listing cut to 40000"));
    EXPECT_NE(std::find(events.begin(), events.end(), Call("File_ListEx(40000)")), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), Call("File_ListEx(50000)")), events.end());
    EXPECT_EQ(events.back(), Green("linkcore.FileGetListEx: 2, ok"));
}

// The events of one transfer of `length` bytes of /a/t.bin through `operation`, for a phone
// that takes every call.
Events TransferEvents(const std::string& operation, const std::string& entry, const void* buffer,
                      std::int32_t length, const std::vector<std::int32_t>& calls,
                      const std::vector<std::string>& percents) {
    // Builds the expected events: one Pause(12) after the Before line, then for each chunk its
    // call, a 24 ms pause, the progress line and a zero pause. The last chunk has neither pause.
    // An empty call list leaves only the Before line, the pause and the green line, as for length
    // 0.
    Events events{
        Black("linkcore." + operation + ": " + Hex32(buffer) + ", " + std::to_string(length)),
        Pause(12)};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        events.push_back(Call(entry + "(" + std::to_string(calls[i]) + ")"));
        const bool last = i + 1 == calls.size();
        if (!last)
            events.push_back(Pause(24));
        // The leading space is the empty progress label placed before the path; each percent
        // string is passed already padded to width 2, such as " 0".
        events.push_back(Black(" /a/t.bin - " + percents[i] + "%"));
        if (!last)
            events.push_back(Pause(0));
    }
    events.push_back(Green("linkcore." + operation + ": ok"));
    return events;
}

TEST_F(LinkcoreLibrary, TransfersGoInChunksOf1024WithProgress) {
    struct Case {
        std::int32_t length;
        std::vector<std::int32_t> calls;
        std::vector<std::string> percents;
    };
    // Each progress line shows the share done before that chunk, except the last one, which shows
    // 100. So 3000 bytes go as 1024, 1024 and 952, with lines of 0%, 1024/3000 = 34% and 100%.
    // 1024 bytes is a single call, and 0 bytes makes none.
    const Case cases[] = {
        {0, {}, {}},
        {1000, {1000}, {"100"}},
        {1024, {1024}, {"100"}},
        {2048, {1024, 1024}, {" 0", "100"}},
        {3000, {1024, 1024, 952}, {" 0", "34", "100"}},
    };
    for (const Case& c : cases) {
        const std::string data = Pattern(static_cast<std::size_t>(c.length));
        // Flag 0 creates /a/t.bin for the write; the -1 below opens the existing file, and with -1
        // a missing file fails to open, as a later test shows.
        ASSERT_EQ(phone.FileCreate("/a/t.bin", 0), 0);
        trace->Clear();
        EXPECT_EQ(phone.FileWrite(data.data(), c.length), 0) << c.length;
        EXPECT_EQ(trace->Events(), TransferEvents("FileWrite", "File_Write", data.data(), c.length,
                                                  c.calls, c.percents))
            << c.length;
        ASSERT_EQ(phone.FileClose(), 0);
        // The file on disk must match byte for byte, which also checks chunk order and sizes.
        EXPECT_EQ(ReadFile(image / "a" / "t.bin"), data) << c.length;

        std::string back(static_cast<std::size_t>(c.length), '\0');
        ASSERT_EQ(phone.FileCreate("/a/t.bin", -1), 0);
        trace->Clear();
        EXPECT_EQ(phone.FileRead(back.data(), c.length), 0) << c.length;
        EXPECT_EQ(trace->Events(), TransferEvents("FileRead", "File_Read", back.data(), c.length,
                                                  c.calls, c.percents))
            << c.length;
        ASSERT_EQ(phone.FileClose(), 0);
        EXPECT_EQ(back, data) << c.length;
    }
}

// A failed open still records its path in CurrentFile. FileRead then fails after its 12 ms pause
// with no File_Read call, for every length including 0.
TEST_F(LinkcoreLibrary, ReadAfterAFailedOpenMakesNoCall) {
    for (const std::int32_t length : {0, 1, 1000, 1024}) {
        EXPECT_EQ(phone.FileCreate("/a/missing.txt", -1), -1);
        EXPECT_STREQ(phone.CurrentFile, "/a/missing.txt");
        trace->Clear();
        char buffer[1024];
        EXPECT_EQ(phone.FileRead(buffer, length), -1);
        EXPECT_EQ(trace->Events(), (Events{Black("linkcore.FileRead: " + Hex32(buffer) + ", " +
                                                 std::to_string(length)),
                                           Pause(12), Red("linkcore.FileRead: failed")}))
            << length;
    }
}

TEST_F(LinkcoreLibrary, TransferStopsAtTheFirstFailingChunk) {
    const std::string data = Pattern(4096);
    ASSERT_EQ(phone.FileCreate("/a/t.bin", 0), 0);
    trace->Clear();
    // The first chunk goes through; the phone refuses the second.
    trace->OnPause(24, [&] { vphone.FailNext("File_Write", 1); });
    // The write must stop on the refusal: the expected events end with the red line after the last
    // progress line and zero pause, with no further File_Write after it.
    EXPECT_EQ(phone.FileWrite(data.data(), 4096), -1);
    EXPECT_EQ(phone.LastResult, -1);
    EXPECT_EQ(trace->Events(),
              (Events{Black("linkcore.FileWrite: " + Hex32(data.data()) + ", 4096"), Pause(12),
                      Call("File_Write(1024)"), Pause(24), Black(" /a/t.bin -  0%"), Pause(0),
                      Call("File_Write(1024)"), Pause(24), Black(" /a/t.bin - 25%"), Pause(0),
                      Red("linkcore.FileWrite: failed")}));
    phone.FileClose();

    // The full 4096 bytes are written back directly, so the read has data whatever the failed
    // write left behind.
    WriteFile(image / "a" / "t.bin", data);
    ASSERT_EQ(phone.FileCreate("/a/t.bin", -1), 0);
    trace->Clear();
    trace->OnPause(24, [&] { vphone.FailNext("File_Read", 1); });
    std::string back(3000, '\0');
    EXPECT_EQ(phone.FileRead(back.data(), 3000), -1);
    EXPECT_EQ(trace->Lines().back(), Red("linkcore.FileRead: failed"));
    const Events events = trace->Events();
    // Two 1024-byte reads reach the journal and the final 952-byte chunk is never asked for.
    EXPECT_EQ(std::count(events.begin(), events.end(), Call("File_Read(1024)")), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), Call("File_Read(952)")), 0);
    // Only the first chunk is compared, because it was read before any refusal.
    EXPECT_EQ(back.substr(0, 1024), data.substr(0, 1024));
}

TEST_F(LinkcoreLibrary, ChunkHookSeesTheBytesMovedAndStopsBetweenChunks) {
    const std::string data = Pattern(3000);
    WriteFile(image / "a" / "t.bin", data);
    ASSERT_EQ(phone.FileCreate("/a/t.bin", -1), 0);
    std::vector<std::int32_t> seen;
    // The hook receives the running total of bytes moved after each chunk: 1024, 2048, then 3000
    // for a 3000-byte read.
    phone.OnChunk = [&](std::int32_t done) {
        seen.push_back(done);
        return true;
    };
    std::string back(3000, '\0');
    EXPECT_EQ(phone.FileRead(back.data(), 3000), 0);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1024, 2048, 3000}));
    EXPECT_EQ(back, data);
    phone.FileClose();

    // Stopped after the first chunk: no further call, the transfer fails with its red line.
    ASSERT_EQ(phone.FileCreate("/a/t.bin", -1), 0);
    trace->Clear();
    seen.clear();
    // Returning false stops the read after the first chunk. That chunk's progress line and zero
    // pause still appear, then the red line, with no second File_Read.
    phone.OnChunk = [&](std::int32_t done) {
        seen.push_back(done);
        return false;
    };
    EXPECT_EQ(phone.FileRead(back.data(), 3000), -1);
    EXPECT_EQ(phone.LastResult, -1);
    EXPECT_EQ(seen, std::vector<std::int32_t>{1024});
    EXPECT_EQ(trace->Events(),
              (Events{Black("linkcore.FileRead: " + Hex32(back.data()) + ", 3000"), Pause(12),
                      Call("File_Read(1024)"), Pause(24), Black(" /a/t.bin -  0%"), Pause(0),
                      Red("linkcore.FileRead: failed")}));
    phone.FileClose();
    // Cleared so the wrapper keeps no hook that refers to the local `seen`.
    phone.OnChunk = nullptr;
}

TEST_F(LinkcoreLibrary, ConnectionReachesTheFlagAndTheHook) {
    std::mutex mutex;
    std::vector<bool> seen;
    // The mutex is there because plug changes may reach the hook from the virtual phone's monitor
    // thread while this thread reads `seen`.
    SetDropAcceptanceHook([&](bool accept) {
        std::lock_guard lock(mutex);
        seen.push_back(accept);
    });
    phone.SetPort(0);
    // Mode 1 goes through Mode_SwitchToP2K with ConnectionCallback, which updates PhoneConnected
    // and calls the drop-acceptance hook.
    phone.SwitchMode(1, ConnectionCallback);
    EXPECT_TRUE(PhoneConnected.load());
    vphone.Plug(0);
    EXPECT_FALSE(PhoneConnected.load());
    vphone.Plug(1);
    EXPECT_TRUE(PhoneConnected.load());
    SetDropAcceptanceHook({});
    {
        std::lock_guard lock(mutex);
        // Connecting, unplugging and plugging again give at least three hook calls; only the last
        // three are compared.
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(std::vector<bool>(seen.end() - 3, seen.end()),
                  (std::vector<bool>{true, false, true}));
    }
    const Events events = trace->Events();
    // The port is set before the mode switch, and both are the first calls the phone journals.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2),
              (Events{Call("SetCOMPort(0)"), Call("Mode_SwitchToP2K()")}));
}

} // namespace
