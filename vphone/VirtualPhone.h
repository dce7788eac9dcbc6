#pragma once
// The virtual phone: liblinkcore2.so, a stand-in for the closed phone library that behaves
// like a P2K phone over a phone image, a folder on the computer.
//
// The image folder is $ZANFOR_PHONE when set, else $XDG_DATA_HOME/zanfor/phone, else
// ~/.local/share/zanfor/phone, looked up when the library is loaded and again by
// Mode_SwitchToP2K (unless a test chose the folder). It holds:
//   a/ b/ c/ ...        one sub-folder per volume, named by its letter (the volume /a)
//   seems/SSSS_RRRR.seem one file per seem record, raw bytes (seem and record in four
//                        lowercase hexadecimal digits, e.g. seems/0032_0001.seem)
//   attributes           one line per file: "<attributes hex4> <kept word hex4> <phone path>"
//   capacity             one line per volume: "<letter> <bytes>"
//   volumes              written by tests only: when present, File_VolInfo copies its first
//                        1024 bytes as they are (also without an end) and counts the names in
//                        it, in place of the list of the volume folders
// When no image exists as Mode_SwitchToP2K runs (no folder, or an empty one), a demo phone is
// generated there; a folder that holds anything is never touched. The demo has three
// volumes with pictures, sounds, a video, Java games and text files, and a few seem records.
// The phone counts as attached while the image folder exists; a monitor thread started by
// Mode_SwitchToP2K checks four times a second and reports every change through the callback.
//
// Every entry point returns -1 for failure. The phone's limits: one current file, 1 to 1024
// bytes a read or write call, at most 40,000 records in a listing, path components of at most
// 99 characters and full paths of at most 503 (they fit the 504-byte field of a listing
// record), seem records of at most 65,536 bytes. Paths outside the volumes, "." and ".."
// components and symbolic links are refused; nothing outside the image folder is touched.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VPHONE_EXPORT __attribute__((visibility("default")))

// ---- The 25 entry points of the phone library --------------------------------------------

// Starts the library: creates the demo phone when no image exists (an empty folder is none),
// reports the connection state at once through the callback (nonzero attached, 0 gone) and
// starts the monitor.
VPHONE_EXPORT int32_t Mode_SwitchToP2K(void (*connection)(int32_t state));
VPHONE_EXPORT int32_t Mode_SwitchToAT(void);
VPHONE_EXPORT int32_t Mode_SwitchToTF(void);
VPHONE_EXPORT int32_t SetCOMPort(int32_t port);
VPHONE_EXPORT int32_t P2K_Init(void);
// 1 while attached, 0 otherwise.
VPHONE_EXPORT int32_t P2K_GetStatus(void);
VPHONE_EXPORT int32_t P2K_SendCMD(void);
// Closes the current file; 0.
VPHONE_EXPORT int32_t P2K_Restart(void);
VPHONE_EXPORT int32_t P2K_Suspend(void);

// Fills names (1024 bytes) with the volume names ("/a", "/b", ...) separated by the byte 0xFE
// and ended by NUL; returns the number of volumes.
VPHONE_EXPORT int32_t File_VolInfo(char* names);
// Free bytes of the volume ("/a/" or "/a"): its capacity minus the bytes stored on it.
VPHONE_EXPORT int32_t File_GetFreeSpace(const char* volume);
// Number of files on every volume.
VPHONE_EXPORT int32_t File_Count(void);
// Not supported by this phone: -1.
VPHONE_EXPORT int32_t File_List(void);
// Moves the position in a file opened for reading (0 to its size); returns it.
VPHONE_EXPORT int32_t File_SetPointer(int32_t position);
// Counts the files of one volume whose full path matches the pattern ("/a/*" lists the whole
// volume, "*" matches any text, "/" included) and keeps that listing for File_ListEx.
VPHONE_EXPORT int32_t File_CountEx(const char* pattern);
// Copies the listing of the last File_CountEx into count 512-byte records:
//   offset 0 size 4: file size, 4 size 2: kept word, 6 size 2: attributes,
//   8 size 504: full path, NUL-terminated; little-endian.
// Records beyond the listing are zeroed. Calls progress(records, index, count) as it goes,
// the last time with index count - 1. Returns the number of records filled; -1 when count
// is negative or above 40,000.
VPHONE_EXPORT int32_t File_ListEx(void* records, int32_t count,
                                  void (*progress)(void* records, int32_t index, int32_t count));
