#pragma once

#include "core/engine/Extended.h"
#include "core/engine/ParserError.h"
#include "core/engine/Separators.h"
#include "core/format/LineModel.h"
#include "window/shell/Platform.h"

#include <QDate>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct Binding;
class ClipboardView;
class HintTracker;
class KeyRouter;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTextEdit;
class QToolButton;
class SingleInstance;
class SpinButton;
class StatusBar;
class TAboutBox;

// The main window: it owns every control and every command of the program.
// Controls carry the names of the design; the window is built from the
// layout tables in FormLayout.cpp and MenuLayout.cpp, and each handler is
// connected by name in Bindings.cpp. Handlers live beside their subsystem
// (window/session/, window/memory/, …) as members of this class.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Only one copy of the program runs; tests that build many windows
        // in one process switch the check off.
        bool singleInstance = true;
        // The program's own file; the settings and help file names derive
        // from it. Empty: the running executable.
        QString programFile;
    };

    enum class SizeMode { Minimum,
                          Medium,
                          Maximum };

    explicit TForm1(Platform& platform);
    TForm1(Platform& platform, Options options);
    ~TForm1() override;

    // ---- Shared steps every command uses --------------------------------

    Platform& platform() const { return platform_; }
    // Runs a command; what escapes it is shown as the error report.
    void Dispatch(const std::function<void()>& command);
    // Focus to the expression line, caret at the end, nothing selected.
    void IsBtnClick();
    // True while "Использовать звук" is checked.
    bool IsBeep() const;
    // The message beep when sound is on.
    void Beep();
    // Appends one line at the end of the protocol M1, whether or not it is
    // visible. Constant cost per line: the lines of one command are laid out
    // together and are one step of the protocol's own undo; the user's
    // earlier edits stay undoable.
    void AppendProtocolLine(const QString& line);
    // Changes a control's or menu item's hint; the status bar follows when
    // the mouse is over it.
    void SetHint(QObject* control, const QString& hint);
    // The text the status bar shows now.
    QString StatusText() const;
    // The contact dialog, created after the window by the program entry.
    void SetAboutBox(TAboutBox* aboutBox);
    TAboutBox* AboutBox() const;
    // True when another copy already ran and has been asked to come to the
    // front; this copy then ends without showing its window.
    bool SecondInstance() const { return secondInstance_; }

    // Today's date for the status texts; tests replace it.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // ---- Expression line, evaluation and result format (window/session/)

    // The picture every result is written with (IsExpFmt builds it).
    std::string ResultFormat = "0.######";
    // Expression being evaluated + " = ", for the protocol's lines.
    QString ProtocolHead;
    // The expression line before the last command that changed it.
    QString UndoText;
    // Angle unit of the engine: true for degrees.
    bool DegreeMode = false;

    // The engine's view of the window: angle mode, the locale's decimal
    // separator, and the error hook that writes the protocol's error line.
    EvalContext EngineContext();
    // Evaluate with that context (the text converted to Windows-1251).
    Extended EvaluateText(const QString& text);
    // FormatResult with ResultFormat and the locale's separators.
    QString FormatValue(Extended value) const;
    // The locale's decimal and thousands separators.
    Separators LocaleSeparators() const;
    void IsExpFmt();

    // The expression line as the editing rules see it (core/format/LineModel.h):
    // text, selection start and length. The line keeps its selection while
    // another control has the focus.
    LineState Line() const;
    // Writes text and selection back; the focus does not move. Every writer
    // of the line goes through here: a text beyond the line's bound is
    // refused with a message, the line left as it was, and false returned.
    bool SetLine(const LineState& line);
    // The same for a whole new text, the caret at its end.
    bool SetLineText(const QString& text);
    // The line is empty or ends in a blank, "(", "*", "+", "-", "/" or "^".
    bool IsInsert() const;
    // Makes the line keep its selection when it loses the focus.
    void KeepLineSelection();

    void SB6Click(); // "=" and Enter
    void ExecForm();
    bool VerifeCB1() const;
    void CB1DropDown();
    void RxSpeedButton19Click(); // clear the history
    void RxSpeedButton9Click();  // clear all
    void SB1Click();
    void SB2Click();
    void SB3Click();
    void SB4Click();
    void SB5Click();
    void SB7Click();
    void SB8Click();
    void SB9Click();
    void SB10Click();
    void SB11Click();
    void SB12Click();
    void SB13Click();
    void SB14Click();
    void SB15Click();
    void SB16Click();
    void SB17Click();
    void RS20Click();
    void RS34Click();
    void RS16Click();  // clear the line
    void RS15Click();  // delete left
    void RxSB9Click(); // wrap in parentheses
    void RxSB7Click(); // undo
    // InsertFactor rule for constants, factors and prefixes (caller takes
    // the undo snapshot).
    void InsertFactor(const QString& value);
    void RSB1TopClick();
    void RSB1BottomClick();
    void ChB1Click();
    void ChB2Click();
    void ChB3Click();
    void ChB4Click();
    void ChB5Click();
    void ChB6Click();
    void ChB7Click();
    void RB1Click();
    void RB2Click();
    void RB5Click();
    void RB6Click();
    // Saving the settings at close: set by RB1/RB2 and by IsSetup.
    bool SaveSettings = true;
    // A character typed into the expression line: Enter evaluates, Escape
    // clears, a blank wraps in brackets; Key becomes 0 when it is used up.
    void CB1KeyPress(QChar& Key);
    // Whether the line takes what is dragged from Source (a list).
    bool CB1DragOver(const QWidget* Source) const;
    // Text dropped from a list: a memory number or the current function.
    void CB1DragDrop(const QString& S);
    // Evaluates a selection of the line: an error writes no protocol line.
    Extended EvaluateSelection(const QString& text);
    // The history list of CB1 (its drop-down items).
    class HistoryList* History = nullptr;
    // Up and Down in the line: the walk through the history.
    class HistoryWalk* Walk = nullptr;
    void TypeKeypad(char16_t key);

    // ---- Function insertion, quick functions, radix commands, reference
    //      lists (window/session/ and window/memory/) --

    void CB3DblClick();
    void N25Click();
    void N117Click();
    void RS7Click();
    void RS10Click();
    void RS12Click();
    void RS14Click();
    void RS6Click();
    void RS8Click();
    void RS35Click();
    void RS13Click();
    void RxSpeedButton22Click(); // BIN
    void RxSpeedButton23Click(); // OCT
    void RxSpeedButton24Click(); // HEX
    void RS21Click();            // constants
    void RxSpeedButton25Click(); // unit conversions (button)
    void N102Click();            // unit conversions (menu)
    void RS11Click();            // decimal prefixes (button)
    void N101Click();            // decimal prefixes (menu)
    void InsertConstant(char selector);
    void InsertRod(char selector);
    void InsertMega(char selector);
    // Enter in the function list inserts its function; Key becomes 0.
    void CB3KeyPress(QChar& Key);
    // The items of the function menu PM9: each selects its function in CB3
    // and inserts it (Exp2 runs Exp1Click).
    void Abs1Click();
    void Exp1Click();
    void Sqr1Click();
    void Sqrt1Click();
    void Fact1Click();
    void Sign1Click();
    void Cos1Click();
    void Sin1Click();
    void Tan1Click();
    void CoTan1Click();
    void Sec1Click();
    void CoSec1Click();
    void ACos1Click();
    void ASin1Click();
    void ATan1Click();
    void Ch1Click();
    void Sh1Click();
    void Th1Click();
    void Cth1Click();
    void ACh1Click();
    void ASh1Click();
    void ATh1Click();
    void Ln1Click();
    void Log1Click();
    void Log21Click();
    void Deg1Click();
    void Rad1Click();
    void Grad1Click();
    void Fahr1Click();
    void Ceils1Click();
    void Round1Click();
    void Int1Click();
    void Trunc1Click();
    void Frac1Click();
    // Steps the commands above share.
    void InsertFunctionAt(int index);
    void QuickFunction(const QString& prefix);
    void ConvertRadix(std::string (*writer)(Extended), const QString& emptyMessage);
    void PopUpAt(QMenu* menu, int dx, int dy);
    void InsertReference(const struct ReferenceTable& table, char selector);

    // ---- Memory list, statistics and data files (window/memory/) -------

    void RxSpeedButton32Click(); // X->M
    void RxSpeedButton33Click(); // M->X
    void RxSpeedButton1Click();  // MC
    void RxSpeedButton17Click(); // LMC
    void N104Click();            // memory text to the clipboard
    void IsMem();
    void State(char selector);
    void RxSpeedButton6Click();  // statistics menu (button)
    void N105Click();            // statistics menu (Ctrl+S)
    void RxSpeedButton28Click(); // load a data file
    void RxSpeedButton29Click(); // save the memory list
    void RSPB7Click();           // create a data file
    // The statistics menu's items; each runs State with its selector.
    void RxSpeedButton27Click();
    void N89Click();
    void RxSpeedButton26Click();
    void N95Click();
    void N96Click();
    void N411Click();
    void Dx1Click();
    void N91Click();
    void N92Click();
    void N111Click();
    void N112Click();
    void N113Click();
    void N99Click();
    void E3Click();
    // A character typed into the memory list: Enter runs M->X, any other
    // becomes a Backspace (key is changed to 8) and the line takes the focus.
    void CB2KeyPress(QChar& key);
    // The items of CB2 as texts, in the order of entry.
    class MemoryListModel* MemoryItems = nullptr;

    // ---- Protocol window and clipboard (window/protocol/) -----------------

    void RB3Click();
    void RB4Click();
    void RxSpeedButton2Click();  // save
    void RSPB8Click();           // open
    void RxSpeedButton3Click();  // print
    void RxSpeedButton4Click();  // copy
    void RxSpeedButton5Click();  // clear
    void N114Click();            // undo
    void N110Click();            // font
    void N27Click();             // copy to the expression line
    void RxSpeedButton30Click(); // copy the expression line
    void RxSpeedButton31Click(); // paste into the expression line
    void N29Click();             // paste into the protocol
    // The program's lines reach M1 through this writer (AppendProtocolLine);
    // the protocol's commands flush it before they change M1 themselves.
    class ProtocolLineWriter* ProtocolLines = nullptr;

    // ---- Complex-number panel (window/complex/) -----------------------------

    void RB7Click();
    void RSp13Click();
    void RSp14Click();
    void RSp6Click();
    void RSp7Click();
    void RSp10Click();
    void RSp8Click();
    void RSp12Click();
    void RSp11Click();
    void Perevod();
    void Transport();
    void E1KeyPress(QChar key);                           // Enter: to E2
    void E2KeyPress(QChar key);                           // Enter: compute
    void E2KeyDown(int key, Qt::KeyboardModifiers shift); // Ctrl+Tab: to E1
    // Steps the panel's commands share.
    void ComplexOperation(char sign);
    void ComplexFormSwitch(bool algebraic);
    void ShowComplexNumber(Extended first, Extended second);
    void SetComplexCaptions(bool pending);
    QString ComplexDisplayText() const;
    void LogComplexLine(const QString& line);
    void FocusComplexField(QLineEdit* field);

    // ---- Settings file (window/shell/) ---------------------------------------

    // Saving flag = RB1 checked; DegreeMode = RB5 checked.
    void IsSetup();
    // At the first show: the stored position and properties, when there is
    // a settings file, then FS1RestorePlacement in every case.
    void RestoreSettings();
    // Writes the whole settings file (atomically); throws EFileError.
    void WriteSettingsFile(bool destroyedWithoutClose);
    // The restore has run: only then may the window write its settings, so
    // a window that never opened cannot overwrite them with the form's own.
    bool SettingsRestored = false;
    // A close has come (and saved when saving was on).
    bool SettingsClosed = false;
    // The program is told to end (SIGTERM at a logout and the like): the
    // settings are written as when the window is destroyed without a close,
    // then the event loop ends with status 0, also from within a dialog.
    void EndSession();
    // That save, for when nobody may be there to answer a message (the end
    // of the session, the session manager's request, a lost display): a
    // failure goes to the error output. True when the file was written.
    bool SaveWithoutClose();
    // The session's end has saved; the window's destruction saves no more.
    bool SettingsSavedAtEnd = false;

    // ---- Main window, size modes and status bar (window/shell/) ----------

    void FormCreate();
    void FS1RestorePlacement();
    void RSB20Click(); // minimum
    void RSB18Click(); // medium
    void RSB19Click(); // maximum
    void AppActive();
    void AppDeactive();
    void Panel1DblClick();
    void N129Click(); // centre now
    void N23Click();  // minimize
    void SBarMouseMove();
    void SBarClick();
    SizeMode CurrentSizeMode() const;
    // Centres the window's frame on the screen that holds it; no activation.
    void CentreWindow();
    // The window's frame: as the window system reports it or, before the
    // first map, as the window manager said it will be.
    QMargins FrameMargins() const;
    // Moves the window so that its frame's top-left corner is at the point.
    void MoveFrameTo(const QPoint& topLeft);
    // Whether the user can reach the title bar of a frame at this rectangle:
    // the middle 100 pixels of the bar lie on one screen.
    bool TitleBarReachable(const QRect& frame) const;
    // Top-left corner of a window of the given outer size centred on a screen.
    static QPoint CentredTopLeft(const QRect& screen, const QSize& outer);

    QString IniFileName;
    QString HelpFileName;
    // The help file of the application: empty until the first context help.
    QString ApplicationHelpFile;

    // ---- Help, about and exit (window/shell/) ----------------------------

    void FormHelp();
    void N15Click(); // help contents
    void N14Click(); // About box
    void N93Click(); // contact dialog
    void N8Click();  // exit
    // The folder of the program (and, unless it cannot be written, of the
    // settings file).
    QString ProgramFolder() const;

    // ---- Dialogs of the file commands (their folder is set at creation) --

    FileDialogOptions SD1; // protocol save
    FileDialogOptions SD2; // memory list save
    FileDialogOptions OD1; // statistics data load
    FileDialogOptions OD2; // protocol open

    // ---- Complex-number panel state ---------------------------------------

    bool AlgebraicForm = true;
    bool OperationPending = false;
    // '+', '-', '*' or '/' while pending; a blank after "=" or "Очистить".
    char PendingOperation = ' ';
    QString FirstOperandText;
    // The first operand from its operation button to "=", then the result;
    // rectangular and polar (degrees). Only the current form's pair is set.
    Extended FirstRe = 0, FirstIm = 0, FirstModulus = 0, FirstAngle = 0;
    Extended SecondRe = 0, SecondIm = 0, SecondModulus = 0, SecondAngle = 0;

    // ---- Controls: main window frame --------------------------------------

    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QToolButton* RSB20 = nullptr;
    QToolButton* RSB18 = nullptr;
    QToolButton* RSB19 = nullptr;
    QToolButton* RxSB8 = nullptr;
    StatusBar* SBar = nullptr;
    QButtonGroup* SizeButtons = nullptr;

    // ---- Controls: expression line, evaluation and editing ----------------

    QComboBox* CB1 = nullptr;
    QFrame* RxSplitter1 = nullptr; // keypad
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QToolButton* SB5 = nullptr;
    QToolButton* SB6 = nullptr;
    QToolButton* SB7 = nullptr;
    QToolButton* SB8 = nullptr;
    QToolButton* SB9 = nullptr;
    QToolButton* SB10 = nullptr;
    QToolButton* SB11 = nullptr;
    QToolButton* SB12 = nullptr;
    QToolButton* SB13 = nullptr;
    QToolButton* SB14 = nullptr;
    QToolButton* SB15 = nullptr;
    QToolButton* SB16 = nullptr;
    QToolButton* SB17 = nullptr;
    QFrame* Panel6 = nullptr; // line editing
    QToolButton* RS15 = nullptr;
    QToolButton* RS16 = nullptr;
    QToolButton* RxSB7 = nullptr;
    QToolButton* RxSB9 = nullptr;
    QFrame* RxSplitter2 = nullptr; // function panel
    QToolButton* RxSpeedButton9 = nullptr;
    QToolButton* RxSpeedButton19 = nullptr;

    // ---- Controls: result format ------------------------------------------

    QLabel* Label1 = nullptr;
    QLabel* RL2 = nullptr;
    SpinButton* RSB1 = nullptr;

    // ---- Controls: functions and quick functions --------------------------

    QToolButton* RS18 = nullptr;
    QComboBox* CB3 = nullptr;
    QFrame* Panel5 = nullptr;
    QToolButton* RS6 = nullptr;
    QToolButton* RS7 = nullptr;
    QToolButton* RS8 = nullptr;
    QToolButton* RS10 = nullptr;
    QToolButton* RS11 = nullptr;
    QToolButton* RS12 = nullptr;
    QToolButton* RS13 = nullptr;
    QToolButton* RS14 = nullptr;
    QToolButton* RS20 = nullptr;
    QToolButton* RS34 = nullptr;

    // ---- Controls: radix conversion ---------------------------------------

    QToolButton* RxSpeedButton22 = nullptr;
    QToolButton* RxSpeedButton23 = nullptr;
    QToolButton* RxSpeedButton24 = nullptr;

    // ---- Controls: memory list, statistics, data files, reference lists ---

    QComboBox* CB2 = nullptr;
    QFrame* RxSplitter3 = nullptr; // exchange and memory buttons
    QToolButton* RxSpeedButton32 = nullptr;
    QToolButton* RxSpeedButton33 = nullptr;
    QToolButton* RxSpeedButton1 = nullptr;
    QToolButton* RxSpeedButton17 = nullptr;
    QToolButton* RxSpeedButton6 = nullptr;
    QToolButton* RxSpeedButton28 = nullptr;
    QToolButton* RxSpeedButton29 = nullptr;
    QToolButton* RSPB7 = nullptr;
    QToolButton* RS21 = nullptr;
    QToolButton* RS35 = nullptr;
    QToolButton* RxSpeedButton25 = nullptr;

    // ---- Controls: complex-number panel -----------------------------------

    QFrame* P5 = nullptr;
    QFrame* P7 = nullptr;
    QLabel* Lb1 = nullptr;
    QLabel* LB7 = nullptr;
    QFrame* Panel8 = nullptr;
    QLabel* RxLabel3 = nullptr;
    QToolButton* RSp13 = nullptr;
    QToolButton* RSp14 = nullptr;
    QButtonGroup* FormButtons = nullptr;
    QLabel* RLA = nullptr;
    QLabel* RLB = nullptr;
    QLineEdit* E1 = nullptr;
    QLineEdit* E2 = nullptr;
    QToolButton* RSp11 = nullptr;
    QToolButton* RSp12 = nullptr;
    QToolButton* RSp6 = nullptr;
    QToolButton* RSp7 = nullptr;
    QToolButton* RSp10 = nullptr;
    QToolButton* RSp8 = nullptr;

    // ---- Controls: protocol, view area and clipboard ----------------------

    QLabel* RL1 = nullptr;
    QTextEdit* M1 = nullptr;
    ClipboardView* CV1 = nullptr;
    QFrame* RxSplitter4 = nullptr;
    QToolButton* RSPB8 = nullptr;
    QToolButton* RxSpeedButton2 = nullptr;
    QToolButton* RxSpeedButton3 = nullptr;
    QToolButton* RxSpeedButton4 = nullptr;
    QToolButton* RxSpeedButton5 = nullptr;
    QToolButton* RxSpeedButton30 = nullptr;
    QToolButton* RxSpeedButton31 = nullptr;

    // ---- Controls: settings group -----------------------------------------

    QGroupBox* GB2 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QRadioButton* RB3 = nullptr;
    QRadioButton* RB4 = nullptr;
    QRadioButton* RB5 = nullptr;
    QRadioButton* RB6 = nullptr;
    QRadioButton* RB7 = nullptr;
    QCheckBox* ChB1 = nullptr;
    QCheckBox* ChB2 = nullptr;
    QCheckBox* ChB3 = nullptr;
    QCheckBox* ChB4 = nullptr;
    QCheckBox* ChB5 = nullptr;
    QCheckBox* ChB6 = nullptr;
    QCheckBox* ChB7 = nullptr;

    // ---- Main context menu PM1 --------------------------------------------

    QMenu* PM1 = nullptr;
    QMenu* N7 = nullptr; // size submenu
    QAction* N11 = nullptr;
    QAction* N10 = nullptr;
    QAction* N12 = nullptr;
    QAction* N129 = nullptr;
    QAction* N23 = nullptr;
    QAction* N24 = nullptr;
    QMenu* N125 = nullptr; // function insertion submenu
    QAction* N6 = nullptr;
    QAction* N117 = nullptr;
    QMenu* N124 = nullptr; // clipboard submenu
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* N126 = nullptr; // memory submenu
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N103 = nullptr;
    QAction* N101 = nullptr;
    QAction* N100 = nullptr;
    QAction* N102 = nullptr;
    QAction* N105 = nullptr;
    QAction* N9 = nullptr;
    QAction* HEX1 = nullptr;
    QAction* OCT1 = nullptr;
    QAction* BIN1 = nullptr;
    QAction* N13 = nullptr;
    QMenu* N3 = nullptr; // help submenu
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N93 = nullptr;
    QAction* N21 = nullptr;
    QAction* N8 = nullptr;
    QAction* N106 = nullptr; // hidden items: they carry a key only
    QAction* N109 = nullptr;
    QAction* N128 = nullptr;
    QAction* N130 = nullptr;
    QAction* N131 = nullptr;
    QAction* N132 = nullptr;

    // ---- Memory list menu PM2 and function list menu PM3 ------------------

    QMenu* PM2 = nullptr;
    QAction* N20 = nullptr;
    QAction* N16 = nullptr;
    QAction* N104 = nullptr;
    QAction* N19 = nullptr;
    QAction* N17 = nullptr;
    QMenu* PM3 = nullptr;
    QAction* N25 = nullptr;

    // ---- Protocol menu PM4 -------------------------------------------------

    QMenu* PM4 = nullptr;
    QAction* N114 = nullptr;
    QAction* N116 = nullptr;
    QAction* N26 = nullptr;
    QAction* N27 = nullptr;
    QAction* N28 = nullptr;
    QAction* N29 = nullptr;
    QAction* N107 = nullptr;
    QAction* N108 = nullptr;
    QAction* N115 = nullptr;
    QAction* N110 = nullptr;
    QAction* N133 = nullptr;
    QAction* N134 = nullptr;

    // ---- Constants PM5, unit conversions PM6, decimal prefixes PM7 --------

    QMenu* PM5 = nullptr;
    QAction *N30 = nullptr, *N31 = nullptr, *N51 = nullptr, *N32 = nullptr, *N33 = nullptr,
            *N34 = nullptr, *N35 = nullptr, *N36 = nullptr, *N37 = nullptr, *N38 = nullptr,
            *N39 = nullptr, *N40 = nullptr, *N41 = nullptr, *N42 = nullptr, *N43 = nullptr,
            *N44 = nullptr, *N45 = nullptr, *N46 = nullptr, *N47 = nullptr, *N48 = nullptr,
            *N49 = nullptr, *N410 = nullptr, *N50 = nullptr;
    QMenu* PM6 = nullptr;
    QAction *N52 = nullptr, *N53 = nullptr, *N54 = nullptr, *N55 = nullptr, *N56 = nullptr,
            *N57 = nullptr, *N58 = nullptr, *UK1 = nullptr, *US1 = nullptr, *N59 = nullptr,
            *N60 = nullptr, *N61 = nullptr, *N62 = nullptr, *N63 = nullptr, *N64 = nullptr,
            *N65 = nullptr, *N66 = nullptr, *N67 = nullptr, *N68 = nullptr, *UK2 = nullptr,
            *US2 = nullptr, *N69 = nullptr, *N70 = nullptr;
    QMenu* PM7 = nullptr;
    QAction *N71 = nullptr, *N72 = nullptr, *N73 = nullptr, *N74 = nullptr, *N75 = nullptr,
            *N76 = nullptr, *N77 = nullptr, *N78 = nullptr, *N79 = nullptr, *N80 = nullptr,
            *N81 = nullptr, *N82 = nullptr, *N83 = nullptr, *N84 = nullptr, *N85 = nullptr,
            *N86 = nullptr;

    // ---- Statistics menu PM8 ------------------------------------------------

    QMenu* PM8 = nullptr;
    QAction *N88 = nullptr, *N89 = nullptr, *N87 = nullptr, *N95 = nullptr, *N96 = nullptr,
            *N411 = nullptr, *Dx1 = nullptr, *N91 = nullptr, *N92 = nullptr, *N111 = nullptr,
            *N112 = nullptr, *N113 = nullptr, *N99 = nullptr, *E3 = nullptr;

    // ---- Function menu PM9 ----------------------------------------------------

    QMenu* PM9 = nullptr;
    QMenu *N121 = nullptr, *N118 = nullptr, *N119 = nullptr, *N120 = nullptr, *N122 = nullptr,
          *N123 = nullptr;
    QAction *Abs1 = nullptr, *Exp1 = nullptr, *Sqr1 = nullptr, *Sqrt1 = nullptr, *Fact1 = nullptr,
            *Sign1 = nullptr, *Cos1 = nullptr, *Sin1 = nullptr, *Tan1 = nullptr, *CoTan1 = nullptr,
            *Sec1 = nullptr, *CoSec1 = nullptr, *N22 = nullptr, *ACos1 = nullptr, *ASin1 = nullptr,
            *ATan1 = nullptr, *Ch1 = nullptr, *Sh1 = nullptr, *Th1 = nullptr, *Cth1 = nullptr,
            *N127 = nullptr, *ACh1 = nullptr, *ASh1 = nullptr, *ATh1 = nullptr, *Ln1 = nullptr,
            *Log1 = nullptr, *Log21 = nullptr, *Exp2 = nullptr, *Deg1 = nullptr, *Rad1 = nullptr,
            *Grad1 = nullptr, *Fahr1 = nullptr, *Ceils1 = nullptr, *Round1 = nullptr,
            *Int1 = nullptr, *Trunc1 = nullptr, *Frac1 = nullptr;

    KeyRouter* Router() const { return router_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ConnectHandlers();
    // Each subsystem connects its own handlers (its Bindings table and any
    // event that needs more than a click) in its folder.
    void ConnectSessionHandlers();
    void ConnectFunctionHandlers();
    void ConnectMemoryHandlers();
    void ConnectComplexHandlers();
    void ConnectProtocolHandlers();
    void ConnectSettingsHandlers();
public:
    void ConnectBindings(std::span<const Binding> bindings);
private:
    void AttachContextMenus();
    void SetSizeMode(SizeMode mode);
    QSize ModeClientSize(SizeMode mode) const;
    // The first show's centring and restored position, placed again if the
    // frame turns out other than the window manager said.
    void PlaceAtFirstShow();
    void FollowFirstPlacement();
    struct Placement {
        bool centred = true;
        QPoint frameTopLeft;
    };
    Placement lastPlacement_;
    std::optional<Placement> firstPlacement_;
    QMargins firstPlacementMargins_;
    std::optional<QMargins> estimatedFrame_;

    Platform& platform_;
    Options options_;
    bool secondInstance_ = false;
    bool shown_ = false;
    QPointer<TAboutBox> aboutBox_;
    KeyRouter* router_ = nullptr;
    HintTracker* hints_ = nullptr;
    std::unique_ptr<SingleInstance> instance_;
};
