#pragma once
// The virtual phone's entries for tests, typed, reached through the phone library that the
// window loaded (the program never resolves them). While no library is loaded each one does
// nothing and answers false or empty.

#include <cstdint>
#include <string>

class PhoneEntries {
public:
    // The phone library is loaded, so the entries can be reached.
    [[nodiscard]] bool Loaded() const;

    // The image folder of the phone; choosing one also drops pending failures and plugs back.
    bool SetImageFolder(const std::string& folder) const;
    [[nodiscard]] std::string ImageFolder() const;
    // Unplugs or plugs in the phone at once; the callback runs on the caller's thread.
    bool Plug(bool attached) const;
    // The next `count` calls of the entry ("File_Write", ...) fail; 0 cancels.
    bool FailNext(const char* entry, std::int32_t count) const;
    // Call number `number` from now on (counted from 1 as the journal counts calls) fails;
    // 0 cancels.
    bool FailCall(std::int32_t number) const;
    // The phone unplugs itself right after call number `calls` from now on has done its work,
    // before that call returns; 0 cancels.
    bool UnplugAfter(std::int32_t calls) const;
    // A volume's capacity in bytes ("/a/").
    bool SetCapacity(const char* volume, std::int64_t bytes) const;
    // The calls received since the last clearing, one line each ("File_Read(1024)\n").
    [[nodiscard]] std::string Journal() const;
    void ClearJournal() const;
    // How many lines of the journal are exactly `line`.
    [[nodiscard]] int JournalCount(const std::string& line) const;
};
