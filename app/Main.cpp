// TMainForm: construction of the window and its controls, in their design state.

#include "app/Main.h"

#include "app/Controls.h"
#include "app/TransferProgress.h"
#include "app/TreeNodes.h"
#include "support/IniFile.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

// The build order matters. Actions come first because the menus add them, and the status bar's
// restart button takes aRestart's text and action. The controls exist before the log sink is
// installed, so every routed line finds the log view. FormCreate runs before the timer starts.
TMainForm::TMainForm(platform::ui::Interaction& ui, const PanelBuilders& panels, QWidget* parent)
    : QMainWindow(parent), ui(ui) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    LoadTreeImages(ImageListTree);
    setWindowIcon(ProgramIcon());

    CreateActions();
    CreateMenus();
    CreateControls(panels);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // The timer ticks every 100 ms but starts only after FormCreate.
    Timer->setInterval(100);

    // SetLogSink returns the sink it replaces. The window keeps it and puts it back in the
    // destructor, so the lambda, which captures this, stops receiving lines once the window is
    // gone.
    previousSink =
        SetLogSink([this](LogColour colour, const char* line) { ShowLogLine(colour, line); });

    // The members in their order: the texts, the wrapper (no library loaded yet), the shared
    // interface texts.
    FMPath.clear();
    FMDisk.clear();
    FMFreeDisk.clear();
    SeemUpdating = false;
    Phone = std::make_unique<CLinkcore>();
    Activated = false;
    PbeBuffer.reset();
    PbeSize = 0;
    FillInterfaceTexts();

    // The library may report the phone from its own thread: the change of drop acceptance is
    // queued to this window's thread (and dropped with the window).
    SetDropAcceptanceHook([this](bool accept) {
        QMetaObject::invokeMethod(
            this, [this, accept] { lvFM->setAcceptDrops(accept); }, Qt::QueuedConnection);
    });

    ConnectShell();

    FormCreate();
    Timer->start();

    // The size is set before centring because CentreOnScreen centres the current size.
    // RestoreWindowState runs last, so any saved geometry overrides both.
    resize(836, 480);
    CentreOnScreen();
    RestoreWindowState();
}

// FormDestroy runs while the sink still points at this window, so lines logged during it still
// reach the log view.
TMainForm::~TMainForm() {
    FormDestroy();
    SetLogSink(std::move(previousSink));
}

// Centres the window on the primary screen's available area, which leaves out task bars. A 836×480
// window on a 1920×1040 area at the origin lands near (542, 280). Without a primary screen, the
// window stays where it is.
void TMainForm::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TMainForm::CreateActions() {
    // Each action is parented to the window, which owns it, and is written into the member passed
    // by reference.
    const auto action = [this](QAction*& slot, const char* name, const QString& caption,
                               bool enabled) {
        slot = new QAction(caption, this);
        slot->setObjectName(QString::fromUtf8(name));
        slot->setEnabled(enabled);
    };
    // Commands that need the phone or a selection start disabled; the timer sets them from the
    // connection state on its first tick.
    action(aFMRefresh, "aFMRefresh", tr("Refresh"), false);
    action(aFMRefreshAll, "aFMRefreshAll", tr("Refresh all disks"), false);
    action(aFMRefreshOne, "aFMRefreshOne", tr("Refresh"), false);
    action(aFMSaveALL, "aFMSaveALL", tr("Save all..."), false);
    action(aFMSaveDir, "aFMSaveDir", tr("Save directory..."), false);
    action(aFMCreateDir, "aFMCreateDir", tr("Create directory..."), false);
    action(aFMDeleteDir, "aFMDeleteDir", tr("Delete directory..."), false);
    action(aFMUpload, "aFMUpload", tr("Upload..."), false);
    action(aFMDownload, "aFMDownload", tr("Download..."), false);
    action(aFMDelete, "aFMDelete", tr("Delete"), false);
    action(aFMRun, "aFMRun", tr("Run"), false);
    action(aFMAttributes, "aFMAttributes", tr("Attributes..."), false);
    action(aFMOpenPhonebook, "aFMOpenPhonebook", tr("Open in Phonebook Reader"), false);
    action(aRestart, "aRestart", tr("Restart"), false);
    action(aSeemLoadPhone, "aSeemLoadPhone", tr("Load from phone"), false);
    action(aSeemSavePhone, "aSeemSavePhone", tr("Save to phone"), false);
    action(aSeemLoadFile, "aSeemLoadFile", tr("Load from file..."), true);
    action(aSeemSaveFile, "aSeemSaveFile", tr("Save to file..."), true);
    action(aSeemHistory, "aSeemHistory", tr("History..."), true);
    action(aSeemFind, "aSeemFind", tr("Find..."), true);
    action(aSeemFindNext, "aSeemFindNext", tr("Find next"), true);
    action(aSeemFindPrevious, "aSeemFindPrevious", tr("Find previous"), true);
    action(aSeemGoTo, "aSeemGoTo", tr("Go to offset..."), true);
    // QKeySequence::Find is the platform's standard find key.
    aSeemFind->setShortcut(QKeySequence::Find);
    aSeemFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    aSeemFindPrevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    aSeemGoTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    action(aSeemsRead, "aSeemsRead", tr("Read"), false);
    action(aSeemsWrite, "aSeemsWrite", tr("Write"), false);
    action(aOpenPBE, "aOpenPBE", tr("Open..."), true);
    action(aSavePBE, "aSavePBE", tr("Export..."), false);
    action(aBackup, "aBackup", tr("Backup"), false);
    action(aRestore, "aRestore", tr("Restore"), false);
}

