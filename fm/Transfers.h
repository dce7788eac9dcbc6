#pragma once
// What the transfer commands share: local paths from the dialogs' texts, and the account of
// what failed, each failure a red line as it happens and all of them summed up in one message
// box at the command's end.

#include <QString>

#include <string>
#include <vector>

class TMainForm;

class TransferFailures {
public:
    // The failure, written as a red line at once and kept for the summary.
    void Add(const std::string& line);
    // One message box captioned `caption` summing up what failed, when anything did.
    void Report(TMainForm& form, const QString& caption, const QString& heading) const;

private:
    std::vector<std::string> lines;
};
