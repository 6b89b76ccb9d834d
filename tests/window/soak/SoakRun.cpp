/*
 * Runs the real main window through a random sequence of user actions and reports the faults it
 * meets. Run draws an action by weight, the action writes a note of what it is about to do and
 * then acts on the window, Settle lets the events finish, and the checks look at the result. The
 * window lives from StartWindow to StopWindow, and LearnWindow refills the lists of widgets and
 * keys that the actions draw from after each start. One random generator serves both the actions
 * and the dialog answers, so an added or dropped draw changes everything that follows for a given
 * seed. Findings print the recent notes and are counted, and the run ends at the wanted number of
 * actions or the bound on findings.
 */
#include "tests/window/soak/SoakRun.h"

#include "window/session/HistoryList.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/ListDrag.h"
#include "window/help/About.h"
#include "window/shell/StatusBar.h"
#include "window/shell/UnCalc.h"
#include "tests/window/soak/SoakCrashNote.h"

#include "window/protocol/ClipboardView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <exception>

namespace {

// What a user types: single characters of the expression language, whole
// literals, functions and expressions that fail in each of the ways the
// engine knows, and characters the program has no use for.
const char* const kTokens[] = {
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    ".",
    ",",
    "+",
    "-",
    "*",
    "/",
    "^",
    "(",
    ")",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "+",
    "-",
    "*",
    "/",
    "(",
    ")",
    "1",
    "2",
    "3",
    "E",
    "e",
    "PI",
    "pi",
    "E0",
    "E-1",
    "$FF",
    "$1E+5",
    "B101",
    "b2",
    "O17",
    "017",
    "1E4000",
    "1E-4000",
    "0^-1",
    "1/0",
    "(-8)^(1/3)",
    "EXP(12000)",
    "Sin(",
    "Cos(30)",
    "Sqrt(",
    "Ln(0)",
    "Log2(8)",
    "Fact(1755)",
    "Fact(5)",
    "Tan(90)",
    "Abs(-3)",
    "Int(1E19)",
    "Round(2.5)",
    "Frac(",
    "Deg(",
    "Rad(",
    "Grad(",
    "Fahr(",
    "Ceils(",
    "Sign(",
    "CTH(0)",
    "ACOS(2)",
    "sin(1)",
    "2+2",
    "1 000",
    "3,5",
    "1E",
    "1.2.3",
    "-.",
    "5.",
    ".5",
    "=",
    ";",
    "%",
    "a",
    "z",
    "Q",
    "[",
    "]",
    "{",
    "}",
    "'",
    "\"",
    "\\",
    "#",
    "!",
    "?",
    "_",
    "~",
    "|",
    "&",
    "@",
    "<",
    ">",
    "\xC2\xA0",
    "\xD0\xB6",
    "\xD0\xAA",
    "\xE2\x82\xAC",
    "\xE2\x88\x91",
    "\xF0\x9F\x98\x80",
    "SIN(SIN(SIN(SIN(",
    "((((((((((((((((((((",
    "))))))))))",
    "1+",
    "*2",
    "9999999999999999999999",
    "$FFFFFFFFFFFFFFFFFFFF",
    "B11111111111111111111111111111111111111111111111111111111111111111",
    "-1E4932",
    "1E-4951",
};

// What each key types on an X11 keyboard; the keys not listed type nothing.
QString KeyText(int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl with a letter types the control character of that letter: Ctrl+C gives Key_C - Key_A +
    // 1 = 3, Ctrl+Z gives 26. Shift makes no difference here, while Alt added to Ctrl gives no
    // text.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::AltModifier))
            return QString(QChar(key - Qt::Key_A + 1));
        return QString();
    }
    // Reached without Ctrl or Meta: an Alt combination carries no text, so a field that gets the
    // key has nothing to insert.
    if (modifiers & Qt::AltModifier)
        return QString();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: return QString();
    }
}

// The key code a character's key reports: the capital letter for letters,
// the character's own code otherwise.
int KeyOf(const QString& character)
{
    // A character of two UTF-16 units has no key code of its own. The text sent along with the key
    // carries it, so the field still receives the character.
    if (character.size() != 1)
        return Qt::Key_unknown;
    const QChar c = character.front();
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    // The capital's code is what Qt uses for letter keys: "a" becomes 0x41, which is Qt::Key_A.
    // Digits and signs have no capital and keep their own code.
    return c.toUpper().unicode();
}

// Walks the submenus too and keeps each shortcut once, so a command found in several menus is not
// drawn more often than the others. The same list is passed for menu after menu, which extends
// this to all of them.
void CollectKeys(const QMenu* menu, QList<QKeySequence>& keys)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu())
            CollectKeys(sub, keys);
        else if (!action->shortcut().isEmpty() && !keys.contains(action->shortcut()))
            keys << action->shortcut();
    }
}

// Flattens a menu and its submenus into one list. A hidden submenu is skipped with all it holds.
// Disabled items stay in the list, so the caller has to test for them.
void CollectItems(const QMenu* menu, QList<QAction*>& items)
{
    for (QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        if (QMenu* sub = action->menu())
            CollectItems(sub, items);
        else
            items << action;
    }
}

