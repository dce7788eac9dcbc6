#include "fm/FileDrag.h"

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferScope.h"
#include "app/Transfers.h"
#include "fm/FileListItem.h"
#include "fm/RunFolder.h"
#include "fm/SelectedFiles.h"
#include "phonefs/LocalFiles.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

std::string RuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return folder ? folder : "";
}

// The local file's address as a uri-list line; every byte of the path kept (escaped).
QByteArray UriLine(const std::string& path) {
    return QByteArrayLiteral("file://") + QByteArray::fromStdString(path).toPercentEncoding("/") +
           QByteArrayLiteral("\r\n");
}

} // namespace

// ---- The drag's data ------------------------------------------------------------------------

PhoneFilesData::PhoneFilesData(FileDragSource& source, std::uint64_t drag,
                               std::vector<DraggedFile> files)
    : source(&source), drag(drag), files(std::move(files)) {}

QStringList PhoneFilesData::formats() const {
    return {kUriList};
}

bool PhoneFilesData::hasFormat(const QString& mimeType) const {
    return mimeType == kUriList;
}

const QByteArray& PhoneFilesData::UriList() const {
    // A request that comes while the files are read (the read lets the window's events run)
    // gets nothing: the copies are not whole yet.
    if (state == State::NotRead) {
        state = State::Reading;
        if (source)
            uriList = source->CopyForDrop(drag, files);
        state = State::Done;
    }
    // Once the drag is over its copies are gone: their addresses would name no file.
    static const QByteArray none;
    if (!source || !source->Live(drag) || state != State::Done)
        return none;
    source->Served();
    return uriList;
}

QVariant PhoneFilesData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType != kUriList)
        return {};
    const QByteArray& list = UriList();
    if (type.id() != QMetaType::QVariantList && type.id() != QMetaType::QUrl)
        return list;
    QVariantList urls;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray address = line.trimmed();
        if (!address.isEmpty())
            urls.append(QUrl::fromEncoded(address));
    }
    return urls;
}

bool IsPhoneFilesData(const QMimeData* data) {
    return dynamic_cast<const PhoneFilesData*>(data) != nullptr;
}

// ---- The drag's source ----------------------------------------------------------------------

FileDragSource::FileDragSource(TMainForm& form) : QObject(&form), form(form) {
    setObjectName(QStringLiteral("FileDragSource"));
    nudge = new QTimer(this);
    nudge->setSingleShot(true);
    connect(nudge, &QTimer::timeout, this, [this] { NudgeDrag(); });
    start = [this](std::unique_ptr<PhoneFilesData> data) { return Exec(std::move(data)); };
}

void FileDragSource::Watch() {
    form.lvFM->viewport()->installEventFilter(this);
}

std::unique_ptr<PhoneFilesData> FileDragSource::StartData() {
    if (!PhoneConnected || form.PhoneCommandRunning)
        return nullptr;
    std::vector<DraggedFile> files;
    for (const QTreeWidgetItem* item : SelectedItemsInOrder(*form.lvFM)) {
        const std::string name = ItemName(item);
        if (!name.empty())
            files.push_back({form.FMPath + name, name, ItemSize(item)});
    }
    if (files.empty())
        return nullptr;
    copies.RemoveAll();
    live = ++drags;
    return std::make_unique<PhoneFilesData>(*this, live, std::move(files));
}

void FileDragSource::Drag(std::unique_ptr<PhoneFilesData> data) {
    const std::uint64_t drag = data->DragNumber();
    dragging = true;
    const Qt::DropAction answer = start(std::move(data));
    dragging = false;
    // With no drop nobody takes the copies (a file manager may have asked for them while the
    // pointer passed over it): they go at once, and a later request of this drag reads nothing.
    // A dropped drag's copies stay until the next drag begins: the drop's answer does not say
    // the target has them. On X11 exec returns as the drop is sent, and the file manager copies
    // the files after that, in the background (pcmanfm lost its copy every time they went with
    // the answer).
    if (answer == Qt::IgnoreAction && Live(drag)) {
        copies.RemoveAll();
        live = 0;
    }
    for (const TransferFailures& failures : std::exchange(unshown, {}))
        ReportLater(failures);
}

