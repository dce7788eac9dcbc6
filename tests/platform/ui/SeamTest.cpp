// The interaction seam: the Qt filter form and the scripted answers.

#include "platform/ui/QtInteraction.h"
#include "platform/ui/ScriptedInteraction.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using platform::ui::FileDialogOptions;
using platform::ui::FolderDialogOptions;
using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;
using platform::ui::ScriptedInteraction;

// One case per designed filter: "description|pattern" pairs joined by "|", and the Qt string they
// should become.
struct FilterCase {
    const char* designed;
    const char* qt;
};

// gtest prints a failing parameter with this, so the case is named by its designed form.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.designed;
}

class QtFileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QtFileFilterTest, TranslatesTheDesignedForm) {
    EXPECT_EQ(platform::ui::QtFileFilter(GetParam().designed).toStdString(), GetParam().qt);
}

// The cases cover several rules. Pairs are joined by ";;". The ";" inside a pattern becomes a
// space. A description without a pattern gets "(*)". The empty string stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtFileFilterTest,
    ::testing::Values(FilterCase{"RTF files|*.rtf|All files|*.*",
                                 "RTF files (*.rtf);;All files (*.*)"},
                      FilterCase{"CSV files|*.csv", "CSV files (*.csv)"},
                      FilterCase{"Pictures|*.jpg;*.png", "Pictures (*.jpg *.png)"},
                      FilterCase{"Everything", "Everything (*)"}, FilterCase{"", ""}));