// Makes path the current file. attributes == -1: opens an existing file for reading. Any
// other word: opens for writing with that attribute word, creating a missing file empty (its
// directory must exist); an existing file keeps its content until the first File_Write.
VPHONE_EXPORT int32_t File_Create(const char* path, int32_t attributes);
// Creates one directory (path ending with "/"); its parent must exist. 0 also when it
// exists already.
VPHONE_EXPORT int32_t File_CreateDir(const char* path, int32_t attributes);
VPHONE_EXPORT int32_t File_Close(void);
// Next bytes of the current file; returns the number read (0 at its end).
VPHONE_EXPORT int32_t File_Read(void* buffer, int32_t count);
// Appends to the current file; returns count. -1 past the volume's capacity.
VPHONE_EXPORT int32_t File_Write(const void* buffer, int32_t count);
VPHONE_EXPORT int32_t File_Delete(const char* path);
// Removes a directory with everything in it (path ending with "/"); never a volume.
VPHONE_EXPORT int32_t File_DeleteDir(const char* path);

// offset 0 and length 0 read the whole record into buffer (65,536 bytes); returns its length.
// Otherwise length bytes from offset (length 0: to the record's end).
VPHONE_EXPORT int32_t Seem_Read(int32_t seem, int32_t record, int32_t offset, int32_t length,
                                void* buffer);
// offset 0 writes the whole record (length bytes); a larger offset patches length bytes of an
// existing record. Returns length.
VPHONE_EXPORT int32_t Seem_Write(int32_t seem, int32_t record, int32_t offset, int32_t length,
                                 const void* buffer);

// ---- Entry points for tests (the program never resolves them) ------------------------------

// Chooses the image folder; null or "" goes back to the default. Also closes the current
// file, drops pending failures and unplugs, undoes VPhone_Plug(0) and forgets the last listing. The
// folder is not created: the next Mode_SwitchToP2K generates the demo phone there when it
// does not exist. 0, or -1 for a folder name of 4096 bytes or more.
VPHONE_EXPORT int32_t VPhone_SetImageFolder(const char* folder);
// The image folder in use, copied into buffer (size bytes, cut to fit, NUL-terminated);
// returns its full length.
VPHONE_EXPORT int32_t VPhone_GetImageFolder(char* buffer, int32_t size);
// Unplugs (0) or plugs in (nonzero) the phone at once and calls the connection callback on
// the caller's thread with the new state. While unplugged every phone call fails, whatever
// the image folder. Plugging in attaches the phone only when the image folder exists.
// Returns the state reported.
VPHONE_EXPORT int32_t VPhone_Plug(int32_t attached);
// The next count calls of the named entry point ("File_Write", ...) fail with -1 without
// doing anything (they are still journaled). count 0 cancels. -1 for an unknown name.
VPHONE_EXPORT int32_t VPhone_FailNext(const char* entry, int32_t count);
// Call number `number` from now on (counted from 1 over every entry point, as the journal
// counts them) fails with -1 without doing anything; it is still journaled. 0 cancels; -1 for
// a negative number.
VPHONE_EXPORT int32_t VPhone_FailCall(int32_t number);
// The phone is unplugged right after call number `calls` from now on (counted as above) has
// done its work: the library unplugs it itself, as by VPhone_Plug(0), before that call returns
// to its caller, so the connection callback runs on the caller's thread within the call.
// 0 cancels; -1 for a negative count.
VPHONE_EXPORT int32_t VPhone_UnplugAfter(int32_t calls);
// Sets the capacity of a volume ("/a/", "/a" or "a") in bytes, kept in the image.
VPHONE_EXPORT int32_t VPhone_SetCapacity(const char* volume, int64_t bytes);
// The journal: one line per call received, each ended by "\n", the call's name with its
// arguments in brackets, separated by ", ":
//   texts as given ("(null)" for none), counts and words in decimal, seem and record numbers
//   as four uppercase hexadecimal digits, buffers and callbacks not shown. For example:
//   Mode_SwitchToP2K()  SetCOMPort(0)  File_VolInfo()  File_GetFreeSpace(/a/)
//   File_CountEx(/a/*)  File_ListEx(12)  File_Create(/a/x.txt, -1)  File_Read(1024)
//   File_Write(17)  File_Close()  File_CreateDir(/a/d/, 0)  File_Delete(/a/x.txt)
//   File_DeleteDir(/a/d/)  File_SetPointer(0)  Seem_Read(0032, 0001, 0, 0)
//   Seem_Write(0032, 0001, 0, 64)  P2K_Restart()
// Copies the journal into buffer (size bytes, cut to fit, NUL-terminated; buffer may be null
// when size is 0) and returns its full length, so a result >= size means it was cut.
// The oldest lines are dropped beyond 100,000 lines.
VPHONE_EXPORT int32_t VPhone_GetJournal(char* buffer, int32_t size);
VPHONE_EXPORT int32_t VPhone_ClearJournal(void);

#ifdef __cplusplus
}
#endif
