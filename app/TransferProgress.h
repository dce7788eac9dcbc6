#pragma once
// The progress of a long phone command in the status bar: a bar of the files and bytes done of
// the command's whole, and a Stop button beside it, the one control that works while a command
// runs (the command guard keeps the user's input from the tree and the lists, and the actions
// are disabled). Hidden while no command shows its progress. Commands hold it through
// app/TransferScope.h.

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
