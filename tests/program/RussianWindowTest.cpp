// The window in Russian, as a Russian-speaking user sees it: every panel's captions, the log's
// lines (those naming a phone library call as they are) and the saved log.

#include "Harness.h"
#include "WindowFixture.h"
#include "app/Main.h"
#include "phone/Log.h"
#include "support/Texts.h"
#include "tests/program/ScopedRussian.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RussianWindow : public PhoneWindow {};

// The words of Latin letters in a text that a Russian user would read as English. Names stay as
// they are (the program's, the authors', file formats), and so do paths and file names.
QStringList EnglishWords(QString text) {
    // The authors' teams, and the names of the things the phone holds.
    for (const char* name : {"Tolvarek phone link", "Tolvarek desktop", "Tolvarek phonebook"})
        text.remove(QString::fromUtf8(name));
    static const QStringList kept{"Zanfor", "Tolvarek", "CSV",  "UTF",  "vCard",
                                  "csv",    "seem",     "tar",  "rtf",  "RTF",
                                  "KOI",    "P2K",      "Java", "iTap", "Fin"};
    text.remove(QRegularExpression(QStringLiteral("\\S*[/\\\\.]\\S*"))); // paths, file names
    QStringList english;
    const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString found = match.next().captured();
        if (!kept.contains(found))
            english.append(found);
    }
    return english;
}

// What a panel shows in words: its buttons' and boxes' captions and tooltips, its labels, its
// group boxes' titles, its lists' column headers and its fields' hints.
QStringList Captions(QWidget* panel) {
    QStringList texts;
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(panel))
            continue;
        texts.append(widget->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append(button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts.append(group->title());
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts.append(field->placeholderText());
        else if (auto* list = qobject_cast<QTreeWidget*>(widget))
            for (int column = 0; column < list->columnCount(); ++column)
                texts.append(list->headerItem()->text(column));
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace

TEST_F(RussianWindow, EveryPanelShowsItsCaptionsInRussian) {
    PhoneFile("a/x/a.jpg", 3);
    const ScopedRussian russian;
    ASSERT_TRUE(russian.loaded);
    TMainForm& form = Start();
    Refresh();
    int panels = 0;
    for (QTreeWidgetItemIterator it(form.MenuTree); *it; ++it) {
        const QString node = (*it)->text(0);
        EXPECT_TRUE(EnglishWords(node).isEmpty()) << node.toStdString();
        form.MenuTree->setCurrentItem(*it);
        QCoreApplication::processEvents();
        QWidget* panel = form.sPanels->currentWidget();
        ASSERT_NE(panel, nullptr);
        ++panels;
        for (const QString& caption : Captions(panel))
            EXPECT_TRUE(EnglishWords(caption).isEmpty())
                << node.toStdString() << ": " << caption.toStdString();
    }
    EXPECT_GE(panels, 8); // every top node and the phone's volume and directory
    for (QAction* action : form.findChildren<QAction*>())
        EXPECT_TRUE(EnglishWords(action->text()).isEmpty()) << action->text().toStdString();
    EXPECT_TRUE(EnglishWords(form.sBarPhone->text()).isEmpty())
        << form.sBarPhone->text().toStdString();
}

// The log speaks Russian, except the lines naming a phone library call, which stay as the
// library's calls are named.
TEST_F(RussianWindow, TheLogsLinesAreRussianButTheLibraryCalls) {
    PhoneFile("a/x/a.jpg", 3);
    const ScopedRussian russian;
    ASSERT_TRUE(russian.loaded);
    Start();
    Refresh();
    const std::vector<WindowHarness::Line> lines = harness.LogLines();
    ASSERT_FALSE(lines.empty());
    int library = 0;
    for (const WindowHarness::Line& line : lines) {
        if (line.text.contains(QStringLiteral("linkcore."))) {
            ++library;
            continue;
        }
        EXPECT_TRUE(EnglishWords(line.text).isEmpty()) << line.text.toStdString();
    }
    EXPECT_GT(library, 0);
    EXPECT_EQ(lines.back().text.toStdString(), "Готово");
}

// Russian text goes into the saved log as Unicode escapes; the document stays ASCII.
TEST_F(RussianWindow, TheSavedLogHoldsTheRussianLinesAsUnicode) {
    const ScopedRussian russian;
    ASSERT_TRUE(russian.loaded);
    TMainForm& form = Start();
    WriteLog(clLogBlack, "%s", Translated("Log", "Ready"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.rtf"));
    harness.ui.Queue(platform::ui::ScriptedInteraction::SaveAs(path));
    form.btnSaveLog->click();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    // "Готово": U+0413 U+043E U+0442 U+043E U+0432 U+043E
    EXPECT_TRUE(rtf.contains("\\u1043?\\u1086?\\u1090?\\u1086?\\u1074?\\u1086?"))
        << rtf.toStdString();
    EXPECT_FALSE(std::any_of(rtf.begin(), rtf.end(), [](char c) { return (c & 0x80) != 0; }));
}
