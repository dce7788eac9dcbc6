/*
 * Wraps a dynamically loaded phone-link library: Init loads the module and Resolve looks up each
 * entry point by name into a member. Most wrappers then log the request, pause, call the entry,
 * mark the start of the phone's rest and log red on -1 or green otherwise, keeping the result in
 * LastResult. A missing entry fails with -1 without reaching the library. The connection flag, the
 * listing buffer with its count and two hooks, each under its own mutex, are shared at file scope
 * with the library's callbacks.
 */
#include "phone/Linkcore.h"

#include "phone/Log.h"
#include "platform/Pause.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

// Texts by index; SetText writes one, cut to kInterfaceTextSize - 1 characters and terminated.
char InterfaceTexts[kInterfaceTextCount][kInterfaceTextSize];
// Put in front of every Transfer log line; the constructor empties it.
char LogPrefix[kLogPrefixSize];

namespace {
// Used when Init gets a null or empty name.
constexpr const char* kDefaultLibrary = "linkcore2.dll";
// Size of Init's copy of the name, so a longer name is cut to 502 characters.
constexpr int kInitNameSize = 503;
constexpr int kVolInfoShownSize = 1000;
// The byte between volume names in the text File_VolInfo fills in.
constexpr unsigned char kVolumeSeparator = 0xFE;

// make_unique value-initializes the array, so the listing buffer starts all zero.
std::unique_ptr<std::uint8_t[]> AllocateFileList() {
    return std::make_unique<std::uint8_t[]>(std::size_t{kFileListCapacity} *
                                            linkcore::kFileRecordSize);
}
// Owner of the listing buffer; defined before the pointer so that it is set first.
const std::unique_ptr<std::uint8_t[]> FileListStorage = AllocateFileList();

// A function-local static is built on its first use, so a callback from the library finds the
// mutex constructed whatever the order of static initialization.
std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}
DropAcceptanceHook& InstalledHook() {
    static DropAcceptanceHook hook;
    return hook;
}

std::mutex& ListHookMutex() {
    static std::mutex mutex;
    return mutex;
}
ListProgressHook& InstalledListHook() {
    static ListProgressHook hook;
    return hook;
}

// Addresses are shown by their low 32 bits, as "0x%08X" prints them.
unsigned Address(const void* pointer) {
    // On a 64-bit build the upper half of the address is dropped.
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(pointer));
}
unsigned Address(linkcore::ListProgressFn callback) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(callback));
}

// Null becomes the empty text, so a log line's %s and strnlen get a text even for a null argument.
const char* Text(const char* text) {
    return text ? text : "";
}
const char* FailureWord() {
    return InterfaceTexts[kTextFailed];
}
const char* SuccessWord() {
    return InterfaceTexts[kTextOk];
}

// Copies `source` into `target` of `size` bytes, cut at size - 1 characters.
void CopyText(char* target, std::size_t size, const char* source) {
    // size must be at least 1. strnlen looks at no more than size - 1 bytes, so a longer or
    // unterminated source is cut there. Example: size 503 and a 600-character name copy 502
    // characters and the terminator.
    const std::size_t n = strnlen(Text(source), size - 1);
    std::memcpy(target, Text(source), n);
    target[n] = '\0';
}

void SetText(int index, const char* text) {
    CopyText(InterfaceTexts[index], kInterfaceTextSize, text);
}

// The common ending of a logged call: red with the failure word, or green with the success word.
void LogOutcome(std::int32_t result, const char* operation) {
    // Only -1 counts as a failure; any other result, negative ones included, is logged as success.
    if (result == -1)
        WriteLog(clLogRed, "linkcore.%s: %s", operation, FailureWord());
    else
        WriteLog(clLogGreen, "linkcore.%s: %s", operation, SuccessWord());
}

// The ending of a call whose success line shows the result.
void LogCounted(std::int32_t result, const char* operation) {
    if (result == -1)
        WriteLog(clLogRed, "linkcore.%s: %s", operation, FailureWord());
    else
        WriteLog(clLogGreen, "linkcore.%s: %d, %s", operation, result, SuccessWord());
}
} // namespace

std::uint8_t* const FileListBuffer = FileListStorage.get();
std::int32_t FileListCount = 0;
std::atomic<bool> PhoneConnected{false};

// Every index other than these two is left empty here.
void FillInterfaceTexts() {
    std::memset(InterfaceTexts, 0, sizeof InterfaceTexts);
    SetText(kTextFailed, "failed");
    SetText(kTextOk, "ok");
}