// Answers are taken from the queue in order, and each must match the kind of question. Every
// question is also recorded with its caption, icon, preset and options.
TEST(ScriptedInteraction, AnswersInOrderAndRecordsWhatWasAsked) {
    ScriptedInteraction ui;
    ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
    ui.Queue(ScriptedInteraction::Text("NewDir"));
    ui.Queue(ScriptedInteraction::Open({"/tmp/a", "/tmp/b"}));
    ui.Queue(ScriptedInteraction::Folder("/tmp"));

    EXPECT_EQ(ui.MessageBox("Delete", "Delete selected file(s)?", MessageIcon::Question,
                            MessageButtons::YesNo),
              MessageAnswer::Yes);
    EXPECT_EQ(ui.InputQuery("Create directory", "Enter directory name:", "NewDir"),
              std::optional<QString>("NewDir"));
    FileDialogOptions odFM;
    odFM.multiSelect = true;
    EXPECT_EQ(ui.OpenFileNames(odFM, {}), std::optional<QStringList>({"/tmp/a", "/tmp/b"}));
    EXPECT_EQ(ui.FolderName(FolderDialogOptions{"Choose", {}}), std::optional<QString>("/tmp"));

    ASSERT_EQ(ui.Requests().size(), 4u);
    EXPECT_EQ(ui.Requests()[0].caption, "Delete");
    EXPECT_EQ(ui.Requests()[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.Requests()[1].preset, "NewDir");
    EXPECT_TRUE(ui.Requests()[2].file.multiSelect);
    // Zero unanswered and zero pending shows each of the four answers was used exactly once.
    EXPECT_EQ(ui.Unanswered(), 0);
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// A question without a matching answer gets its cancel value: No for a message box, nullopt for a
// query, false for a modal. The queued answer stays for the next question of its own kind.
TEST(ScriptedInteraction, AQuestionWithoutItsAnswerIsCancelledAndCounted) {
    ScriptedInteraction ui;
    EXPECT_EQ(ui.MessageBox("Delete", "?", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    ui.Queue(ScriptedInteraction::SaveAs("/tmp/x"));
    // A text query meets a save answer: cancelled, and the answer stays for its question.
    EXPECT_EQ(ui.InputQuery("Create directory", "Enter directory name:", "NewDir"), std::nullopt);
    EXPECT_EQ(ui.SaveFileName(FileDialogOptions{}, {}), std::optional<QString>("/tmp/x"));
    QDialog dialog;
    EXPECT_FALSE(ui.ShowModal(dialog));
    // Three were unanswered: the message box, the text query and the modal. SaveFileName did get
    // its answer.
    EXPECT_EQ(ui.Unanswered(), 3);
}

// A Dialog answer is a callable handed the real dialog, and its return value becomes ShowModal's
// result.
TEST(ScriptedInteraction, AModalAnswerWorksTheDialog) {
    ScriptedInteraction ui;
    ui.Queue(ScriptedInteraction::Dialog([](QDialog& dialog) {
        dialog.setWindowTitle("touched");
        return true;
    }));
    QDialog dialog;
    dialog.setWindowTitle("Attributes");
    EXPECT_TRUE(ui.ShowModal(dialog));
    EXPECT_EQ(dialog.windowTitle(), "touched");
    // The recorded caption is "Attributes", so the request is recorded before the callable changes
    // the title.
    EXPECT_EQ(ui.Requests()[0].caption, "Attributes");
}

// A local path is handed over as it is when it is UTF-8; otherwise as a file address whose
// escapes give back every byte, as the desktop's opener reads them.
TEST(LocalFileAddress, KeepsEveryByteOfThePath) {
    // A valid UTF-8 path comes back unchanged, only as a QString.
    EXPECT_EQ(platform::ui::LocalFileAddress("/tmp/kx_temp_file_\xc3\xa9 a.txt"),
              QString::fromUtf8("/tmp/kx_temp_file_\xc3\xa9 a.txt"));
    // 0xFE and 0xFF never occur in UTF-8, so these paths take the file-address route. The second
    // path also holds a space and a "%", which the escapes must keep apart from escape sequences.
    for (const std::string path : {"/tmp/kx_temp_file_n\xff.txt", "/tmp/d\xfe/a b%.txt"}) {
        const QUrl url = QUrl::fromUserInput(platform::ui::LocalFileAddress(path), QString(),
                                             QUrl::AssumeLocalFile);
        ASSERT_TRUE(url.isLocalFile()) << path;
        // FullyEncoded keeps the percent escapes. Decoding them must give the original bytes
        // exactly.
        EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
                  QByteArray::fromStdString(path));
    }
}

// Plain messages and opened documents need no queued answer and never count as unanswered.
// OpenDocument returns true until SetOpenResult changes it for later calls.
TEST(ScriptedInteraction, PlainMessagesAndOpenedDocumentsAreRecorded) {
    ScriptedInteraction ui;
    ui.ShowMessage("You need refresh file list to see new files.");
    EXPECT_TRUE(ui.OpenDocument("/tmp/kx_temp_file_README"));
    ui.SetOpenResult(false);
    EXPECT_FALSE(ui.OpenDocument("https://example.org"));
    ASSERT_EQ(ui.Requests().size(), 3u);
    EXPECT_EQ(ui.Requests()[0].kind, ScriptedInteraction::Kind::PlainMessage);
    EXPECT_EQ(ui.Requests()[0].text, "You need refresh file list to see new files.");
    EXPECT_EQ(ui.Requests()[1].text, "/tmp/kx_temp_file_README");
    EXPECT_EQ(ui.Unanswered(), 0);
}

namespace {

// Once the dialog is up: hands it to act, which reads it and closes it.
void WhenTheDialogShows(std::function<void(QFileDialog&)> act) {
    // A zero-delay timer fires on the next event-loop pass, which runs inside the modal dialog's
    // loop. At that point the active modal widget is the dialog. The call must therefore come
    // before the dialog is opened.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

} // namespace

// File and folder dialogs start in the user's home, then where the last choice was made; a
// preset path of its own still decides.
TEST(QtInteraction, DialogsStartAtHomeThenWhereTheLastChoiceWas) {
    // HOME is pointed at an empty temporary folder so the first dialog's start folder is known.
    // The old value is put back at the end.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("phone/backups")));
    const QString chosen = home.path() + QStringLiteral("/phone/backups/book.db");
    // The file must exist to be selectable in an open dialog.
    QFile(chosen).open(QIODevice::WriteOnly);

    platform::ui::QtInteraction ui;
    QString startedIn;
    WhenTheDialogShows([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.selectFile(chosen);
        // accept is invoked by name through the meta-object, which runs the file dialog's own
        // accept, so the selected file is taken as the answer.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    const std::optional<QStringList> opened = ui.OpenFileNames(FileDialogOptions{}, QString());
    EXPECT_EQ(startedIn, QDir(home.path()).absolutePath());
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->value(0), chosen);

    WhenTheDialogShows([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    // A bare file name carries no folder, so the dialog starts where the last choice was made:
    // phone/backups.
    EXPECT_FALSE(ui.SaveFileName(FileDialogOptions{}, QStringLiteral("out.csv")).has_value());
    EXPECT_EQ(startedIn, home.path() + QStringLiteral("/phone/backups"));

    WhenTheDialogShows([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    // This preset has a folder of its own, home/phone, and that wins over the last choice.
    EXPECT_FALSE(ui.SaveFileName(FileDialogOptions{}, home.path() + QStringLiteral("/phone/x.csv"))
                     .has_value());
    EXPECT_EQ(startedIn, home.path() + QStringLiteral("/phone"));
    qputenv("HOME", previousHome);
}

// Each place starts where its last choice was, also after a new start through the state file;
// a place without a choice of its own starts where the last choice anywhere was.
TEST(QtInteraction, EachPlaceStartsWhereItsLastChoiceWasAcrossStarts) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("downloads")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("exports")));
    // The state file lives in the temporary folder, so the second QtInteraction reads what the
    // first one wrote.
    const QString state = home.path() + QStringLiteral("/state.ini");
    FileDialogOptions download;
    download.place = QStringLiteral("download");
    FileDialogOptions exported;
    exported.place = QStringLiteral("export");
    // The timer lambda holds path and startedIn by reference. This is sound because it fires
    // inside SaveFileName, before choose returns.
    const auto choose = [](platform::ui::QtInteraction& ui, const FileDialogOptions& dialog,
                           const QString& path, QString& startedIn) {
        WhenTheDialogShows([&](QFileDialog& box) {
            startedIn = box.directory().absolutePath();
            box.selectFile(path);
            QMetaObject::invokeMethod(&box, "accept");
        });
        return ui.SaveFileName(dialog, QString());
    };
    QString startedIn;
    {
        platform::ui::QtInteraction ui;
        ui.RememberFoldersIn(state);
        ASSERT_TRUE(
            choose(ui, download, home.path() + QStringLiteral("/downloads/a.txt"), startedIn));
        ASSERT_TRUE(
            choose(ui, exported, home.path() + QStringLiteral("/exports/b.csv"), startedIn));
        // The download place starts in its own folder, not in the export's.
        ASSERT_TRUE(
            choose(ui, download, home.path() + QStringLiteral("/downloads/c.txt"), startedIn));
        EXPECT_EQ(startedIn, home.path() + QStringLiteral("/downloads"));
    }
    // The first object was destroyed at the closing brace. This one can only learn the folders
    // from the state file.
    platform::ui::QtInteraction again;
    again.RememberFoldersIn(state);
    ASSERT_TRUE(choose(again, exported, home.path() + QStringLiteral("/exports/d.csv"), startedIn));
    EXPECT_EQ(startedIn, home.path() + QStringLiteral("/exports"));
    ASSERT_TRUE(
        choose(again, download, home.path() + QStringLiteral("/downloads/e.txt"), startedIn));
    EXPECT_EQ(startedIn, home.path() + QStringLiteral("/downloads"));
}

// Choosing a filter of one extension gives the name shown that extension, and the answer says
// which filter was chosen.
TEST(QtInteraction, TheNameFollowsTheFilterChosen) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Both filters name one extension each, which is what lets the shown name follow the chosen
    // filter.
    FileDialogOptions dialog{
        QStringLiteral("CSV files|*.csv|vCard files|*.vcf"), QStringLiteral("csv"), false, {}};
    platform::ui::QtInteraction ui;
    QString shown;
    WhenTheDialogShows([&](QFileDialog& box) {
        box.setDirectory(home.path());
        auto* types = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // setCurrentIndex alone does not emit activated, since that signal is meant for user
        // choices. It is emitted by hand so the name is updated as a user's pick would update it.
        types->setCurrentIndex(1);
        Q_EMIT types->activated(1);
        shown = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        QMetaObject::invokeMethod(&box, "accept");
    });
    // Starting at -1 shows whether SaveFileName wrote the index.
    int filter = -1;
    const std::optional<QString> name =
        ui.SaveFileName(dialog, QStringLiteral("book.csv"), &filter);
    EXPECT_EQ(shown, "book.vcf");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->endsWith(QStringLiteral("/book.vcf"))) << name->toStdString();
    // Index 1 is the vCard filter, chosen in the combo above.
    EXPECT_EQ(filter, 1);
}