// Gives notes and findings a name for anything, null included. An unnamed object is told by its
// class and, where the parent has a name, by that too: a nameless QLineEdit inside CB1 reads
// "QLineEdit in CB1".
QString Name(const QObject* object)
{
    if (!object)
        return QStringLiteral("nothing");
    QString name = object->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(object->metaObject()->className());
        if (object->parent() && !object->parent()->objectName().isEmpty())
            name += QStringLiteral(" in ") + object->parent()->objectName();
    }
    return name;
}

// Keeps a note on one line and short. Text of more than 40 units is cut to 37 plus three dots; the
// line ends are replaced after the cut, so each one left makes the result a character longer.
QString Printable(const QString& text)
{
    QString shown = text.size() > 40 ? text.left(37) + QStringLiteral("...") : text;
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return shown;
}

// Adds whole pieces until the wanted size is reached, so the result may run over by less than one
// piece: nine bytes repeated up to 1048576 give 116509 pieces, 1048581 bytes. The space reserved
// includes that extra piece. An empty piece would never end the loop.
QByteArray Repeat(const char* piece, qsizetype bytes)
{
    QByteArray text;
    const QByteArray unit(piece);
    text.reserve(bytes + unit.size());
    while (text.size() < bytes)
        text += unit;
    return text;
}

} // namespace

// The platform keeps references to the generator and the files, so both must live as long as it
// does. No window is made here; Run does that.
SoakRun::SoakRun(const SoakOptions& options, const QString& folder)
    : options_(options)
    , random_(options.seed)
    , files_(folder)
    , platform_(random_, files_)
    , programFile_(QDir(folder).filePath(QStringLiteral("quillar")))
{
}

// Covers a run that is left early, for instance by an exception. After a finished run the pointers
// are already empty and resetting them again does nothing.
SoakRun::~SoakRun()
{
    StopWindow();
}

// The order matters: the window is shown first because parts of it are built only then,
// LearnWindow follows so that it finds those parts, and the checks are made last, on the complete
// window.
void SoakRun::StartWindow()
{
    TForm1::Options options;
    options.singleInstance = false;
    // The settings file lands in the run's own folder.
    options.programFile = programFile_;
    // Built as the program builds it: the menus and the complex panel's
    // controls after the first show, the About box after that.
    options.hiddenPartsAfterShow = true;
    form_ = std::make_unique<TForm1>(platform_, options);
    form_->ShowAtStart();
    auto* aboutBox = new TAboutBox(form_.get());
    TForm1* form = form_.get();
    // Captures the window's plain pointer, not this or form_, so the handler stays tied to the
    // window it was made for even after form_ holds a newer one.
    aboutBox->HelpRequested = [form](int helpContext) {
        form->platform().ShowHelp(form->ProgramFolder() + QStringLiteral("/Quillar.hlp"), helpContext);
    };
    form_->SetAboutBox(aboutBox);
    form_->activateWindow();
    (void)QTest::qWaitForWindowActive(form_.get(), 2000);
    // The wait above gives up after two seconds and its result is dropped, so the run goes on even
    // when the window has not become active.
    LearnWindow();
    checks_ = std::make_unique<SoakChecks>(*form_);
}

// Takes the window down in the reverse order of its making: open popups, then the checks made on
// the window, then the window. Until LearnWindow runs again, the lists of buttons and targets hold
// pointers to deleted widgets and must not be used.
void SoakRun::StopWindow()
{
    // A loop, because closing a submenu can leave the menu that opened it as the active popup.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    checks_.reset();
    form_.reset();
    // Objects given to deleteLater wait for an event loop, and the run has none of its own. Asking
    // for this event type by name deletes them now, before another window is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Must run after each StartWindow, since the lists keep plain pointers into the current window.
// The connections made here use the window as their context, so they go away with it and do not
// pile up over restarts.
void SoakRun::LearnWindow()
{
    TForm1& form = *form_;
    buttons_ = form.findChildren<QAbstractButton*>();
    menuKeys_.clear();
    for (QMenu* menu : {form.PM1, form.PM2, form.PM3, form.PM4, form.PM5, form.PM6, form.PM7, form.PM8, form.PM9})
        CollectKeys(menu, menuKeys_);
    // Keys no menu carries but users press: the help key, the edit field's
    // own keys, the drop-down keys, the complex panel's Ctrl+Tab.
    for (const char* key : {"F1", "Ctrl+A", "Ctrl+X", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+Backspace", "Ctrl+Tab",
                            "Alt+Down", "Alt+Up", "F4", "Ctrl+Return", "Shift+Return", "Alt+F4", "Ctrl+Shift+V",
                            "Menu", "Shift+F10"})
        menuKeys_ << QKeySequence(QString::fromLatin1(key));

    // A text area takes its mouse events in the viewport and an editable combo box in its line
    // edit, so those inner widgets are listed rather than the controls around them.
    focusTargets_ = QList<QWidget*>{form.CB1->lineEdit(), form.CB2, form.CB3, form.M1->viewport(),
                                    form.E1, form.E2, form.CV1};
    // Child widgets that are windows themselves, such as dialogs and popups, are left out: their
    // points do not map into the main window, and clicking them is not what these actions are for.
    clickTargets_.clear();
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isWindow())
            clickTargets_ << widget;
    }

    // The commands that may shorten the protocol: its undo, clear, open and
    // paste, by their menu items or buttons.
    for (QAction* item : {form.N114, form.N108, form.N133, form.N29})
        QObject::connect(item, &QAction::triggered, form_.get(), [this] { protocolCommandRan_ = true; });
    // The flag is cleared before each action, so once the action is over it tells whether one of
    // these commands ran in it. A click() call and a mouse click both emit clicked, so both ways
    // of pressing are seen.
    for (QAbstractButton* button : {form.RxSpeedButton5, form.RSPB8})
        QObject::connect(button, &QAbstractButton::clicked, form_.get(), [this] { protocolCommandRan_ = true; });
}

