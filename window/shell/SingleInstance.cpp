#include "window/shell/SingleInstance.h"

#include <algorithm>

#include "window/shell/InstanceFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>
#else
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

const QByteArray kActivate = "activate";
const QByteArray kDone = "ok\n";
// The longest request line read: room for any token a compositor makes.
constexpr qsizetype kMaxRequest = 512;

// How long a later copy tries to reach the first one: long enough for a copy
// that is still starting, short enough that a start never seems to fail.
constexpr int kPatienceMs = 3000;

#ifndef Q_OS_WIN

bool FillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// Reads up to a newline or until the deadline; what arrived.
QByteArray ReadLine(int fd, QDeadlineTimer deadline)
{
    QByteArray line;
    while (!line.endsWith('\n') && line.size() < kMaxRequest && !deadline.hasExpired()) {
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
#ifdef Q_OS_WIN
    if (folder.isEmpty())
        folder = InstanceFolder(0);
    serverName_ = title + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(serverName_ + QStringLiteral(".lock")));
    // Only a dead owner makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
#else
    if (folder.isEmpty())
        folder = InstanceFolder(QFile::encodeName(title).size());
    if (!folder.isEmpty())
        serverName_ = QDir(folder).filePath(title);
#endif
}

SingleInstance::~SingleInstance()
{
#ifndef Q_OS_WIN
    if (listener_ >= 0) {
        ::close(listener_);
        // Only our own socket: a copy that took the name over keeps it.
        const QByteArray path = QFile::encodeName(serverName_);
        struct stat now { };
        if (::stat(path.constData(), &now) == 0 && now.st_ino == socketFile_)
            ::unlink(path.constData());
    }
    // The lock ends with the descriptor; the file stays for the next copy.
    if (lock_ >= 0)
        ::close(lock_);
#endif
}

bool SingleInstance::Claim()
{
    if (serverName_.isEmpty())
        return true;
    if (Lock()) {
        Listen();
        return true;
    }
    if (AskFirstCopy())
        return false;
    // The copy that holds the lock cannot be reached: this one runs, and
    // later copies come to it.
    Listen();
    return true;
}

#ifdef Q_OS_WIN

bool SingleInstance::Lock()
{
    return lock_->tryLock(0);
}

bool SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A server of that name was left by a copy that died or does not answer.
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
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

#else

bool SingleInstance::Lock()
{
    // Whatever the file holds, and whoever left it: only a running copy
    // holds the lock on it.
    const QByteArray path = QFile::encodeName(serverName_ + QStringLiteral(".lock"));
    lock_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (lock_ < 0)
        return false;
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(lock_);
    lock_ = -1;
    return false;
}

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (!FillAddress(serverName_, address))
        return false;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return false;
    // A socket of that name was left by a copy that died or does not answer.
    ::unlink(address.sun_path);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    struct stat bound { };
    if (::stat(address.sun_path, &bound) == 0)
        socketFile_ = bound.st_ino;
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
        if (got > 0 && !request->endsWith('\n') && request->size() < kMaxRequest)
            return;
        if (const auto token = ActivationToken(*request)) {
            emit activationRequested(*token);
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
    QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            WriteAll(fd, ActivationRequest(qgetenv("XDG_ACTIVATION_TOKEN")));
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

namespace {

// A token is one word of printable ASCII: it goes into a line of the request
// and into the environment of the copy that receives it.
bool IsPlainToken(const QByteArray& token)
{
    if (token.isEmpty() || token.size() > kMaxRequest - kActivate.size() - 2)
        return false;
    return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

} // namespace

QByteArray SingleInstance::ActivationRequest(const QByteArray& token)
{
    if (IsPlainToken(token))
        return kActivate + ' ' + token + '\n';
    return kActivate + '\n';
}

std::optional<QByteArray> SingleInstance::ActivationToken(const QByteArray& line)
{
    if (line == kActivate + '\n')
        return QByteArray();
    const QByteArray prefix = kActivate + ' ';
    if (!line.startsWith(prefix) || !line.endsWith('\n'))
        return std::nullopt;
    const QByteArray token = line.mid(prefix.size(), line.size() - prefix.size() - 1);
    if (!IsPlainToken(token))
        return std::nullopt;
    return token;
}
