#include "window/memory/BackgroundLoad.h"

#include "window/memory/BusyCursor.h"
#include "window/memory/MemoryCommandControls.h"
#include "window/shell/StatusBar.h"
#include "window/shell/UnCalc.h"

#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <vector>

namespace {

constexpr int kProgressEveryMs = 100;

// A load that runs in the background, for the window's commands to find.
struct RunningLoad {
    const TForm1* form;
    LoadProgress* progress;
    bool stoppedByUser = false;
};

// One at most per window: while it runs, its command offers to stop it
// instead of starting another.
std::vector<RunningLoad*> g_running;

RunningLoad* RunningLoadOf(const TForm1& form)
{
    const auto found =
        std::find_if(g_running.begin(), g_running.end(), [&form](const RunningLoad* load) { return load->form == &form; });
    return found == g_running.end() ? nullptr : *found;
}

// Announces the load for the time it runs in the background.
class Announced {
public:
    explicit Announced(RunningLoad& load)
        : load_(load)
    {
        g_running.push_back(&load_);
    }
    ~Announced() { g_running.erase(std::find(g_running.begin(), g_running.end(), &load_)); }
    Announced(const Announced&) = delete;
    Announced& operator=(const Announced&) = delete;

private:
    RunningLoad& load_;
};

// Turns off, for the object's lifetime, those of the controls that are on,
// and then turns exactly those on again.
class CommandsOff {
public:
    explicit CommandsOff(const QList<QPointer<QObject>>& controls)
    {
        for (const QPointer<QObject>& control : controls) {
            if (control && IsOn(control)) {
                SetEnabled(control, false);
                off_.push_back(control);
            }
        }
    }
    ~CommandsOff()
    {
        for (const QPointer<QObject>& control : off_)
            SetEnabled(control, true);
    }
    CommandsOff(const CommandsOff&) = delete;
    CommandsOff& operator=(const CommandsOff&) = delete;

private:
    // The control's own state. Qt reports more as disabled: a widget inside
    // a disabled parent, and a hidden menu item, which exists only to carry
    // a key and is triggered by it all the same. Turning such an item
    // "back" to what Qt reports would disable its key for good.
    static bool IsOn(QObject* control)
    {
        if (auto* widget = qobject_cast<QWidget*>(control))
            return !widget->testAttribute(Qt::WA_ForceDisabled);
        auto* action = qobject_cast<QAction*>(control);
        if (!action)
            return false;
        if (action->isVisible())
            return action->isEnabled();
        // A hidden item shows its own state only while it is visible; it is
        // shown for the question alone, with no one told.
        const QSignalBlocker quiet(action);
        action->setVisible(true);
        const bool on = action->isEnabled();
        action->setVisible(false);
        return on;
    }
    static void SetEnabled(QObject* control, bool enabled)
    {
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(enabled);
    }

    std::vector<QPointer<QObject>> off_;
};

// The controls the load turns off: those that change the memory list, but
// its own command, which offers to stop it.
QList<QPointer<QObject>> ControlsOffDuringLoad(TForm1& form)
{
    QList<QPointer<QObject>> controls = MemoryCommandControls(form);
    controls.removeIf([&form](const QPointer<QObject>& control) {
        return control.data() == static_cast<QObject*>(form.RxSpeedButton28) ||
               control.data() == static_cast<QObject*>(form.N130);
    });
    return controls;
}

} // namespace

QString LoadProgressText(int percent)
{
    return QStringLiteral("Загрузка: %1 % (остановить: F3)").arg(percent);
}

bool BackgroundLoadRunning(const TForm1& form)
{
    return RunningLoadOf(form) != nullptr;
}

void OfferToStopBackgroundLoad(TForm1& form)
{
    RunningLoad* load = RunningLoadOf(form);
    if (!load || load->stoppedByUser)
        return;
    // The load goes on while the question is open; it cannot end meanwhile,
    // as its loop waits below this one.
    if (!form.platform().AskYesNo(&form, QStringLiteral("Файл данных еще загружается.\nОстановить загрузку?")))
        return;
    load->stoppedByUser = true;
    load->progress->cancel = true;
}

BackgroundLoadResult LoadDataFileInBackground(TForm1& form, const std::filesystem::path& path,
                                              std::chrono::milliseconds quiet)
{
    BusyCursor busy;
    LoadProgress progress;
    QEventLoop loop;
    bool finished = false; // the loop heard from the load itself
    std::future<LoadedData> result = std::async(std::launch::async, [&] {
        // The loop is told even when the read throws; the future carries the
        // exception to the window's thread. The call is queued to the loop,
        // so it runs on the window's thread (or is dropped with the loop).
        struct TellLoop {
            QEventLoop& loop;
            bool& finished;
            ~TellLoop()
            {
                // Captures what lives on the window's thread, never this
                // object, which is gone by the time the call runs.
                QMetaObject::invokeMethod(
                    &loop, [&loop = loop, &finished = finished] { finished = true; loop.quit(); },
                    Qt::QueuedConnection);
            }
        } tell{loop, finished};
        return LoadDataFile(path, &progress);
    });
    if (result.wait_for(quiet) == std::future_status::ready)
        return {result.get(), false};

    RunningLoad running{&form, &progress};
    {
        const Announced announced(running);
        CommandsOff off(ControlsOffDuringLoad(form));
        QPointer<StatusBar> bar = form.SBar;
        const QString before = bar->Text();
        auto show = [&progress, bar] {
            if (bar)
                bar->SetText(LoadProgressText(progress.percent.load()));
        };
        show();
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, show);
        timer.start(kProgressEveryMs);
        // Quitting the program ends this loop too: the load is then told to
        // stop, and the thread is waited for before anything it uses goes.
        loop.exec();
        timer.stop();
        if (!finished)
            progress.cancel = true;
        result.wait();
        if (bar)
            bar->SetText(before);
    }
    if (!finished || running.stoppedByUser) {
        // Whatever the load came to (it may have ended, or failed, just
        // before it heard the wish), the list stays as it was.
        BackgroundLoadResult dropped;
        dropped.data.cancelled = true;
        dropped.stoppedByUser = running.stoppedByUser;
        return dropped;
    }
    return {result.get(), false};
}
