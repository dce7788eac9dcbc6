#pragma once
// TMainForm: the program's main window. The navigation tree MenuTree on the left, a stack of
// panels on the right (one in front at a time), the status bar sBar at the bottom. The window
// owns the phone wrapper Phone and the phonebook buffer; it shows every log line.
//
// The window is the shell: it builds every control in its design state, shows the log, applies
// the navigation's panel rules, enables the commands and guards them. It knows no subsystem.
// Controls, actions and menus carry their design names and are public: each subsystem's
// handlers are members of this class, defined in the subsystem's own folder (fm/, backup/,
// seem/, pbe/), and connected by that subsystem's connect function, which also hands the shell
// its hooks.

#include "app/ImageList.h"
#include "app/LogListView.h"
#include "app/Names.h"
#include "app/Outcome.h"
#include "app/PaintPacer.h"
#include "app/SubsystemHooks.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "platform/ui/Interaction.h"
#include "support/BackupKeys.h"
#include "support/ZK_List3.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct P2KFILE;
struct P2KDIR;
class TfrmExplorer;
class TfrmFMAttr;
struct PbeEntry;
// The seem editor's hex editor widget; made and placed by the seem subsystem.
class HexEditor;
class TransferProgress;

class TMainForm;

// Builds one subsystem's panel of the stack on the right, its controls the window's members.
using PanelBuilder = QWidget* (TMainForm::*)();

