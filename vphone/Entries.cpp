// The exported entry points of liblinkcore2.so. Each call is journaled, may be failed on
// purpose by a test, fails while the phone is unplugged, and is then handed to the phone under
// the library's one lock. Callbacks are always called with the lock released.

#include "vphone/Demo.h"
#include "vphone/Journal.h"
#include "vphone/Monitor.h"
#include "vphone/Phone.h"
#include "vphone/VirtualPhone.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using vphone::JournalText;

struct Library {
    Library() {
        monitor.SetProbe([this] {
            std::lock_guard lock(mutex);
            return Attached();
        });
    }
    ~Library() { monitor.Stop(); }

    bool Attached() const { return !unplugged && phone.CurrentImage().Exists(); }

    std::mutex mutex;
    vphone::Phone phone;
    vphone::Journal journal;
    vphone::FaultPlan faults;
    vphone::FaultPlan hangs; // calls that hang before they fail (ZANFOR_VPHONE_HANG)
    int32_t failCall = 0;    // calls until the one that fails (VPhone_FailCall)
    int32_t unplugAfter = 0; // calls until the one after which the phone goes (VPhone_UnplugAfter)
    bool unplugDue = false;  // that call is running: the phone goes as it returns
    bool hangDue = false;    // the running call hangs before it returns
    bool unplugged = false;
    vphone::ConnectionMonitor monitor; // last: stopped before the rest goes
};

Library library;

std::string Words(std::initializer_list<std::string> arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ", ";
        text += argument;
    }
    return text;
}

std::string Hex4(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

// Journals the call and tells whether it may go on: not when a failure is planned for it,
// nor when it needs the phone and the phone is not there. The caller holds the lock.
bool Admit(const char* entry, const std::string& arguments, bool needsPhone = true) {
    library.journal.Add(std::string(entry) + "(" + arguments + ")");
    if (library.unplugAfter > 0 && --library.unplugAfter == 0)
        library.unplugDue = true;
    const bool failCall = library.failCall > 0 && --library.failCall == 0;
    if (library.hangs.Consume(entry)) {
        library.hangDue = true;
        return false;
    }
    if (library.faults.Consume(entry) || failCall)
        return false;
    return !needsPhone || library.Attached();
}

// How long a call planned to hang keeps its caller waiting: a phone that stopped answering,
// for as long as a test needs to see what its caller does meanwhile.
constexpr auto kHang = std::chrono::seconds(30);

// Unplugs the phone as a call returns when VPhone_UnplugAfter chose that call: every later
// call fails and the connection callback reports the change on the caller's thread, before
// the call returns to it. A call planned to hang waits first, with the lock released.
class UnplugWhenDue {
public:
    UnplugWhenDue() = default;
    UnplugWhenDue(const UnplugWhenDue&) = delete;
    UnplugWhenDue& operator=(const UnplugWhenDue&) = delete;
    ~UnplugWhenDue() {
        bool hang = false;
        {
            std::lock_guard lock(library.mutex);
            hang = std::exchange(library.hangDue, false);
        }
        if (hang)
            std::this_thread::sleep_for(kHang);
        {
            std::lock_guard lock(library.mutex);
            if (!library.unplugDue)
                return;
            library.unplugDue = false;
            library.unplugged = true;
            library.phone.Close();
        }
        library.monitor.Refresh(false);
    }
};

// The common shape of a call: journal, admission, then the phone's answer.
template <typename Action>
int32_t Call(const char* entry, const std::string& arguments, Action action) {
    const UnplugWhenDue unplug;
    std::lock_guard lock(library.mutex);
    if (!Admit(entry, arguments))
        return -1;
    return action(library.phone);
}

// Copies `text` into the caller's buffer of `size` bytes, cut at size - 1 characters and
// terminated; nothing without a buffer or room.
void CopyOut(const std::string& text, char* buffer, int32_t size) {
    if (!buffer || size <= 0)
        return;
    const size_t copied = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
}

// "File_Read" or "File_Read:2,File_Close" (the next call, or calls, of those entries) into
// the plan.
void PlanFromText(std::string_view rest, vphone::FaultPlan& plan) {
    while (!rest.empty()) {
        const std::string_view item = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), item.size() + 1));
        const std::size_t colon = item.find(':');
        const int32_t count =
            colon == std::string_view::npos
                ? 1
                : static_cast<int32_t>(std::atoi(std::string(item.substr(colon + 1)).c_str()));
        plan.Set(item.substr(0, colon), count);
    }
}

