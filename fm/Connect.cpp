#include "fm/Connect.h"

#include "app/Main.h"
#include "fm/FileDrag.h"
#include "fm/FileDrop.h"
#include "fm/FileKinds.h"
#include "fm/SortOrder.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace {

QIcon Picture(const char* name) {
    return QIcon(QStringLiteral(":/fm/%1.svg").arg(QString::fromUtf8(name)));
}

// The pictures of the file list's image list (16 by 16): the kinds of files and the chevrons
// of the sorted column.
void LoadFileImages(ImageList& list) {
    list.Set(picDocument, Picture("document"));
    list.Set(picPicture, Picture("picture"));
    list.Set(picSound, Picture("sound"));
    list.Set(picVideo, Picture("video"));
    list.Set(picChevronDown, Picture("sortdown"));
    list.Set(picChevronUp, Picture("sortup"));
}

// The list's four columns, their captions and widths; the last one takes the rest.
void SetUpFileListColumns(QTreeWidget* list) {
    list->setColumnCount(colCount);
    QStringList captions;
    captions.resize(colCount);
    captions[colFilename] = QCoreApplication::translate("TMainForm", "Filename");
    captions[colExtension] = QCoreApplication::translate("TMainForm", "Extension");
    captions[colSize] = QCoreApplication::translate("TMainForm", "Size");
    captions[colAttributes] = QCoreApplication::translate("TMainForm", "Attributes");
    list->setHeaderLabels(captions);
    list->setColumnWidth(colFilename, 200);
    // Wide enough for its caption beside the sort arrow.
    const QFontMetrics metrics(list->header()->font());
    list->setColumnWidth(colExtension,
                         std::max(70, metrics.horizontalAdvance(captions[colExtension]) + 40));
    list->setColumnWidth(colSize, 100);
}

// The keys: Delete, Enter (either Enter key) and F5 on the file list, F5 on the tree. Each is its
// action's shortcut, so it runs only while the action is enabled, and the menus show it beside the
// caption; it belongs to the widget that has the focus, so it never reaches the other panels.
// Ctrl+A on the list is the list's own: it selects every file.
void SetUpFileManagerKeys(TMainForm& form) {
    const auto keys = [](QAction* action, const QList<QKeySequence>& sequences,
                         std::initializer_list<QWidget*> widgets) {
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WidgetShortcut);
        for (QWidget* widget : widgets)
            widget->addAction(action);
    };
    keys(form.aFMDelete, {QKeySequence(Qt::Key_Delete)}, {form.lvFM});
    keys(form.aFMRun, {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}, {form.lvFM});
    keys(form.aFMRefresh, {QKeySequence(Qt::Key_F5)}, {form.lvFM, form.MenuTree});
}

} // namespace

void ConnectFileManager(TMainForm& form) {
    LoadFileImages(form.ImageListFM);
    SetUpFileListColumns(form.lvFM);

    QObject::connect(form.aFMRefresh, &QAction::triggered, &form,
                     [&form] { form.aFMRefreshExecute(); });
    QObject::connect(form.aFMRefreshAll, &QAction::triggered, &form,
                     [&form] { form.aFMRefreshAllExecute(); });
    QObject::connect(form.aFMRefreshOne, &QAction::triggered, &form,
                     [&form] { form.aFMRefreshOneExecute(); });
    QObject::connect(form.cbFMSkipDisks, &QCheckBox::toggled, &form,
                     [&form] { form.cbFMSkipDisksClick(); });

    QObject::connect(form.lvFM->header(), &QHeaderView::sectionClicked, &form,
                     [&form](int column) { form.lvFMColumnClick(column); });
    QObject::connect(form.lvFM, &QTreeWidget::itemSelectionChanged, &form,
                     [&form] { form.lvFMSelectItem(); });
    QObject::connect(form.lvFM, &QTreeWidget::itemDoubleClicked, &form,
                     [&form] { form.lvFMDblClick(); });
    QObject::connect(form.btnFMShowExplorer, &QToolButton::clicked, &form,
                     [&form] { form.btnFMShowExplorerClick(); });

    form.Hooks.FileManagerNodeChosen = [&form](const FileManagerChoice& choice) {
        form.ShowFileManagerNode(choice);
    };
    form.Hooks.PhoneGoneWipes.push_back([&form] { form.WipeFileManager(); });

    // File operations, and the keys of the file list and the tree.
    QObject::connect(form.aFMDelete, &QAction::triggered, &form,
                     [&form] { form.aFMDeleteExecute(); });
    QObject::connect(form.aFMCreateDir, &QAction::triggered, &form,
                     [&form] { form.aFMCreateDirExecute(); });
    QObject::connect(form.aFMDeleteDir, &QAction::triggered, &form,
                     [&form] { form.aFMDeleteDirExecute(); });
    QObject::connect(form.aFMRun, &QAction::triggered, &form, [&form] { form.aFMRunExecute(); });
    QObject::connect(form.aFMAttributes, &QAction::triggered, &form,
                     [&form] { form.aFMAttributesExecute(); });
    SetUpFileManagerKeys(form);
    // Transfers: download, save directory, save all, upload and files dropped on the list.
    QObject::connect(form.aFMDownload, &QAction::triggered, &form,
                     [&form] { form.aFMDownloadExecute(); });
    QObject::connect(form.aFMSaveDir, &QAction::triggered, &form,
                     [&form] { form.aFMSaveDirExecute(); });
    QObject::connect(form.aFMSaveALL, &QAction::triggered, &form,
                     [&form] { form.aFMSaveALLExecute(); });
    QObject::connect(form.aFMUpload, &QAction::triggered, &form,
                     [&form] { form.aFMUploadExecute(); });
    QObject::connect(form.cbFMUploadPath, &QCheckBox::toggled, &form,
                     [&form] { form.cbFMUploadPathClick(); });
    WatchFileDrops(form);
    // Phone files dragged out of the list, and one opened in the phonebook reader.
    (new FileDragSource(form))->Watch();
    QObject::connect(form.aFMOpenPhonebook, &QAction::triggered, &form,
                     [&form] { form.aFMOpenPhonebookExecute(); });
    // The phone's files for the backup: every volume listed, whatever Skip disks says, and the
    // tree shown again once a restore sent files.
    form.Hooks.ListWholePhone = [&form] {
        const bool skipping = form.cbFMSkipDisks->isChecked();
        form.cbFMSkipDisks->setChecked(false);
        form.ListAllVolumes();
        form.cbFMSkipDisks->setChecked(skipping);
    };
    form.Hooks.ShowPhoneFiles = [&form] {
        form.AddVolumeNodes();
        if (QTreeWidgetItem* root = form.FileManagerNode())
            root->setExpanded(true);
    };
}