DropAcceptanceHook SetDropAcceptanceHook(DropAcceptanceHook hook) {
    std::lock_guard lock(HookMutex());
    // Hands back the hook it replaces, so a caller can put it back later.
    return std::exchange(InstalledHook(), std::move(hook));
}

void ConnectionCallback(std::int32_t state) {
    // The flag is stored before the lock is taken, so it changes at once even while a hook is
    // being replaced.
    const bool connected = state != 0;
    PhoneConnected.store(connected);
    // The hook runs under the lock, so that once SetDropAcceptanceHook has replaced it no call
    // of the old hook is still under way on the library's thread.
    std::lock_guard lock(HookMutex());
    if (const DropAcceptanceHook& hook = InstalledHook())
        hook(connected);
}

void ListProgressCallback(void* records, std::int32_t index, std::int32_t count) {
    // A zero count returns before the division and logs nothing. Example: index 3 of 12 logs 25%.
    if (count == 0)
        return;
    const float share = static_cast<float>(index) / static_cast<float>(count) * 100.0f;
    // Only a record inside both the listing and the buffer is read, and its path only up to the
    // end of the record, terminated or not.
    const char* path = "";
    int pathLength = 0;
    if (records && index >= 0 && index < count && index < kFileListCapacity) {
        path = static_cast<const char*>(records) +
               static_cast<std::size_t>(index) * linkcore::kFileRecordSize +
               linkcore::kFileRecordPathOffset;
        pathLength = static_cast<int>(strnlen(path, linkcore::kFileRecordPathSize));
    }
    WriteLog(clLogBlack, "linkcore.GetFileListEx: completed %2.0f%% - %.*s",
             static_cast<double>(share), pathLength, path);
    // The hook runs under its lock for the reason given in ConnectionCallback: once
    // SetListProgressHook returns, no call of the old hook is still running.
    std::lock_guard lock(ListHookMutex());
    if (const ListProgressHook& hook = InstalledListHook())
        hook(index, count);
}

ListProgressHook SetListProgressHook(ListProgressHook hook) {
    std::lock_guard lock(ListHookMutex());
    return std::exchange(InstalledListHook(), std::move(hook));
}

// InfoBuffer is where GetVolInfo writes when it is given no buffer.
CLinkcore::CLinkcore() : InfoBuffer(std::make_unique<char[]>(kInfoBufferSize)) {
    LogPrefix[0] = '\0';
    FillInterfaceTexts();
}

CLinkcore::~CLinkcore() {
    Release();
}

// Init also runs this before each load, so a second Init drops the old module. With every entry
// null, each wrapper then fails with -1 or does nothing instead of calling into the released
// module.
void CLinkcore::Release() {
    if (Module)
        platform::FreeLibrary(Module);
    Module = nullptr;
    Mode_SwitchToP2K = nullptr;
    Mode_SwitchToAT = nullptr;
    Mode_SwitchToTF = nullptr;
    SetCOMPort = nullptr;
    P2K_Init = nullptr;
    P2K_GetStatus = nullptr;
    File_VolInfo = nullptr;
    File_GetFreeSpace = nullptr;
    File_Count = nullptr;
    File_CountEx = nullptr;
    File_List = nullptr;
    File_ListEx = nullptr;
    File_Create = nullptr;
    File_CreateDir = nullptr;
    File_Close = nullptr;
    File_Read = nullptr;
    File_Write = nullptr;
    File_SetPointer = nullptr;
    File_Delete = nullptr;
    File_DeleteDir = nullptr;
    P2K_Restart = nullptr;
    P2K_Suspend = nullptr;
    Seem_Read = nullptr;
    Seem_Write = nullptr;
    P2K_SendCMD = nullptr;
}

bool CLinkcore::Init(const char* name) {
    const char* used = name && *name ? name : kDefaultLibrary;
    WriteLog(clLogBlack, "linkcore.Init: %s", used);
    char local[kInitNameSize];
    CopyText(local, sizeof local, used);
    Release();
    // found is true only when the module loads and every entry resolves; after a failed Resolve
    // the module stays loaded.
    const bool found = Load(local) && Resolve();
    if (found)
        WriteLog(clLogGreen, "linkcore.Init: %s", SuccessWord());
    else
        WriteLog(clLogRed, "linkcore.Init: %s", FailureWord());
    return found;
}