// Each menu is parented to the window. aFMCreateDir and aFMSaveDir sit in both pmFMDisk and
// pmFMDir as the same QAction, so enabling or disabling one changes the entry in both menus.
void TMainForm::CreateMenus() {
    const auto menu = [this](const char* name) {
        auto* popup = new QMenu(this);
        popup->setObjectName(QString::fromUtf8(name));
        return popup;
    };
    pmFM = menu("pmFM");
    pmFM->addActions({aFMRefresh, aFMRefreshAll, aFMSaveALL});
    pmFMDisk = menu("pmFMDisk");
    pmFMDisk->addActions({aFMRefreshOne, aFMCreateDir, aFMSaveDir});
    pmFMDir = menu("pmFMDir");
    pmFMDir->addActions({aFMCreateDir, aFMSaveDir, aFMDeleteDir});
    pmFMList = menu("pmFMList");
    pmFMList->addActions({aFMUpload, aFMDownload, aFMDelete});
    pmFMList->addSeparator();
    pmFMList->addActions({aFMAttributes, aFMRun, aFMOpenPhonebook});
    pmFMList->addSeparator();
    pmFMList->addAction(aRestart);
}

void TMainForm::CreateControls(const PanelBuilders& panels) {
    sSplitter = new QSplitter(Qt::Horizontal, this);
    sSplitter->setObjectName(QStringLiteral("sSplitter"));
    // With collapsing turned off, neither side can be dragged down to zero width. The tree's panel
    // also keeps its 70-pixel minimum.
    sSplitter->setChildrenCollapsible(false);

    sPanelTree = NewPanel(QStringLiteral("sPanelTree"));
    sPanelTree->setMinimumWidth(70);
    auto* treeLayout = new QVBoxLayout(sPanelTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    CreateTree();
    treeLayout->addWidget(MenuTree);
    sSplitter->addWidget(sPanelTree);

    sPanels = new QStackedWidget;
    sPanels->setObjectName(QStringLiteral("sPanels"));
    sPanelAbout = CreateAboutPanel();
    // Each subsystem builds its own panel (the assembly hands the builders over).
    const auto build = [this](PanelBuilder builder, const char* name) {
        // A builder is a pointer to a member function of this window. Without one, a plain empty
        // panel with the same object name takes its place, so the stack keeps its order.
        return builder ? (this->*builder)() : NewPanel(QString::fromLatin1(name));
    };
    sPanelFM = build(panels.FileManager, "sPanelFM");
    sPanelSeem = build(panels.Seem, "sPanelSeem");
    sPanelSeemFeatures = build(panels.SeemFeatures, "sPanelSeemFeatures");
    sPanelPBE = build(panels.Phonebook, "sPanelPBE");
    sPanelLog = CreateLogPanel();
    sPanelSBR = build(panels.Backup, "sPanelSBR");
    sPanelDummy = CreateDummyPanel();
    // The order of addWidget gives each panel's index in the stack. The About panel is shown
    // first.
    for (QWidget* panel : {sPanelAbout, sPanelFM, sPanelSeem, sPanelSeemFeatures, sPanelPBE,
                           sPanelLog, sPanelSBR, sPanelDummy})
        sPanels->addWidget(panel);
    sPanels->setCurrentWidget(sPanelAbout);
    sSplitter->addWidget(sPanels);
    // Only the panels' side stretches, so when the window grows the tree keeps its width.
    sSplitter->setStretchFactor(0, 0);
    sSplitter->setStretchFactor(1, 1);
    // These sizes are only a start: showEvent sets them again once the splitter has its real
    // width.
    sSplitter->setSizes({236, 600});
    setCentralWidget(sSplitter);

    CreateStatusBar();
    AddNoPhoneNote(*clbSeemFeatures);
}

void TMainForm::CreateTree() {
    MenuTree = new QTreeWidget;
    MenuTree->setObjectName(QStringLiteral("MenuTree"));
    MenuTree->setHeaderHidden(true);
    MenuTree->setColumnCount(1);
    MenuTree->setIndentation(19);
    MenuTree->setSelectionMode(QAbstractItemView::SingleSelection);
    MenuTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    MenuTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MenuTree->setContextMenuPolicy(Qt::PreventContextMenu);
    // The selection stays shown when the tree loses the focus.
    QPalette palette = MenuTree->palette();
    // The inactive highlight colours are copied from the active ones.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    MenuTree->setPalette(palette);

    // Each node keeps its English name as its identity; the user reads its caption.
    const auto node = [this](const char* name, const QString& caption, int image) {
        auto* item = new QTreeWidgetItem(MenuTree, {caption});
        item->setIcon(0, ImageListTree.Icon(image));
        // The name is stored as a QByteArray under Qt::UserRole, so finding a node does not depend
        // on the translated caption.
        item->setData(0, Qt::UserRole, QByteArray(name));
    };
    node(kNodeAbout, tr("About"), TreeImage::About);
    node(kNodeFileManager, tr("File Manager"), TreeImage::FileManager);
    node(kNodeSeemEditor, tr("Seem Editor"), TreeImage::SeemEditor);
    node(kNodeLog, tr("Log"), TreeImage::Log);
    node(kNodePhonebook, tr("Phonebook Reader"), TreeImage::Phonebook);
    node(kNodeBackup, tr("Backup/Restore user's data"), TreeImage::Backup);
}

QWidget* TMainForm::CreateAboutPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelAbout"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);

    // The title label is made clickable by an event filter: a left-button release on it reaches
    // sLabel12Click through eventFilter.
    sLabel12 = NewLabel(
        QStringLiteral("sLabel12"),
        tr("Zanfor, made by Tolvarek - %1").arg(QString::fromUtf8(kMakerWebAddress)), panel);
    QFont title = sLabel12->font();
    title.setBold(true);
    title.setUnderline(true);
    // The title is drawn a quarter larger than the label's font.
    title.setPointSizeF(title.pointSizeF() * 1.25);
    sLabel12->setFont(title);
    sLabel12->setCursor(Qt::PointingHandCursor);
    sLabel12->setToolTip(QString::fromUtf8(kMakerWebAddress));
    sLabel12->installEventFilter(this);

    sLabel13 = NewLabel(QStringLiteral("sLabel13"),
                        tr("The phone library: the Tolvarek phone link team."), panel);
    sLabel14 = NewLabel(
        QStringLiteral("sLabel14"),
        tr("The feature catalogue \"other_features.csv\": the Tolvarek forum members."), panel);
    // QT_TR_NOOP only marks these texts for translation. tr translates them below when the labels
    // are made.
    const char* hidden[] = {
        QT_TR_NOOP("Preview version. Some functions are disabled."),
        QT_TR_NOOP("Phonebook reader: the Tolvarek phonebook team."),
        QT_TR_NOOP("Bluetooth manager: the Tolvarek wireless team."),
        QT_TR_NOOP("File manager, MIDlets manager, skin manager, seem editor, settings backup and "
                   "restore, media manager: the Tolvarek desktop team."),
    };
    for (QLabel* line : {sLabel12, sLabel13, sLabel14}) {
        line->setWordWrap(true);
        layout->addWidget(line);
    }
    // The loop runs over sLabelsHidden's size and indexes hidden with it, so the two must have the
    // same count.
    for (size_t i = 0; i < sLabelsHidden.size(); ++i) {
        sLabelsHidden[i] = NewLabel(QStringLiteral("sLabelHidden%1").arg(i), tr(hidden[i]), panel);
        sLabelsHidden[i]->setWordWrap(true);
        sLabelsHidden[i]->hide();
        layout->addWidget(sLabelsHidden[i]);
    }
    layout->addStretch(1);
    return panel;
}

