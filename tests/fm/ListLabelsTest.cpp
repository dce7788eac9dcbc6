// The texts under the file list and beside the backup panel's boxes, in English (the program
// without a translation).

#include "fm/ListLabels.h"

#include "backup/BackupFigures.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(ListLabels, SelectionAndFreeSpace) {
    // The size is given in KB with two decimals: 2560 bytes / 1024 = 2.50.
    EXPECT_EQ(SelectionLabel(3, 1024 + 1024 + 512).toStdString(), "Selected 3 files, size 2.50 KB");
    // A single file is worded "one file"; 100 / 1024 = 0.098 rounds to 0.10.
    EXPECT_EQ(SelectionLabel(1, 100).toStdString(), "Selected one file, size 0.10 KB");
    EXPECT_EQ(SelectionLabel(0, 0).toStdString(), "No files selected");
    // 2 * 0x80000000 = 4294967296 bytes, past 32 bits; / 1024 = 4194304 KB, so the size must be
    // carried at full width.
    EXPECT_EQ(SelectionLabel(2, 2ull * 0x80000000ull).toStdString(),
              "Selected 2 files, size 4194304.00 KB");
    // When the space is not known, the byte count is not shown.
    EXPECT_EQ(FreeSpaceLabel(false, 5000).toStdString(), "Free space: n/a");
    EXPECT_EQ(FreeSpaceLabel(true, 12800).toStdString(), "Free space: 12.50 KB");
    EXPECT_EQ(FreeSpaceLabel(true, 0).toStdString(), "Free space: 0.00 KB");
}

TEST(ListLabels, BackupFigures) {
    // The fourth argument sets the wording: false makes the count a lower bound ("no files
    // listed", "at least 3 files").
    EXPECT_EQ(BackupFiguresLabel(0, 0, 0, true).toStdString(), "no files");
    EXPECT_EQ(BackupFiguresLabel(0, 0, 0, false).toStdString(), "no files listed");
    // Sizes under 1024 bytes stay in bytes, singular at 1.
    EXPECT_EQ(BackupFiguresLabel(1, 700, 0, true).toStdString(), "1 file, 700 bytes");
    EXPECT_EQ(BackupFiguresLabel(2, 1, 0, true).toStdString(), "2 files, 1 byte");
    EXPECT_EQ(BackupFiguresLabel(3, 3072, 0, false).toStdString(), "at least 3 files, 3.00 KB");
    EXPECT_EQ(BackupFiguresLabel(1, 10, 4096, true).toStdString(),
              "1 file, 10 bytes, about 1 s"); // never 0 s
    // The time is the size over the third argument: 223232 / 2048 = 109 s, written 1:49, and
    // 223232 / 1024 = 218.00 KB; with a zero third argument no time is shown.
    EXPECT_EQ(BackupFiguresLabel(17, 223232, 2048, true).toStdString(),
              "17 files, 218.00 KB, about 1:49");
}

TEST(ListLabels, KeepTheDecimalPointInACommaLocale) {
    const ScopedLocale comma("de_DE", "UTF-8");
    // A system without this locale skips the test instead of failing it.
    if (!comma.Active())
        GTEST_SKIP() << comma.Why();
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 2.5);
    // The probe proves the locale really writes a comma, so the checks below test the labels.
    ASSERT_STREQ(probe, "2,50") << "the locale writes a decimal comma";

    EXPECT_EQ(SelectionLabel(3, 1024 + 1024 + 512).toStdString(), "Selected 3 files, size 2.50 KB");
    EXPECT_EQ(SelectionLabel(1, 100).toStdString(), "Selected one file, size 0.10 KB");
    EXPECT_EQ(FreeSpaceLabel(true, 12800).toStdString(), "Free space: 12.50 KB");
    // A negative count keeps its sign: -1536 / 1024 = -1.50.
    EXPECT_EQ(FreeSpaceLabel(true, -1536).toStdString(), "Free space: -1.50 KB");
}
