#pragma once
// Phone files dragged out of the file list lvFM onto a desktop file manager (or anything that
// takes local files). The drag begins at once with the files named but not read: the drop's
// data (text/uri-list) is what reads them, from the phone into a folder of their own (the
// download's path, whole or not at all, with the progress bar and Stop), when the target first
// asks for it, which is as the drop lands. Only the copies read whole are offered; each file
// that is not is named in a red line and, once the drop is answered, in a summary box. A drag
// whose files would not fit in the copies' folder with room to spare reads nothing.
//
// A drag starts only while a phone is connected and no command runs, from a selection that
// holds files. At most one drag's copies exist: a drag that ends without a drop (cancelled, or
// refused by the target) takes its copies with it at once; a dropped drag keeps them until the
// next drag begins or the program closes, as the file manager copies them after the drop.

#include "app/Transfers.h"
#include "fm/DragCopies.h"

#include <QList>
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMainForm;
class QTimer;

// One phone file of a drag, as the list showed it when the drag began.
struct DraggedFile {
    std::string phonePath;
    std::string name;
    std::uint32_t size = 0;
};

class FileDragSource;

// The data of a drag of phone files: text/uri-list, read on the first request and kept.
class PhoneFilesData : public QMimeData {
public:
    // The data of the source's drag numbered `drag`.
    PhoneFilesData(FileDragSource& source, std::uint64_t drag, std::vector<DraggedFile> files);

    [[nodiscard]] const std::vector<DraggedFile>& Files() const { return files; }
    [[nodiscard]] std::uint64_t DragNumber() const { return drag; }
    [[nodiscard]] bool Read() const { return state == State::Done; }

    [[nodiscard]] QStringList formats() const override;
    [[nodiscard]] bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    enum class State { NotRead, Reading, Done };
    // The files' copies as a uri-list, read on the first call.
    const QByteArray& UriList() const;

    QPointer<FileDragSource> source;
    std::uint64_t drag = 0;
    std::vector<DraggedFile> files;
    mutable State state = State::NotRead;
    mutable QByteArray uriList;
};

// True for the data of a drag of phone files (which a drop on the file list refuses).
[[nodiscard]] bool IsPhoneFilesData(const QMimeData* data);

class FileDragSource : public QObject {
public:
    explicit FileDragSource(TMainForm& form);

    // Watches the list's mouse for the drag gesture.
    void Watch();

    // The data of a new drag of the selected files, nothing read yet; none when no drag may
    // start (no phone, a command running, no file in the selection). The earlier drag is over:
    // its copies go.
    [[nodiscard]] std::unique_ptr<PhoneFilesData> StartData();

    // Whether the drag numbered `drag` may still be served: it is the latest and did not end
    // without a drop.
    [[nodiscard]] bool Live(std::uint64_t drag) const { return drag != 0 && drag == live; }

    // The drop's data was handed out (again): while the drag runs, the pointer's place is sent
    // to the target anew a few times, from a moment on, as moves of the mouse. A file manager
    // that answered "not yet" while it waited for the files decides again now that it has them,
    // also when the user holds the pointer still until the button comes up.
    void Served();

    // Reads the files of the drag numbered `drag` into a new folder of copies, as the drop asks
    // for them: the whole copies' local file addresses as a text/uri-list (one "file://"
    // address a line, each ending in CR LF), empty when none was read. A drag that is over
    // reads nothing.
    QByteArray CopyForDrop(std::uint64_t drag, const std::vector<DraggedFile>& files);

    // What runs the drag with the data until the drop is answered, and gives the answer: the
    // desktop's drag and drop (QDrag::exec) unless replaced.
    using Starter = std::function<Qt::DropAction(std::unique_ptr<PhoneFilesData>)>;
    void SetStarter(Starter starter) { start = std::move(starter); }

    // What tells the room in the copies' folder (RoomOf unless replaced).
    using RoomQuery =
        std::function<bool(const std::string& folder, FolderRoom& room, std::string& problem)>;
    void SetRoomQuery(RoomQuery query) { roomOf = std::move(query); }

    [[nodiscard]] const DragCopyFolders& Copies() const { return copies; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the drag and keeps or removes its copies by the drop's answer.
    void Drag(std::unique_ptr<PhoneFilesData> data);
    // The desktop's drag and drop.
    Qt::DropAction Exec(std::unique_ptr<PhoneFilesData> data);
    // A new folder for the copies of the files in Run's folder, into `folder`; why there is
    // none (also when they would not fit).
    std::string MakeCopyFolder(const std::vector<DraggedFile>& files, std::string& folder);
    // Reads each file whole into the folder, with the progress bar and Stop: the uri-list of
    // the whole copies; each file that is not is named in `failures`.
    QByteArray ReadCopies(const std::vector<DraggedFile>& files, const std::string& folder,
                          TransferFailures& failures);
    // The summary of what a drop did not get, shown once the drop has its answer and the
    // drag is over: a box in the middle of a drag could not be answered until the button is up.
    void ReportLater(const TransferFailures& failures);
    // The pointer's place sent to the drag again, as a move of the mouse.
    void NudgeDrag();

    TMainForm& form;
    DragCopyFolders copies; // of the live drag only
    Starter start;
    RoomQuery roomOf = RoomOf;
    std::uint64_t drags = 0;               // the number of the latest drag
    std::uint64_t live = 0;                // the drag that may be served, 0 when none
    QTimer* nudge = nullptr;               // the next NudgeDrag
    int nudges = 0;                        // made since the data was last handed out
    bool dragging = false;                 // the desktop's drag runs (the button is down)
    std::vector<TransferFailures> unshown; // summaries waiting for its end
    bool tracking = false;                 // the left button went down on a file
    QPoint pressedAt;                      // where, in the viewport
    int keptRow = -1; // pressed on this row among several selected: they stay for a drag
};