// An open popup takes the keyboard ahead of the window below it. SendKey asks anew for each key,
// so when one key opens or closes a popup the next key goes to the right place.
QWindow* SoakRun::KeyWindow() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return form_->windowHandle();
}

// ---- Steps ------------------------------------------------------------------

bool SoakRun::Usable(const QWidget* widget) const
{
    // Null is accepted and counts as unusable, which lets callers pass a line edit that a combo
    // box may not have.
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    // The narrow size modes cut the right column off without hiding it.
    const QWidget* window = widget->window();
    // Compares in window coordinates, and a partly cut control still counts: in a window 480 wide,
    // a control starting at x 470 is usable and one starting at 500 is not.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).intersects(window->rect());
}

// Asks the window, not the application, so there is an answer while a popup is open or the window
// is inactive. It may be null, which Name turns into "nothing".
QWidget* SoakRun::Focused() const
{
    return form_->focusWidget();
}

// The result is in the control's own coordinates, as MouseClick and MouseDoubleClick expect.
QPoint SoakRun::RandomPoint(const QWidget* control)
{
    // A point of the part the window shows.
    const QWidget* window = control->window();
    // Cuts the control down to the window. A control at x 460 and 60 wide in a window 480 wide
    // leaves 460 to 479; moved back by 460 below, that is 0 to 19, and the draw is made from 20
    // columns.
    QRect shown = QRect(control->mapTo(window, QPoint(0, 0)), control->size()) & window->rect();
    // A control wholly outside the window still gets a point, its own corner 0,0. Some callers
    // draw the point before they test Usable, so this case does occur.
    if (shown.isEmpty())
        shown = QRect(control->mapTo(window, QPoint(0, 0)), QSize(1, 1));
    shown.translate(-control->mapTo(window, QPoint(0, 0)));
    return shown.topLeft() + QPoint(Below(std::max(1, shown.width())), Below(std::max(1, shown.height())));
}

// Sends a press and a release to the native window instead of a widget, so that shortcuts, focus
// and popups get their turn as they do with a real keyboard. Without a window the key is dropped.
void SoakRun::SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindow* window = KeyWindow();
    if (!window)
        return;
    QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key), text, modifiers);
}

// Shift is reported for capital letters alone; signs such as "+" or "(" arrive without it, and the
// text tells what was typed.
void SoakRun::TypeText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the basic plane comes as one key with two
        // UTF-16 units of text.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const bool shifted = character.front().isUpper();
        SendKey(KeyOf(character), shifted ? Qt::ShiftModifier : Qt::NoModifier, character);
        // A character may act as a command and close the window. The rest of the text is then
        // dropped, and Run starts the program again in its next action.
        if (!form_ || !form_->isVisible())
            return;
    }
}

// The point is relative to the control but the click goes to the window, which finds the receiver
// itself. A child or another control lying over that point gets the click, as with a real mouse.
void SoakRun::MouseClick(QWidget* control, QPoint point, Qt::MouseButton button)
{
    QWidget* window = control->window();
    if (!window->windowHandle())
        return;
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, control->mapTo(window, point));
}

void SoakRun::MouseDoubleClick(QWidget* control, QPoint point)
{
    QWidget* window = control->window();
    if (!window->windowHandle())
        return;
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(window, point));
}

// Handling events may hand objects to deleteLater, so the deletions come second. Swapped, those
// objects would stay until the next call.
void SoakRun::Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Actions ------------------------------------------------------------------

void SoakRun::TypeToken()
{
    QString text;
    const int roll = Below(100);
    if (roll < 30) {
        // A whole expression that evaluates, so that results, the history
        // and the protocol grow as in real use.
        static const char* const kOperators[] = {"+", "-", "*", "/", "^"};
        const int operands = 1 + Below(4);
        for (int i = 0; i < operands; ++i) {
            // Makes powers rare as the last operator, so that fewer results run out of range.
            // There "^" needs the 20 percent case and then one draw in five, 4 percent in all; at
            // earlier places it is one in five.
            if (i > 0)
                text += QString::fromLatin1(kOperators[Below(i + 1 == operands && Chance(80) ? 4 : 5)]);
            text += QString::number(Below(1000));
            if (Chance(30))
                text += QLatin1Char('.') + QString::number(Below(100));
        }
    } else if (roll < 40) {
        // Decoded from UTF-8 before it is indexed, so each letter counts once however many bytes
        // it takes. All characters here fit one UTF-16 unit, so no draw yields half of one.
        static const QString kAlphabet = QString::fromUtf8("0123456789.,+-*/^() E$BOabcxyzЖжЁ\u00A0=!");
        const int length = 1 + Below(30);
        for (int i = 0; i < length; ++i)
            text += kAlphabet[Below(kAlphabet.size())];
    } else {
        // Repeated entries of the table are weights: the digits stand in it at least twice, and 1,
        // 2 and 3 three times.
        text = QString::fromUtf8(kTokens[Below(std::size(kTokens))]);
    }
    // Noted before the typing, so a crash halfway through it is put down to this action. Both
    // texts go into one arg call because the typed text may contain "%"; with chained calls a "%2"
    // inside it would be taken for a placeholder.
    Note(QStringLiteral("type \"%1\" into %2").arg(Printable(text), Name(Focused())));
    TypeText(text);
}

