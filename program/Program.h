#pragma once
// The program's assembly and its run: the main window with every subsystem joined to it, then
// the explorer window and the attributes dialog, which stay hidden; the message loop until the
// main window closes.

#include "platform/ui/Interaction.h"

#include <QApplication>

#include <memory>

class TMainForm;
class TfrmExplorer;
class TfrmFMAttr;

struct ProgramWindows {
    ProgramWindows();
    ProgramWindows(ProgramWindows&&) noexcept;
    ProgramWindows& operator=(ProgramWindows&&) noexcept;
    ~ProgramWindows();

    // Destroyed in the reverse order: the dialog, the explorer, then the main window.
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TfrmExplorer> frmExplorer;
    std::unique_ptr<TfrmFMAttr> frmFMAttr;
};

// Creates the three windows in their order, connects each subsystem to the main window, and
// lets the main window reach the other two. The tests build their windows through it too.
ProgramWindows CreateProgramWindows(platform::ui::Interaction& ui);

// The platform's standard exception message: the text in an error box captioned with the
// application's title.
void ShowException(platform::ui::Interaction& ui, const char* message);

// The application object: an exception escaping from an event handler is shown with the
// standard exception message, and the program goes on; a foreign one shows an empty message.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    // The seam that shows the exception message; none shows nothing.
    void SetInteraction(platform::ui::Interaction* seam) { ui = seam; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    platform::ui::Interaction* ui = nullptr;
};

// Sets the title, creates the windows, shows the main window and runs the message loop until
// it closes. 0; an escaping exception is shown first.
int RunProgram(platform::ui::Interaction& ui);
