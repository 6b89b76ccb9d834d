#include "window/platform/SingleInstance.h"
#include "window/platform/InstanceFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

// The lock is a lock file in the user's folder, the channel Qt's local
// server (a named pipe open to this user only).

struct SingleInstance::Channel {
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
};

SingleInstance::SingleInstance(const QString& title, QString folder, QObject* parent)
    : QObject(parent)
    , channel_(std::make_unique<Channel>())
{
    if (folder.isEmpty())
        folder = InstanceFolder(0);
    serverName_ = title + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
    channel_->lock = std::make_unique<QLockFile>(QDir(folder).filePath(serverName_ + QStringLiteral(".lock")));
    // Only a dead owner makes the lock stale, never its age.
    channel_->lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Lock()
{
    return channel_->lock->tryLock(0);
}

bool SingleInstance::Listen()
{
    channel_->server = new QLocalServer(this);
    channel_->server->setSocketOptions(QLocalServer::UserAccessOption);
    // A server of that name was left by a copy that died or does not answer.
    QLocalServer::removeServer(serverName_);
    if (!channel_->server->listen(serverName_))
        return false;
    connect(channel_->server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = channel_->server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
                if (const auto token = ActivationToken(peer->readLine(kMaxRequest))) {
                    emit activationRequested(*token);
                    peer->write(kDone);
                    peer->flush();
                }
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::AskFirstCopy() const
{
    // The first copy may still be starting: try for a few seconds.
    QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(500)) {
            socket.write(ActivationRequest(qgetenv("XDG_ACTIVATION_TOKEN")));
            socket.waitForBytesWritten(1000);
            while (!socket.canReadLine() && socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                ;
            return socket.canReadLine() && socket.readLine() == kDone;
        }
        QThread::msleep(100);
    }
    return false;
}
