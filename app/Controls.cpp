/*
 * Makes named Qt controls and keeps action-bound buttons in step with their actions. BindToAction
 * copies the action's enabled state at once and again on each changed signal, and turns each click
 * into a trigger. Each connection uses the button or the action as its context, so it ends when
 * either object is destroyed.
 */
#include "app/Controls.h"

#include <QAbstractButton>
#include <QAction>

void BindToAction(QAbstractButton* button, QAction* action) {
    // The changed signal fires only on later changes, so the current state is copied here.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
}

QPushButton* NewButton(const QString& name, const QString& caption, QAction* action,
                       QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (action)
        BindToAction(button, action);
    return button;
}

QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Plain text stops a caption holding "<" from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QCheckBox* NewCheckBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit* NewEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

QWidget* NewPanel(const QString& name) {
    auto* panel = new QWidget;
    panel->setObjectName(name);
    return panel;
}

void ShowGridLines(QTreeWidget& list) {
    // Both rules sit in one sheet, because setting a sheet replaces any sheet the list had before.
    list.setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                      "border-bottom: 1px solid palette(mid); }"
                                      "QTreeView::item:selected { background: palette(highlight); "
                                      "color: palette(highlighted-text); }"));
}
