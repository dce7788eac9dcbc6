#pragma once
// CLinkcore: the one object through which the program talks to the phone library. It loads the
// library, looks up its entry points and wraps every call in the same ritual: a black line naming
// the operation and its arguments, a pause, the call, then a red line with the failure word or a
// green line with the success word. File transfers go in 1024-byte calls with a progress line
// after each. Every operation returns the library's result, -1 meaning failure.
//
// All operations run on the user-interface thread; the wrapper holds no lock and is not
// re-entrant (each log line may process window events, so callers keep a second command out).

#include "phone/LinkcoreApi.h"
#include "platform/Library.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The phone library the window's first activation and the command line's verbs load.
inline constexpr char kPhoneLibrary[] = "linkcore2.dll";

// The table of interface texts: 1000 texts of up to 999 characters, all empty but the
// wrapper's failure word and success word. The progress labels are empty.
inline constexpr int kInterfaceTextCount = 1000;
inline constexpr int kInterfaceTextSize = 1000;
inline constexpr int kTextFailed = 84;         // "failed"
inline constexpr int kTextOk = 85;             // "ok"
inline constexpr int kTextReadProgress = 164;  // label of read progress lines, empty
inline constexpr int kTextWriteProgress = 165; // label of write progress lines, empty
extern char InterfaceTexts[kInterfaceTextCount][kInterfaceTextSize];

// Empties every text and sets the failure and success words. The wrapper's constructor calls it;
// calling it again is harmless.
void FillInterfaceTexts();

// Begins every FileRead and FileWrite line; up to 999 characters, always empty.
inline constexpr int kLogPrefixSize = 1000;
extern char LogPrefix[kLogPrefixSize];

// The buffer of the last listing: kFileListCapacity records of 512 bytes (layout in
// LinkcoreApi.h: size u32 at 0, kept word u16 at 4, attributes u16 at 6, path at 8). It lives on
// the heap, allocated once at start, and is never moved.
inline constexpr int kFileListCapacity = 40000;
extern std::uint8_t* const FileListBuffer;
// The result of the last FileGetCountEx of a listing; the listing commands set it. It may exceed
// kFileListCapacity: only the first kFileListCapacity records are ever filled.
extern std::int32_t FileListCount;

// True while the library reports a phone; written only by ConnectionCallback, from any thread.
extern std::atomic<bool> PhoneConnected;

// The hook that switches the file list's acceptance of dropped files. ConnectionCallback calls it
// with the new state, possibly on the library's own thread: the hook must not touch widgets
// itself but queue the change to the user-interface thread (for example with
// QMetaObject::invokeMethod(..., Qt::QueuedConnection)) and must not call SetDropAcceptanceHook.
// Returns the hook it replaces; an empty function removes it. Safe to call from any thread; once
// it returns, the replaced hook is no longer running and is never called again, so an owner
// removes its hook before it is destroyed.
using DropAcceptanceHook = std::function<void(bool accept)>;
DropAcceptanceHook SetDropAcceptanceHook(DropAcceptanceHook hook);

// Given to SwitchMode(1, ...): sets PhoneConnected to state != 0 and hands the change of drop
// acceptance to the installed hook.
void ConnectionCallback(std::int32_t state);

// Given to FileGetListEx by the listing commands: logs the share of the listing done and the path
// of record `index`, then tells the installed list progress hook. With count 0 it does nothing.
void ListProgressCallback(void* records, std::int32_t index, std::int32_t count);

// The hook that follows a listing: ListProgressCallback calls it with the record's index and the
// listing's count, on the thread the library calls back on (a hook that shows it must queue the
// change to the user-interface thread when it runs on another). It must not call
// SetListProgressHook. Returns the hook it replaces; an empty function removes it. Once it
// returns, the replaced hook is no longer running and is never called again.
using ListProgressHook = std::function<void(std::int32_t index, std::int32_t count)>;
ListProgressHook SetListProgressHook(ListProgressHook hook);

class CLinkcore {
public:
    CLinkcore();
    virtual ~CLinkcore();
    CLinkcore(const CLinkcore&) = delete;
    CLinkcore& operator=(const CLinkcore&) = delete;

    // Loads the library (null name: "linkcore2.dll") and resolves its 25 entry points. True when
    // the library and every entry were found; entries found before a missing one stay usable.
    bool Init(const char* name);