void SoakRun::EditKey()
{
    // Repeated rows are weights: Return and Backspace each come up in 2 of 24 draws, the other
    // rows in one.
    static const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } kKeys[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Home, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier},
        {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier},
    };
    const auto& key = kKeys[Below(std::size(kKeys))];
    // The keypad flag is left out of the printed name alone; the key sent below keeps it.
    Note(QStringLiteral("key %1 in %2")
             .arg(QKeySequence(QKeyCombination(key.modifiers & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key)))
                      .toString(),
                  Name(Focused())));
    SendKey(key.key, key.modifiers, KeyText(key.key, key.modifiers));
}

void SoakRun::MenuKey()
{
    // Takes the first combination of the shortcut. F10 is drawn again nine times out of ten: if it
    // were one of 50 keys, its share would drop from 2 percent to about 0.2. The loop ends because
    // the list holds other keys as well.
    QKeyCombination combination = Pick(menuKeys_)[0];
    // Users seldom end the program; its own start-again action covers that.
    while (combination == QKeyCombination(Qt::Key_F10) && !Chance(10))
        combination = Pick(menuKeys_)[0];
    const int key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    Note(QStringLiteral("key %1 in %2").arg(QKeySequence(combination).toString(), Name(Focused())));
    SendKey(key, modifiers, KeyText(key, modifiers));
}

// What can be pressed changes with the size mode and the open panels, so the usable buttons are
// gathered anew each time. If there are none, the action passes without a note and its number is
// missing from the log.
void SoakRun::ClickButton()
{
    QList<QAbstractButton*> usable;
    for (QAbstractButton* button : buttons_) {
        if (Usable(button))
            usable << button;
    }
    if (usable.isEmpty())
        return;
    QAbstractButton* button = Pick(usable);
    // Buttons named Top and Bottom are told apart by their parent, which is put in front of the
    // name.
    const QString name = Name(button) == QLatin1String("Top") || Name(button) == QLatin1String("Bottom")
                             ? Name(button->parent()) + QLatin1Char('.') + Name(button)
                             : Name(button);
    // The two ways differ: click() reaches the button directly, while the mouse click passes
    // through the window and also tests whether the button can be hit where it is shown.
    if (Chance(50)) {
        Note(QStringLiteral("click() %1").arg(name));
        button->click();
    } else {
        Note(QStringLiteral("mouse click on %1").arg(name));
        MouseClick(button, button->rect().center());
    }
}

void SoakRun::ClickIntoControl()
{
    QWidget* target = nullptr;
    if (Chance(75)) {
        QList<QWidget*> usable;
        for (QWidget* widget : focusTargets_) {
            if (Usable(widget))
                usable << widget;
        }
        if (!usable.isEmpty())
            target = Pick(usable);
    }
    // Reached in a quarter of the cases, and also when no focus target is usable. Here any child
    // widget may be drawn, labels and panels included.
    if (!target) {
        target = Pick(clickTargets_);
        if (!Usable(target))
            return;
    }
    const QPoint point = RandomPoint(target);
    Note(QStringLiteral("mouse click into %1 at %2,%3").arg(Name(target)).arg(point.x()).arg(point.y()));
    MouseClick(target, point);
}

void SoakRun::RightClick()
{
    QWidget* target = Chance(20) ? form_.get() : Pick(clickTargets_);
    if (!Usable(target))
        return;
    const QPoint point = RandomPoint(target);
    // A scroll bar's own menu is the desktop's standard one, run modally by
    // the toolkit; it is no command of the program and is left alone.
    const QWidget* under = target->childAt(point) ? target->childAt(point) : target;
    // The widget under the point may be a part deep inside a scroll bar or the target may belong
    // to one, so the whole chain of parents is searched.
    for (const QWidget* widget = under; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QScrollBar*>(widget))
            return;
    }
    Note(QStringLiteral("right click on %1 at %2,%3").arg(Name(target)).arg(point.x()).arg(point.y()));
    MouseClick(target, point, Qt::RightButton);
}

void SoakRun::TriggerMenuItem()
{
    TForm1& form = *form_;
    // The context menus a right click can reach now.
    QList<QMenu*> menus = {form.PM1};
    // The menu of a hidden or disabled control stays out, since no right click could open it. PM1
    // is offered in every case.
    if (Usable(form.CB2))
        menus << form.PM2;
    if (Usable(form.CB3))
        menus << form.PM3;
    if (Usable(form.M1))
        menus << form.PM4;
    QList<QAction*> items;
    CollectItems(Pick(menus), items);
    if (items.isEmpty())
        return;
    QAction* item = Pick(items);
    // Returns before the note, so the log does not claim a command that did not run.
    if (!item->isEnabled())
        return;
    Note(QStringLiteral("menu item %1 \"%2\"").arg(Name(item), item->text()));
    item->trigger();
}

