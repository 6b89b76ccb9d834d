#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Keeps one copy of the program per user. The first copy holds a lock on a
// file and listens on a local socket named after the application title, both
// in a folder only the user can reach (InstanceFolder); a later copy finds
// the lock taken, asks the first copy to come to the front and ends.
//
// One window however slow the first start: while the copy that holds the
// lock lives, a later copy waits for its answer, however long its start
// takes, and then ends. The program always starts: the lock is the kernel's
// and ends with the copy that holds it, so no file left behind (empty,
// damaged, or of a copy that was killed) stops a start, and a copy waiting
// for one that ends runs in its place; a holder that has no socket to call
// (it could not make one) is not waited for: the later copy runs all the
// same and takes the socket's name over, so the next copy finds it; and
// without a private folder every copy runs on its own.
//
// On Windows the lock is the named semaphore of the title in the user's
// session, and the channel a named pipe of this user
// (windows/SingleInstanceWindows.cpp).
//
// The request is the line "activate\n", or "activate TOKEN\n" with the
// activation token a Wayland launcher gave the later copy
// (XDG_ACTIVATION_TOKEN), which lets the compositor bring the first copy's
// window forward; the first copy answers "ok\n".
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket and the lock file live in folder (default: InstanceFolder;
    // Windows has no use for it).
    explicit SingleInstance(const QString& title, QString folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is to run (it now listens where it can); false
    // when another copy runs and has come to the front when asked.
    bool Claim();

    // Empty when there is no private folder.
    QString ServerName() const { return serverName_; }

    // The request line that carries a token (none when the token is empty
    // or not a plain printable word), and the token a request line carries:
    // empty for a request without one, nothing for a line that is none.
    static QByteArray ActivationRequest(const QByteArray& token);
    static std::optional<QByteArray> ActivationToken(const QByteArray& line);

signals:
    // Another copy asked this one to restore its window and come to the
    // front, with the activation token it was started with (may be empty).
    void activationRequested(const QByteArray& token);

public:
    // What both sides of every system's channel agree on: the first copy's
    // answer, the longest request line read (room for any token a compositor
    // makes), and how long a later copy tries to reach a first copy that has
    // no channel to call (long enough for one that is just making it, short
    // enough that a start never seems to fail).
    static constexpr char kDone[] = "ok\n";
    static constexpr qsizetype kMaxRequest = 512;
    static constexpr int kPatienceMs = 3000;

private:
    // The lock, the listening end and the asking end: one implementation per
    // system (posix/, windows/).
    struct Channel;

    bool Lock();
    bool Listen();
    bool AskFirstCopy() const;

    QString serverName_;
    std::unique_ptr<Channel> channel_;
};
