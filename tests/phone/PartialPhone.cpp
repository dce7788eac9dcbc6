// A phone library that lacks one entry point, File_Delete: the wrapper must resolve the entries
// before it and treat it and every entry after it as absent. Each entry adds its name to a
// journal that the tests read through Partial_Journal.

#include <cstdint>
#include <string>

namespace {
// A function-local static: it is built on first use and shared by every entry and by the reader
// functions below.
std::string& Journal() {
    static std::string journal;
    return journal;
}
// Each stub is a single call to this helper: it appends the name and a newline to the journal and
// returns the result it was given.
std::int32_t Called(const char* name, std::int32_t result) {
    Journal() += name;
    Journal() += '\n';
    return result;
}
} // namespace

extern "C" {
// The pointer refers into the journal string itself, so it stays valid only until the next entry
// or clear changes that string.
const char* Partial_Journal() {
    return Journal().c_str();
}
void Partial_ClearJournal() {
    Journal().clear();
}

std::int32_t Mode_SwitchToP2K(void (*)(std::int32_t)) {
    return Called("Mode_SwitchToP2K", 0);
}
std::int32_t Mode_SwitchToAT() {
    return Called("Mode_SwitchToAT", 0);
}
std::int32_t Mode_SwitchToTF() {
    return Called("Mode_SwitchToTF", 0);
}
std::int32_t SetCOMPort(std::int32_t) {
    return Called("SetCOMPort", 0);
}
std::int32_t P2K_Init() {
    return Called("P2K_Init", 0);
}
std::int32_t P2K_GetStatus() {
    // The stubs return fixed values such as 1, 4242 and 7 rather than 0, so a test can see that
    // each one reached the wrapper.
    return Called("P2K_GetStatus", 1);
}
std::int32_t P2K_SendCMD() {
    return Called("P2K_SendCMD", 0);
}
std::int32_t P2K_Restart() {
    return Called("P2K_Restart", 0);
}
std::int32_t P2K_Suspend() {
    return Called("P2K_Suspend", 0);
}
std::int32_t File_VolInfo(char* names) {
    // Writing a NUL at the first byte leaves the caller with an empty list of volume names.
    if (names)
        names[0] = '\0';
    return Called("File_VolInfo", 0);
}
std::int32_t File_GetFreeSpace(const char*) {
    return Called("File_GetFreeSpace", 4242);
}
std::int32_t File_Count() {
    return Called("File_Count", 0);
}
std::int32_t File_List() {
    return Called("File_List", 0);
}
std::int32_t File_SetPointer(std::int32_t) {
    return Called("File_SetPointer", 0);
}
std::int32_t File_CountEx(const char*) {
    return Called("File_CountEx", 7);
}
std::int32_t File_ListEx(void*, std::int32_t, void (*)(void*, std::int32_t, std::int32_t)) {
    return Called("File_ListEx", 0);
}
std::int32_t File_Create(const char*, std::int32_t) {
    return Called("File_Create", 0);
}
std::int32_t File_CreateDir(const char*, std::int32_t) {
    return Called("File_CreateDir", 0);
}
std::int32_t File_Close() {
    return Called("File_Close", 0);
}
std::int32_t File_Read(void*, std::int32_t count) {
    // The stub reports the full requested count as transferred; File_Write below does the same.
    return Called("File_Read", count);
}
std::int32_t File_Write(const void*, std::int32_t count) {
    return Called("File_Write", count);
}
std::int32_t File_DeleteDir(const char*) {
    return Called("File_DeleteDir", 0);
}
std::int32_t Seem_Read(std::int32_t, std::int32_t, std::int32_t, std::int32_t, void*) {
    return Called("Seem_Read", 0);
}
std::int32_t Seem_Write(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const void*) {
    return Called("Seem_Write", 0);
}
}
