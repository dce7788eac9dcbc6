/*
 * Builds the explorer window as a frameless-margin layout holding one horizontal splitter with two
 * empty panes. The left pane starts at zero width.
 */
#include "app/Explorer.h"

#include <QHBoxLayout>

TfrmExplorer::TfrmExplorer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmExplorer"));
    setWindowTitle(tr("Explorer"));
    resize(754, 496);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sSplitter1 = new QSplitter(Qt::Horizontal, this);
    sSplitter1->setObjectName(QStringLiteral("sSplitter1"));
    sSplitter1->addWidget(new QWidget);
    sSplitter1->addWidget(new QWidget);
    sSplitter1->setSizes({0, 754});
    layout->addWidget(sSplitter1);
}
