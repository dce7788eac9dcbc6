#pragma once
// Watches one command for the status bar's outcome area, from its start to its end:
//
//     void TMainForm::aFMUploadExecute() {
//         OutcomeScope commandOutcome(*this, "Upload");
//         ...
//     }
//
// A scope inside another command's scope is part of that command.

class TMainForm;

class OutcomeScope {
public:
    OutcomeScope(TMainForm& form, const char* caption);
    ~OutcomeScope();
    OutcomeScope(const OutcomeScope&) = delete;
    OutcomeScope& operator=(const OutcomeScope&) = delete;

private:
    TMainForm& form;
};
