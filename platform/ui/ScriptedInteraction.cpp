/*
 * Answers the interaction seam for tests. The builders make Answers for the queue answers. Each
 * question records a Request in requests, and Take uses the front answer only when its kind
 * matches. Otherwise it counts the question as unanswered, and the caller behaves as if cancelled.
 * ShowMessage, OpenDocument and Notify only record and never count as unanswered, and OpenDocument
 * returns openResult.
 */
#include "platform/ui/ScriptedInteraction.h"

#include <QDialog>

#include <algorithm>

namespace platform::ui {

using Answer = ScriptedInteraction::Answer;

Answer ScriptedInteraction::SaveAs(const QString& name, int filter) {
    Answer answer(Kind::SaveFile);
    answer.names = {name};
    answer.filter = filter;
    return answer;
}

Answer ScriptedInteraction::Open(const QStringList& names) {
    Answer answer(Kind::OpenFiles);
    answer.names = names;
    return answer;
}

Answer ScriptedInteraction::Folder(const QString& folder) {
    Answer answer(Kind::Folder);
    answer.names = {folder};
    return answer;
}

Answer ScriptedInteraction::Button(MessageAnswer button) {
    Answer answer(Kind::Message);
    answer.button = button;
    return answer;
}

Answer ScriptedInteraction::Text(const QString& text) {
    Answer answer(Kind::Query);
    answer.text = text;
    return answer;
}

Answer ScriptedInteraction::Dialog(std::function<bool(QDialog&)> act) {
    Answer answer(Kind::Modal);
    answer.modal = std::move(act);
    return answer;
}

Answer ScriptedInteraction::Cancel(Kind kind) {
    Answer answer(kind);
    answer.cancel = true;
    return answer;
}

// A mismatched kind leaves the queue untouched, so one unexpected question does not shift later
// answers onto the wrong prompts. The request is recorded either way.
std::optional<ScriptedInteraction::Answer> ScriptedInteraction::Take(Request request) {
    const Kind kind = request.kind;
    requests.push_back(std::move(request));
    if (answers.empty() || answers.front().kind != kind) {
        ++unanswered;
        return std::nullopt;
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

std::optional<QStringList> ScriptedInteraction::TakeNames(Request request) {
    const auto answer = Take(std::move(request));
    // A Cancel answer, or one with no names, reads as a cancelled dialog.
    if (!answer || answer->cancel || answer->names.isEmpty())
        return std::nullopt;
    return answer->names;
}

std::optional<QString> ScriptedInteraction::SaveFileName(const FileDialogOptions& dialog,
                                                         const QString& presetName,
                                                         int* chosenFilter) {
    Request request(Kind::SaveFile);
    request.preset = presetName;
    request.file = dialog;
    const auto answer = Take(std::move(request));
    if (!answer || answer->cancel || answer->names.isEmpty())
        return std::nullopt;
    // The filter given to SaveAs is reported as it is, without checking it against the dialog's
    // filters.
    if (chosenFilter)
        *chosenFilter = answer->filter;
    return answer->names.constFirst();
}

std::optional<QStringList> ScriptedInteraction::OpenFileNames(const FileDialogOptions& dialog,
                                                              const QString& presetName) {
    Request request(Kind::OpenFiles);
    request.preset = presetName;
    request.file = dialog;
    return TakeNames(std::move(request));
}

std::optional<QString> ScriptedInteraction::FolderName(const FolderDialogOptions& dialog) {
    Request request(Kind::Folder);
    request.caption = dialog.caption;
    // A Folder answer holds exactly one name, so the list is never empty here.
    const auto names = TakeNames(std::move(request));
    if (!names)
        return std::nullopt;
    return names->constFirst();
}

MessageAnswer ScriptedInteraction::MessageBox(const QString& caption, const QString& text,
                                              MessageIcon icon, MessageButtons buttons) {
    Request request(Kind::Message);
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    const auto answer = Take(std::move(request));
    // An answer the box has no button for is taken as the box dismissed.
    const std::vector<MessageAnswer> possible = AnswersOf(buttons);
    // For example, Button(Replace) given to a YesNo box answers No, the first of AnswersOf.
    if (!answer || answer->cancel ||
        std::find(possible.begin(), possible.end(), answer->button) == possible.end())
        return possible.front();
    return answer->button;
}

void ScriptedInteraction::ShowMessage(const QString& text) {
    Request request(Kind::PlainMessage);
    request.text = text;
    // A plain message only needs acknowledging: it takes an answer when one is queued for it,
    // and is never counted as unanswered.
    requests.push_back(request);
    // A queued answer of another kind stays for the next question.
    if (!answers.empty() && answers.front().kind == Kind::PlainMessage)
        answers.pop_front();
}

std::optional<QString> ScriptedInteraction::InputQuery(const QString& caption,
                                                       const QString& prompt,
                                                       const QString& defaultText) {
    Request request(Kind::Query);
    request.caption = caption;
    request.text = prompt;
    request.preset = defaultText;
    const auto answer = Take(std::move(request));
    if (!answer || answer->cancel)
        return std::nullopt;
    return answer->text;
}

bool ScriptedInteraction::ShowModal(QDialog& dialog) {
    Request request(Kind::Modal);
    request.caption = dialog.windowTitle();
    const auto answer = Take(std::move(request));
    // A Modal answer with an empty act counts as rejected. Otherwise act decides, and it may fill
    // the dialog's fields first.
    if (!answer || answer->cancel || !answer->modal)
        return false;
    return answer->modal(dialog);
}

bool ScriptedInteraction::OpenDocument(const QString& fileOrAddress) {
    Request request(Kind::Open);
    request.text = fileOrAddress;
    requests.push_back(std::move(request));
    // No answer is consumed, and every call returns the same openResult.
    return openResult;
}

void ScriptedInteraction::Notify(const QString& summary, const QString& body) {
    Request request(Kind::Notice);
    request.caption = summary;
    request.text = body;
    // Only recorded: no answer is consumed and none is counted as missing.
    requests.push_back(request);
}

} // namespace platform::ui