Qt::DropAction FileDragSource::Exec(std::unique_ptr<PhoneFilesData> data) {
    // The desktop's drag owns the drag object, and through it the data, until the drop is
    // answered, which may be after exec returns.
    auto* drag = new QDrag(form.lvFM);
    drag->setMimeData(data.release());
    return drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void FileDragSource::ReportLater(const TransferFailures& failures) {
    if (dragging) {
        unshown.push_back(failures);
        return;
    }
    // Queued: the target is not kept waiting on a box for its answer.
    TMainForm* target = &form;
    QMetaObject::invokeMethod(
        this,
        [target, failures] {
            const OutcomeScope outcome(*target, Translated("Messages", "Drag"));
            failures.Report(
                *target, QCoreApplication::translate("TMainForm", "Drag"),
                QCoreApplication::translate("TMainForm", "These files were not dropped:"));
        },
        Qt::QueuedConnection);
}

std::string FileDragSource::MakeCopyFolder(const std::vector<DraggedFile>& files,
                                           std::string& folder) {
    if (!PhoneConnected)
        return Translated("Messages", "no phone is connected");
    const RunFolder run =
        PrepareRunFolder(RuntimeFolder(), QDir::tempPath().toStdString(), ::geteuid());
    if (run.path.empty())
        return FormatText(Translated("Messages", "no folder of your own for its copy (%s)"),
                          run.problem.c_str());
    std::string problem;
    // The sizes as the list shows them: a file the phone gives longer is cut short by the read,
    // and so not offered.
    std::uint64_t bytes = 0;
    for (const DraggedFile& file : files)
        bytes += file.size;
    FolderRoom room;
    if (!roomOf(run.path, room, problem))
        return FormatText(Translated("Messages", "the free space of %s is not known (%s)"),
                          run.path.c_str(), problem.c_str());
    if (!DragCopiesFit(bytes, files.size(), room)) {
        const auto freeBytes = static_cast<unsigned long long>(room.freeBytes);
        const auto margin = static_cast<unsigned long long>(DragRoomMargin(room));
        if (files.size() == 1)
            return FormatText(
                Translated("Messages", "the drag's file, %llu bytes, does not fit in %s: it has "
                                       "%llu bytes free, of which %llu stay free for other "
                                       "programs"),
                static_cast<unsigned long long>(bytes), run.path.c_str(), freeBytes, margin);
        return FormatText(Translated("Messages",
                                     "the drag's %zu files, %llu bytes, do not fit in %s: it has "
                                     "%llu bytes free, of which %llu stay free for other programs"),
                          files.size(), static_cast<unsigned long long>(bytes), run.path.c_str(),
                          freeBytes, margin);
    }
    folder = copies.Make(run.path, problem);
    if (folder.empty())
        return FormatText(Translated("Messages", "no folder for its copy in %s (%s)"),
                          run.path.c_str(), problem.c_str());
    return {};
}

QByteArray FileDragSource::ReadCopies(const std::vector<DraggedFile>& files,
                                      const std::string& folder, TransferFailures& failures) {
    const auto notCopied = [&failures](const DraggedFile& file, const std::string& why) {
        failures.Add(FormatText(Translated("Messages", "Not dropped: %s: %s"),
                                file.phonePath.c_str(), why.c_str()));
    };
    std::uint64_t bytes = 0;
    for (const DraggedFile& file : files)
        bytes += file.size;
    TransferScope transfer(form, std::int64_t(files.size()), bytes);
    QByteArray list;
    bool stopped = false;
    for (const DraggedFile& file : files) {
        if (!stopped && transfer.Stopped()) {
            stopped = true;
            transfer.LogStop(file.phonePath,
                             Translated("Messages", "it and the files after it were not read"));
        }
        if (stopped) {
            notCopied(file, Translated("Messages", "the read was stopped"));
            continue;
        }
        std::string localPath;
        if (const std::string name = LocalPathProblem(folder + "/", file.name, localPath);
            !name.empty()) {
            notCopied(file, name);
        } else if (const SaveOutcome saved =
                       SavePhoneFile(*form.Phone, file.phonePath, file.size, localPath);
                   saved.Saved()) {
            list += UriLine(localPath);
        } else if (saved.read == PhoneRead::ReadFailed && transfer.Stopped()) {
            stopped = true;
            transfer.LogStop(file.phonePath,
                             Translated("Messages", "it and the files after it were not read"));
            notCopied(file, Translated("Messages", "the read was stopped"));
        } else if (saved.read != PhoneRead::Read) {
            notCopied(file, FormatText(Translated("Messages", "%s; the drop gets no copy of it"),
                                       ShownPhoneReadProblem(saved.read).c_str()));
        } else {
            notCopied(file, FormatText(Translated("Messages", "its copy %s cannot be written: %s"),
                                       localPath.c_str(), saved.writeProblem.c_str()));
        }
        transfer.FileDone(file.size);
    }
    return list;
}

QByteArray FileDragSource::CopyForDrop(std::uint64_t drag, const std::vector<DraggedFile>& files) {
    if (!Live(drag)) {
        // Asked after the drag ended without a drop or a later drag began: nothing is read, and
        // the copies of a later drag stay the only ones.
        for (const DraggedFile& file : files)
            WriteLog(
                clLogRed,
                Translated("Log", "Not dropped: %s: its drag was over when the drop asked for it"),
                file.phonePath.c_str());
        return {};
    }
    TransferFailures failures;
    QByteArray list;
    bool ran = false;
    {
        PhoneCommandScope command(form);
        ran = bool(command);
        std::optional<OutcomeScope> outcome;
        if (command)
            outcome.emplace(form, Translated("Messages", "Drag"));
        std::string folder;
        const std::string problem =
            command ? MakeCopyFolder(files, folder)
                    : std::string(Translated("Messages", "another command is running"));
        if (problem.empty()) {
            list = ReadCopies(files, folder, failures);
        } else {
            for (const DraggedFile& file : files)
                failures.Add(FormatText(Translated("Messages", "Not dropped: %s: %s"),
                                        file.phonePath.c_str(), problem.c_str()));
        }
        if (!list.isEmpty())
            WriteLog(clLogBlack, Translated("Log", "The drop gets the copies in %s"),
                     folder.c_str());
        if (command) {
            std::uint64_t bytes = 0;
            for (const DraggedFile& file : files)
                bytes += file.size;
            failures.Summarise(form, Translated("Messages", "Drag"), std::int64_t(files.size()),
                               bytes, TransferDone::Copied);
        }
    }
    // Refused beside another command, the drop writes no "Ready": that command is still running.
    if (ran)
        WriteLog(clLogBlack, Translated("Log", "Ready"));
    ReportLater(failures);
    return list;
}

void FileDragSource::Served() {
    if (!dragging)
        return;
    nudges = 0;
    nudge->start(150);
}

void FileDragSource::NudgeDrag() {
    QWindow* window = form.windowHandle();
    if (!dragging || !window)
        return;
    if (++nudges < 5)
        nudge->start(300);
    const QPointF global = QCursor::pos();
    QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(global), global, Qt::NoButton,
                     Qt::LeftButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

bool FileDragSource::eventFilter(QObject* /*watched*/, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    QTreeWidget* list = form.lvFM;
    switch (type) {
    case QEvent::MouseButtonPress: {
        tracking = false;
        keptRow = -1;
        // Clicks with a modifier, and anything while a command runs, are the list's own.
        if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier ||
            form.PhoneCommandRunning)
            return false;
        QTreeWidgetItem* item = list->itemAt(at);
        if (!item)
            return false;
        tracking = true;
        pressedAt = at;
        if (!item->isSelected() || list->selectedItems().size() < 2)
            return false;
        // Pressed on one of several selected files: they stay selected for a drag; a click
        // without one selects that file alone as the release comes.
        keptRow = list->indexOfTopLevelItem(item);
        list->setFocus(Qt::MouseFocusReason);
        return true;
    }
    case QEvent::MouseMove:
        if (!tracking || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // Moving on from a file drags; it never selects the rows passed over.
        if ((at - pressedAt).manhattanLength() < QApplication::startDragDistance())
            return true;
        tracking = false;
        keptRow = -1;
        if (std::unique_ptr<PhoneFilesData> data = StartData())
            Drag(std::move(data));
        return true;
    default: { // the release
        tracking = false;
        const int row = std::exchange(keptRow, -1);
        if (row < 0)
            return false;
        if (QTreeWidgetItem* item = list->topLevelItem(row))
            list->setCurrentItem(item);
        return true;
    }
    }
}
