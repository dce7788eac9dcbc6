#include "seem/Connect.h"

#include "app/Main.h"
#include "app/PanelFileDrop.h"
#include "seem/FeatureCatalogue.h"
#include "seem/HexEditor.h"
#include "support/Texts.h"

#include <QAction>
#include <QKeySequence>
#include <QLayout>

#include <filesystem>

namespace {

// The file's path in the current folder (the executable's), as the user finds it.
std::string WorkingPath(const char* name) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::current_path(ignored);
    return folder.empty() ? std::string(name) : (folder / name).string();
}

// The hex editor takes its place on the seem editor's panel.
void PlaceHexEditor(TMainForm& form) {
    auto* editor = new HexEditor(form.HexSeemPlace);
    editor->setObjectName(QStringLiteral("HexSeem"));
    form.HexSeemPlace->layout()->addWidget(editor);
    form.HexSeem = editor;
}

void ConnectSeemEditor(TMainForm& form) {
    HexEditor* editor = form.HexSeem;
    QObject::connect(editor, &HexEditor::Clicked, &form, [&form] { form.HexSeemClick(); });
    QObject::connect(editor, &HexEditor::KeyDown, &form, [&form] { form.HexSeemKeyDown(); });
    QObject::connect(editor, &HexEditor::KeyUp, &form, [&form] { form.HexSeemKeyUp(); });
    // The boxes follow every move of the cursor and every change of the bytes, loads included:
    // a box click composes the byte from all eight boxes, which must show the cursor's byte.
    QObject::connect(editor, &HexEditor::CursorMoved, &form, [&form] { form.HexSeemChange(); });
    QObject::connect(editor, &HexEditor::DataChanged, &form, [&form] { form.HexSeemChange(); });
    for (QCheckBox* box : {form.cbBit7, form.cbBit6, form.cbBit5, form.cbBit4, form.cbBit3,
                           form.cbBit2, form.cbBit1, form.cbBit0})
        QObject::connect(box, &QCheckBox::toggled, &form, [&form] { form.cbBit7Click(); });
    QObject::connect(form.seSeemDec, &QLineEdit::textChanged, &form,
                     [&form] { form.seSeemDecChange(); });
    QObject::connect(form.aSeemLoadPhone, &QAction::triggered, &form,
                     [&form] { form.aSeemLoadPhoneExecute(); });
    QObject::connect(form.aSeemSavePhone, &QAction::triggered, &form,
                     [&form] { form.aSeemSavePhoneExecute(); });
    QObject::connect(form.aSeemLoadFile, &QAction::triggered, &form,
                     [&form] { form.aSeemLoadFileExecute(); });
    QObject::connect(form.aSeemSaveFile, &QAction::triggered, &form,
                     [&form] { form.aSeemSaveFileExecute(); });
    QObject::connect(form.aSeemHistory, &QAction::triggered, &form,
                     [&form] { form.aSeemHistoryExecute(); });
    QObject::connect(form.aSeemFind, &QAction::triggered, &form,
                     [&form] { form.aSeemFindExecute(); });
    QObject::connect(form.aSeemFindNext, &QAction::triggered, &form,
                     [&form] { form.aSeemFindNextExecute(); });
    QObject::connect(form.aSeemFindPrevious, &QAction::triggered, &form,
                     [&form] { form.aSeemFindPreviousExecute(); });
    QObject::connect(form.aSeemGoTo, &QAction::triggered, &form,
                     [&form] { form.aSeemGoToExecute(); });
    // Undo and redo belong to the panel: with a bit box or a button holding the focus they
    // still take back the editor's last change (the number fields keep their own undo).
    auto* undo = new QAction(form.sPanelSeem);
    undo->setShortcuts(QKeySequence::Undo);
    auto* redo = new QAction(form.sPanelSeem);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcuts(redoKeys);
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        form.sPanelSeem->addAction(action);
    }
    QObject::connect(undo, &QAction::triggered, editor, [editor] { editor->Undo(); });
    QObject::connect(redo, &QAction::triggered, editor, [editor] { editor->Redo(); });
    // "Save to phone" follows whether the editor holds a record at once, not at the next tick.
    QObject::connect(editor, &HexEditor::DataChanged, &form,
                     [&form] { form.UpdateCommandState(); });
    // What the editor says (a search went round, a paste was cut) goes to the log.
    QObject::connect(editor, &HexEditor::Noted, &form, [](const QString& note) {
        WriteLog(clLogBlack, "%s", note.toUtf8().constData());
    });
    // A file dropped on the editor loads as "Load from file..." loads it.
    new PanelFileDrop(form, editor,
                      [&form](const QList<QUrl>& urls) { form.DropOnSeemEditor(urls); });
    // The catalogue's features follow the seem and record shown.
    QObject::connect(form.eSeem, &QLineEdit::textChanged, &form,
                     [&form] { form.MarkSeemFeatures(); });
    QObject::connect(form.eRec, &QLineEdit::textChanged, &form,
                     [&form] { form.MarkSeemFeatures(); });
}

void ConnectFeatureCatalogue(TMainForm& form) {
    QObject::connect(form.aSeemsRead, &QAction::triggered, &form,
                     [&form] { form.aSeemsReadExecute(); });
    QObject::connect(form.aSeemsWrite, &QAction::triggered, &form,
                     [&form] { form.aSeemsWriteExecute(); });
    QObject::connect(form.clbSeemFeatures, &QListWidget::itemChanged, &form,
                     [&form] { form.clbSeemFeaturesClickCheck(); });
}

} // namespace

void ConnectSeemEditing(TMainForm& form) {
    PlaceHexEditor(form);
    ConnectSeemEditor(form);
    ConnectFeatureCatalogue(form);

    form.Hooks.LoadCatalogueCategories = [&form] {
        CatalogueCategories loaded;
        if (const std::string problem = LoadSeemCategories(); !problem.empty())
            loaded.Problem =
                FormatText(Translated("Messages", "Feature catalogue '%s' not read: %s."),
                           WorkingPath(kFeatureCatalogueFile).c_str(), problem.c_str());
        for (const SeemCategory& category : std::as_const(SeemCategories))
            loaded.Names.emplace_back(category.Name);
        form.MarkSeemFeatures();
        return loaded;
    };
    form.Hooks.SeemCategoryChosen = [&form](const std::string& category) {
        form.ShowSeemCategory(category);
    };
    form.Hooks.PhoneGoneWipes.push_back([&form] { form.WipeSeemFeatures(); });
    form.Hooks.SeemCategoryLeaving = [&form](const std::string& next) {
        return form.SeemTicksMayGo(next);
    };
    form.Hooks.SeemRecordHeld = [&form] { return form.HexSeem->DataSize() > 0; };
    form.Hooks.MayClose.push_back([&form] { return form.SeemEditsMayClose(); });
}
