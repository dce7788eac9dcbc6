#pragma once
// The entry points of the phone library "linkcore2.dll" as the wrapper calls them. Every entry
// returns a signed 32-bit result, -1 meaning failure. The wrapper looks them up by name; it never
// links against the library.

#include <cstdint>

namespace linkcore {

// Called by the library with nonzero while a phone is connected, 0 when it is gone.
using ConnectionCallbackFn = void (*)(std::int32_t state);
// Called by the library while it fills a listing: (record buffer, record index, count).
using ListProgressFn = void (*)(void* records, std::int32_t index, std::int32_t count);

using Mode_SwitchToP2K_t = std::int32_t (*)(ConnectionCallbackFn connection);
using Mode_SwitchToAT_t = std::int32_t (*)();
using Mode_SwitchToTF_t = std::int32_t (*)();
using SetCOMPort_t = std::int32_t (*)(std::int32_t port);
using P2K_Init_t = std::int32_t (*)();
using P2K_GetStatus_t = std::int32_t (*)();
using File_VolInfo_t = std::int32_t (*)(char* names);
using File_GetFreeSpace_t = std::int32_t (*)(const char* volume);
using File_Count_t = std::int32_t (*)();
using File_CountEx_t = std::int32_t (*)(const char* pattern);
using File_List_t = std::int32_t (*)();
using File_ListEx_t = std::int32_t (*)(void* records, std::int32_t count, ListProgressFn progress);
using File_Create_t = std::int32_t (*)(const char* path, std::int32_t attributes);
using File_CreateDir_t = std::int32_t (*)(const char* path, std::int32_t attributes);
using File_Close_t = std::int32_t (*)();
using File_Read_t = std::int32_t (*)(void* buffer, std::int32_t count);
using File_Write_t = std::int32_t (*)(const void* buffer, std::int32_t count);
using File_SetPointer_t = std::int32_t (*)(std::int32_t position);
using File_Delete_t = std::int32_t (*)(const char* path);
using File_DeleteDir_t = std::int32_t (*)(const char* path);
using P2K_Restart_t = std::int32_t (*)();
using P2K_Suspend_t = std::int32_t (*)();
using Seem_Read_t = std::int32_t (*)(std::int32_t seem, std::int32_t record, std::int32_t offset,
                                     std::int32_t length, void* buffer);
using Seem_Write_t = std::int32_t (*)(std::int32_t seem, std::int32_t record, std::int32_t offset,
                                      std::int32_t length, const void* buffer);
using P2K_SendCMD_t = std::int32_t (*)();

// Sizes the library's contract fixes.
inline constexpr int kVolInfoSize = 1024;       // File_VolInfo's text buffer
inline constexpr int kTransferChunk = 1024;     // most bytes of one File_Read / File_Write
inline constexpr int kFileRecordSize = 512;     // one listing record
inline constexpr int kFileRecordPathOffset = 8; // the NUL-terminated full path in a record
inline constexpr int kFileRecordPathSize = 504;
inline constexpr int kSeemBufferSize = 65536; // Seem_Read's buffer, the longest record

} // namespace linkcore
