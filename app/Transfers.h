#pragma once
// What the transfer commands share (the file manager's and the backup's): local paths from the
// dialogs' texts, and the account of what failed, each failure a red line as it happens and all
// of them summed up in one message box at the command's end.

#include "platform/ui/Interaction.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TMainForm;

// What a transfer command does with each file, as its outcome line says it.
enum class TransferDone { Saved, Sent, Copied };

class TransferFailures {
public:
    // The failure, written as a red line at once and kept for the summary.
    void Add(const std::string& line);
    // One message box captioned `caption` summing up what failed, when anything did.
    void Report(TMainForm& form, const QString& caption, const QString& heading) const;
    // The command's outcome line: "Download: 3 files saved, 12.30 KB." or, when anything
    // failed, "Download: 2 of 5 files not saved." (`done` gives the verb: "saved", "sent",
    // "copied").
    void Summarise(TMainForm& form, const char* caption, std::int64_t files, std::uint64_t bytes,
                   TransferDone done) const;

private:
    std::vector<std::string> lines;
};

// The question before a transfer puts a file where one of the same name is: Replace, Skip,
// Replace all or Stop. After Replace all, every later file of the command is replaced without
// asking; a dismissed box stops.
enum class ReplaceAnswer { Replace, Skip, Stop };

class ReplaceQuestion {
public:
    ReplaceQuestion(platform::ui::Interaction& ui, QString caption)
        : ui(ui), caption(std::move(caption)) {}
    ReplaceAnswer Ask(const QString& text);

private:
    platform::ui::Interaction& ui;
    QString caption;
    bool all = false;
};

// Whether anything but a folder is at the local path (a file, a link, a device): what a save
// there would replace.
[[nodiscard]] bool LocalEntryToReplace(const std::string& path);
