// Reading a phonebook file whole.

#include "pbe/PhonebookFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(PbeFile, ReadsEveryByte) {
    QTemporaryDir temp;
    const fs::path path = fs::path(temp.path().toStdString()) / "book.db";
    std::string content(70000, '\0');
    // Each byte is the low eight bits of i * 7, so the values cycle through every byte (i = 37
    // gives 259, stored as 3), and a dropped, doubled or shifted byte makes the memcmp below
    // differ.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    std::ofstream(path, std::ios::binary) << content;

    const PhonebookFile file = ReadPhonebookFile(path.string());
    ASSERT_TRUE(file.Bytes);
    EXPECT_FALSE(file.Error);
    ASSERT_EQ(file.Size, 70000);
    EXPECT_EQ(std::memcmp(file.Bytes.get(), content.data(), content.size()), 0);

    // Opening with trunc and dropping the stream at once empties the same file for the second
    // read.
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    const PhonebookFile empty = ReadPhonebookFile(path.string());
    EXPECT_TRUE(empty.Bytes); // a file of no bytes is read: it simply holds no entry
    EXPECT_EQ(empty.Size, 0);
}

TEST(PbeFile, WhatCannotBeReadIsRefusedWithTheReason) {
    QTemporaryDir temp;
    const fs::path folder(temp.path().toStdString());
    // 2 GiB: the size is all that is looked at (the file is sparse).
    std::ofstream(folder / "big.db").close();
    // The size is exactly kPbeFileLimit, the boundary itself, so this checks that the limit is
    // refused and not only sizes beyond it.
    fs::resize_file(folder / "big.db", kPbeFileLimit);

    struct Case {
        fs::path path;
        const char* reason;
    };
    // The folder itself stands for a path that exists but is no file.
    const Case cases[] = {
        {folder / "missing.db", "No such file or directory"},
        {folder, "Is a directory"},
        {folder / "big.db", "File too large (2 GiB or more)"},
    };
    for (const Case& c : cases) {
        const PhonebookFile file = ReadPhonebookFile(c.path.string());
        EXPECT_FALSE(file.Bytes) << c.path;
        EXPECT_EQ(file.Error, c.reason) << c.path;
    }
}