bool CLinkcore::Load(const char* name) {
    // A module already in the process is taken as it is (the loader hands back the loaded one),
    // but with a reference of the wrapper's own: releasing the library in the destructor then
    // never drops the reference of whoever loaded it first.
    Module = platform::LoadLibraryA(name);
    return Module != nullptr;
}

namespace {
// The member is assigned even when the lookup fails, so a missing entry leaves it null.
template <class Entry> bool Find(platform::LibraryHandle module, Entry& entry, const char* name) {
    void* address = platform::GetProcAddress(module, name);
    entry = reinterpret_cast<Entry>(address);
    return address != nullptr;
}
} // namespace

bool CLinkcore::Resolve() {
    // Stops at the first entry missing; the ones found before it stay usable.
    const platform::LibraryHandle m = Module;
    return Find(m, P2K_Init, "P2K_Init") && Find(m, P2K_SendCMD, "P2K_SendCMD") &&
           Find(m, Mode_SwitchToP2K, "Mode_SwitchToP2K") &&
           Find(m, Mode_SwitchToTF, "Mode_SwitchToTF") &&
           Find(m, Mode_SwitchToAT, "Mode_SwitchToAT") && Find(m, P2K_GetStatus, "P2K_GetStatus") &&
           Find(m, SetCOMPort, "SetCOMPort") && Find(m, File_VolInfo, "File_VolInfo") &&
           Find(m, File_GetFreeSpace, "File_GetFreeSpace") && Find(m, File_Count, "File_Count") &&
           Find(m, File_CountEx, "File_CountEx") && Find(m, File_List, "File_List") &&
           Find(m, File_ListEx, "File_ListEx") && Find(m, File_Create, "File_Create") &&
           Find(m, File_CreateDir, "File_CreateDir") && Find(m, File_Close, "File_Close") &&
           Find(m, File_Read, "File_Read") && Find(m, File_Write, "File_Write") &&
           Find(m, Seem_Read, "Seem_Read") && Find(m, Seem_Write, "Seem_Write") &&
           Find(m, File_SetPointer, "File_SetPointer") && Find(m, File_Delete, "File_Delete") &&
           Find(m, File_DeleteDir, "File_DeleteDir") && Find(m, P2K_Restart, "P2K_Restart") &&
           Find(m, P2K_Suspend, "P2K_Suspend");
}

namespace {
// The pause before a library call, then the call; a missing entry is a failure without a call.
// The phone's next rest starts when the call returns.
template <class Entry, class... Args> std::int32_t PacedCall(Entry entry, Args... args) {
    // The pause comes before the null check, so a missing entry costs the same wait.
    platform::Pause(CLinkcore::kCallPause);
    if (!entry)
        return -1;
    const std::int32_t result = entry(args...);
    platform::RestFromNow();
    return result;
}
} // namespace

template <class Entry, class... Args>
std::int32_t CLinkcore::CallEntry(OutcomeLine outcome, const char* operation, Entry entry,
                                  Args... args) {
    // The result is kept in LastResult before the outcome line is written.
    LastResult = PacedCall(entry, args...);
    outcome(LastResult, operation);
    return LastResult;
}

void CLinkcore::SetPort(std::int32_t port) {
    // Unlike most wrappers, this one logs nothing, has no pause and returns no result.
    if (SetCOMPort) {
        SetCOMPort(port);
        platform::RestFromNow();
    }
}

void CLinkcore::SwitchMode(std::int32_t mode, linkcore::ConnectionCallbackFn callback) {
    // All three switch entries must be present even though one is called. Mode 1 passes the
    // connection callback to the P2K switch. A mode other than 1, 2 or 3 calls nothing and starts
    // no rest.
    if (!Mode_SwitchToP2K || !Mode_SwitchToAT || !Mode_SwitchToTF)
        return;
    switch (mode) {
    case 1:
        Mode_SwitchToP2K(callback);
        break;
    case 2:
        Mode_SwitchToAT();
        break;
    case 3:
        Mode_SwitchToTF();
        break;
    default:
        return;
    }
    platform::RestFromNow();
}