// The log view takes all spare height. Its find bar sits directly below it, and the save button
// row comes last, left-aligned by the stretch.
QWidget* TMainForm::CreateLogPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelLog"));
    auto* layout = new QVBoxLayout(panel);
    log = new LogListView(panel);
    log->setObjectName(QStringLiteral("log"));
    layout->addWidget(log, 1);
    layout->addWidget(log->FindBar());
    auto* buttons = new QHBoxLayout;
    btnSaveLog = NewButton(QStringLiteral("btnSaveLog"), tr("Save log..."), nullptr, panel);
    connect(btnSaveLog, &QPushButton::clicked, this, &TMainForm::btnSaveLogClick);
    buttons->addWidget(btnSaveLog);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return panel;
}

// A panel holding only an empty label, sLabel1, and a stretch.
QWidget* TMainForm::CreateDummyPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelDummy"));
    auto* layout = new QVBoxLayout(panel);
    sLabel1 = NewLabel(QStringLiteral("sLabel1"), QString(), panel);
    layout->addWidget(sLabel1);
    layout->addStretch(1);
    return panel;
}

// Panels 0 and 1 are added to the bar's layout. The restart button, the explorer toggle, the
// transfer bar, the phone label and the outcome button are children of the bar without being in
// its layout, so FormResize positions them by hand. The event filter on the bar lets its own
// resizes call FormResize.
void TMainForm::CreateStatusBar() {
    sBar = new QStatusBar(this);
    sBar->setObjectName(QStringLiteral("sBar"));
    sBar->setSizeGripEnabled(false);
    sBarPanel0 = NewLabel(QStringLiteral("sBarPanel0"), QString(), sBar);
    sBarPanel0->setFixedWidth(600);
    // Each log line changes panel 0's text: a panel of fixed size asks the bar for no new
    // layout, which would repaint the whole bar with every line.
    sBarPanel0->setFixedHeight(sBarPanel0->sizeHint().height());
    // Opaque, so that its new text repaints the panel alone, not the bar and window behind it.
    sBarPanel0->setAutoFillBackground(true);
    sBarPanel1 = NewLabel(QStringLiteral("sBarPanel1"), QString(), sBar);
    sBarPanel1->setFixedWidth(50);
    sBarPanel1->setFixedHeight(sBarPanel1->sizeHint().height());
    sBar->addWidget(sBarPanel0);
    sBar->addWidget(sBarPanel1);
    setStatusBar(sBar);

    // The restart button is placed by hand at the bar's right end (FormResize).
    btnRestart = NewButton(QStringLiteral("btnRestart"), aRestart->text(), aRestart, sBar);
    btnRestart->setIcon(RestartPicture());
    btnRestart->setFlat(true);
    btnRestart->adjustSize();

    btnFMShowExplorer = new QToolButton(sBar);
    btnFMShowExplorer->setObjectName(QStringLiteral("btnFMShowExplorer"));
    btnFMShowExplorer->setText(tr("Show explorer"));
    btnFMShowExplorer->setCheckable(true);
    btnFMShowExplorer->hide();

    sBarTransfer = new TransferProgress(sBar);

    // Whether a phone is there, always in sight; the transfer bar covers it while it runs.
    sBarPhone = NewLabel(QStringLiteral("sBarPhone"), tr("No phone"), sBar);
    sBarPhone->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The last command's outcome, hidden until a command has one.
    sBarOutcome = new QToolButton(sBar);
    sBarOutcome->setObjectName(QStringLiteral("sBarOutcome"));
    sBarOutcome->setAutoRaise(true);
    sBarOutcome->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sBarOutcome->setIconSize(QSize(12, 12));
    sBarOutcome->setCursor(Qt::PointingHandCursor);
    sBarOutcome->hide();
    connect(sBarOutcome, &QToolButton::clicked, this, [this] { sBarOutcomeClick(); });

    sBar->installEventFilter(this);
    paintPacer = new PaintPacer(this);
}

