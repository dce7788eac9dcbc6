// The program's windows and its exception message.

#include "Harness.h"
#include "app/Explorer.h"
#include "app/Fmattr.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::ui::MessageIcon;
using platform::ui::ScriptedInteraction;

namespace {

class Thrower : public QObject {
public:
    explicit Thrower(bool foreign) : foreign(foreign) {}
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (foreign)
            throw 42;
        throw std::runtime_error("Out of memory while reading");
    }

private:
    bool foreign;
};

} // namespace

TEST(Program, AnExceptionEscapingAHandlerIsShownAndTheProgramGoesOn) {
    auto* application = qobject_cast<TApplication*>(qApp);
    ASSERT_NE(application, nullptr);
    ScriptedInteraction ui;
    application->SetInteraction(&ui);
    for (const bool foreign : {false, true}) {
        Thrower thrower(foreign);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
    }
    application->SetInteraction(nullptr);

    ASSERT_EQ(ui.Requests().size(), 2u);
    EXPECT_EQ(ui.Requests()[0].caption, "Zanfor - Tolvarek");
    EXPECT_EQ(ui.Requests()[0].text, "Out of memory while reading");
    EXPECT_EQ(ui.Requests()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.Requests()[1].text, ""); // a foreign exception has an empty message
}

TEST(Program, CreatesTheMainWindowAndTheTwoHiddenWindows) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    ASSERT_NE(harness.windows.frmExplorer, nullptr);
    ASSERT_NE(harness.windows.frmFMAttr, nullptr);
    EXPECT_EQ(form.frmExplorer, harness.windows.frmExplorer.get());
    EXPECT_EQ(form.frmFMAttr, harness.windows.frmFMAttr.get());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.frmExplorer->isVisible());
    EXPECT_FALSE(form.frmFMAttr->isVisible());
    EXPECT_EQ(form.windowTitle(), "Zanfor - Tolvarek");
    EXPECT_EQ(form.size(), QSize(836, 480));

    EXPECT_EQ(form.frmExplorer->windowTitle(), "Explorer");
    EXPECT_EQ(form.frmExplorer->size(), QSize(754, 496));
    EXPECT_NE(form.frmExplorer->sSplitter1, nullptr);

    TfrmFMAttr& attributes = *form.frmFMAttr;
    EXPECT_EQ(attributes.windowTitle(), "Attributes");
    EXPECT_EQ(attributes.size(), QSize(226, 167));
    EXPECT_EQ(attributes.minimumSize(), attributes.maximumSize());
    EXPECT_FALSE(attributes.windowFlags() & Qt::WindowCloseButtonHint);
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {attributes.cbReadOnly, "Read only"},
        {attributes.cbHidden, "Hidden"},
        {attributes.cbSystem, "System"},
        {attributes.cbNoDistribute, "No distribute"},
        {attributes.cbArchive, "Archive"}};
    for (const auto& [box, caption] : boxes)
        EXPECT_EQ(box->text(), caption);
    EXPECT_EQ(attributes.btnOK->text(), "OK");
    EXPECT_EQ(attributes.btnCancel->text(), "Cancel");
}

TEST(Program, TheAttributesDialogClosesWithTheButtonPressed) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    TfrmFMAttr& attributes = *form.frmFMAttr;
    harness.ui.Queue(ScriptedInteraction::Dialog([](QDialog& dialog) {
        static_cast<TfrmFMAttr&>(dialog).btnOK->click();
        return dialog.result() == QDialog::Accepted;
    }));
    harness.ui.Queue(ScriptedInteraction::Dialog([](QDialog& dialog) {
        static_cast<TfrmFMAttr&>(dialog).btnCancel->click();
        return dialog.result() == QDialog::Accepted;
    }));
    EXPECT_TRUE(harness.ui.ShowModal(attributes));
    EXPECT_FALSE(harness.ui.ShowModal(attributes));
}
