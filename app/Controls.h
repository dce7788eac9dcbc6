#pragma once
// The window's control makers: each control named as the design names it (the object name
// that tests and the settings find it by), shared by the shell and the subsystems that build
// their panels.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QValidator>

class QAbstractButton;
class QAction;

// Makes the button follow the action: enabled with it, running it when clicked. The button
// keeps its own caption.
void BindToAction(QAbstractButton* button, QAction* action);

// Refuses an edit that would make the text longer than `limit` bytes of UTF-8, as the box's
// maximum length refuses one longer in characters.
class Utf8LengthValidator : public QValidator {
public:
    Utf8LengthValidator(int limit, QObject* parent) : QValidator(parent), limit(limit) {}
    State validate(QString& input, int& /*position*/) const override {
        return input.toUtf8().size() <= limit ? Acceptable : Invalid;
    }

private:
    int limit;
};

// A push button, bound to `action` when one is given.
QPushButton* NewButton(const QString& name, const QString& caption, QAction* action,
                       QWidget* parent);
// A label of plain text.
QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent);
QCheckBox* NewCheckBox(const QString& name, const QString& caption, QWidget* parent);
QLineEdit* NewEdit(const QString& name, const QString& text, QWidget* parent);
// A panel of the stack on the right, without a parent until the stack takes it.
QWidget* NewPanel(const QString& name);

// Grid lines between the cells of a report-style list. A style sheet that styles the items
// paints their background itself, so the selected rows need a rule of their own: without it
// they lose the highlight while their text turns the highlighted-text colour, white on white.
void ShowGridLines(QTreeWidget& list);