// In a menu, half the draws click an item, 35 percent use the arrow keys and 15 percent press
// Escape. In other popups, such as a drop-down list, it is 20 percent for a click, 65 for the keys
// and 15 for Escape.
void SoakRun::UsePopup()
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return;
    auto* menu = qobject_cast<QMenu*>(popup);
    const int roll = Below(100);
    if (menu && roll < 50) {
        QList<QAction*> items;
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator() && action->isEnabled())
                items << action;
        }
        if (items.isEmpty())
            return;
        QAction* item = Pick(items);
        Note(QStringLiteral("click menu item %1 \"%2\" of %3").arg(Name(item), item->text(), Name(menu)));
        // The item's rectangle is already in the menu's own coordinates and the menu is its own
        // window, so nothing has to be mapped.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        return;
    }
    if (!menu && roll < 20) {
        const QPoint point = RandomPoint(popup);
        Note(QStringLiteral("click into popup %1 at %2,%3").arg(Name(popup)).arg(point.x()).arg(point.y()));
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        return;
    }
    if (roll >= 85) {
        Note(QStringLiteral("Escape in popup %1").arg(Name(popup)));
        SendKey(Qt::Key_Escape, Qt::NoModifier, KeyText(Qt::Key_Escape, Qt::NoModifier));
        return;
    }
    const int steps = 1 + Below(8);
    const bool up = Chance(20);
    // In 30 percent of the cases another key ends the walk: Right, which opens a submenu, or Space
    // in a popup that is no menu.
    const int finish = Chance(70) ? Qt::Key_Return : (menu ? Qt::Key_Right : Qt::Key_Space);
    Note(QStringLiteral("%1 x%2 then %3 in popup %4")
             .arg(up ? QStringLiteral("Up") : QStringLiteral("Down"))
             .arg(steps)
             .arg(QKeySequence(finish).toString(), Name(popup)));
    // Stops once this popup is no longer the active one, as the remaining keys would go to
    // whatever is below it. Just the pointers are compared, so a popup already deleted does no
    // harm.
    for (int i = 0; i < steps && QApplication::activePopupWidget() == popup; ++i)
        SendKey(up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier, QString());
    if (QApplication::activePopupWidget() == popup)
        SendKey(finish, Qt::NoModifier, KeyText(finish, Qt::NoModifier));
}

void SoakRun::SetClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const int roll = Below(1000);
    if (roll < 4) {
        static const char* const kPieces[] = {"1+", "9", "2*(3-1)\r\n"};
        const char* piece = kPieces[Below(std::size(kPieces))];
        Note(QStringLiteral("clipboard: 1 MB of \"%1\"").arg(Printable(QString::fromLatin1(piece))));
        clipboard->setText(QString::fromLatin1(Repeat(piece, 1 << 20)));
    } else if (roll < 100) {
        Note(QStringLiteral("clipboard: a picture"));
        QImage picture(16 + Below(200), 16 + Below(200), QImage::Format_ARGB32);
        // The draw is cut to 32 bits, and QColor::fromRgb ignores the alpha byte, so the picture
        // is opaque.
        picture.fill(QColor::fromRgb(static_cast<QRgb>(random_())));
        clipboard->setImage(picture);
    } else if (roll < 180) {
        static const char* const kBlanks[] = {"   ", "", " ", "\t", "\xC2\xA0", "\r\n"};
        const QString text = QString::fromUtf8(kBlanks[Below(std::size(kBlanks))]);
        Note(QStringLiteral("clipboard: blanks \"%1\"").arg(Printable(text)));
        clipboard->setText(text);
    } else if (roll < 240) {
        Note(QStringLiteral("clipboard: rich text"));
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b style=\"color:red\">2</b>+<i>3</i><br><font face=\"Courier\">7</font>"));
        // In three of ten cases there is no plain text beside the HTML, so a paste also meets a
        // clipboard that offers HTML alone.
        if (Chance(70))
            data->setText(QStringLiteral("2+3\n7"));
        // The clipboard takes ownership of the data, so it is not deleted here.
        clipboard->setMimeData(data);
    } else if (roll < 270) {
        Note(QStringLiteral("clipboard: cleared"));
        clipboard->clear();
    } else if (roll < 320) {
        QString text;
        const int lines = 2 + Below(5);
        for (int i = 0; i < lines; ++i)
            text += QString::fromUtf8(kTokens[Below(std::size(kTokens))]) + QStringLiteral("\n");
        Note(QStringLiteral("clipboard: lines \"%1\"").arg(Printable(text)));
        clipboard->setText(text);
    } else {
        QString text;
        const int tokens = 1 + Below(6);
        for (int i = 0; i < tokens; ++i)
            text += QString::fromUtf8(kTokens[Below(std::size(kTokens))]);
        if (Chance(20))
            text = QLatin1Char(' ') + text + QLatin1Char(' ');
        Note(QStringLiteral("clipboard: \"%1\"").arg(Printable(text)));
        clipboard->setText(text);
    }
}

