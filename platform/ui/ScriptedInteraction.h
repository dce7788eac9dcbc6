#pragma once
// The interaction seam for tests: every request is recorded, and answered from a queue of
// scripted answers taken in order. A question (dialog, message box, query, modal dialog) whose
// kind does not match the next answer, or that finds the queue empty, is answered as if the
// user had cancelled (No, Ok, rejected) and counted as unanswered, so that a test can insist
// that every question was expected. Plain messages, documents handed to the desktop and desktop
// notifications need no answer: they are only recorded.

#include "platform/ui/Interaction.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform::ui {

class ScriptedInteraction : public Interaction {
public:
    enum class Kind {
        SaveFile,
        OpenFiles,
        Folder,
        Message,
        PlainMessage,
        Query,
        Modal,
        Open,
        Notice
    };

    // What the program asked, with everything it showed.
    struct Request {
        explicit Request(Kind kind) : kind(kind) {}
        Kind kind;
        QString caption;        // message boxes, queries, folder dialogs
        QString text;           // message text, query prompt, opened file or address
        QString preset;         // preset file name, default query text
        FileDialogOptions file; // file dialogs
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
    };

    // One scripted answer. Make them with the functions below.
    struct Answer {
        explicit Answer(Kind kind) : kind(kind) {}
        Kind kind;
        bool cancel = false;
        QStringList names;                        // file and folder dialogs
        int filter = 0;                           // save dialogs: the filter chosen
        MessageAnswer button = MessageAnswer::Ok; // message boxes
        QString text;                             // queries
        std::function<bool(QDialog&)> modal;      // modal dialogs: sets controls, answers OK
    };
    static Answer SaveAs(const QString& name, int filter = 0);
    static Answer Open(const QStringList& names);
    static Answer Folder(const QString& folder);
    static Answer Button(MessageAnswer button);
    static Answer Text(const QString& text);
    // The dialog is handed to act, which sets its controls and answers whether OK closed it.
    static Answer Dialog(std::function<bool(QDialog&)> act);
    static Answer Cancel(Kind kind);

    void Queue(Answer answer) { answers.push_back(std::move(answer)); }
    // What OpenDocument answers (true at start).
    void SetOpenResult(bool result) { openResult = result; }

    [[nodiscard]] const std::vector<Request>& Requests() const { return requests; }
    // Forgets the requests recorded so far, so that a long run keeps no history of them.
    void ForgetRequests() { requests.clear(); }
    [[nodiscard]] int Unanswered() const { return unanswered; }
    [[nodiscard]] size_t PendingAnswers() const { return answers.size(); }
    // Forgets the answers not asked for: a command that rightly stopped before its questions.
    void DropAnswers() { answers.clear(); }

    std::optional<QString> SaveFileName(const FileDialogOptions& dialog, const QString& presetName,
                                        int* chosenFilter = nullptr) override;
    std::optional<QStringList> OpenFileNames(const FileDialogOptions& dialog,
                                             const QString& presetName) override;
    std::optional<QString> FolderName(const FolderDialogOptions& dialog) override;
    MessageAnswer MessageBox(const QString& caption, const QString& text, MessageIcon icon,
                             MessageButtons buttons) override;
    void ShowMessage(const QString& text) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& defaultText) override;
    bool ShowModal(QDialog& dialog) override;
    bool OpenDocument(const QString& fileOrAddress) override;
    void Notify(const QString& summary, const QString& body) override;

private:
    // Records the request and takes the next answer when it is of the request's kind.
    std::optional<Answer> Take(Request request);
    // Take for a file or folder dialog: the names answered, none when cancelled or empty.
    std::optional<QStringList> TakeNames(Request request);

    std::deque<Answer> answers;
    std::vector<Request> requests;
    int unanswered = 0;
    bool openResult = true;
};

} // namespace platform::ui
