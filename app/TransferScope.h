#pragma once
// A command's hold on the status bar's progress bar (app/TransferProgress.h): the bar fed from
// the phone wrapper's hooks for the command's length, the log line's panel kept clear of it.
//
// A command holds a TransferScope for its length; the scope feeds the bar from the phone
// wrapper's chunk hook and stops the transfer in flight between two chunks once Stop was
// pressed or the phone went away:
//
//     TransferScope transfer(*this, files, bytes);
//     for (...) {
//         if (transfer.Stopped()) ... // no later file is touched
//         ... Phone->FileRead(...) ...
//         transfer.FileDone(size);
//     }

#include <cstdint>
#include <string>

class TMainForm;

// Makes room for the bar that has just been shown: the log line's panel ends short of it, since
// a widget under the bar would draw the bar again with every log line. Returns the panel's
// width before, which RestoreLogPanel gives back.
int MakeRoomForProgress(TMainForm& form);
void RestoreLogPanel(TMainForm& form, int width);

// A listing command's hold on the progress bar: from construction to destruction the bar
// follows every listing the phone makes (the phone wrapper's list progress hook), each one
// counting its records of its count; at destruction the hook is removed and the bar hidden.
class ListingScope {
public:
    explicit ListingScope(TMainForm& form);
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

private:
    void ShowListed(std::int32_t index, std::int32_t count); // on the window's thread

    TMainForm& form;
    int panelWidth = -1; // of the log line's panel before the bar showed; -1 while it does not
};

// A command's hold on the progress bar: Begin at construction, the phone wrapper's chunk hook
// set to feed it and to stop between chunks; End and the hook removed at destruction.
class TransferScope {
public:
    TransferScope(TMainForm& form, std::int64_t files, std::uint64_t bytes);
    ~TransferScope();
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

    // Stop was pressed, or the phone went away: the command touches no further file.
    [[nodiscard]] bool Stopped() const;
    // The file in flight is done (or given up), `size` its bytes.
    void FileDone(std::uint64_t size);
    // Files passed over without being tried (a folder that could not be made): `count` files,
    // `bytes` bytes.
    void FilesSkipped(std::int64_t count, std::uint64_t bytes);
    // The red line that the command stopped at `path` (saying so when the phone went away),
    // then what that left undone.
    void LogStop(const std::string& path, const char* undone) const;

private:
    TMainForm& form;
    int panelWidth = 0; // of the log line's panel before
};