std::int32_t CLinkcore::GetVolInfo(char* buffer) {
    // A given buffer must hold kVolInfoSize bytes, since that many are cleared.
    char* target = buffer ? buffer : InfoBuffer.get();
    WriteLog(clLogBlack, "linkcore.GetVolInfo: 0x%08X", Address(buffer));
    // A failed call leaves an empty volume list, never the bytes of an earlier one.
    std::memset(target, 0, linkcore::kVolInfoSize);
    LastResult = PacedCall(File_VolInfo, target);
    if (LastResult == -1) {
        WriteLog(clLogRed, "linkcore.GetVolInfo: %s", FailureWord());
        return LastResult;
    }
    // Only the logged copy shows the separators as spaces; the buffer keeps them.
    char shown[kVolInfoShownSize];
    // n stops at the first terminator or at the lesser of 999 and kVolInfoSize bytes, so shown is
    // always terminated.
    const std::size_t n =
        strnlen(target, std::min(sizeof shown - 1, std::size_t{linkcore::kVolInfoSize}));
    std::memcpy(shown, target, n);
    shown[n] = '\0';
    std::replace(shown, shown + n, static_cast<char>(kVolumeSeparator), ' ');
    WriteLog(clLogGreen, "linkcore.GetVolInfo: %d, %s, %s", LastResult, shown, SuccessWord());
    return LastResult;
}

std::int32_t CLinkcore::GetVolFreeSpace(const char* volume) {
    WriteLog(clLogBlack, "linkcore.GetVolFreeSpace: %s", Text(volume));
    return CallEntry(LogCounted, "GetVolFreeSpace", File_GetFreeSpace, volume);
}

std::int32_t CLinkcore::FileGetCountEx(const char* pattern) {
    WriteLog(clLogBlack, "linkcore.FileGetCountEx: %s", Text(pattern));
    return CallEntry(LogCounted, "FileGetCountEx", File_CountEx, pattern);
}

std::int32_t CLinkcore::FileGetListEx(void* records, std::int32_t count,
                                      linkcore::ListProgressFn callback) {
    // The listing buffer holds kFileListCapacity records: the library is never asked for more.
    if (count > kFileListCapacity) {
        WriteLog(clLogRed, "linkcore.FileGetListEx: %d files, listing cut to %d", count,
                 kFileListCapacity);
        count = kFileListCapacity;
    }
    WriteLog(clLogBlack, "linkcore.FileGetListEx: 0x%08X, %d, 0x%08X", Address(records), count,
             Address(callback));
    return CallEntry(LogCounted, "FileGetListEx", File_ListEx, records, count, callback);
}

std::int32_t CLinkcore::FileCreate(const char* path, std::int32_t attributes) {
    // The path is kept for the progress lines of a later FileRead or FileWrite, which print
    // CurrentFile.
    CopyText(CurrentFile, sizeof CurrentFile, path);
    WriteLog(clLogBlack, "linkcore.FileCreate|Open: %s, 0x%08X", Text(path),
             static_cast<unsigned>(attributes));
    return CallEntry(LogOutcome, "FileCreate|Open", File_Create, path, attributes);
}

std::int32_t CLinkcore::DirectoryCreate(const char* path, std::int32_t attributes) {
    WriteLog(clLogBlack, "linkcore.DirectoryCreate: %s, 0x%08X", Text(path),
             static_cast<unsigned>(attributes));
    return CallEntry(LogOutcome, "DirectoryCreate", File_CreateDir, path, attributes);
}

std::int32_t CLinkcore::FileClose() {
    WriteLog(clLogBlack, "linkcore.FileClose:");
    return CallEntry(LogOutcome, "FileClose", File_Close);
}