// Plays the events of a drag by hand instead of starting one, because a real drag runs a loop of
// its own that would hold up the run.
void SoakRun::DropOnControl()
{
    TForm1& form = *form_;
    QWidget* target = nullptr;
    const int where = Below(100);
    if (where < 70)
        target = form.CB1->lineEdit();
    else if (where < 80)
        target = form.M1->viewport();
    else if (where < 90)
        target = Chance(50) ? form.E1 : form.E2;
    else
        target = form.CB2->lineEdit();
    if (!Usable(target))
        return;

    std::unique_ptr<QMimeData> data;
    QString what;
    const int kind = Below(100);
    // When the memory list is unusable, its share falls to the function list, and when that is
    // unusable too, to the plain text. So with neither list at hand, text gets 90 of 100 draws.
    if (kind < 40 && Usable(form.CB2)) {
        data.reset(ListDragData(QStringLiteral("CB2"), form.CB2->currentText()));
        what = QStringLiteral("the memory list's \"%1\"").arg(Printable(form.CB2->currentText()));
    } else if (kind < 70 && Usable(form.CB3)) {
        data.reset(ListDragData(QStringLiteral("CB3"), form.CB3->currentText()));
        what = QStringLiteral("the function list's \"%1\"").arg(form.CB3->currentText());
    } else if (kind < 90) {
        data = std::make_unique<QMimeData>();
        const QString text = QString::fromUtf8(kTokens[Below(std::size(kTokens))]);
        data->setText(text);
        what = QStringLiteral("text \"%1\" from elsewhere").arg(Printable(text));
    } else {
        data = std::make_unique<QMimeData>();
        data->setImageData(QImage(8, 8, QImage::Format_RGB32));
        what = QStringLiteral("a picture from elsewhere");
    }
    const QPoint point = RandomPoint(target);
    Note(QStringLiteral("drop %1 on %2").arg(what, Name(target)));

    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets a leave and no drop, as the toolkit does it.
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return;
    }
    QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void SoakRun::SelectText()
{
    TForm1& form = *form_;
    const int which = Below(100);
    if (which < 25 && Usable(form.M1)) {
        // The protocol, as a mouse drag over it selects.
        const int length = form.M1->document()->characterCount() - 1;
        QTextCursor cursor(form.M1->document());
        cursor.setPosition(Below(length + 1));
        // The second position may lie before the first, which selects backwards as a drag to the
        // left does.
        cursor.setPosition(Below(length + 1), QTextCursor::KeepAnchor);
        Note(QStringLiteral("select %1..%2 in M1").arg(cursor.anchor()).arg(cursor.position()));
        form.M1->setFocus(Qt::MouseFocusReason);
        form.M1->setTextCursor(cursor);
        return;
    }
    QLineEdit* edit = form.CB1->lineEdit();
    if (which >= 80 && which < 90)
        edit = form.E1;
    else if (which >= 90)
        edit = form.E2;
    if (!Usable(edit))
        return;
    const int length = static_cast<int>(edit->text().size());
    const int start = Below(length + 1);
    // Runs from -start to length - start, and a negative count selects backwards. With 5
    // characters, start 3 and a draw of 1, the count is -2: characters 1 and 2 are selected and
    // the cursor stands at 1.
    const int count = Below(length + 1) - start;
    Note(QStringLiteral("select %1 from %2 in %3").arg(count).arg(start).arg(Name(edit)));
    // The focus comes first so that what happens on entering the field cannot undo the selection.
    // Focus by mouse also avoids the select-all that a line edit does when entered by Tab.
    edit->setFocus(Qt::MouseFocusReason);
    edit->setSelection(start, count);
}

void SoakRun::DoubleClickSomewhere()
{
    TForm1& form = *form_;
    struct Spot {
        QWidget* control;
        QPoint point;
    };
    QList<Spot> spots;
    spots << Spot{form.CB1->lineEdit(), form.CB1->lineEdit()->rect().center()}
          << Spot{form.Panel1, QPoint(3, 3)} << Spot{form.GroupBox1, QPoint(276, 30)}
          << Spot{form_.get(), QPoint(3, 44)} << Spot{form.CB3, form.CB3->rect().center()}
          << Spot{form.M1->viewport(), RandomPoint(form.M1->viewport())}
          << Spot{form.SBar, form.SBar->rect().center()} << Spot{form.E1, form.E1->rect().center()}
          << Spot{form.CV1, RandomPoint(form.CV1)};
    // A combo box has a line edit only while it is editable, so this spot is added just when there
    // is one.
    if (QLineEdit* memory = form.CB2->lineEdit())
        spots << Spot{memory, memory->rect().center()};
    Spot spot = Pick(spots);
    if (Chance(15)) {
        QWidget* any = Pick(clickTargets_);
        spot = {any, RandomPoint(any)};
    }
    if (!Usable(spot.control))
        return;
    Note(QStringLiteral("double click on %1 at %2,%3").arg(Name(spot.control)).arg(spot.point.x()).arg(spot.point.y()));
    MouseDoubleClick(spot.control, spot.point);
}

void SoakRun::StatusBarMouse()
{
    TForm1& form = *form_;
    if (Chance(40)) {
        // The mouse wanders over the window: the status bar shows hints.
        QWidget* over = Pick(clickTargets_);
        if (!Usable(over))
            return;
        Note(QStringLiteral("mouse over %1").arg(Name(over)));
        // The window is the ancestor that each click target shares, so the point can be mapped
        // straight into it.
        QTest::mouseMove(form_->windowHandle(), over->mapTo(form_.get(), RandomPoint(over)));
        return;
    }
    if (!Usable(form.SBar))
        return;
    if (Chance(50)) {
        Note(QStringLiteral("mouse over the status bar"));
        QTest::mouseMove(form_->windowHandle(), form.SBar->mapTo(form_.get(), RandomPoint(form.SBar)));
    } else {
        Note(QStringLiteral("click on the status bar"));
        MouseClick(form.SBar, RandomPoint(form.SBar));
    }
}

