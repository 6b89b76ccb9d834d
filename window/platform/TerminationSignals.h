#pragma once

#include <QObject>

class QSocketNotifier;

// The signals that ask the program to end: SIGTERM (what a logout or a
// shutdown sends), SIGHUP (the terminal or the session went away) and SIGINT
// (Ctrl+C in a terminal). They reach the event loop as `received`: the
// handler itself only writes a byte to a pipe, as nothing more is safe in a
// signal handler. A signal that was ignored when the program started (nohup)
// stays ignored. A broken pipe (SIGPIPE) ends nothing while the object
// lives: the write that meets it fails instead. One object per process; the
// old handlers come back when it is destroyed. Where the system has no such
// signals, nothing is received.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signal);

private:
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
};