void TMainForm::ShowPanel(QWidget* panel) {
    sPanels->setCurrentWidget(panel);
}

// FormActivate runs before the base class handles the activation event.
bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!treeWidthSet) {
        // The tree's panel starts 236 pixels wide; the panels take the rest.
        treeWidthSet = true;
        // The tree panel gets 236 pixels and the panels get the rest. A splitter 836 pixels wide
        // with a 5-pixel handle gives the panels 595. qMax keeps the panels' share at 1 or more.
        const int rest = sSplitter->width() - 236 - sSplitter->handleWidth();
        sSplitter->setSizes({236, qMax(rest, 1)});
    }
    // A window that is shown without ever being activated (no window manager) still gets its
    // first activation; later activations do nothing.
    QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The first MayClose hook that refuses cancels the close. Then the window state is not saved,
    // FormClose does not run and Closed is not emitted.
    for (const auto& mayClose : Hooks.MayClose) {
        if (!mayClose()) {
            event->ignore();
            return;
        }
    }
    SaveWindowState();
    FormClose();
    QMainWindow::closeEvent(event);
    // Closed is emitted only after the base class has handled the close.
    emit Closed();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sBar && event->type() == QEvent::Resize)
        FormResize();
    if (watched == sLabel12 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        sLabel12Click();
    // Both cases still pass the event on through the base class, so the bar and label handle it as
    // usual.
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormResize() {
    // Resize events can arrive before the status bar and its button exist. Until then this does
    // nothing.
    if (!sBar || !btnRestart)
        return;
    // The button is at least its size hint and at most the bar's height. With a 22-pixel bar and a
    // 24-pixel hint, the height is max(24, 20) = 24, cut to 22 by the bar.
    const int height = qMax(btnRestart->sizeHint().height(), sBar->height() - 2);
    btnRestart->resize(btnRestart->width(), qMin(height, qMax(sBar->height(), 1)));
    // The button sits 2 pixels from the bar's right end and is centred vertically. raise puts it
    // above the bar's own panels.
    btnRestart->move(sBar->width() - btnRestart->width() - 2,
                     (sBar->height() - btnRestart->height()) / 2);
    btnRestart->raise();
    if (sBarPhone) {
        // The phone label is its text's width plus 12 pixels, placed 6 pixels left of the button
        // at the same height.
        const int width = sBarPhone->fontMetrics().horizontalAdvance(sBarPhone->text()) + 12;
        sBarPhone->setGeometry(btnRestart->x() - width - 6, btnRestart->y(), width,
                               btnRestart->height());
    }
    // The outcome button is laid out only once there is an outcome to show.
    if (sBarOutcome && sBarPhone && lastOutcome) {
        // Left of the phone's state, at most 420 pixels, leaving the status line 100 (its
        // "Ready" needs far less, and a Russian summary is longer); its text cut in the middle
        // when longer (the tooltip holds it whole).
        const int right = sBarPhone->x() - 6;
        // With the phone label at x = 700, right is 694 and room is 420, capped from 594. The text
        // then gets 420 − 12 − 24 = 384 pixels with a 12-pixel icon.
        const int room = std::clamp(right - 100, 0, 420);
        const int textRoom = std::max(room - sBarOutcome->iconSize().width() - 24, 0);
        sBarOutcome->setText(sBarOutcome->fontMetrics().elidedText(
            QString::fromStdString(lastOutcome->text), Qt::ElideMiddle, textRoom));
        const int width = std::min(sBarOutcome->sizeHint().width(), room);
        sBarOutcome->setGeometry(right - width, btnRestart->y(), width, btnRestart->height());
    }
    if (sBarTransfer) {
        // Left of the restart button, over the end of the log line while a transfer runs.
        const int width = 320;
        sBarTransfer->setGeometry(btnRestart->x() - width - 6, btnRestart->y(), width,
                                  btnRestart->height());
        // The transfer bar is raised last, after the restart button, so it lies on top of the
        // panels and labels it overlaps.
        sBarTransfer->raise();
    }
}

void TMainForm::sLabel12Click() {
    ui.OpenDocument(QString::fromUtf8(kMakerWebAddress));
}
