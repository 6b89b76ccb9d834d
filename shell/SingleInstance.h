#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;
class QSocketNotifier;
class QLocalServer;

// Keeps one copy of the program per user. The first copy holds a lock file and
// listens on a local socket named after the application title, reachable only
// by the same user; a later copy finds the lock taken, asks the first copy to
// come to the front and ends. A lock left by a copy that died is taken over.
//
// The request is the line "activate\n"; the first copy answers "ok\n".
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket and the lock file live in folder (default: the user's
    // private runtime folder).
    explicit SingleInstance(const QString& title, QString folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (it now listens); false when another
    // copy runs and has been asked to come to the front.
    bool Claim();

    QString ServerName() const { return serverName_; }

signals:
    // Another copy asked this one to restore its window and come to the front.
    void activationRequested();

private:
    bool Listen();
    bool AskFirstCopy() const;

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
#ifdef Q_OS_WIN
    QLocalServer* server_ = nullptr;
#else
    void Serve(int peer);
    int listener_ = -1;
    QSocketNotifier* notifier_ = nullptr;
#endif
};
