#pragma once

#include "core/engine/Extended.h"
#include "core/engine/ParserError.h"
#include "core/engine/Separators.h"
#include "core/format/LineModel.h"
#include "window/shell/Bindings.h"
#include "window/platform/FrameExtents.h"
#include "window/platform/Platform.h"

#include <QDate>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class SingleInstance;
class SpinButton;
class StatusBar;
class TAboutBox;
struct ControlEntry;

// The main window: it owns every control and every command of the program.
//
// Names. Controls, menu items and handlers keep short names of kind and
// number (CB1, RxSB9, N105, RS35Click) so that each can be traced by name
// through the layout tables, the bindings, the settings file and the help.
// Each is declared below with a note: a control with its caption (in
// quotes) or its role, a handler with what runs it and what it does. The
// window is built from the layout tables in FormLayout.cpp (controls) and
// MenuLayout.cpp (menus; the reference and statistics menus from their core
// tables), and every handler is connected by name in the binding tables of
// Bindings.cpp and the subsystems' *Bindings.cpp. A handler is named after
// the control and event that first ran it; where that control no longer
// runs it, the note says which one does. Handlers live beside their
// subsystem (window/session/, window/memory/, …) as members of this class.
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
        // What the first frame does not show (the menus, hidden until first
        // used, and the complex panel's controls while the panel is hidden)
        // is built by BuildHiddenPartsAfterShow once the window has been
        // shown instead of before: the program does so, so that it does not
        // hold up the window's first appearance. Tests build everything at
        // once.
        bool hiddenPartsAfterShow = false;
        // A data-file load that takes longer than this goes on with the
        // window answering (window/memory/BackgroundLoad.h); tests set 0 to
        // see that with any file.
        std::chrono::milliseconds quietLoad{300};
    };

    enum class SizeMode { Minimum,
                          Medium,
                          Maximum };

    explicit TForm1(Platform& platform);
    TForm1(Platform& platform, Options options);
    ~TForm1() override;
    // Builds and wires the menus and the complex panel's controls of a
    // window made with hiddenPartsAfterShow; nothing otherwise, or what is
    // built already. Called right after the first show, before any input is
    // taken. (The complex panel builds its controls itself when it is shown
    // earlier, as a restored maximum size shows it.)
    void BuildHiddenPartsAfterShow();
    // The program's first show: the window shown, the requests for the
    // window system sent at once (the window manager maps the window
    // meanwhile), then BuildHiddenPartsAfterShow. main() and the soak start
    // the window so.
    void ShowAtStart();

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
    // Builds ResultFormat from the precision RL2 and the switches ChB5
    // (exponent) and ChB7 (money).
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

    void SB6Click();             // "=" SB6, Enter in CB1: evaluates the line (or its selection)
    void ExecForm();             // the evaluation SB6Click runs: history, protocol, result into the line
    bool VerifeCB1() const;      // whether the history CB1 already holds the line's text
    void CB1DropDown();          // CB1's history opens: takes the undo snapshot
    void RxSpeedButton19Click(); // "LС", Ctrl+Delete (N106): clears the history list
    void RxSpeedButton9Click();  // "СLR", Ctrl+R (N109): clears the line, the history and the memory list
    void SB1Click();             // keypad "^": types the power sign
    void SB2Click();             // keypad "/": types the division sign
    void SB3Click();             // keypad "∗": types "*"
    void SB4Click();             // keypad "−": types "-"
    void SB5Click();             // keypad "+": types "+"
    void SB7Click();             // keypad ".": types the decimal point
    void SB8Click();             // keypad "0": types 0
    void SB9Click();             // keypad "1": types 1
    void SB10Click();            // keypad "2": types 2
    void SB11Click();            // keypad "3": types 3
    void SB12Click();            // keypad "4": types 4
    void SB13Click();            // keypad "5": types 5
    void SB14Click();            // keypad "6": types 6
    void SB15Click();            // keypad "7": types 7
    void SB16Click();            // keypad "8": types 8
    void SB17Click();            // keypad "9": types 9
    void RS20Click();            // "(": types an opening bracket
    void RS34Click();            // ")": types a closing bracket
    void RS16Click();            // "С", Escape in CB1: clears the line
    void RS15Click();            // "←": deletes the character left of the caret
    void RxSB9Click();           // "( )", a blank in CB1: wraps the line or selection in brackets
    void RxSB7Click();           // undo button, Ctrl+Z (N128): the line back to its undo snapshot UndoText
    // InsertFactor rule for constants, factors and prefixes (caller takes
    // the undo snapshot).
    void InsertFactor(const QString& value);
    void RSB1TopClick();    // upper half of the spin RSB1: precision RL2 one up (to 32)
    void RSB1BottomClick(); // lower half of the spin RSB1: precision RL2 one down (to 0)
    void ChB1Click();       // "Использовать звук" changed: focus back to the line
    void ChB2Click();       // "Вести список выражений" changed: focus back to the line
    void ChB3Click();       // "Вести протокол" changed: focus back to the line
    void ChB4Click();       // "Перенос выражений" changed: the protocol's wrapping follows
    void ChB5Click();       // "Экспоненциальная нотация" changed: new picture and hint
    void ChB6Click();       // "Центрировать окно" changed: its hint follows
    void ChB7Click();       // "Денежное представление" changed: new picture
    void RB1Click();        // "Сохранять параметры": the settings are saved at close
    void RB2Click();        // "Не сохранять параметры": no saving; the settings file is deleted
    void RB5Click();        // "Градусы": angles in degrees
    void RB6Click();        // "Радианы": angles in radians
    // Saving the settings at close: set by RB1/RB2 and by IsSetup.
    bool SaveSettings = true;
    // A character typed into the expression line: Enter evaluates, Escape
    // clears, a blank wraps in brackets; Key becomes 0 when it is used up.
    void CB1KeyPress(QChar& Key);
    // Whether the line takes what is dragged from Source (a list).
    bool CB1DragOver(const QWidget* Source) const;
    // Text dropped from a list: a memory number or the current function.
    void CB1DragDrop(const QString& S);
    // Text from outside the program into the line once it is known to be
    // there, by the paste's rule: appended after an operator, otherwise in
    // brackets in place of the selection.
    void PasteIntoLine(const QString& text);
    // A middle-click on the line: the primary selection pasted as the paste
    // command pastes the clipboard.
    void PasteSelection();
    // The primary selection's text, nothing where there is none (or the
    // system has no such selection); tests replace it.
    std::function<std::optional<QString>()> PrimarySelection;
    // Evaluates a selection of the line: an error writes no protocol line.
    Extended EvaluateSelection(const QString& text);
    // The history list of CB1 (its drop-down items).
    class HistoryList* History = nullptr;
    // Up and Down in the line: the walk through the history.
    class HistoryWalk* Walk = nullptr;
    // The keypad's step: types one character into the line.
    void TypeKeypad(char16_t key);

    // ---- Function insertion, quick functions, radix commands, reference
    //      lists (window/session/ and window/memory/) --

    void CB3DblClick();                 // "Функции" RS18, Insert (N6), double click or Enter in CB3: inserts CB3's function
    void N25Click();                    // Insert in CB3 (N25 of its menu PM3): inserts CB3's function by the list menu's rule
    void N117Click();                   // Ctrl+F (N117): opens the function menu PM9
    void RS7Click();                    // "1/X": evaluates 1/( ) of the line, or of its selection in place
    void RS10Click();                   // "X!": the same with Fact
    void RS12Click();                   // "X²": the same with Sqr
    void RS14Click();                   // "√X": the same with Sqrt
    void RS6Click();                    // "COS": the same with Cos
    void RS8Click();                    // "SIN": the same with Sin
    void RS35Click();                   // run by the button "LN" (RS11), not by RS35: the same with Ln
    void RS13Click();                   // "EXP": the same with Exp
    void RxSpeedButton22Click();        // "BIN", Ctrl+B (BIN1): the line's value in binary
    void RxSpeedButton23Click();        // "OCT", Ctrl+O (OCT1): the line's value in octal
    void RxSpeedButton24Click();        // "HEX", Ctrl+H (HEX1): the line's value in hexadecimal
    void RS21Click();                   // "αλτ", Ctrl+K (N100): opens the constants menu PM5
    void RxSpeedButton25Click();        // "Мх->Dx": opens the unit conversions menu PM6 below the button
    void N102Click();                   // Ctrl+P (N102): opens PM6 at the menu's place
    void RS11Click();                   // run by the button "1EX" (RS35), not by RS11: opens the prefixes menu PM7
    void N101Click();                   // Ctrl+D (N101): opens PM7 at the menu's place
    void InsertConstant(char selector); // an item of PM5: inserts its constant as a factor
    void InsertRod(char selector);      // an item of PM6: inserts its conversion factor
    void InsertMega(char selector);     // an item of PM7: inserts its decimal prefix
    // Enter in the function list inserts its function; Key becomes 0.
    void CB3KeyPress(QChar& Key);
    // The items of the function menu PM9: each selects its function in CB3
    // and inserts it (Exp2 runs Exp1Click).
    void Abs1Click();   // "Abs"
    void Exp1Click();   // "Exp" of N121, and Exp2 of N120
    void Sqr1Click();   // "Sqr"
    void Sqrt1Click();  // "Sqrt"
    void Fact1Click();  // "Fact"
    void Sign1Click();  // "Sign"
    void Cos1Click();   // "Cos"
    void Sin1Click();   // "Sin"
    void Tan1Click();   // "Tan"
    void CoTan1Click(); // "CoTan"
    void Sec1Click();   // "Sec"
    void CoSec1Click(); // "CoSec"
    void ACos1Click();  // "ACos"
    void ASin1Click();  // "ASin"
    void ATan1Click();  // "ATan"
    void Ch1Click();    // "Ch"
    void Sh1Click();    // "Sh"
    void Th1Click();    // "Th"
    void Cth1Click();   // "Cth"
    void ACh1Click();   // "ACh"
    void ASh1Click();   // "ASh"
    void ATh1Click();   // "ATh"
    void Ln1Click();    // "Ln"
    void Log1Click();   // "Log"
    void Log21Click();  // "Log2"
    void Deg1Click();   // "Deg"
    void Rad1Click();   // "Rad"
    void Grad1Click();  // "Grad"
    void Fahr1Click();  // "Fahr"
    void Ceils1Click(); // "Ceils"
    void Round1Click(); // "Round"
    void Int1Click();   // "Int"
    void Trunc1Click(); // "Trunc"
    void Frac1Click();  // "Frac"
    // Steps the commands above share.
    void InsertListedFunction(const QString& name);
    void QuickFunction(const QString& prefix);
    void ConvertRadix(std::string (*writer)(Extended), const QString& emptyMessage);
    void PopUpAt(QMenu* menu, int dx, int dy);
    void InsertReference(const struct ReferenceTable& table, char selector);

    // ---- Memory list, statistics and data files (window/memory/) -------

    void RxSpeedButton32Click(); // "X -> M", Ctrl+Insert (N4, N16): the line or its selection into memory
    void RxSpeedButton33Click(); // "M -> X", Shift+Insert (N5, N20), double click in CB2: memory number into the line
    void RxSpeedButton1Click();  // "MC", Shift+Delete (N17): deletes the chosen memory number
    void RxSpeedButton17Click(); // "LMC", Ctrl+Delete (N19): clears the memory list
    void N104Click();            // Ctrl+C in CB2 (N104): the memory text to the clipboard
    // Refreshes the memory controls: hint of CB2 and the buttons' states.
    void IsMem();
    // Runs the statistic of the selector over the memory list: the result
    // into the line and, while "Вести протокол" is checked, the protocol.
    void State(char selector);
    void RxSpeedButton6Click();  // "Статистика": opens the statistics menu PM8 below the button
    void N105Click();            // Ctrl+S (N105): opens PM8 at the menu's place
    void RxSpeedButton28Click(); // data-file open button, F3 (N130): loads a data file into memory
    void RxSpeedButton29Click(); // data-file save button, F2 (N131): saves the memory list as a data file
    void RSPB7Click();           // data-file new button, Ctrl+N (N132): creates a data file in the text editor
    // The statistics menu's items; each runs State with its selector.
    void RxSpeedButton27Click(); // run by N88 "Произведение ( P )"; no button RxSpeedButton27 exists
    void N89Click();             // "Количество элементов ( N )"
    void RxSpeedButton26Click(); // run by N87 "Сумма"; no button RxSpeedButton26 exists
    void N95Click();             // "Сумма квадратов"
    void N96Click();             // "Сумма кубов"
    void N411Click();            // "Сумма элементов в 4-ой степени"
    void Dx1Click();             // "Дисперсия ( Dx )"
    void N91Click();             // "Математическое ожидание ( Mx )"
    void N92Click();             // "Среднеквадратическое отклонение ( б )"
    void N111Click();            // "Центральный момент 2-го порядка ( m2 )"
    void N112Click();            // "Центральный момент 3-го порядка ( m3 )"
    void N113Click();            // "Центральный момент 4-го порядка ( m4 )"
    void N99Click();             // "Асимметрия ( a )"
    void E3Click();              // "Эксцесс ( E )"
    void N135Click();            // "Дисперсия по выборке ( s^2 )"
    void N136Click();            // "Среднеквадратическое отклонение по выборке ( s )"
    void N137Click();            // "Медиана ( Me )"
    void N138Click();            // "Наименьшее число ( min )"
    void N139Click();            // "Наибольшее число ( max )"
    // A character typed into the memory list: Enter runs M->X, any other
    // becomes a Backspace (key is changed to 8) and the line takes the focus.
    void CB2KeyPress(QChar& key);
    // The items of CB2 as texts, in the order of entry.
    class MemoryListModel* MemoryItems = nullptr;

    // ---- Protocol window and clipboard (window/protocol/) -----------------

    void RB3Click();             // "Протокол": shows the protocol M1 in the view area
    void RB4Click();             // "Буфер обмена": shows the clipboard view CV1 in the view area
    void RxSpeedButton2Click();  // protocol save button, F2 in M1 (N134): saves the protocol as RTF
    void RSPB8Click();           // protocol open button, F3 in M1 (N133): opens a protocol file
    void RxSpeedButton3Click();  // print button: prints the protocol
    void RxSpeedButton4Click();  // protocol copy button, Ctrl+C in M1 (N26): the protocol to the clipboard
    void RxSpeedButton5Click();  // protocol clear button, Ctrl+Delete in M1 (N108): clears the protocol
    void N114Click();            // Ctrl+Z in M1 (N114): undoes the protocol's last change
    void N110Click();            // Ctrl+F in M1 (N110): the font dialog for the protocol's selection
    void N27Click();             // Insert in M1 (N27): the protocol's selection into the line
    void RxSpeedButton30Click(); // copy button, Ctrl+C (N1), double click on the line: the line to the clipboard
    void RxSpeedButton31Click(); // paste button, Ctrl+V (N2), a click on CV1: the clipboard into the line
    void N29Click();             // Ctrl+V in M1 (N29): the clipboard into the protocol
    // The program's lines reach M1 through this writer (AppendProtocolLine);
    // the protocol's commands flush it before they change M1 themselves.
    class ProtocolLineWriter* ProtocolLines = nullptr;

    // ---- Complex-number panel (window/complex/) -----------------------------

    void RB7Click();   // "Комплексы": shows the complex-number panel P5 in the view area
    void RSp13Click(); // "Алгебраическая": the fields to the algebraic form
    void RSp14Click(); // "Показательная": the fields to the exponential (polar) form
    void RSp6Click();  // panel "+": the fields become the first operand of an addition
    void RSp7Click();  // panel "−": the same for a subtraction
    void RSp10Click(); // panel "∗": the same for a multiplication
    void RSp8Click();  // panel "/": the same for a division
    void RSp12Click(); // panel "=", Enter in E2: computes the pending operation
    void RSp11Click(); // "Очистить": clears the panel
    // Converts the fields from the other form into the current one.
    void Perevod();
    // Takes the fields as the first operand and empties them for the second.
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

    // The creation step: single instance, cursors, initial state, the file
    // names and the dialogs' folder.
    void FormCreate();
    // After the settings are restored (or there were none): applies the
    // switches, the picture, the memory controls and the size mode.
    void FS1RestorePlacement();
    void RSB20Click();     // minimum-size button, Ctrl+F2 (N11): the minimum size
    void RSB18Click();     // medium-size button, Ctrl+F3 (N10), RxSB8: the medium size
    void RSB19Click();     // maximum-size button, Ctrl+F4 (N12): the maximum size
    void AppActive();      // the program becomes active: its mode's size again
    void AppDeactive();    // another program becomes active: the window shrinks to the line
    void Panel1DblClick(); // double click on the window, Panel1 or GroupBox1: minimum <-> medium
    void N129Click();      // Ctrl+W (N129): centres the window now
    void N23Click();       // Ctrl+M (N23): minimizes the window
    void SBarMouseMove();  // the mouse over the status bar: its hint becomes today's date
    void SBarClick();      // a click on the status bar: a date stamp into the protocol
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

    void FormHelp(); // F1 anywhere: context help at the focused control's help context
    void N15Click(); // F9 (N15 "Содержание справки"): the help contents, waited for
    void N14Click(); // "О программе" (N14): the About box
    void N93Click(); // "Контактная информация" (N93): the contact dialog
    void N8Click();  // F10 (N8 "Выход"): closes the window, ending the program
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

    QFrame* Panel1 = nullptr;            // panel of the expression line (top left)
    QGroupBox* GroupBox1 = nullptr;      // "Память": the memory list's group
    QToolButton* RSB20 = nullptr;        // minimum-size button
    QToolButton* RSB18 = nullptr;        // medium-size button
    QToolButton* RSB19 = nullptr;        // maximum-size button
    QToolButton* RxSB8 = nullptr;        // expand button in GroupBox1, shown in the minimum size only
    StatusBar* SBar = nullptr;           // status bar: the hint under the mouse
    QButtonGroup* SizeButtons = nullptr; // RSB20, RSB18, RSB19: one of them down

    // ---- Controls: expression line, evaluation and editing ----------------

    QComboBox* CB1 = nullptr;               // expression line with its history
    QFrame* RxSplitter1 = nullptr;          // keypad panel
    QToolButton* SB1 = nullptr;             // keypad "^"
    QToolButton* SB2 = nullptr;             // keypad "/"
    QToolButton* SB3 = nullptr;             // keypad "∗"
    QToolButton* SB4 = nullptr;             // keypad "−"
    QToolButton* SB5 = nullptr;             // keypad "+"
    QToolButton* SB6 = nullptr;             // keypad "=": evaluate
    QToolButton* SB7 = nullptr;             // keypad "."
    QToolButton* SB8 = nullptr;             // keypad "0"
    QToolButton* SB9 = nullptr;             // keypad "1"
    QToolButton* SB10 = nullptr;            // keypad "2"
    QToolButton* SB11 = nullptr;            // keypad "3"
    QToolButton* SB12 = nullptr;            // keypad "4"
    QToolButton* SB13 = nullptr;            // keypad "5"
    QToolButton* SB14 = nullptr;            // keypad "6"
    QToolButton* SB15 = nullptr;            // keypad "7"
    QToolButton* SB16 = nullptr;            // keypad "8"
    QToolButton* SB17 = nullptr;            // keypad "9"
    QFrame* Panel6 = nullptr;               // line-editing panel
    QToolButton* RS15 = nullptr;            // "←": delete left
    QToolButton* RS16 = nullptr;            // "С": clear the line
    QToolButton* RxSB7 = nullptr;           // undo button
    QToolButton* RxSB9 = nullptr;           // "( )": wrap in brackets
    QFrame* RxSplitter2 = nullptr;          // function panel: clearing, radix, conversions, statistics, data files
    QToolButton* RxSpeedButton9 = nullptr;  // "СLR": clear all
    QToolButton* RxSpeedButton19 = nullptr; // "LС": clear the history

    // ---- Controls: result format ------------------------------------------

    QLabel* Label1 = nullptr;   // "Точность до": caption of the precision
    QLabel* RL2 = nullptr;      // the precision, "6" at first
    SpinButton* RSB1 = nullptr; // spin button of the precision

    // ---- Controls: functions and quick functions --------------------------

    QToolButton* RS18 = nullptr; // "Функции": insert CB3's function
    QComboBox* CB3 = nullptr;    // function list
    QFrame* Panel5 = nullptr;    // quick-function panel
    QToolButton* RS6 = nullptr;  // "COS"
    QToolButton* RS7 = nullptr;  // "1/X"
    QToolButton* RS8 = nullptr;  // "SIN"
    QToolButton* RS10 = nullptr; // "X!"
    QToolButton* RS11 = nullptr; // "LN"; runs RS35Click
    QToolButton* RS12 = nullptr; // "X²"
    QToolButton* RS13 = nullptr; // "EXP"
    QToolButton* RS14 = nullptr; // "√X"
    QToolButton* RS20 = nullptr; // "(": opening bracket
    QToolButton* RS34 = nullptr; // ")": closing bracket

    // ---- Controls: radix conversion ---------------------------------------

    QToolButton* RxSpeedButton22 = nullptr; // "BIN"
    QToolButton* RxSpeedButton23 = nullptr; // "OCT"
    QToolButton* RxSpeedButton24 = nullptr; // "HEX"

    // ---- Controls: memory list, statistics, data files, reference lists ---

    QComboBox* CB2 = nullptr;               // memory list
    QFrame* RxSplitter3 = nullptr;          // exchange panel: clipboard and memory buttons
    QToolButton* RxSpeedButton32 = nullptr; // "X -> M": line to memory
    QToolButton* RxSpeedButton33 = nullptr; // "M -> X": memory to line
    QToolButton* RxSpeedButton1 = nullptr;  // "MC": delete the chosen memory number
    QToolButton* RxSpeedButton17 = nullptr; // "LMC": clear the memory list
    QToolButton* RxSpeedButton6 = nullptr;  // "Статистика": statistics menu
    QToolButton* RxSpeedButton28 = nullptr; // "M" with the open picture: load a data file
    QToolButton* RxSpeedButton29 = nullptr; // "M" with the save picture: save the memory list
    QToolButton* RSPB7 = nullptr;           // "М" with the new-file picture: create a data file
    QToolButton* RS21 = nullptr;            // "αλτ": constants menu
    QToolButton* RS35 = nullptr;            // "1EX": decimal prefixes menu; runs RS11Click
    QToolButton* RxSpeedButton25 = nullptr; // "Мх->Dx": unit conversions menu

    // ---- Controls: complex-number panel -----------------------------------

    QFrame* P5 = nullptr;                // complex-number panel (in the view area)
    QFrame* P7 = nullptr;                // result strip of the panel
    QLabel* Lb1 = nullptr;               // the result, "0 + j0" at first
    QLabel* LB7 = nullptr;               // the pending operation's sign
    QFrame* Panel8 = nullptr;            // form switch panel
    QLabel* RxLabel3 = nullptr;          // "Форма представления": caption of the form switch
    QToolButton* RSp13 = nullptr;        // "Алгебраическая"
    QToolButton* RSp14 = nullptr;        // "Показательная"
    QButtonGroup* FormButtons = nullptr; // RSp13, RSp14: one of them down
    QLabel* RLA = nullptr;               // "A=": caption of E1 (real part or modulus)
    QLabel* RLB = nullptr;               // "B=": caption of E2 (imaginary part or angle)
    QLineEdit* E1 = nullptr;             // first field: real part or modulus
    QLineEdit* E2 = nullptr;             // second field: imaginary part or angle
    QToolButton* RSp11 = nullptr;        // "Очистить"
    QToolButton* RSp12 = nullptr;        // panel "="
    QToolButton* RSp6 = nullptr;         // panel "+"
    QToolButton* RSp7 = nullptr;         // panel "−"
    QToolButton* RSp10 = nullptr;        // panel "∗"
    QToolButton* RSp8 = nullptr;         // panel "/"

    // ---- Controls: protocol, view area and clipboard ----------------------

    QLabel* RL1 = nullptr;                  // "П Р О Т О К О Л": title of the view area
    QPlainTextEdit* M1 = nullptr;           // the protocol
    ClipboardView* CV1 = nullptr;           // clipboard view
    QFrame* RxSplitter4 = nullptr;          // protocol button panel
    QToolButton* RSPB8 = nullptr;           // open a protocol file
    QToolButton* RxSpeedButton2 = nullptr;  // save the protocol
    QToolButton* RxSpeedButton3 = nullptr;  // print the protocol
    QToolButton* RxSpeedButton4 = nullptr;  // copy the protocol
    QToolButton* RxSpeedButton5 = nullptr;  // clear the protocol
    QToolButton* RxSpeedButton30 = nullptr; // copy the line to the clipboard
    QToolButton* RxSpeedButton31 = nullptr; // paste the clipboard into the line

    // ---- Controls: settings group -----------------------------------------

    QGroupBox* GB2 = nullptr;    // "Настройки": the settings group
    QFrame* Panel2 = nullptr;    // panel of RB1, RB2 (saving)
    QFrame* Panel3 = nullptr;    // panel of RB3, RB4, RB7 (the view area's content)
    QFrame* Panel4 = nullptr;    // panel of RB5, RB6 (angle unit)
    QRadioButton* RB1 = nullptr; // "Сохранять параметры"
    QRadioButton* RB2 = nullptr; // "Не сохранять параметры"
    QRadioButton* RB3 = nullptr; // "Протокол"
    QRadioButton* RB4 = nullptr; // "Буфер обмена"
    QRadioButton* RB5 = nullptr; // "Градусы ( Deg )"
    QRadioButton* RB6 = nullptr; // "Радианы ( Rad )"
    QRadioButton* RB7 = nullptr; // "Комплексы"
    QCheckBox* ChB1 = nullptr;   // "Использовать звук"
    QCheckBox* ChB2 = nullptr;   // "Вести список выражений"
    QCheckBox* ChB3 = nullptr;   // "Вести протокол"
    QCheckBox* ChB4 = nullptr;   // "Перенос выражений"
    QCheckBox* ChB5 = nullptr;   // "Экспоненциальная нотация"
    QCheckBox* ChB6 = nullptr;   // "Центрировать окно"
    QCheckBox* ChB7 = nullptr;   // "Денежное представление"

    // ---- Main context menu PM1 --------------------------------------------

    QMenu* PM1 = nullptr;    // the window's context menu
    QMenu* N7 = nullptr;     // "Изменить размер": size submenu
    QAction* N11 = nullptr;  // "Минимальный размер", Ctrl+F2
    QAction* N10 = nullptr;  // "Средний размер", Ctrl+F3
    QAction* N12 = nullptr;  // "Максимальный размер", Ctrl+F4
    QAction* N129 = nullptr; // "Центровать окно", Ctrl+W
    QAction* N23 = nullptr;  // "Минимизировать", Ctrl+M
    QAction* N24 = nullptr;  // separator
    QMenu* N125 = nullptr;   // "Вставка функции": function insertion submenu
    QAction* N6 = nullptr;   // "Вставить функцию", Insert
    QAction* N117 = nullptr; // "Выбрать функцию", Ctrl+F
    QMenu* N124 = nullptr;   // "Буфер обмена": clipboard submenu
    QAction* N1 = nullptr;   // "Копировать в буфер", Ctrl+C
    QAction* N2 = nullptr;   // "Вставить из буфера", Ctrl+V
    QMenu* N126 = nullptr;   // "Внутренняя память": memory submenu
    QAction* N4 = nullptr;   // "Копировать в память", Ctrl+Insert
    QAction* N5 = nullptr;   // "Вставить из памяти", Shift+Insert
    QAction* N103 = nullptr; // separator
    QAction* N101 = nullptr; // "1EX", Ctrl+D: decimal prefixes
    QAction* N100 = nullptr; // "Список констант", Ctrl+K
    QAction* N102 = nullptr; // "Перевод величин одного рода", Ctrl+P
    QAction* N105 = nullptr; // "Мат. статистика", Ctrl+S
    QAction* N9 = nullptr;   // separator
    QAction* HEX1 = nullptr; // "HEX", Ctrl+H
    QAction* OCT1 = nullptr; // "OCT", Ctrl+O
    QAction* BIN1 = nullptr; // "BIN", Ctrl+B
    QAction* N13 = nullptr;  // separator
    QMenu* N3 = nullptr;     // "Справка": help submenu
    QAction* N14 = nullptr;  // "О программе"
    QAction* N15 = nullptr;  // "Содержание справки", F9
    QAction* N93 = nullptr;  // "Контактная информация"
    QAction* N21 = nullptr;  // separator
    QAction* N8 = nullptr;   // "Выход", F10
    // Hidden items: they carry a key only.
    QAction* N106 = nullptr; // hidden, Ctrl+Delete: clear the history
    QAction* N109 = nullptr; // hidden, Ctrl+R: clear all
    QAction* N128 = nullptr; // hidden, Ctrl+Z: undo in the line
    QAction* N130 = nullptr; // hidden, F3: load a data file
    QAction* N131 = nullptr; // hidden, F2: save the memory list
    QAction* N132 = nullptr; // hidden, Ctrl+N: create a data file

    // ---- Memory list menu PM2 and function list menu PM3 ------------------

    QMenu* PM2 = nullptr;    // the memory list's context menu
    QAction* N20 = nullptr;  // "Вставить из памяти", Shift+Insert
    QAction* N16 = nullptr;  // "Копировать в память", Ctrl+Insert
    QAction* N104 = nullptr; // "Копироавть в буфер обмена", Ctrl+C
    QAction* N19 = nullptr;  // "Очистить листинг памяти", Ctrl+Delete
    QAction* N17 = nullptr;  // "Удалить число из памяти", Shift+Delete
    QMenu* PM3 = nullptr;    // the function list's context menu
    QAction* N25 = nullptr;  // "Вставить функцию", Insert

    // ---- Protocol menu PM4 -------------------------------------------------

    QMenu* PM4 = nullptr;    // the protocol's context menu
    QAction* N114 = nullptr; // "Отменить", Ctrl+Z
    QAction* N116 = nullptr; // separator
    QAction* N26 = nullptr;  // "Копировать в буфер обмена", Ctrl+C
    QAction* N27 = nullptr;  // "Копировать в строку ввода выражений", Insert
    QAction* N28 = nullptr;  // separator
    QAction* N29 = nullptr;  // "Вставить из буфера обмена", Ctrl+V
    QAction* N107 = nullptr; // separator
    QAction* N108 = nullptr; // "Очистить протокол", Ctrl+Delete
    QAction* N115 = nullptr; // separator
    QAction* N110 = nullptr; // "Шрифт", Ctrl+F
    QAction* N133 = nullptr; // hidden, F3: open a protocol file
    QAction* N134 = nullptr; // hidden, F2: save the protocol

    // ---- Constants PM5, unit conversions PM6, decimal prefixes PM7 --------
    //      (built from the core tables in core/memory/ReferenceTables.cpp)

    QMenu* PM5 = nullptr;    // physical constants menu
    QAction* N30 = nullptr;  // gravitational constant
    QAction* N31 = nullptr;  // speed of light in vacuum
    QAction* N51 = nullptr;  // magnetic constant
    QAction* N32 = nullptr;  // electric constant
    QAction* N33 = nullptr;  // Planck constant (reduced)
    QAction* N34 = nullptr;  // electron rest mass
    QAction* N35 = nullptr;  // proton rest mass
    QAction* N36 = nullptr;  // neutron rest mass
    QAction* N37 = nullptr;  // elementary charge
    QAction* N38 = nullptr;  // atomic mass unit
    QAction* N39 = nullptr;  // Avogadro constant
    QAction* N40 = nullptr;  // Faraday constant
    QAction* N41 = nullptr;  // molar gas constant
    QAction* N42 = nullptr;  // Boltzmann constant
    QAction* N43 = nullptr;  // standard atmosphere
    QAction* N44 = nullptr;  // standard gravity
    QAction* N45 = nullptr;  // electron rest energy
    QAction* N46 = nullptr;  // proton rest energy
    QAction* N47 = nullptr;  // neutron rest energy
    QAction* N48 = nullptr;  // hydrogen atom mass
    QAction* N49 = nullptr;  // deuterium atom mass
    QAction* N410 = nullptr; // helium-4 atom mass
    QAction* N50 = nullptr;  // Bohr radius
    QMenu* PM6 = nullptr;    // unit conversions menu
    QAction* N52 = nullptr;  // inches -> centimetres
    QAction* N53 = nullptr;  // feet -> metres
    QAction* N54 = nullptr;  // yards -> metres
    QAction* N55 = nullptr;  // miles -> kilometres
    QAction* N56 = nullptr;  // acres -> square metres
    QAction* N57 = nullptr;  // ounces -> grams
    QAction* N58 = nullptr;  // pounds -> kilograms
    QAction* UK1 = nullptr;  // UK gallons -> litres
    QAction* US1 = nullptr;  // US gallons -> litres
    QAction* N59 = nullptr;  // calories -> joules
    QAction* N60 = nullptr;  // horsepower -> kilowatts
    QAction* N61 = nullptr;  // separator between the two directions
    QAction* N62 = nullptr;  // centimetres -> inches
    QAction* N63 = nullptr;  // metres -> feet
    QAction* N64 = nullptr;  // metres -> yards
    QAction* N65 = nullptr;  // kilometres -> miles
    QAction* N66 = nullptr;  // square metres -> acres
    QAction* N67 = nullptr;  // grams -> ounces
    QAction* N68 = nullptr;  // kilograms -> pounds
    QAction* UK2 = nullptr;  // litres -> UK gallons
    QAction* US2 = nullptr;  // litres -> US gallons
    QAction* N69 = nullptr;  // joules -> calories
    QAction* N70 = nullptr;  // kilowatts -> horsepower
    QMenu* PM7 = nullptr;    // decimal prefixes menu
    QAction* N71 = nullptr;  // exa, 1E18
    QAction* N72 = nullptr;  // peta, 1E15
    QAction* N73 = nullptr;  // tera, 1E12
    QAction* N74 = nullptr;  // giga, 1E9
    QAction* N75 = nullptr;  // mega, 1E6
    QAction* N76 = nullptr;  // kilo, 1E3
    QAction* N77 = nullptr;  // hecto, 1E2
    QAction* N78 = nullptr;  // deca, 1E1
    QAction* N79 = nullptr;  // deci, 1E-1
    QAction* N80 = nullptr;  // centi, 1E-2
    QAction* N81 = nullptr;  // milli, 1E-3
    QAction* N82 = nullptr;  // micro, 1E-6
    QAction* N83 = nullptr;  // nano, 1E-9
    QAction* N84 = nullptr;  // pico, 1E-12
    QAction* N85 = nullptr;  // femto, 1E-15
    QAction* N86 = nullptr;  // atto, 1E-18

    // ---- Statistics menu PM8 (built from core/memory/Statistics.cpp) -------

    QMenu* PM8 = nullptr;    // statistics menu
    QAction* N88 = nullptr;  // product P
    QAction* N89 = nullptr;  // count N
    QAction* N87 = nullptr;  // sum
    QAction* N95 = nullptr;  // sum of squares
    QAction* N96 = nullptr;  // sum of cubes
    QAction* N411 = nullptr; // sum of fourth powers
    QAction* Dx1 = nullptr;  // variance Dx
    QAction* N91 = nullptr;  // mean Mx
    QAction* N92 = nullptr;  // standard deviation б
    QAction* N111 = nullptr; // central moment m2
    QAction* N112 = nullptr; // central moment m3
    QAction* N113 = nullptr; // central moment m4
    QAction* N99 = nullptr;  // asymmetry a
    QAction* E3 = nullptr;   // excess E
    QAction* N135 = nullptr; // sample variance s^2 (divisor N - 1)
    QAction* N136 = nullptr; // sample standard deviation s
    QAction* N137 = nullptr; // median Me
    QAction* N138 = nullptr; // smallest number
    QAction* N139 = nullptr; // largest number

    // ---- Function menu PM9 ----------------------------------------------------

    QMenu* PM9 = nullptr;      // function menu (Ctrl+F)
    QMenu* N121 = nullptr;     // "Стандартные функции"
    QMenu* N118 = nullptr;     // "Тригонометрические функции"
    QMenu* N119 = nullptr;     // "Гиперболические функции"
    QMenu* N120 = nullptr;     // "Логарифмические функции"
    QMenu* N122 = nullptr;     // "Функции перевода величин"
    QMenu* N123 = nullptr;     // "Функции форматирования чисел"
    QAction* Abs1 = nullptr;   // "Abs"
    QAction* Exp1 = nullptr;   // "Exp" in N121
    QAction* Sqr1 = nullptr;   // "Sqr"
    QAction* Sqrt1 = nullptr;  // "Sqrt"
    QAction* Fact1 = nullptr;  // "Fact"
    QAction* Sign1 = nullptr;  // "Sign"
    QAction* Cos1 = nullptr;   // "Cos"
    QAction* Sin1 = nullptr;   // "Sin"
    QAction* Tan1 = nullptr;   // "Tan"
    QAction* CoTan1 = nullptr; // "CoTan"
    QAction* Sec1 = nullptr;   // "Sec"
    QAction* CoSec1 = nullptr; // "CoSec"
    QAction* N22 = nullptr;    // separator in N118
    QAction* ACos1 = nullptr;  // "ACos"
    QAction* ASin1 = nullptr;  // "ASin"
    QAction* ATan1 = nullptr;  // "ATan"
    QAction* Ch1 = nullptr;    // "Ch"
    QAction* Sh1 = nullptr;    // "Sh"
    QAction* Th1 = nullptr;    // "Th"
    QAction* Cth1 = nullptr;   // "Cth"
    QAction* N127 = nullptr;   // separator in N119
    QAction* ACh1 = nullptr;   // "ACh"
    QAction* ASh1 = nullptr;   // "ASh"
    QAction* ATh1 = nullptr;   // "ATh"
    QAction* Ln1 = nullptr;    // "Ln"
    QAction* Log1 = nullptr;   // "Log"
    QAction* Log21 = nullptr;  // "Log2"
    QAction* Exp2 = nullptr;   // "Exp" in N120; runs Exp1Click
    QAction* Deg1 = nullptr;   // "Deg"
    QAction* Rad1 = nullptr;   // "Rad"
    QAction* Grad1 = nullptr;  // "Grad"
    QAction* Fahr1 = nullptr;  // "Fahr"
    QAction* Ceils1 = nullptr; // "Ceils"
    QAction* Round1 = nullptr; // "Round"
    QAction* Int1 = nullptr;   // "Int"
    QAction* Trunc1 = nullptr; // "Trunc"
    QAction* Frac1 = nullptr;  // "Frac"

    KeyRouter* Router() const { return router_; }

    // ---- Wiring by name ---------------------------------------------------

    // Controls, menu items, handlers, stored properties and help contexts
    // meet by name or number at run time. Every one that found nothing, one
    // line each ("binding N999: no control or menu item of that name"): the
    // misses of building and connecting the window, and the help contexts
    // that have no topic in the help document HelpFileName (read now).
    // Empty in a sound build: the program warns of each miss at start, and
    // a test holds the list empty.
    QStringList UnresolvedNames() const;
    // The window's object (control, menu item, button group) of that name,
    // as findChild would find it; looked up in an index of the window's
    // objects, since wiring and restoring the window ask for several hundred
    // names and a walk through its objects for each showed in the start-up.
    QObject* NamedObject(const QString& name) const;
    template <class T>
    T* Named(const QString& name) const
    {
        return qobject_cast<T*>(NamedObject(name));
    }
    // The members the layout tables build (controls, menus and menu items),
    // in table order.
    const QStringList& LayoutMemberNames() const { return layoutMembers_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The controls of the complex panel P5, with their spoken names, Tab
    // stops, cursors and handlers; once.
    void BuildComplexPanel();
    void BuildComplexPanelControls();
    // Builds the rows in order; a row's parent is the window, a control
    // named in byName or one built by an earlier row.
    void BuildLayoutRows(std::span<const ControlEntry> rows, QHash<QString, QWidget*>& byName);
    void BuildMenus();
    void ConnectHandlers();
    // Each subsystem connects its own handlers (its Bindings table and any
    // event that needs more than a click) in its folder.
    void ConnectSessionHandlers();
    void ConnectFunctionHandlers();
    void ConnectMemoryHandlers();
    // What needs the menus: their hints, the reference lists' items, the
    // bindings of menu items, the context menus.
    void ConnectMenuHandlers();
    void ConnectReferenceItems();
    void IndexNamedObjects() const;
    // Adds the named objects under root (built after the index was made).
    void AddToNameIndex(const QObject& root) const;
    // Whether the index as it stands holds the name: no new index is made
    // for a miss, so asking for the menu items before the menus exist costs
    // nothing.
    bool InNameIndex(const QString& name) const;
    void ConnectComplexHandlers();
    void ConnectProtocolHandlers();
    void ConnectSettingsHandlers();
public:
    void ConnectBindings(std::span<const Binding> bindings);
private:
    void NoteUnresolved(const QString& what);
    void NoteUnresolved(const QStringList& misses);
    // Tells the misses noted since the last call, once each, as each part
    // of the window is built.
    void WarnUnresolved();
    // Every stored property names a control of the window.
    void CheckStoredProperties();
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
    FrameExtentsQuestion frameQuestion_;
    std::optional<QMargins> estimatedFrame_;

    Platform& platform_;
    Options options_;
    bool secondInstance_ = false;
    bool shown_ = false;
    QPointer<TAboutBox> aboutBox_;
    KeyRouter* router_ = nullptr;
    HintTracker* hints_ = nullptr;
    std::unique_ptr<SingleInstance> instance_;
    QStringList unresolved_;
    qsizetype warnedUnresolved_ = 0;
    // Built after the first show: the menus are not there yet, and the
    // bindings that name them wait for them.
    bool menusPending_ = false;
    std::vector<Binding> pendingBindings_;
    bool complexPanelBuilt_ = false;
    mutable QHash<QString, QPointer<QObject>> namedObjects_;
    QStringList layoutMembers_;
};