void SoakRun::ActivationChange()
{
    const int roll = Below(100);
    if (roll < 50) {
        Note(QStringLiteral("another application is active, then this one again"));
        // Emits the signal alone: what is connected to it runs, but the application's own state
        // stays as it was. Settling in between lets the first change be handled completely before
        // the second arrives.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        Settle();
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
    } else if (roll < 75) {
        Note(QStringLiteral("minimize and restore"));
        form_->showMinimized();
        Settle();
        form_->showNormal();
        form_->activateWindow();
    } else {
        Note(QStringLiteral("another window of the desktop takes the focus and gives it back"));
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        Settle();
        // Hidden before the main window is activated, so that the focus has just one place to go.
        other.hide();
        form_->activateWindow();
    }
}

// Both ways end in StopWindow, since the exit command is not relied on to free the window. The new
// window gets the same program file name, so it starts from the settings the old one left in the
// run's folder.
void SoakRun::CloseAndStartAgain()
{
    ++restarts_;
    if (Chance(50)) {
        Note(QStringLiteral("exit (F10 item) and start again"));
        form_->N8->trigger();
    } else {
        Note(QStringLiteral("the program is ended from outside, then started again"));
    }
    StopWindow();
    StartWindow();
}

// ---- The run ------------------------------------------------------------------

int SoakRun::Run()
{
    started_ = std::chrono::steady_clock::now();
    std::printf("soak: seed %llu, %lld actions, folder %s\n", static_cast<unsigned long long>(options_.seed),
                options_.actions, qPrintable(files_.Folder()));
    // Flushed at once, so that the seed needed to repeat the run is in the output even if the
    // program crashes later.
    std::fflush(stdout);
    StartWindow();

    static const struct {
        int weight;
        Action action;
    } kActions[] = {
        {220, &SoakRun::TypeToken},
        {100, &SoakRun::EditKey},
        {130, &SoakRun::MenuKey},
        {220, &SoakRun::ClickButton},
        {50, &SoakRun::ClickIntoControl},
        {35, &SoakRun::RightClick},
        {60, &SoakRun::TriggerMenuItem},
        {40, &SoakRun::SetClipboard},
        {25, &SoakRun::DropOnControl},
        {40, &SoakRun::SelectText},
        {25, &SoakRun::DoubleClickSomewhere},
        {15, &SoakRun::StatusBarMouse},
        {18, &SoakRun::ActivationChange},
        {1, &SoakRun::CloseAndStartAgain},
    };
    // Summed from the table, so weights can be changed and rows added without touching anything
    // else. They now add up to 979.
    int total = 0;
    for (const auto& entry : kActions)
        total += entry.weight;

    // A modal loop (a menu or dialog run with exec, a drag) must never start:
    // in the run nothing would end it. Timers still run inside such a loop,
    // so one looks for it, reports it and ends it.
    QTimer modalGuard;
    int nestedTicks = 0;
    QObject::connect(&modalGuard, &QTimer::timeout, [this, &nestedTicks] {
        // Run is called outside any event loop and handling events by processEvents does not raise
        // the level, so a level above 0 means that something called exec.
        if (QThread::currentThread()->loopLevel() == 0) {
            nestedTicks = 0;
            return;
        }
        // The first tick inside a loop is let pass and the second reports it, so a loop must last
        // between a quarter and half a second. The count restarts after the report, so a loop that
        // does not end is reported again two ticks later.
        if (++nestedTicks != 2)
            return;
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        Finding(QStringLiteral("a modal loop started (%1)")
                    .arg(popup ? Name(popup) : (modal ? Name(modal) : QStringLiteral("no window: a drag?"))));
        // What ends the loop depends on what runs it: closing the popup or the dialog makes its
        // exec return, and with neither open Escape cancels a drag.
        if (popup)
            popup->close();
        else if (modal)
            modal->close();
        else if (QWindow* focus = QGuiApplication::focusWindow())
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
        nestedTicks = 0;
    });
    modalGuard.start(250);

    // action_ is a member because the notes and findings print it. The bound on findings is tested
    // between actions, so one action may go past it, and a bound of 0 runs no action at all.
    for (action_ = 1; action_ <= options_.actions && findings_ < options_.maxFindings; ++action_) {
        platform_.StartAction();
        protocolCommandRan_ = false;
        // Read before the action, which may move the focus elsewhere after it has changed the
        // text.
        const bool protocolFocused = Focused() == form_->M1;
        const TForm1* before = form_.get();
        soak_crash::ArmWatchdog(120);
        try {
            if (!form_->isVisible()) {
                // The window was closed (its exit key): the user starts the
                // program again.
                Note(QStringLiteral("start the program again after its window closed"));
                ++restarts_;
                StopWindow();
                StartWindow();
            } else if (form_->isMinimized()) {
                Note(QStringLiteral("restore the minimized window"));
                form_->showNormal();
                form_->activateWindow();
            } else if (QApplication::activePopupWidget() && Chance(75)) {
                UsePopup();
            } else {
                // Also reached in a quarter of the cases with a popup still open, like a user who
                // ignores an open menu and goes on.
                int roll = Below(total);
                // Each weight is taken off until the rest fits: a roll of 330 loses 220, then 100,
                // and the 10 left is below 130, so MenuKey runs.
                for (const auto& entry : kActions) {
                    if (roll < entry.weight) {
                        (this->*entry.action)();
                        break;
                    }
                    roll -= entry.weight;
                }
            }
            // Inside the try, so that exceptions from handlers of queued events are caught as
            // well. After one the run carries on with the checks.
            Settle();
        } catch (const std::exception& error) {
            Finding(QStringLiteral("an exception escaped the dispatcher: %1").arg(QString::fromLocal8Bit(error.what())));
        } catch (...) {
            Finding(QStringLiteral("an exception of unknown type escaped the dispatcher"));
        }
        // The platform answers dialogs at once, so a modal window left after an action is a fault.
        // It is closed because it would block the input of the actions that follow.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            Finding(QStringLiteral("a modal window stayed open: %1").arg(Name(modal)));
            modal->close();
        }
        if (form_.get() != before) {
            // A new window: its checks start from what it restored.
            checks_ = std::make_unique<SoakChecks>(*form_);
        }
        // Keys typed into the protocol can delete its text without any command running, so focus
        // there before or after the action also allows it to get shorter.
        const bool protocolMayShrink = protocolCommandRan_ || protocolFocused || Focused() == form_->M1;
        for (const QString& fault : checks_->AfterAction(platform_, protocolMayShrink, action_ % 499 == 0))
            Finding(fault);
        errorReports_ += platform_.Count(FakePlatform::Kind::Error);
        messages_ += platform_.Count(FakePlatform::Kind::Message);

        // The bound is turned from megabytes to kilobytes: 400 MB is 409600. While memory stays
        // above it, each thousandth action adds another finding. Where the system gives no figure
        // the value is 0 and the check passes.
        if (action_ % 1000 == 0) {
            const long long resident = ResidentKb("VmRSS:");
            peakResidentKb_ = std::max(peakResidentKb_, resident);
            if (resident > options_.maxResidentMb * 1024)
                Finding(QStringLiteral("resident memory %1 MB is above the bound of %2 MB")
                            .arg(resident / 1024)
                            .arg(options_.maxResidentMb));
        }
        if (action_ % 20000 == 0)
            Progress(action_, false);
    }
    soak_crash::ArmWatchdog(0);
    // The loop has already stepped past the last action done: stopped by a finding in action 57,
    // action_ is 58. The report comes before StopWindow because it reads its figures from the
    // window.
    Progress(std::min(action_ - 1, options_.actions), true);
    StopWindow();
    return findings_;
}

