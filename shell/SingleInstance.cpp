/*
 * Decides by a lock file whether this copy is the first, and lets a later copy call up the first
 * one over a local socket. Claim takes the lock and then calls Listen, or fails to get it and
 * calls AskFirstCopy, which retries the connection for about three seconds, sends one line and
 * waits for the answer. The first copy serves its connections from the Qt event loop, so a request
 * is answered only while that loop runs. Both platform branches share the lock, the name in
 * serverName_ and the two message constants.
 */
#include "shell/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>
#else
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kDone = "ok\n";

QString DefaultFolder()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    // Per-user and private (mode 0700): no other user can reach the socket
    // or take the name.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

#ifndef Q_OS_WIN

bool FillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must leave room for a closing zero byte, which the memset supplies and unlink and
    // chmod rely on. With the 108-byte sun_path of Linux, 107 bytes pass and 108 are refused.
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// Reads up to a newline or until the deadline; what arrived.
QByteArray ReadLine(int fd, QDeadlineTimer deadline)
{
    QByteArray line;
    // The size is checked before each read, so 63 bytes without a newline still allow one more
    // chunk, 127 bytes at most.
    while (!line.endsWith('\n') && line.size() < 64 && !deadline.hasExpired()) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
            break;
        char chunk[64];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        line.append(chunk, got);
    }
    return line;
}

void WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would by
        // default end the program.
        const ssize_t put = ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (put <= 0)
            return;
        done += put;
    }
}

#endif

} // namespace

SingleInstance::SingleInstance(const QString& title, QString folder, QObject* parent)
    : QObject(parent)
{
    if (folder.isEmpty())
        folder = DefaultFolder();
#ifdef Q_OS_WIN
    // The user name keeps the names of different users apart: title Calc and user u1 give the
    // server Calc-u1 and the lock file Calc-u1.lock.
    serverName_ = title + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(serverName_ + QStringLiteral(".lock")));
#else
    serverName_ = QDir(folder).filePath(title);
    lock_ = std::make_unique<QLockFile>(serverName_ + QStringLiteral(".lock"));
#endif
    // Only a dead owner makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
#ifndef Q_OS_WIN
    // The lock is released only after this body, when lock_ is destroyed, so no later copy can
    // have put its own socket under this name before the unlink. A copy that never listened leaves
    // the first copy's socket alone.
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(serverName_).constData());
    }
#endif
}

bool SingleInstance::Claim()
{
    // tryLock(0) does not wait. The lock alone decides the result: neither a failed Listen nor an
    // unanswered request changes it.
    if (lock_->tryLock(0)) {
        Listen();
        return true;
    }
    AskFirstCopy();
    return false;
}

#ifdef Q_OS_WIN

bool SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a server of that name was left by a copy that died.
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_))
        return false;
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
    return true;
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

#else

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (!FillAddress(serverName_, address))
        return false;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return false;
    // We hold the lock, so a socket of that name was left by a copy that died.
    ::unlink(address.sun_path);
    // bind creates the socket file, so its mode can be narrowed only afterwards, and this is done
    // before listen lets peers connect.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer >= 0)
            Serve(peer);
    });
    return true;
}

void SingleInstance::Serve(int peer)
{
    // The request is read as it arrives, without blocking the window; a
    // peer that says nothing within a second is dropped.
    ::fcntl(peer, F_SETFL, ::fcntl(peer, F_GETFL) | O_NONBLOCK);
    auto* reader = new QSocketNotifier(peer, QSocketNotifier::Read, this);
    auto* request = new QByteArray;
    auto* patience = new QTimer(reader);
    patience->setSingleShot(true);
    // Called on timeout or at the end of the request. The notifier is switched off before the
    // descriptor closes, and is deleted later because this runs inside a signal of the notifier or
    // of its child timer.
    auto finish = [reader, request, patience, peer] {
        patience->stop();
        reader->setEnabled(false);
        reader->deleteLater();
        delete request;
        ::close(peer);
    };
    connect(patience, &QTimer::timeout, reader, finish);
    patience->start(1000);
    connect(reader, &QSocketNotifier::activated, this, [this, peer, request, finish] {
        char chunk[64];
        const ssize_t got = ::read(peer, chunk, sizeof chunk);
        if (got < 0 && errno == EAGAIN)
            return;
        if (got > 0)
            request->append(chunk, got);
        // The buffer grows across calls: "activ" waits, then "ate\n" completes it. End of input, a
        // read error or 64 bytes without a newline go on to the comparison, which then fails.
        if (got > 0 && !request->endsWith('\n') && request->size() < 64)
            return;
        if (*request == kActivate) {
            emit activationRequested();
            WriteAll(peer, kDone);
        }
        finish();
    });
}

bool SingleInstance::AskFirstCopy() const
{
    sockaddr_un address;
    if (!FillAddress(serverName_, address))
        return false;
    // The first copy may still be starting: try for a few seconds.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // connect can succeed before the first copy's event loop accepts. The answer gets what is
        // left of the same deadline: after connecting at 0.4 s, about 2.6 s remain.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            WriteAll(fd, kActivate);
            const bool done = ReadLine(fd, deadline) == kDone;
            ::close(fd);
            return done;
        }
        ::close(fd);
        QThread::msleep(100);
    }
    return false;
}

#endif
