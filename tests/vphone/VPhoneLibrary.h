/*
 * Test fixture that loads the virtual phone library by the name the program uses, resolves every
 * export into a typed function pointer and points the library at an image folder under a fresh
 * temporary folder. SetUp must run in order: make the temporary folder, load, resolve all entries,
 * then choose the image folder and clear the journal; TearDown clears the folder choice, frees the
 * library and removes the temporary tree. The helpers wrap the library's one open file: WriteFile
 * and ReadFile open with create, move the bytes in calls of up to 1024 bytes and close, and
 * Journal reads the call log by asking its length first.
 */
#pragma once
// liblinkcore2.so loaded the way the program loads it, with a temporary image folder per test.

#include "platform/Library.h"
#include "vphone/VirtualPhone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vphone_test {

class VPhoneLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array; it then
        // holds the folder's name.
        char pattern[] = "/tmp/vphone_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        temp_ = pattern;
        // Only the path is set; the phone folder itself is not made, so each test chooses whether
        // an image exists.
        image_ = temp_ / "phone";
        module_ = platform::LoadLibraryA("linkcore2.dll");
        ASSERT_NE(module_, nullptr);
        Resolve(setImageFolder, "VPhone_SetImageFolder");
        Resolve(getImageFolder, "VPhone_GetImageFolder");
        Resolve(plug, "VPhone_Plug");
        Resolve(failNext, "VPhone_FailNext");
        Resolve(failCall, "VPhone_FailCall");
        Resolve(unplugAfter, "VPhone_UnplugAfter");
        Resolve(setCapacity, "VPhone_SetCapacity");
        Resolve(getJournal, "VPhone_GetJournal");
        Resolve(clearJournal, "VPhone_ClearJournal");
        Resolve(switchToP2K, "Mode_SwitchToP2K");
        Resolve(getStatus, "P2K_GetStatus");
        Resolve(volInfo, "File_VolInfo");
        Resolve(freeSpace, "File_GetFreeSpace");
        Resolve(countEx, "File_CountEx");
        Resolve(listEx, "File_ListEx");
        Resolve(create, "File_Create");
        Resolve(createDir, "File_CreateDir");
        Resolve(close, "File_Close");
        Resolve(read, "File_Read");
        Resolve(write, "File_Write");
        Resolve(setPointer, "File_SetPointer");
        Resolve(remove, "File_Delete");
        Resolve(removeDir, "File_DeleteDir");
        Resolve(seemRead, "Seem_Read");
        Resolve(seemWrite, "Seem_Write");
        // An ASSERT inside Resolve returns only from Resolve, so SetUp checks here before calling
        // entries that may be null.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(setImageFolder(image_.c_str()), 0);
        // Each test then starts with an empty journal.
        clearJournal();
    }

    // module_ is null when loading failed or when a test freed the library itself.
    void TearDown() override {
        if (module_) {
            if (setImageFolder)
                setImageFolder(nullptr);
            platform::FreeLibrary(module_);
        }
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing in TearDown.
        std::filesystem::remove_all(temp_, ignored);
    }

    // F is deduced from the member's pointer type, so each entry is cast to the signature declared
    // in VirtualPhone.h.
    template <typename F> void Resolve(F*& entry, const char* name) {
        entry = reinterpret_cast<F*>(platform::GetProcAddress(module_, name));
        ASSERT_NE(entry, nullptr) << name;
    }

    // Starts the library without a callback: the demo phone is generated in image_.
    void StartDemo() { ASSERT_EQ(switchToP2K(nullptr), 0); }

    // An image with one empty volume /a.
    void MakeEmptyImage() { std::filesystem::create_directories(image_ / "a"); }

    std::string Journal() {
        // A null buffer of size 0 returns the journal's length; the second call passes one more
        // byte for the NUL and must return the same length, and resize then drops that NUL.
        const int32_t size = getJournal(nullptr, 0);
        std::string text(static_cast<size_t>(size) + 1, '\0');
        EXPECT_EQ(getJournal(text.data(), size + 1), size);
        text.resize(static_cast<size_t>(size));
        return text;
    }

    // Writes a whole phone file in calls of up to 1024 bytes; -1 at the first failure.
    int32_t WriteFile(const std::string& path, const std::string& content, int32_t word = 0) {
        // A word of 0 or more opens for writing and sets the file's attribute word; ReadFile
        // passes -1 to open for reading.
        if (create(path.c_str(), word) == -1)
            return -1;
        for (size_t done = 0; done < content.size(); done += 1024) {
            // 2500 bytes go as 1024, 1024 and 452; on a short write the file is closed before -1
            // is returned, and on success the result is close's.
            const auto size = static_cast<int32_t>(std::min<size_t>(1024, content.size() - done));
            if (write(content.data() + done, size) != size) {
                close();
                return -1;
            }
        }
        return close();
    }

    // Reads a whole phone file; nullopt when it cannot be opened.
    std::optional<std::string> ReadFile(const std::string& path) {
        if (create(path.c_str(), -1) == -1)
            return std::nullopt;
        std::string content;
        char buffer[1024];
        int32_t got = 0;
        // read returns 0 at the end and a negative value on failure; got keeps the last result so
        // the two can be told apart after the loop.
        while ((got = read(buffer, sizeof buffer)) > 0)
            content.append(buffer, static_cast<size_t>(got));
        // Closed even after a failed read, since the library keeps one file open at a time.
        close();
        if (got < 0)
            return std::nullopt;
        return content;
    }

    std::filesystem::path temp_;
    std::filesystem::path image_;
    platform::LibraryHandle module_ = nullptr;

    // decltype of the declared exports keeps each pointer's type in step with VirtualPhone.h.
    decltype(&VPhone_SetImageFolder) setImageFolder = nullptr;
    decltype(&VPhone_GetImageFolder) getImageFolder = nullptr;
    decltype(&VPhone_Plug) plug = nullptr;
    decltype(&VPhone_FailNext) failNext = nullptr;
    decltype(&VPhone_FailCall) failCall = nullptr;
    decltype(&VPhone_UnplugAfter) unplugAfter = nullptr;
    decltype(&VPhone_SetCapacity) setCapacity = nullptr;
    decltype(&VPhone_GetJournal) getJournal = nullptr;
    decltype(&VPhone_ClearJournal) clearJournal = nullptr;
    decltype(&Mode_SwitchToP2K) switchToP2K = nullptr;
    decltype(&P2K_GetStatus) getStatus = nullptr;
    decltype(&File_VolInfo) volInfo = nullptr;
    decltype(&File_GetFreeSpace) freeSpace = nullptr;
    decltype(&File_CountEx) countEx = nullptr;
    decltype(&File_ListEx) listEx = nullptr;
    decltype(&File_Create) create = nullptr;
    decltype(&File_CreateDir) createDir = nullptr;
    decltype(&File_Close) close = nullptr;
    decltype(&File_Read) read = nullptr;
    decltype(&File_Write) write = nullptr;
    decltype(&File_SetPointer) setPointer = nullptr;
    decltype(&File_Delete) remove = nullptr;
    decltype(&File_DeleteDir) removeDir = nullptr;
    decltype(&Seem_Read) seemRead = nullptr;
    decltype(&Seem_Write) seemWrite = nullptr;
};

} // namespace vphone_test