// Actions call this before they touch the window, so that the crash notes name the action that was
// running. The text is added last, so a "%1" inside it is left as it is.
void SoakRun::Note(const QString& what)
{
    current_ = QStringLiteral("#%1 %2").arg(action_).arg(what);
    soak_crash::SetCurrent(current_.toUtf8());
    recent_.push_back(current_);
    // One line is added per call, so dropping one is enough to stay at 25. This list serves
    // Finding; the fatal handlers print the separate ring filled by SetCurrent.
    if (recent_.size() > 25)
        recent_.pop_front();
    if (options_.verbose) {
        std::printf("%s\n", current_.toUtf8().constData());
        std::fflush(stdout);
    }
}

// Records the fault and returns; the loop in Run decides when to stop. The timer for modal loops
// calls it too, so it may run in the middle of an action.
void SoakRun::Finding(const QString& what)
{
    ++findings_;
    QString report = QStringLiteral("FAULT at action %1 (seed %2): %3\n  the last actions:\n")
                         .arg(action_)
                         .arg(options_.seed)
                         .arg(what);
    for (const QString& line : recent_)
        report += QStringLiteral("    ") + line + QLatin1Char('\n');
    // Printed through "%s", since the noted texts may contain percent signs.
    std::fprintf(stderr, "%s", report.toUtf8().constData());
    std::fflush(stderr);
}

// The field name includes its colon. From "VmRSS:   123456 kB" the name is cut off, the blanks are
// trimmed and the first word gives 123456. A missing file or field gives 0.
long long SoakRun::ResidentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The file reports no size; it is read whole.
    const QByteArray key(field);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void SoakRun::Progress(long long done, bool last)
{
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const long long resident = ResidentKb("VmRSS:");
    // VmHWM is the peak kept by the kernel, so it also covers rises between two samples.
    peakResidentKb_ = std::max({peakResidentKb_, resident, ResidentKb("VmHWM:")});
    // The window's figures are replaced by 0 when there is no window, and the rate is 0 when no
    // time has passed, which avoids a division by zero.
    std::printf("soak: %s%lld actions in %.1f s (%.0f per second), resident %lld MB, peak %lld MB, "
                "history %d, memory list %zu, protocol %d characters, error reports %lld, messages %lld, "
                "restarts %d, faults %d\n",
                last ? "done, " : "", done, seconds, seconds > 0 ? done / seconds : 0.0, resident / 1024,
                peakResidentKb_ / 1024, form_ ? form_->History->Count() : 0,
                form_ ? form_->MemoryItems->Size() : std::size_t(0),
                form_ ? form_->M1->document()->characterCount() : 0, errorReports_, messages_, restarts_,
                findings_);
    std::fflush(stdout);
}
