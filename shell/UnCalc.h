#pragma once

#include "shell/Platform.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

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
// (session/, memory/, complex/, protocol/, shell/) as members of this class.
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

    enum class SizeMode { Minimum, Medium, Maximum };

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
    // visible. Constant cost per line; not undoable.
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

    // ---- Main window, size modes and status bar (shell/) -----------------

    void FormCreate();
    void FS1RestorePlacement();
    void RSB20Click();     // minimum
    void RSB18Click();     // medium
    void RSB19Click();     // maximum
    void AppActive();
    void AppDeactive();
    void Panel1DblClick();
    void N129Click();      // centre now
    void N23Click();       // minimize
    void SBarMouseMove();
    void SBarClick();
    SizeMode CurrentSizeMode() const;
    // Centres the window on the screen that holds it; no activation.
    void CentreWindow();
    // Top-left corner of a window of the given outer size centred on a screen.
    static QPoint CentredTopLeft(const QRect& screen, const QSize& outer);

    QString IniFileName;
    QString HelpFileName;
    // The help file of the application: empty until the first context help.
    QString ApplicationHelpFile;

    // ---- Help, about and exit (shell/) -----------------------------------

    void FormHelp();
    void N15Click();       // help contents
    void N14Click();       // About box
    void N93Click();       // contact dialog
    void N8Click();        // exit
    // The folder of the program (and of the settings file).
    QString ProgramFolder() const;

    // ---- Dialogs of the file commands (their folder is set at creation) --

    FileDialogOptions SD1;  // protocol save
    FileDialogOptions SD2;  // memory list save
    FileDialogOptions OD1;  // statistics data load
    FileDialogOptions OD2;  // protocol open

    // ---- Complex-number panel state ---------------------------------------

    bool AlgebraicForm = true;
    bool OperationPending = false;
    QString FirstOperandText;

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
    QFrame* RxSplitter1 = nullptr;   // keypad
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
    QFrame* Panel6 = nullptr;        // line editing
    QToolButton* RS15 = nullptr;
    QToolButton* RS16 = nullptr;
    QToolButton* RxSB7 = nullptr;
    QToolButton* RxSB9 = nullptr;
    QFrame* RxSplitter2 = nullptr;   // function panel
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
    QFrame* RxSplitter3 = nullptr;   // exchange and memory buttons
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
    QMenu* N7 = nullptr;             // size submenu
    QAction* N11 = nullptr;
    QAction* N10 = nullptr;
    QAction* N12 = nullptr;
    QAction* N129 = nullptr;
    QAction* N23 = nullptr;
    QAction* N24 = nullptr;
    QMenu* N125 = nullptr;           // function insertion submenu
    QAction* N6 = nullptr;
    QAction* N117 = nullptr;
    QMenu* N124 = nullptr;           // clipboard submenu
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QMenu* N126 = nullptr;           // memory submenu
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
    QMenu* N3 = nullptr;             // help submenu
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N93 = nullptr;
    QAction* N21 = nullptr;
    QAction* N8 = nullptr;
    QAction* N106 = nullptr;         // hidden items: they carry a key only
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
    void AttachContextMenus();
    void SetSizeMode(SizeMode mode);
    QSize ModeClientSize(SizeMode mode) const;

    Platform& platform_;
    Options options_;
    bool secondInstance_ = false;
    bool shown_ = false;
    QPointer<TAboutBox> aboutBox_;
    KeyRouter* router_ = nullptr;
    HintTracker* hints_ = nullptr;
    std::unique_ptr<SingleInstance> instance_;
};
