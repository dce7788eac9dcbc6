#pragma once
// The program's own names that need no window: the navigation tree's design nodes, the
// settings file's section and keys, and the title.

// Texts of the navigation tree's design nodes.
inline constexpr char kNodeAbout[] = "About";
inline constexpr char kNodeFileManager[] = "File Manager";
inline constexpr char kNodeSeemEditor[] = "Seem Editor";
inline constexpr char kNodeLog[] = "Log";
inline constexpr char kNodePhonebook[] = "Phonebook Reader";
inline constexpr char kNodeBackup[] = "Backup/Restore user's data";

// The settings file's section and keys.
inline constexpr char kSettingsFile[] = "Zanfor.ini";
// Installed beside the executable by the install rule: the folder is the program's installed
// copy, shared by every user of the machine, so the settings are kept in each user's own
// configuration folder, never in it (even by a user who may write there).
inline constexpr char kInstalledMarker[] = "zanfor.installed";
inline constexpr char kSettingsSection[] = "File manager";
inline constexpr char kKeyEnableSkipDisks[] = "Enable skip disks";
inline constexpr char kKeySkipDisks[] = "Skip disks";
inline constexpr char kKeySortMode[] = "Sort mode";

// The program's title, product, maker and web address.
inline constexpr char kApplicationTitle[] = "Zanfor - Tolvarek";
inline constexpr char kMakerWebAddress[] = "https://tolvarek.example/zanfor/forum";

// The backup panel's boxes: the settings section that keeps their ticks, each under the key of
// its box's category (support/BackupKeys.h).
inline constexpr char kBackupSection[] = "Backup";
