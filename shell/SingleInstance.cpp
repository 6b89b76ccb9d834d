#include "shell/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kDone = "ok\n";

QString DefaultFolder()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    // Per-user and private (mode 0700), so no other user can reach the socket
    // or take the name.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString& title, QString folder, QObject* parent)
    : QObject(parent)
{
    if (folder.isEmpty())
        folder = DefaultFolder();
#ifdef Q_OS_WIN
    serverName_ = title + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(serverName_ + QStringLiteral(".lock")));
#else
    serverName_ = QDir(folder).filePath(title);
    lock_ = std::make_unique<QLockFile>(serverName_ + QStringLiteral(".lock"));
#endif
    // Only a dead owner makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim()
{
    if (lock_->tryLock(0)) {
        Listen();
        return true;
    }
    AskFirstCopy();
    return false;
}

void SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name was left by a copy that died.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (peer->readLine() == kActivate) {
                    emit activationRequested();
                    peer->write(kDone);
                    peer->flush();
                }
                peer->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::AskFirstCopy() const
{
    // The first copy may still be starting: try for a few seconds.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(500)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(1000);
            while (!socket.canReadLine() && socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                ;
            return socket.canReadLine() && socket.readLine() == kDone;
        }
        QThread::msleep(100);
    }
    return false;
}
