#pragma once
// The categories of the phone's files that a backup takes, one per box of the backup panel,
// read from "backup_categories.csv" beside the executable. Each line after the header holds a
// category's key, its box's caption and one or more phone path patterns, ";"-separated:
//
//   Key;Caption;Patterns
//   images;Image files;/a/mobile/picture/;/b/mobile/picture/
//
// In a pattern a "*" stands for any part of one name, and a trailing "/" for a whole directory
// with everything below it.

#include "support/BackupKeys.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kBackupCategoriesFile[] = "backup_categories.csv";

struct BackupCategory {
    std::string key;
    std::string caption;
    std::vector<std::string> patterns;
};

struct BackupCategories {
    std::vector<BackupCategory> list; // in the boxes' order; empty when the file is no good
    std::string problem;              // why the file could not be used; empty when it could
};

// Reads the file. Each key must be there once, with a caption and patterns that are phone paths
// ("/a/..."); otherwise no category is given, and the problem says what is wrong.
[[nodiscard]] BackupCategories LoadBackupCategories(const std::string& path);

// The phone path (of a file) matches the pattern.
[[nodiscard]] bool MatchesBackupPattern(std::string_view pattern, std::string_view path);

// The first category, of those whose keys are given, one of whose patterns the path matches;
// null when none does.
[[nodiscard]] const BackupCategory* BackupCategoryOf(const std::vector<BackupCategory>& list,
                                                     const std::vector<std::string>& keys,
                                                     std::string_view path);
