#pragma once
// Local files dropped on a panel (the seem editor's hex view, the phonebook list, the file
// list): the panel takes a drag of file addresses (text/uri-list) from another program while no
// phone command runs, and hands the addresses on after the drop event has returned, so that
// the program they came from is not kept waiting. The panel's handler opens the files as its
// command does (or uploads them, on the file list).

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class TMainForm;
class QDropEvent;
class QMimeData;
class QWidget;

class PanelFileDrop : public QObject {
public:
    using Open = std::function<void(const QList<QUrl>&)>;
    // What else a drop must meet: the panel's own state.
    using Accept = std::function<bool(const QMimeData&)>;

    // Takes drops on the widget, and on its viewport when it is a scrolled view. Without an
    // `accept` rule the widget accepts drops from now on; with one, whether the widget accepts
    // drops at all stays its owner's to set (the file list follows the phone).
    PanelFileDrop(TMainForm& form, QWidget* widget, Open open, Accept accept = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool Acceptable(const QDropEvent* drop) const;

    TMainForm& form;
    Open open;
    Accept accept;
};

// The one local file of a drop on the panel that `panel` names ("the seem editor"); none, with a
// red line saying why, for several files or an address that is not a local file.
[[nodiscard]] std::optional<QString> OneDroppedFile(const QList<QUrl>& urls, const char* panel);