template <class Call>
std::int32_t CLinkcore::Transfer(const char* operation, int label, const void* buffer,
                                 std::int32_t length, bool present, Call call) {
    // Sends length bytes in pieces of kTransferChunk through call(offset, count). The loop sends
    // every full chunk but the last, and the step after it sends what remains. Example with a
    // chunk of C and a length of 2C + 100: the calls are (0, C), (C, C), then (2C, 100). A length
    // of exactly 2C gives (0, C) then (C, C), and a length of 0 makes no call.
    WriteLog(clLogBlack, "%slinkcore.%s: 0x%08X, %d", LogPrefix, operation, Address(buffer),
             length);
    platform::Pause(kTransferPause);
    // A negative length or a missing buffer is no transfer: the library is never handed a
    // negative count or a null buffer.
    if (!present || length < 0 || (!buffer && length > 0)) {
        LastResult = -1;
    } else {
        const char* labelText = InterfaceTexts[label];
        std::int32_t remaining = length;
        std::size_t i = 0;
        while (remaining > linkcore::kTransferChunk) {
            const std::int32_t result =
                call(i * linkcore::kTransferChunk, linkcore::kTransferChunk);
            platform::RestFromNow();
            platform::Pause(kCallPause);
            // The share sent before this chunk, so the first progress line reads 0%.
            const double percent =
                static_cast<double>(i) * linkcore::kTransferChunk * 100.0 / length;
            WriteLog(clLogBlack, "%s%s %s - %2.0f%%", LogPrefix, labelText, CurrentFile, percent);
            platform::Pause(0);
            remaining -= linkcore::kTransferChunk;
            ++i;
            if (result == -1) {
                LastResult = -1;
                break;
            }
            // OnChunk gets the bytes done so far; a false answer ends the transfer as a failure.
            if (OnChunk && !OnChunk(length - remaining)) {
                LastResult = -1;
                break;
            }
        }
        if (remaining != 0 && LastResult != -1) {
            const std::int32_t result = call(i * linkcore::kTransferChunk, remaining);
            platform::RestFromNow();
            WriteLog(clLogBlack, "%s%s %s - %d%%", LogPrefix, labelText, CurrentFile, 100);
            if (result == -1)
                LastResult = -1;
        }
        // A transfer that ends well reports the whole length to OnChunk once more, also when the
        // length is zero.
        if (OnChunk && LastResult != -1)
            OnChunk(length);
    }
    if (LastResult == -1)
        WriteLog(clLogRed, "%slinkcore.%s: %s", LogPrefix, operation, FailureWord());
    else
        WriteLog(clLogGreen, "%slinkcore.%s: %s", LogPrefix, operation, SuccessWord());
    return LastResult;
}

std::int32_t CLinkcore::FileRead(void* buffer, std::int32_t length) {
    // The lambda's offset is a byte count added to the caller's buffer.
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    return Transfer(
        "FileRead", kTextReadProgress, buffer, length, File_Read != nullptr,
        [&](std::size_t offset, std::int32_t count) { return File_Read(bytes + offset, count); });
}

std::int32_t CLinkcore::FileWrite(const void* buffer, std::int32_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    return Transfer(
        "FileWrite", kTextWriteProgress, buffer, length, File_Write != nullptr,
        [&](std::size_t offset, std::int32_t count) { return File_Write(bytes + offset, count); });
}

std::int32_t CLinkcore::SeemRead(std::int32_t seem, std::int32_t record, std::int32_t offset,
                                 std::int32_t length, void* buffer) {
    WriteLog(clLogBlack, "linkcore.SeemRead: %04X, %04X, %d, %d, 0x%08X",
             static_cast<unsigned>(seem), static_cast<unsigned>(record), offset, length,
             Address(buffer));
    LastResult = PacedCall(Seem_Read, seem, record, offset, length, buffer);
    // A length the record buffer cannot hold is not a record: callers must never copy or edit
    // past the buffer on its word.
    if (LastResult < -1 || LastResult > linkcore::kSeemBufferSize) {
        WriteLog(clLogRed, "linkcore.SeemRead: length %d does not fit %d bytes", LastResult,
                 linkcore::kSeemBufferSize);
        LastResult = -1;
    }
    if (LastResult == -1)
        WriteLog(clLogRed, "linkcore.SeemRead: %s", FailureWord());
    else
        WriteLog(clLogGreen, "linkcore.SeemRead: %d: %s", LastResult, SuccessWord());
    return LastResult;
}

std::int32_t CLinkcore::SeemWrite(std::int32_t seem, std::int32_t record, std::int32_t offset,
                                  std::int32_t length, const void* buffer) {
    WriteLog(clLogBlack, "linkcore.SeemWrite: %04X, %04X, %d, %d, 0x%08X",
             static_cast<unsigned>(seem), static_cast<unsigned>(record), offset, length,
             Address(buffer));
    return CallEntry(LogOutcome, "SeemWrite", Seem_Write, seem, record, offset, length, buffer);
}

std::int32_t CLinkcore::FileDelete(const char* path) {
    WriteLog(clLogBlack, "linkcore.FileDelete: %s", Text(path));
    return CallEntry(LogOutcome, "FileDelete", File_Delete, path);
}

std::int32_t CLinkcore::DirectoryDelete(const char* path) {
    WriteLog(clLogBlack, "linkcore.DirectoryDelete: %s", Text(path));
    return CallEntry(LogOutcome, "DirectoryDelete", File_DeleteDir, path);
}

std::int32_t CLinkcore::Restart() {
    WriteLog(clLogBlack, "linkcore.Restart:");
    return CallEntry(LogOutcome, "Restart", P2K_Restart);
}