    // The volume names, separated by 0xFE, into `buffer` (which must hold kVolInfoSize bytes), or
    // into InfoBuffer when `buffer` is null. The buffer is zeroed before the call.
    std::int32_t GetVolInfo(char* buffer);
    std::int32_t GetVolFreeSpace(const char* volume);
    std::int32_t FileGetCountEx(const char* pattern);
    // Fills `count` listing records; at most kFileListCapacity are ever asked of the library.
    std::int32_t FileGetListEx(void* records, std::int32_t count,
                               linkcore::ListProgressFn callback);
    // Opens (word -1) or creates (any other word) the library's one current file.
    std::int32_t FileCreate(const char* path, std::int32_t attributes);
    std::int32_t DirectoryCreate(const char* path, std::int32_t attributes);
    std::int32_t FileClose();
    // Transfer `length` bytes of the current file in 1024-byte calls. They set LastResult only to
    // -1 and otherwise return the LastResult they found (that of the FileCreate). A negative
    // length, or a null buffer with a length, fails without a call.
    std::int32_t FileRead(void* buffer, std::int32_t length);
    std::int32_t FileWrite(const void* buffer, std::int32_t length);
    // Consulted by FileRead and FileWrite after every full chunk, once its progress line is
    // written, with the bytes of this transfer moved so far; false stops the transfer there, as
    // a failure (LastResult -1). After the last chunk it is told the whole length, its answer
    // unheeded. Empty: every transfer runs to its end. A command that shows its progress sets
    // it for the command's length.
    std::function<bool(std::int32_t done)> OnChunk;
    // Reads a whole record into `buffer` (kSeemBufferSize bytes); returns its length. A length
    // outside 0..kSeemBufferSize is reported as failure.
    std::int32_t SeemRead(std::int32_t seem, std::int32_t record, std::int32_t offset,
                          std::int32_t length, void* buffer);
    std::int32_t SeemWrite(std::int32_t seem, std::int32_t record, std::int32_t offset,
                           std::int32_t length, const void* buffer);
    std::int32_t FileDelete(const char* path);
    std::int32_t DirectoryDelete(const char* path);
    std::int32_t Restart();

    // Unlogged, unpaced; LastResult is left alone.
    void SetPort(std::int32_t port);
    // Mode 1: Mode_SwitchToP2K(callback); 2: Mode_SwitchToAT(); 3: Mode_SwitchToTF(); only when
    // all three entries are present.
    void SwitchMode(std::int32_t mode, linkcore::ConnectionCallbackFn callback);

    static constexpr int kCurrentFileSize = 1000;
    static constexpr int kInfoBufferSize = linkcore::kVolInfoSize;
    static constexpr unsigned kCallPause = 24;     // ms before each call, after each full chunk
    static constexpr unsigned kTransferPause = 12; // ms before a transfer

    std::unique_ptr<char[]> InfoBuffer;
    platform::LibraryHandle Module = nullptr;
    std::int32_t LastResult = 0;
    char CurrentFile[kCurrentFileSize] = {};

    linkcore::Mode_SwitchToP2K_t Mode_SwitchToP2K = nullptr;
    linkcore::Mode_SwitchToAT_t Mode_SwitchToAT = nullptr;
    linkcore::Mode_SwitchToTF_t Mode_SwitchToTF = nullptr;
    linkcore::SetCOMPort_t SetCOMPort = nullptr;
    linkcore::P2K_Init_t P2K_Init = nullptr;
    linkcore::P2K_GetStatus_t P2K_GetStatus = nullptr;
    linkcore::File_VolInfo_t File_VolInfo = nullptr;
    linkcore::File_GetFreeSpace_t File_GetFreeSpace = nullptr;
    linkcore::File_Count_t File_Count = nullptr;
    linkcore::File_CountEx_t File_CountEx = nullptr;
    linkcore::File_List_t File_List = nullptr;
    linkcore::File_ListEx_t File_ListEx = nullptr;
    linkcore::File_Create_t File_Create = nullptr;
    linkcore::File_CreateDir_t File_CreateDir = nullptr;
    linkcore::File_Close_t File_Close = nullptr;
    linkcore::File_Read_t File_Read = nullptr;
    linkcore::File_Write_t File_Write = nullptr;
    linkcore::File_SetPointer_t File_SetPointer = nullptr;
    linkcore::File_Delete_t File_Delete = nullptr;
    linkcore::File_DeleteDir_t File_DeleteDir = nullptr;
    linkcore::P2K_Restart_t P2K_Restart = nullptr;
    linkcore::P2K_Suspend_t P2K_Suspend = nullptr;
    linkcore::Seem_Read_t Seem_Read = nullptr;
    linkcore::Seem_Write_t Seem_Write = nullptr;
    linkcore::P2K_SendCMD_t P2K_SendCMD = nullptr;

private:
    bool Load(const char* name);
    bool Resolve();
    void Release();
    // The line written after an operation's call: LogOutcome or LogCounted.
    using OutcomeLine = void (*)(std::int32_t result, const char* operation);
    // The rest of an operation once its black line is written: the pause, the call of `entry`
    // (a missing entry is a failure without a call), LastResult, then the outcome line.
    template <class Entry, class... Args>
    std::int32_t CallEntry(OutcomeLine outcome, const char* operation, Entry entry, Args... args);
    // FileRead and FileWrite: `call`(offset, count) makes one library call.
    template <class Call>
    std::int32_t Transfer(const char* operation, int label, const void* buffer, std::int32_t length,
                          bool present, Call call);
};