// Faults planned by the environment, for tests that run the program as a whole (its command
// line), where the test entries cannot be reached: ZANFOR_VPHONE_FAIL="File_Read" or
// "File_Read:2,File_Close" (the next calls of those entries fail), ZANFOR_VPHONE_HANG in the
// same form (those calls hang for kHang, then fail) and ZANFOR_VPHONE_UNPLUG_AFTER="N" (the
// phone goes as call N from the switch on returns). The caller holds the lock.
void PlanFaultsFromEnvironment() {
    if (const char* planned = std::getenv("ZANFOR_VPHONE_FAIL"))
        PlanFromText(planned, library.faults);
    if (const char* planned = std::getenv("ZANFOR_VPHONE_HANG"))
        PlanFromText(planned, library.hangs);
    if (const char* calls = std::getenv("ZANFOR_VPHONE_UNPLUG_AFTER"); calls && *calls) {
        library.unplugAfter = std::max(0, std::atoi(calls));
        library.unplugDue = false;
    }
}

} // namespace

extern "C" {

int32_t Mode_SwitchToP2K(void (*connection)(int32_t state)) {
    const UnplugWhenDue unplug;
    {
        std::lock_guard lock(library.mutex);
        if (!Admit("Mode_SwitchToP2K", "", false))
            return -1;
        PlanFaultsFromEnvironment();
        library.phone.RefreshDefaultFolder();
        const vphone::Image image = library.phone.CurrentImage();
        // No image yet (no folder, or an empty one): the demo phone is made there.
        if (!image.Folder().empty())
            vphone::CreateDemoPhone(image.Folder());
    }
    library.monitor.Start(connection);
    return 0;
}

int32_t Mode_SwitchToAT(void) {
    const UnplugWhenDue unplug;
    std::lock_guard lock(library.mutex);
    return Admit("Mode_SwitchToAT", "", false) ? 0 : -1;
}

int32_t Mode_SwitchToTF(void) {
    const UnplugWhenDue unplug;
    std::lock_guard lock(library.mutex);
    return Admit("Mode_SwitchToTF", "", false) ? 0 : -1;
}

int32_t SetCOMPort(int32_t port) {
    const UnplugWhenDue unplug;
    std::lock_guard lock(library.mutex);
    return Admit("SetCOMPort", std::to_string(port), false) ? 0 : -1;
}

int32_t P2K_Init(void) {
    const UnplugWhenDue unplug;
    std::lock_guard lock(library.mutex);
    return Admit("P2K_Init", "", false) ? 0 : -1;
}

int32_t P2K_GetStatus(void) {
    const UnplugWhenDue unplug;
    std::lock_guard lock(library.mutex);
    if (!Admit("P2K_GetStatus", "", false))
        return -1;
    return library.Attached() ? 1 : 0;
}

int32_t P2K_SendCMD(void) {
    return Call("P2K_SendCMD", "", [](vphone::Phone&) { return 0; });
}

int32_t P2K_Restart(void) {
    return Call("P2K_Restart", "", [](vphone::Phone& phone) {
        phone.Close();
        return 0;
    });
}

int32_t P2K_Suspend(void) {
    return Call("P2K_Suspend", "", [](vphone::Phone&) { return 0; });
}

int32_t File_VolInfo(char* names) {
    return Call("File_VolInfo", "", [&](vphone::Phone& phone) { return phone.VolInfo(names); });
}

int32_t File_GetFreeSpace(const char* volume) {
    return Call("File_GetFreeSpace", JournalText(volume),
                [&](vphone::Phone& phone) { return phone.FreeSpace(volume); });
}

int32_t File_Count(void) {
    return Call("File_Count", "", [](vphone::Phone& phone) { return phone.CountAll(); });
}

int32_t File_List(void) {
    return Call("File_List", "", [](vphone::Phone&) { return -1; });
}

int32_t File_SetPointer(int32_t position) {
    return Call("File_SetPointer", std::to_string(position),
                [&](vphone::Phone& phone) { return phone.SetPointer(position); });
}

int32_t File_CountEx(const char* pattern) {
    return Call("File_CountEx", JournalText(pattern),
                [&](vphone::Phone& phone) { return phone.CountEx(pattern); });
}

int32_t File_ListEx(void* records, int32_t count,
                    void (*progress)(void* records, int32_t index, int32_t count)) {
    const UnplugWhenDue unplug;
    std::shared_ptr<const vphone::Listing> listing;
    {
        std::lock_guard lock(library.mutex);
        if (!Admit("File_ListEx", std::to_string(count)))
            return -1;
        listing = library.phone.LastListing();
    }
    // The records are filled and the progress reported without the lock, so that the
    // callback may call the library again.
    if (!listing)
        return -1;
    return vphone::FillRecords(*listing, records, count, progress);
}

int32_t File_Create(const char* path, int32_t attributes) {
    return Call("File_Create", Words({JournalText(path), std::to_string(attributes)}),
                [&](vphone::Phone& phone) { return phone.Create(path, attributes); });
}

int32_t File_CreateDir(const char* path, int32_t attributes) {
    return Call("File_CreateDir", Words({JournalText(path), std::to_string(attributes)}),
                [&](vphone::Phone& phone) { return phone.CreateDir(path); });
}

int32_t File_Close(void) {
    return Call("File_Close", "", [](vphone::Phone& phone) { return phone.Close(); });
}

int32_t File_Read(void* buffer, int32_t count) {
    return Call("File_Read", std::to_string(count),
                [&](vphone::Phone& phone) { return phone.Read(buffer, count); });
}

int32_t File_Write(const void* buffer, int32_t count) {
    return Call("File_Write", std::to_string(count),
                [&](vphone::Phone& phone) { return phone.Write(buffer, count); });
}

int32_t File_Delete(const char* path) {
    return Call("File_Delete", JournalText(path),
                [&](vphone::Phone& phone) { return phone.Delete(path); });
}

int32_t File_DeleteDir(const char* path) {
    return Call("File_DeleteDir", JournalText(path),
                [&](vphone::Phone& phone) { return phone.DeleteDir(path); });
}

int32_t Seem_Read(int32_t seem, int32_t record, int32_t offset, int32_t length, void* buffer) {
    return Call(
        "Seem_Read",
        Words({Hex4(seem), Hex4(record), std::to_string(offset), std::to_string(length)}),
        [&](vphone::Phone& phone) { return phone.SeemRead(seem, record, offset, length, buffer); });
}

int32_t Seem_Write(int32_t seem, int32_t record, int32_t offset, int32_t length,
                   const void* buffer) {
    return Call("Seem_Write",
                Words({Hex4(seem), Hex4(record), std::to_string(offset), std::to_string(length)}),
                [&](vphone::Phone& phone) {
                    return phone.SeemWrite(seem, record, offset, length, buffer);
                });
}

// ---- Entry points for tests ------------------------------------------------------------------

int32_t VPhone_SetImageFolder(const char* folder) {
    const size_t length = folder ? strnlen(folder, 4096) : 0;
    if (length >= 4096)
        return -1;
    std::lock_guard lock(library.mutex);
    library.phone.SetFolder(std::string(folder ? folder : "", length));
    library.faults.Clear();
    library.hangs.Clear();
    library.hangDue = false;
    library.failCall = 0;
    library.unplugAfter = 0;
    library.unplugDue = false;
    library.unplugged = false;
    return 0;
}

int32_t VPhone_GetImageFolder(char* buffer, int32_t size) {
    std::string folder;
    {
        std::lock_guard lock(library.mutex);
        folder = library.phone.Folder();
    }
    CopyOut(folder, buffer, size);
    return static_cast<int32_t>(folder.size());
}

int32_t VPhone_Plug(int32_t attached) {
    {
        std::lock_guard lock(library.mutex);
        library.unplugged = attached == 0;
        if (library.unplugged)
            library.phone.Close();
    }
    return library.monitor.Refresh(true) ? 1 : 0;
}

int32_t VPhone_FailNext(const char* entry, int32_t count) {
    if (!entry)
        return -1;
    std::lock_guard lock(library.mutex);
    return library.faults.Set(entry, count) ? 0 : -1;
}

int32_t VPhone_FailCall(int32_t number) {
    if (number < 0)
        return -1;
    std::lock_guard lock(library.mutex);
    library.failCall = number;
    return 0;
}

int32_t VPhone_UnplugAfter(int32_t calls) {
    if (calls < 0)
        return -1;
    std::lock_guard lock(library.mutex);
    library.unplugAfter = calls;
    library.unplugDue = false;
    return 0;
}

int32_t VPhone_SetCapacity(const char* volume, int64_t bytes) {
    const auto letter =
        volume ? vphone::ParseVolume(std::string_view(volume, strnlen(volume, 4))) : std::nullopt;
    if (!letter || bytes < 0)
        return -1;
    std::lock_guard lock(library.mutex);
    return library.phone.CurrentImage().SetCapacity(*letter, bytes) ? 0 : -1;
}

int32_t VPhone_GetJournal(char* buffer, int32_t size) {
    std::string text;
    {
        std::lock_guard lock(library.mutex);
        text = library.journal.Text();
    }
    CopyOut(text, buffer, size);
    return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

int32_t VPhone_ClearJournal(void) {
    std::lock_guard lock(library.mutex);
    library.journal.Clear();
    return 0;
}

} // extern "C"