// The panels the subsystems build, each in its own folder (fm/FileManagerPanel.cpp,
// seem/SeemPanel.cpp, pbe/PhonebookPanel.cpp, backup/BackupPanel.cpp), handed over by the assembly.
// A builder left empty gives an empty panel (and its controls stay null).
struct PanelBuilders {
    PanelBuilder FileManager = nullptr;
    PanelBuilder Seem = nullptr;
    PanelBuilder SeemFeatures = nullptr;
    PanelBuilder Phonebook = nullptr;
    PanelBuilder Backup = nullptr;
};

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Every question to the user goes through ui, which must outlive the window.
    explicit TMainForm(platform::ui::Interaction& ui, const PanelBuilders& panels = {},
                       QWidget* parent = nullptr);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    platform::ui::Interaction& ui;

    // ---- Layout ------------------------------------------------------------------------------
    QSplitter* sSplitter = nullptr;    // the tree's panel | the panels; minimum 70 pixels
    QWidget* sPanelTree = nullptr;     // holds MenuTree, 236 pixels wide at start
    QTreeWidget* MenuTree = nullptr;   // the navigation tree
    ImageList ImageListTree;           // pictures of the tree's nodes
    QStackedWidget* sPanels = nullptr; // the panels on the right; one is in front

    QWidget* sPanelAbout = nullptr;
    QWidget* sPanelFM = nullptr;
    QWidget* sPanelSeem = nullptr;
    QWidget* sPanelSeemFeatures = nullptr;
    QWidget* sPanelPBE = nullptr;
    QWidget* sPanelLog = nullptr;
    QWidget* sPanelSBR = nullptr;
    QWidget* sPanelDummy = nullptr;
    QLabel* sLabel1 = nullptr; // on sPanelDummy: the chosen node's breadcrumb

    // ---- Status bar --------------------------------------------------------------------------
    QStatusBar* sBar = nullptr;
    QLabel* sBarPanel0 = nullptr; // 600 pixels: the last log line
    QLabel* sBarPanel1 = nullptr; // 50 pixels
    QLabel* sBarPhone = nullptr;  // left of the restart button: "Phone connected" or "No phone"
    // Left of sBarPhone: the last command's outcome, a green or red mark and one line, kept
    // until the next command; a click shows the command's lines in the log.
    QToolButton* sBarOutcome = nullptr;
    // On the empty area of each list that shows the phone (lvFM, clbSeemFeatures) while no phone
    // is connected: what to do about it.
    std::vector<std::pair<QAbstractItemView*, QLabel*>> noPhoneNotes;
    QPushButton* btnRestart = nullptr;        // aRestart, kept at the bar's right end
    QToolButton* btnFMShowExplorer = nullptr; // "Show explorer", a toggle, never shown
    // The progress of a transfer and its Stop, left of btnRestart; hidden while idle
    // (app/TransferProgress.h).
    TransferProgress* sBarTransfer = nullptr;

    // ---- About panel -------------------------------------------------------------------------
    QLabel* sLabel12 = nullptr; // title line: product, maker, web address; a click opens it
    QLabel* sLabel13 = nullptr; // credit: the phone library
    QLabel* sLabel14 = nullptr; // credit: the feature catalogue
    std::array<QLabel*, 4> sLabelsHidden{}; // the preview notice and three credits, hidden

    // ---- File manager panel ------------------------------------------------------------------
    QTreeWidget* lvFM = nullptr; // the file list: four columns, hidden until a volume is chosen
    ImageList ImageListFM;       // pictures of the file list and its sort chevrons
    QLabel* lFMSel = nullptr;    // size of the selected files
    QLabel* lFMFree = nullptr;   // free space of the volume
    QCheckBox* cbFMSkipDisks = nullptr;  // "Skip disks:"
    QLineEdit* eFMSkipDisks = nullptr;   // the volume letters to skip; enabled while checked
    QCheckBox* cbFMUploadPath = nullptr; // "Upload to:"
    QComboBox* cboxFMUpload = nullptr;   // the upload paths; editable, enabled while checked
    QPushButton* sBitBtn7 = nullptr;     // aFMRefresh
    QPushButton* sBitBtn8 = nullptr;     // aFMUpload, "Upload"
    QPushButton* sBitBtn9 = nullptr;     // aFMDownload, "Download"
    QPushButton* sBitBtn10 = nullptr;    // aFMDelete, "Delete"

    // ---- Seem editor panel -------------------------------------------------------------------
    QLineEdit* eSeem = nullptr;      // seem number, hexadecimal
    QLineEdit* eRec = nullptr;       // record number, hexadecimal
    QLabel* sLabel8 = nullptr;       // "Seem:"
    QLabel* sLabel9 = nullptr;       // "Rec:"
    QWidget* HexSeemPlace = nullptr; // the hex editor's place, filled by the seem subsystem
    HexEditor* HexSeem = nullptr;    // the hex editor, in HexSeemPlace
    QLabel* sLabel6 = nullptr;       // the bit numbers' caption; each number stands over its box
    QCheckBox* cbBit7 = nullptr;
    QCheckBox* cbBit6 = nullptr;
    QCheckBox* cbBit5 = nullptr;
    QCheckBox* cbBit4 = nullptr;
    QCheckBox* cbBit3 = nullptr;
    QCheckBox* cbBit2 = nullptr;
    QCheckBox* cbBit1 = nullptr;
    QCheckBox* cbBit0 = nullptr;
    QLabel* sLabel7 = nullptr;             // "dec:"
    QLineEdit* seSeemDec = nullptr;        // the byte in decimal, up to 3 characters
    QPushButton* sBitBtn4 = nullptr;       // aSeemLoadPhone
    QPushButton* sBitBtn6 = nullptr;       // aSeemSavePhone
    QPushButton* sBitBtn3 = nullptr;       // aSeemLoadFile
    QPushButton* sBitBtn5 = nullptr;       // aSeemSaveFile
    QPushButton* btnSeemHistory = nullptr; // aSeemHistory

    // ---- Feature switches panel --------------------------------------------------------------
    QListWidget* clbSeemFeatures = nullptr; // one checkable item per feature
    QPushButton* btnSeemsRead = nullptr;    // aSeemsRead
    QPushButton* btnSeemsWrite = nullptr;   // aSeemsWrite

    // ---- Phonebook panel ---------------------------------------------------------------------
    QTreeWidget* lvPBE = nullptr;    // "#", "Name", "Phone"
    QLineEdit* ePBEFind = nullptr;   // above lvPBE: shows only the entries holding its text
    QPushButton* sBitBtn1 = nullptr; // aOpenPBE
    QPushButton* sBitBtn2 = nullptr; // aSavePBE

    // ---- Log panel ---------------------------------------------------------------------------
    LogListView* log = nullptr;        // every line since start, in its colour
    QPushButton* btnSaveLog = nullptr; // "Save log..."

    // ---- Backup panel ------------------------------------------------------------------------
    QPushButton* btnBackup = nullptr;  // aBackup
    QPushButton* btnRestore = nullptr; // aRestore
    // One box per backup category, in the order of kBackupKeys.
    std::array<QCheckBox*, std::size(kBackupKeys)> cbSBROptions{};
    QCheckBox* cbSBRAll = nullptr; // "All categories": ticks or clears every box
    // Beside each box, after a listing: the category's files, bytes and time at the phone's pace.
    std::array<QLabel*, std::size(kBackupKeys)> lSBRFigures{};

    // ---- Actions -----------------------------------------------------------------------------
    QAction* aFMRefresh = nullptr;
    QAction* aFMRefreshAll = nullptr;
    QAction* aFMRefreshOne = nullptr;
    QAction* aFMSaveALL = nullptr;
    QAction* aFMSaveDir = nullptr;
    QAction* aFMCreateDir = nullptr;
    QAction* aFMDeleteDir = nullptr;
    QAction* aFMUpload = nullptr;
    QAction* aFMDownload = nullptr;
    QAction* aFMDelete = nullptr;
    QAction* aFMRun = nullptr;
    QAction* aFMAttributes = nullptr;
    QAction* aFMOpenPhonebook = nullptr; // the selected phone file in the phonebook reader
    QAction* aRestart = nullptr;
    QAction* aSeemLoadPhone = nullptr;
    QAction* aSeemSavePhone = nullptr;
    QAction* aSeemLoadFile = nullptr;
    QAction* aSeemSaveFile = nullptr;
    QAction* aSeemHistory = nullptr; // the seem journal's copies of the record shown
    // The hex editor's search (Ctrl+F, F3, Shift+F3) and go to (Ctrl+G), on the seem panel.
    QAction* aSeemFind = nullptr;
    QAction* aSeemFindNext = nullptr;
    QAction* aSeemFindPrevious = nullptr;
    QAction* aSeemGoTo = nullptr;
    QAction* aSeemsRead = nullptr;
    QAction* aSeemsWrite = nullptr;
    QAction* aOpenPBE = nullptr;
    QAction* aSavePBE = nullptr;
    QAction* aBackup = nullptr;
    QAction* aRestore = nullptr;

    // ---- Context menus -----------------------------------------------------------------------
    QMenu* pmFM = nullptr;     // on "File Manager"
    QMenu* pmFMDisk = nullptr; // on a volume
    QMenu* pmFMDir = nullptr;  // on a directory
    QMenu* pmFMList = nullptr; // on the file list; its last item is the restart (Restart1)

    // ---- Dialogs -----------------------------------------------------------------------------
    // Their filters' descriptions in the user's language (the patterns stay as they are).
    const platform::ui::FileDialogOptions sdLog{
        QCoreApplication::translate("TMainForm", "RTF files|*.rtf|All files|*.*"), "rtf", false,
        "log"};
    const platform::ui::FileDialogOptions sdFM{{}, {}, false, "download"};
    const platform::ui::FolderDialogOptions pdFM{
        QCoreApplication::translate("TMainForm", "Choose a folder"), "download"};
    const platform::ui::FileDialogOptions odFM{{}, {}, true, "upload"};
    const platform::ui::FileDialogOptions odSeemLoad{
        QCoreApplication::translate("TMainForm", "Seem files|*.seem|All files|*.*"), "seem", false,
        "seem"};
    const platform::ui::FileDialogOptions sdSeemSave{
        QCoreApplication::translate("TMainForm", "Seem files|*.seem|All files|*.*"), "seem", false,
        "seem"};
    const platform::ui::FileDialogOptions odPBE{};
    // The export's formats, in the order of PbeExportFormats (pbe/ExportCommand.cpp).
    const platform::ui::FileDialogOptions sdPBE{
        QCoreApplication::translate("TMainForm",
                                    "CSV files|*.csv|vCard files|*.vcf|UTF-8 CSV files|*.csv"),
        "csv", false, "export"};

    // ---- Timer -------------------------------------------------------------------------------
    QTimer* Timer = nullptr; // every 100 ms from start

    // ---- Other windows (created by the program after this one; not owned) ---------------------
    TfrmExplorer* frmExplorer = nullptr;
    TfrmFMAttr* frmFMAttr = nullptr;

    // ---- State -------------------------------------------------------------------------------
    bool SeemUpdating = false; // the seem editor is setting its own fields
    // The byte the bit boxes and the decimal field show, none when they show anything else;
    // and how often they were set (the tests and benchmarks read it).
    std::optional<std::uint8_t> SeemByteShown;
    std::uint64_t SeemByteRefreshes = 0;
    // The hex editor's last search: as typed, and its bytes.
    QString SeemSearchText;
    std::vector<std::uint8_t> SeemSearchBytes;
    std::unique_ptr<CLinkcore> Phone;          // the phone wrapper, for the window's whole life
    bool Activated = false;                    // the first activation is done
    std::unique_ptr<std::uint8_t[]> PbeBuffer; // the phonebook file opened last
    std::int32_t PbeSize = 0;
    std::string PbeFileName;            // the local name of the phonebook file opened last
    std::string FMPath;                 // phone path of the directory in the file list
    std::string FMDisk;                 // volume of the chosen file-manager node
    std::string FMFreeDisk;             // volume whose free space the label shows
    ZK_List3<P2KFILE>* FMDir = nullptr; // the files the list shows, or none
    bool FMDirSelected = false;         // a node below "File Manager" is chosen
    std::int32_t SortMode = 0;          // file list sort: 2 x column + direction
    bool SeemsRead = false;             // the feature switches shown were read
    bool SeemTicksChanged = false;      // the user ticked a switch since the last read or write
    std::string SeemCategoryShown;      // the category whose switches the list shows

    // ---- Lifecycle ---------------------------------------------------------------------------
    void FormCreate();   // restores the settings; run by the constructor
    void FormActivate(); // on every activation; acts only the first time
    void FormClose();    // writes the settings back
    // The window's own state (app/WindowState.cpp): its size, place and splitter restored as it
    // is made, the panel last shown as it is first activated, and all of them kept as it closes.
    void RestoreWindowState();
    void RestoreShownPanel();
    void SaveWindowState();
    void FormDestroy(); // releases the phone library; run by the destructor
    void FormResize();  // keeps btnRestart at the status bar's right end

    // The settings file in use: "Zanfor.ini" in the executable's folder, or in the user's
    // configuration folder when the executable's folder cannot be written.
    [[nodiscard]] const std::string& SettingsFile() const { return settingsFile; }

    // ---- Log view ----------------------------------------------------------------------------
    // Shows one log line: appended to log in its colour, in status panel 0, the status bar in
    // that colour; then pending events are processed.
    void ShowLogLine(LogColour colour, const char* line);
    void btnSaveLogClick();
    void sLabel12Click();

    // ---- The last command's outcome (app/OutcomeArea.cpp) ------------------------------------
    // A command starts and ends (OutcomeScope, app/OutcomeScope.h); a command inside another is
    // part of it. At the end the outcome area shows the outcome, a command cut short by a pulled
    // phone says so in a message box, and a long one ended while the window is not active is
    // told to the desktop.
    void BeginOutcome(const char* caption);
    void EndOutcome();
    // The running command's own one-line result.
    void SummariseOutcome(const std::string& text, Verdict verdict = Verdict::Done);
    // Shows the log panel with the last outcome's lines selected.
    void sBarOutcomeClick();
    // The outcome shown, none before the first command that had one.
    [[nodiscard]] const std::optional<Outcome>& LastOutcome() const { return lastOutcome; }
    // A volume's free space as the phone last answered it (negative: the reading failed), shown
    // with the phone's state until the phone goes away.
    void NoteVolumeFree(const std::string& volume, std::int32_t freeBytes);
    // The clock a command's length is measured by (the desktop notice after ten seconds).
    std::function<CommandOutcome::Clock::time_point()> outcomeClock = CommandOutcome::Clock::now;

    // Brings a panel to the front.
    void ShowPanel(QWidget* panel);
    // The first node of the tree, in index order (depth first), with the text; null if none.
    [[nodiscard]] QTreeWidgetItem* FindNode(const QString& text) const;

    // What the subsystems hand the shell to call back (their connect functions fill it).
    SubsystemHooks Hooks;

    // ---- Navigation (app/Navigation.cpp) -----------------------------------------------------
    void MenuTreeChange(QTreeWidgetItem* node);
    void MenuTreeMouseDown(Qt::MouseButton button, int x, int y);
    void DeleteChildNodes(QTreeWidgetItem* node); // moves the selection out of them first

    // ---- Command availability and the connection state (app/CommandState.cpp) ---------------
    void TimerTimer();
    void UpdateCommandState(); // the enable table, without the wipe
    // A note that shows while no phone is connected: on the list's area while the list is
    // empty, or (without a list) in the panel's layout at `at`.
    void AddNoPhoneNote(QAbstractItemView& list);
    void AddNoPhoneNote(QBoxLayout& layout, int at);
    // The node made current and selected again, without running the navigation, while the tree
    // still holds it.
    void ShowNodeAgain(QTreeWidgetItem* node);
    void aRestartExecute();
    // True while a phone command runs: phone actions are disabled, a second command returns
    // at once (PhoneCommandScope, app/PhoneCommandScope.h) and the timer wipes nothing.
    bool PhoneCommandRunning = false;

    // ---- File manager handlers (fm/) ---------------------------------------------------------
    // The phone file-system model and its refresh commands (fm/Refresh.cpp).
    void ListAllVolumes();
    void AddDirNodes(QTreeWidgetItem* parent, ZK_List3<P2KDIR>& dirs);
    void AddVolumeNodes(); // the branch under "File Manager" rebuilt from Disks
    void aFMRefreshExecute();
    void aFMRefreshAllExecute();
    void aFMRefreshOneExecute();
    void cbFMSkipDisksClick();
    [[nodiscard]] QTreeWidgetItem* FileManagerNode() const; // the top-level "File Manager"
    // The file list (fm/FileList.cpp).
    void ShowFileManagerNode(const FileManagerChoice& choice); // the navigation's steps
    void FillFileList();
    void SortFileList();
    void ShowSortHeader();
    void lvFMColumnClick(int column);
    [[nodiscard]] int lvFMCompare(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const;
    void lvFMSelectItem();
    void lvFMDblClick();
    void ShowFreeSpace();
    void btnFMShowExplorerClick();
    void WipeFileManager(); // what the timer clears of the file manager while no phone is there
    // File operations (fm/Delete.cpp, fm/Directories.cpp, fm/Run.cpp, fm/Attributes.cpp)
    void aFMDeleteExecute();
    void aFMCreateDirExecute();
    void aFMDeleteDirExecute();
    void aFMRunExecute();
    void aFMAttributesExecute();
    void aFMOpenPhonebookExecute();                     // fm/OpenPhonebook.cpp
    void RemoveUploadPaths(const std::string& dirPath); // the directory's and those below it
    // Transfers (fm/Download.cpp, fm/Upload.cpp)
    void aFMDownloadExecute();
    void aFMSaveDirExecute();
    void aFMSaveALLExecute();
    void aFMUploadExecute();
    void cbFMUploadPathClick();
    // Local files dropped on lvFM, sent to the directory the list shows.
    void UploadDroppedFiles(const QList<QUrl>& urls);

    // ---- Backup handlers (backup/) -----------------------------------------------------------
    // The backup panel (backup/BackupCommands.cpp): its boxes from the backup categories, Backup
    // and Restore.
    void LoadBackupCategoriesIntoPanel();
    // Each category's files as the phone was last listed, beside its box; blank while unlisted.
    void ShowBackupFigures();
    void cbSBRAllClick();
    void cbSBROptionClick(); // All categories follows the boxes
    void aBackupExecute();
    void aRestoreExecute();

    // ---- Seem editing handlers (seem/) -------------------------------------------------------
    // The seem editor: the bit boxes and the decimal field following the hex editor's cursor,
    // and the editor's bytes to and from the phone and files (seem/SeemEditor.cpp).
    void ShowSeemByte(std::uint8_t value); // sets the bit boxes and the decimal field
    void HexSeemClick();
    void HexSeemKeyDown();
    void HexSeemKeyUp();
    void HexSeemChange(); // the editor's cursor moved or its bytes changed
    void cbBit7Click();   // shared by the eight bit boxes
    void seSeemDecChange();
    void aSeemLoadPhoneExecute();
    void aSeemSavePhoneExecute();
    void aSeemLoadFileExecute();
    void LoadSeemFile(const QString& name);         // as "Load from file..." loads the chosen file
    void DropOnSeemEditor(const QList<QUrl>& urls); // a file dropped on the hex editor
    void aSeemSaveFileExecute();
    bool SaveSeemToFile(); // "Save to file...": true when the file was written
    // Before the window closes: true when nothing unsaved is lost, or the user chose to save it
    // (and it was saved) or to discard it.
    bool SeemEditsMayClose();
    void aSeemHistoryExecute();
    // Find and go to in the hex editor (seem/SeemSearch.cpp).
    void aSeemFindExecute();
    void aSeemFindNextExecute();
    void aSeemFindPreviousExecute();
    void aSeemGoToExecute();
    void FindSeemBytes(bool forward, bool fromCursor);
    // The catalogue's features in the record shown: its bytes marked in the hex editor, the bit
    // boxes' tooltips naming the features of the cursor's byte.
    void MarkSeemFeatures();
    void ShowSeemBitFeatures();
    // Asked when a record cannot be kept in the seem journal before it is overwritten: true
    // when the user says to write it all the same.
    bool SeemWriteWithoutCopy(std::int32_t seem, std::int32_t record, const std::string& reason);
    // The feature catalogue's switches (seem/Features.cpp).
    void ShowSeemCategory(const std::string& category); // the navigation's steps
    void WipeSeemFeatures(); // what the timer clears of the switches while no phone is there
    void aSeemsReadExecute();
    void aSeemsWriteExecute();
    void clbSeemFeaturesClickCheck();
    // Before another category is shown: true when no tick is lost, or the user chose to write
    // the ticks (and they were written) or to drop them; false to stay on the category shown.
    bool SeemTicksMayGo(const std::string& next);
    void ApplySeemFeatures(); // every switch of the shown category into its record's bytes

    // ---- Phonebook handlers (pbe/) -----------------------------------------------------------
    // Open (pbe/OpenCommand.cpp): the file read into PbeBuffer, its entries listed.
    void aOpenPBEExecute();
    void OpenPhonebookFile(const QString& name);   // as "Open..." opens the chosen file
    void DropOnPhonebook(const QList<QUrl>& urls); // a file dropped on lvPBE
    // A phonebook read from elsewhere (the phone), named by `source`: listed as a file is, its
    // panel shown; refused with a message, the list as it was, when it holds no first entry.
    bool OpenPhonebookBytes(const std::string& source, std::unique_ptr<std::uint8_t[]> bytes,
                            std::int32_t size);
    void ParsePbeBuffer(); // lvPBE rebuilt from PbeBuffer
    void FillPbeList(const std::vector<PbeEntry>& entries);
    // The rows of lvPBE whose name or number holds the text of ePBEFind (letter case ignored)
    // shown, the others hidden; every row with the field empty. Export writes them all.
    void ePBEFindChange();
    // Export (pbe/ExportCommand.cpp): lvPBE written as a semicolon-separated file.
    void aSavePBEExecute();

    // The subsystems' panels, each defined in its subsystem's folder and reached through
    // PanelBuilders.
    QWidget* CreateFMPanel();           // fm/FileManagerPanel.cpp
    QWidget* CreateSeemPanel();         // seem/SeemPanel.cpp
    QWidget* CreateSeemFeaturesPanel(); // seem/SeemPanel.cpp
    QWidget* CreatePBEPanel();          // pbe/PhonebookPanel.cpp
    QWidget* CreateSBRPanel();          // backup/BackupPanel.cpp

signals:
    // The window was closed (after FormClose): the program ends its message loop.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls(const PanelBuilders& panels);
    void CreateActions();
    void CreateMenus();
    void CreateTree();
    QWidget* CreateAboutPanel();
    QWidget* CreateLogPanel();
    QWidget* CreateDummyPanel();
    void CreateStatusBar();
    void CentreOnScreen();
    void ConnectShell();

    std::string settingsFile;
    LogSink previousSink;
    std::optional<QRgb> statusColour; // the status bar's text colour once a line set it
    std::vector<std::pair<std::string, std::int32_t>> volumesFree; // volume, bytes
    void ShowPhoneState(bool connected);
    CommandOutcome commandOutcome;
    std::optional<Outcome> lastOutcome;
    void ShowOutcome();
    PaintPacer* paintPacer = nullptr; // a child of the window
    bool treeWidthSet = false;
};

// The window's state file (app/WindowState.cpp): state.ini in the user's settings folder; empty
// when there is none. The dialogs keep their last folders there as well.
QString StateFilePath();
