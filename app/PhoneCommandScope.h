#pragma once
// The guard around a phone command. The log processes window events while a command runs, so
// the user (or the timer) could start a second one in its middle; the phone library keeps one
// current file, and a second transfer would corrupt both. While a scope is held:
// - every phone action is disabled, and a command that starts anyway gets an empty scope and
//   returns at once;
// - the navigation tree and the lists take no mouse or key input, so no node or item is
//   deleted under the command that uses it;
// - the timer wipes nothing; it wipes on its first tick after the command.
//
//     void TMainForm::aFMRefreshExecute() {
//         PhoneCommandScope command(*this);
//         if (!command)
//             return;
//         ...
//     }

class TMainForm;

class PhoneCommandScope {
public:
    enum Mode {
        Start, // a command of its own: refused while another runs
        Join,  // part of whatever runs: held alone when nothing runs, never refused
    };

    explicit PhoneCommandScope(TMainForm& form, Mode mode = Start);
    ~PhoneCommandScope();
    PhoneCommandScope(const PhoneCommandScope&) = delete;
    PhoneCommandScope& operator=(const PhoneCommandScope&) = delete;

    // False when the command must return at once.
    explicit operator bool() const { return entered; }

private:
    TMainForm& form;
    bool entered = false;
    bool owner = false; // this scope took the guard and gives it back
};
