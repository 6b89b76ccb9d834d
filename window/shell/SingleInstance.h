#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;
class QSocketNotifier;
class QLocalServer;

// Keeps one copy of the program per user. The first copy holds a lock on a
// file and listens on a local socket named after the application title, both
// in a folder only the user can reach (InstanceFolder); a later copy finds
// the lock taken, asks the first copy to come to the front and ends.
//
// The program always starts: the lock is the kernel's and ends with the copy
// that holds it, so no file left behind (empty, damaged, or of a copy that
// was killed) stops a start; a copy that cannot reach the first one (it does
// not answer, or has no socket) runs all the same and takes the socket's
// name over, so the next copy finds it; and without a private folder every
// copy runs on its own.
//
// The request is the line "activate\n", or "activate TOKEN\n" with the
// activation token a Wayland launcher gave the later copy
// (XDG_ACTIVATION_TOKEN), which lets the compositor bring the first copy's
// window forward; the first copy answers "ok\n".
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket and the lock file live in folder (default: InstanceFolder).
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

private:
    bool Lock();
    bool Listen();
    bool AskFirstCopy() const;

    QString serverName_;
#ifdef Q_OS_WIN
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
#else
    void Serve(int peer);
    int lock_ = -1;
    int listener_ = -1;
    unsigned long long socketFile_ = 0; // the inode of the socket file made
    QSocketNotifier* notifier_ = nullptr;
#endif
};
