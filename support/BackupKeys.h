#pragma once
// The keys of the backup's categories, in the order of the backup panel's boxes: each category
// of "backup_categories.csv" is one of them, the settings keep each box's tick under its key,
// and `zanfor backup --only` takes them. They sit below the shell and the backup alike, which
// both need them: the shell for its boxes and their ticks, the backup to read its categories.

inline constexpr const char* kBackupKeys[] = {"java",     "sound",  "web",      "itap",
                                              "language", "alarms", "menus",    "video",
                                              "audio",    "images", "finlight", "phonebook"};
