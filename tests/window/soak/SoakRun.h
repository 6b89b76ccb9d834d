#pragma once

#include "tests/window/soak/SoakChecks.h"
#include "tests/window/soak/SoakFiles.h"
#include "tests/window/soak/SoakPlatform.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <random>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;
class QWindow;
class TForm1;

struct SoakOptions {
    std::uint64_t seed = 1;
    long long actions = 200000;
    // Print every action as it runs.
    bool verbose = false;
    // Stop after this many faults.
    int maxFindings = 20;
    // Resident memory above this at any check is a fault.
    long long maxResidentMb = 3072;
};

// A long random use of the real main window, as a user at the keyboard and
// the mouse would use it: typed expressions and keys into the focused
// control, the shortcuts of every menu, buttons, menu items, context menus,
// drop-downs, drops, the clipboard, selections, double clicks, the status
// bar, activation changes, minimizing, and closing and starting again from
// the settings file. Every dialog is answered by the scripted platform.
// After every action the checks of SoakChecks run.
class SoakRun {
public:
    SoakRun(const SoakOptions& options, const QString& folder);
    ~SoakRun();

    // Runs the actions; the number of faults found.
    int Run();

private:
    using Action = void (SoakRun::*)();

    // Window life.
    void StartWindow();
    void StopWindow();
    void LearnWindow();
    QWindow* KeyWindow() const;

    // Actions.
    void TypeToken();
    void EditKey();
    void MenuKey();
    void ClickButton();
    void ClickIntoControl();
    void RightClick();
    void TriggerMenuItem();
    void UsePopup();
    void SetClipboard();
    void DropOnControl();
    void SelectText();
    void DoubleClickSomewhere();
    void StatusBarMouse();
    void ActivationChange();
    void CloseAndStartAgain();

    // Steps.
    void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void TypeText(const QString& text);
    void MouseClick(QWidget* control, QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void MouseDoubleClick(QWidget* control, QPoint point);
    QPoint RandomPoint(const QWidget* control);
    void Settle();
    bool Usable(const QWidget* widget) const;
    QWidget* Focused() const;

    int Below(long long n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T>
    const T& Pick(const QList<T>& list) { return list[Below(list.size())]; }

    void Note(const QString& what);
    void Finding(const QString& what);
    void Progress(long long done, bool last);
    static long long ResidentKb(const char* field);

    SoakOptions options_;
    std::mt19937_64 random_;
    SoakFiles files_;
    SoakPlatform platform_;
    QString programFile_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<SoakChecks> checks_;

    // What the window offers, learned once per window.
    QList<QAbstractButton*> buttons_;
    QList<QKeySequence> menuKeys_;
    QList<QWidget*> focusTargets_;
    QList<QWidget*> clickTargets_;

    // Set by the window's own signals while an action runs: a command that
    // may shrink the protocol ran.
    bool protocolCommandRan_ = false;

    long long action_ = 0;
    QString current_;
    std::deque<QString> recent_;
    int findings_ = 0;
    long long peakResidentKb_ = 0;
    std::chrono::steady_clock::time_point started_;
    int restarts_ = 0;
    long long errorReports_ = 0;
    long long messages_ = 0;
};
