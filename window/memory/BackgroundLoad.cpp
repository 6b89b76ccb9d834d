#include "window/memory/BackgroundLoad.h"

#include "window/memory/BusyCursor.h"
#include "window/memory/MemoryCommandControls.h"
#include "window/shell/StatusBar.h"
#include "window/shell/UnCalc.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <future>
#include <vector>

namespace {

constexpr int kProgressEveryMs = 100;

// Turns the commands off for the object's lifetime and then gives each its
// own state back.
class CommandsOff {
public:
    explicit CommandsOff(const QList<QPointer<QObject>>& controls)
    {
        for (const QPointer<QObject>& control : controls) {
            states_.push_back({control, IsEnabled(control)});
            SetEnabled(control, false);
        }
    }
    ~CommandsOff()
    {
        for (const State& state : states_)
            SetEnabled(state.control, state.enabled);
    }
    CommandsOff(const CommandsOff&) = delete;
    CommandsOff& operator=(const CommandsOff&) = delete;

private:
    struct State {
        QPointer<QObject> control;
        bool enabled;
    };
    static bool IsEnabled(QObject* control)
    {
        if (auto* widget = qobject_cast<QWidget*>(control))
            return widget->isEnabled();
        if (auto* action = qobject_cast<QAction*>(control))
            return action->isEnabled();
        return true;
    }
    static void SetEnabled(QObject* control, bool enabled)
    {
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(enabled);
    }

    std::vector<State> states_;
};

} // namespace

LoadedData LoadDataFileInBackground(TForm1& form, const std::filesystem::path& path,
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
        return result.get();

    {
        CommandsOff off(MemoryCommandControls(form));
        QPointer<StatusBar> bar = form.SBar;
        const QString before = bar->Text();
        auto show = [&progress, bar] {
            if (bar)
                bar->SetText(QStringLiteral("Загрузка: %1 %").arg(progress.percent.load()));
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
    if (!finished) {
        LoadedData dropped;
        dropped.cancelled = true;
        return dropped;
    }
    return result.get();
}
