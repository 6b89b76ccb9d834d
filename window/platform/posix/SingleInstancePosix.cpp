#include "window/platform/SingleInstance.h"
#include "window/platform/InstanceFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The lock is a kernel lock (flock) on a file in the private folder, the
// channel a Unix socket beside it.

struct SingleInstance::Channel {
    int lock = -1;
    int listener = -1;
    unsigned long long socketFile = 0; // the inode of the socket file made
    QSocketNotifier* notifier = nullptr;
};

namespace {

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
    while (!line.endsWith('\n') && line.size() < SingleInstance::kMaxRequest && !deadline.hasExpired()) {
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

// Answers one later copy on its own connection.
void Serve(SingleInstance* owner, int peer)
{
    // The request is read as it arrives, without blocking the window; a
    // peer that says nothing within a second is dropped.
    ::fcntl(peer, F_SETFL, ::fcntl(peer, F_GETFL) | O_NONBLOCK);
    auto* reader = new QSocketNotifier(peer, QSocketNotifier::Read, owner);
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
    QObject::connect(patience, &QTimer::timeout, reader, finish);
    patience->start(1000);
    QObject::connect(reader, &QSocketNotifier::activated, owner, [owner, peer, request, finish] {
        char chunk[64];
        const ssize_t got = ::read(peer, chunk, sizeof chunk);
        if (got < 0 && errno == EAGAIN)
            return;
        if (got > 0)
            request->append(chunk, got);
        if (got > 0 && !request->endsWith('\n') && request->size() < SingleInstance::kMaxRequest)
            return;
        if (const auto token = SingleInstance::ActivationToken(*request)) {
            emit owner->activationRequested(*token);
            WriteAll(peer, SingleInstance::kDone);
        }
        finish();
    });
}

} // namespace

SingleInstance::SingleInstance(const QString& title, QString folder, QObject* parent)
    : QObject(parent)
    , channel_(std::make_unique<Channel>())
{
    if (folder.isEmpty())
        folder = InstanceFolder(QFile::encodeName(title).size());
    if (!folder.isEmpty())
        serverName_ = QDir(folder).filePath(title);
}

SingleInstance::~SingleInstance()
{
    if (channel_->listener >= 0) {
        ::close(channel_->listener);
        // Only our own socket: a copy that took the name over keeps it.
        const QByteArray path = QFile::encodeName(serverName_);
        struct stat now { };
        if (::stat(path.constData(), &now) == 0 && now.st_ino == channel_->socketFile)
            ::unlink(path.constData());
    }
    // The lock ends with the descriptor; the file stays for the next copy.
    if (channel_->lock >= 0)
        ::close(channel_->lock);
}

bool SingleInstance::Lock()
{
    // Whatever the file holds, and whoever left it: only a running copy
    // holds the lock on it.
    const QByteArray path = QFile::encodeName(serverName_ + QStringLiteral(".lock"));
    channel_->lock = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (channel_->lock < 0)
        return false;
    if (::flock(channel_->lock, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(channel_->lock);
    channel_->lock = -1;
    return false;
}

bool SingleInstance::Listen()
{
    sockaddr_un address;
    if (!FillAddress(serverName_, address))
        return false;
    channel_->listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (channel_->listener < 0)
        return false;
    // A socket of that name was left by a copy that died or does not answer.
    ::unlink(address.sun_path);
    if (::bind(channel_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(channel_->listener, 4) != 0) {
        ::close(channel_->listener);
        channel_->listener = -1;
        return false;
    }
    struct stat bound { };
    if (::stat(address.sun_path, &bound) == 0)
        channel_->socketFile = bound.st_ino;
    channel_->notifier = new QSocketNotifier(channel_->listener, QSocketNotifier::Read, this);
    connect(channel_->notifier, &QSocketNotifier::activated, this, [this] {
        const int peer = ::accept4(channel_->listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer >= 0)
            Serve(this, peer);
    });
    return true;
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
