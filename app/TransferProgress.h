#pragma once
// The progress of a long phone command in the status bar: a bar of the files and bytes done of
// the command's whole, and a Stop button beside it, the one control that works while a command
// runs (the command guard keeps the user's input from the tree and the lists, and the actions
// are disabled). Hidden while no command shows its progress.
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

#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <string>

// The time left at the pace so far ("40 s left", "2:05 left", "1:02:03 left"), for `done` of
// `total` bytes moved in `seconds`; empty until two seconds and some bytes have passed, or when
// nothing is left.
[[nodiscard]] QString TimeLeftText(std::uint64_t done, std::uint64_t total, double seconds);

class QProgressBar;
class QPushButton;
class TMainForm;

class TransferProgress : public QWidget {
    Q_OBJECT

public:
    explicit TransferProgress(QWidget* parent);

    // Shows the bar at zero of `files` files and `bytes` bytes; Stop is enabled, not pressed.
    void Begin(std::int64_t files, std::uint64_t bytes);
    // Shows the bar at zero of a listing's `records` records. A listing is one call to the
    // phone: there is nothing to stop between its records, so Stop is not shown.
    void BeginListing(std::int64_t records);
    // The listing has reached `listed` records.
    void SetRecordsListed(std::int64_t listed);
    // The file in flight has moved `done` of its bytes.
    void AdvanceInFile(std::uint64_t done);
    // Files are done (sent, saved, refused or failed), `bytes` their sizes together.
    void Advance(std::int64_t files, std::uint64_t bytes);
    // Hides the bar.
    void End();

    // Stop was pressed since Begin.
    [[nodiscard]] bool StopRequested() const { return stopRequested; }
    [[nodiscard]] bool Running() const { return running; }
    [[nodiscard]] std::int64_t FilesDone() const { return filesDone; }
    [[nodiscard]] std::uint64_t BytesDone() const { return bytesDone + inFile; }
    [[nodiscard]] std::int64_t Files() const { return files; }
    [[nodiscard]] std::uint64_t Bytes() const { return bytes; }
    // The phone's pace in bytes a second, as the last transfer of two seconds or more measured
    // it; 0 while none has. SetPace(0) forgets it (another phone may come).
    [[nodiscard]] double Pace() const { return pace; }
    void SetPace(double bytesPerSecond) { pace = bytesPerSecond; }

    QProgressBar* pbTransfer = nullptr; // files and bytes done of the whole
    QPushButton* btnStop = nullptr;     // "Stop"

private:
    void RequestStop();
    void Show();

    bool running = false;
    bool listing = false; // records of a listing, rather than files and bytes
    bool stopRequested = false;
    std::int64_t files = 0;
    std::int64_t filesDone = 0;
    std::uint64_t bytes = 0;
    std::uint64_t bytesDone = 0;                   // of the files done
    std::uint64_t inFile = 0;                      // of the file in flight
    std::chrono::steady_clock::time_point shown;   // when the bar was last drawn anew
    std::chrono::steady_clock::time_point started; // when Begin showed it
    double pace = 0;
};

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
