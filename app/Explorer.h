#pragma once
// TfrmExplorer: the secondary window "Explorer", 754 by 496, holding only a splitter along its
// left edge. Created hidden at start; the status bar's "Show explorer" toggle shows and closes it.

#include <QSplitter>
#include <QWidget>

class TfrmExplorer : public QWidget {
    Q_OBJECT

public:
    explicit TfrmExplorer(QWidget* parent = nullptr);

    QSplitter* sSplitter1 = nullptr;
};
