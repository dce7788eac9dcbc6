#pragma once
// Local files dropped on the file list lvFM (Qt drag and drop of text/uri-list). A drop is
// taken only while the list accepts drops (a phone is connected), no phone command runs and the
// list shows a directory; the upload then runs as a command of its own, after the drop event
// has returned, so that the program the files came from is not kept waiting.

#include <QObject>

class TMainForm;
class QMimeData;

class FileDropFilter : public QObject {
public:
    explicit FileDropFilter(TMainForm& form);

    // Watches the list and its viewport.
    void Watch();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Files from this drag could be taken now.
    [[nodiscard]] bool Acceptable(const QMimeData* data) const;

    TMainForm& form;
};
