// The program's windows and its exception message.

#include "Harness.h"
#include "app/Explorer.h"
#include "app/Fmattr.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

using platform::ui::MessageIcon;
using platform::ui::ScriptedInteraction;

namespace {

// Delivering a QEvent::User to this object throws: a std::runtime_error carrying a message, or a
// bare int when foreign is set.
class Thrower : public QObject {
public:
    explicit Thrower(bool foreign) : foreign(foreign) {}
    // Only the User event throws, so the other events Qt sends to the object still reach
    // QObject::event.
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
    // While it is set, the application records each message it would show as a request on ui
    // instead of showing it; it is cleared after the loop so no later test writes into this stack
    // object.
    application->SetInteraction(&ui);
    // First a standard exception with a message, then an int, which has no what() to take text
    // from.
    for (const bool foreign : {false, true}) {
        Thrower thrower(foreign);
        QEvent event(QEvent::User);
        // The test relies on the application catching what the handler throws; reaching the second
        // pass and the lines after the loop shows the program went on.
        QCoreApplication::sendEvent(&thrower, &event);
    }
    application->SetInteraction(nullptr);

    // One request per thrown exception, in the order the events were sent.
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
    EXPECT_EQ(attributes.width(), 226);
    EXPECT_GT(attributes.height(), 167); // the line naming the files above the boxes
    // Equal minimum and maximum sizes keep the dialog from being resized.
    EXPECT_EQ(attributes.minimumSize(), attributes.maximumSize());
    // Without the close button hint the dialog is left only through OK or Cancel.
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
    // Each queued handler serves the next ShowModal in queue order: it clicks a button and returns
    // whether the dialog ended Accepted, which ShowModal passes back, so OK gives true and Cancel
    // gives false.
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

namespace {

// The locale as the process found it.
struct LocaleState {
    std::string numeric; // LC_NUMERIC
    std::string ctype;   // LC_CTYPE
    std::string number;  // 2.5 written with "%.2f"
};

// Formats 2.5 first, then only queries the two categories, since a null locale argument changes
// nothing; a null answer becomes "" so the verdict fails instead of crashing. Under the C locale
// the text is "2.50", under a decimal-comma locale "2,50".
LocaleState CurrentLocale() {
    char number[16];
    std::snprintf(number, sizeof number, "%.2f", 2.5);
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    return {numeric ? numeric : "", ctype ? ctype : "", number};
}

// Ends the process: 0 when the application object left the desktop's locale in force for all
// but numbers, which keep the C locale's "."; otherwise 1, saying what was found.
[[noreturn]] void ExitWithLocaleVerdict(const LocaleState& state, const std::string& desktop) {
    // All three must hold: LC_NUMERIC is "C", 2.5 prints as "2.50", and LC_CTYPE is the desktop's
    // locale name.
    const bool right = state.numeric == "C" && state.number == "2.50" && state.ctype == desktop;
    if (!right)
        std::fprintf(stderr, "LC_NUMERIC %s, LC_CTYPE %s, 2.5 written as %s\n",
                     state.numeric.c_str(), state.ctype.c_str(), state.number.c_str());
    // _exit skips stdio's flushing, so the message is flushed first or it could be lost.
    std::fflush(stderr);
    ::_exit(right ? 0 : 1);
}

// Sets an environment variable while it lives.
class ScopedVariable {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned; an
    // empty optional, unlike an empty string, means the variable was unset.
    ScopedVariable(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the caller's string must outlive this object.
    const char* name;
    std::optional<std::string> previous;
};

} // namespace

// The application object is made afresh in a child process of the test binary started on a
// desktop with a decimal comma; the child's first look at the locale is what it left.
TEST(ProgramDeathTest, TheApplicationKeepsNumbersInTheCLocale) {
    // Read before the locale and LC_ALL change: the threadsafe child re-runs this test from its
    // start, so there this is the locale the freshly made application object left under the comma
    // locale.
    const LocaleState atStart = CurrentLocale(); // in the child: as the application object left it
    const ScopedLocale comma("de_DE", "UTF-8");
    if (!comma.Active())
        GTEST_SKIP() << comma.Why();
    const ScopedVariable desktop("LC_ALL", comma.Name());
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The threadsafe style re-executes the binary for the child, making the application object
    // again under the changed environment; the previous style is restored after.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithLocaleVerdict(atStart, comma.Name()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
