/*
 * Reaches the virtual phone's test entries by name in a phone library that is already loaded;
 * GetModuleHandleA finds a loaded module but does not load one. Each method resolves its entry
 * afresh on every call. With no library, each gives false or an empty string. Each entry's answer
 * is turned into a boolean using that entry's own convention: 0, not -1, or echoing the requested
 * state.
 */
#include "PhoneEntries.h"

#include "phone/Linkcore.h"
#include "platform/Library.h"

namespace {

template <class Function> Function Entry(const char* name) {
    // Null when the window has not loaded the library.
    platform::LibraryHandle library = platform::GetModuleHandleA(kPhoneLibrary);
    return library ? reinterpret_cast<Function>(platform::GetProcAddress(library, name)) : nullptr;
}

// Reads a text that the phone copies out, cut to fit, returning its full length.
template <class Function> std::string CopiedText(const char* name) {
    const auto get = Entry<Function>(name);
    if (!get)
        return {};
    // The first call, with no buffer, gives the length; one more byte is kept for the terminator.
    // For length 12, 13 bytes are allocated, the second call returns 12, and the text is cut to
    // 12. A negative answer gives an empty text, and a longer second answer is clamped to the
    // buffer.
    std::string text(std::size_t(get(nullptr, 0)) + 1, '\0');
    const std::int32_t length = get(text.data(), std::int32_t(text.size()));
    text.resize(std::min(std::size_t(length > 0 ? length : 0), text.size() - 1));
    return text;
}

} // namespace

bool PhoneEntries::Loaded() const {
    return platform::GetModuleHandleA(kPhoneLibrary) != nullptr;
}

bool PhoneEntries::SetImageFolder(const std::string& folder) const {
    const auto choose = Entry<std::int32_t (*)(const char*)>("VPhone_SetImageFolder");
    return choose && choose(folder.c_str()) == 0;
}

std::string PhoneEntries::ImageFolder() const {
    return CopiedText<std::int32_t (*)(char*, std::int32_t)>("VPhone_GetImageFolder");
}

bool PhoneEntries::Plug(bool attached) const {
    const auto plug = Entry<std::int32_t (*)(std::int32_t)>("VPhone_Plug");
    // The answer must equal the state asked for: 1 when plugging in, 0 when unplugging.
    return plug && plug(attached ? 1 : 0) == (attached ? 1 : 0);
}

bool PhoneEntries::FailNext(const char* entry, std::int32_t count) const {
    const auto fail = Entry<std::int32_t (*)(const char*, std::int32_t)>("VPhone_FailNext");
    return fail && fail(entry, count) != -1;
}

bool PhoneEntries::FailCall(std::int32_t number) const {
    const auto fail = Entry<std::int32_t (*)(std::int32_t)>("VPhone_FailCall");
    return fail && fail(number) == 0;
}

bool PhoneEntries::UnplugAfter(std::int32_t calls) const {
    const auto unplug = Entry<std::int32_t (*)(std::int32_t)>("VPhone_UnplugAfter");
    return unplug && unplug(calls) == 0;
}

bool PhoneEntries::SetCapacity(const char* volume, std::int64_t bytes) const {
    const auto set = Entry<std::int32_t (*)(const char*, std::int64_t)>("VPhone_SetCapacity");
    return set && set(volume, bytes) != -1;
}

std::string PhoneEntries::Journal() const {
    return CopiedText<std::int32_t (*)(char*, std::int32_t)>("VPhone_GetJournal");
}

void PhoneEntries::ClearJournal() const {
    if (const auto clear = Entry<std::int32_t (*)()>("VPhone_ClearJournal"))
        clear();
}

int PhoneEntries::JournalCount(const std::string& line) const {
    const std::string journal = Journal();
    int count = 0;
    // Only matches at the start of a line and ending in "\n" count. In
    // "File_Read(1)\nX_File_Read(1)\n", "File_Read(1)" counts once. A last line without "\n" is
    // never counted.
    for (std::size_t at = journal.find(line + "\n"); at != std::string::npos;
         at = journal.find(line + "\n", at + 1))
        count += at == 0 || journal[at - 1] == '\n';
    return count;
}
