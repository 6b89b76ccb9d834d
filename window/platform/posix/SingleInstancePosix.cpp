#include "window/platform/SingleInstance.h"
#include "window/platform/InstanceFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The lock is a kernel lock (flock) on a file in the private folder, the
// channel a Unix socket beside it. The lock says whether a copy lives: a
// later copy waits for the one that holds it to answer, however long that
// copy takes to start, and runs on its own only when none holds it.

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

// The lock file's descriptor with the lock taken, or -1 while another copy
// holds it (or the file cannot be opened). Whatever the file holds, and
// whoever left it: only a running copy holds the lock on it.
int TakeLock(const QString& serverName)
{
    const QByteArray path = QFile::encodeName(serverName + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// How often a waiting copy looks whether the copy it waits for still lives.
constexpr int kLookEveryMs = 200;

// While a later copy waits it has nothing to save: a signal that asks the
// program to end ends it at once, instead of being noted for an event loop
// that is not running yet. The program's own handlers come back afterwards;
// an ignored signal (nohup) stays ignored.
class EndingSignalsEndAtOnce {
public:
    EndingSignalsEndAtOnce()
    {
        struct sigaction byDefault { };
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction current { };
            if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN ||
                current.sa_handler == SIG_DFL)
                continue;
            changed_[i] = ::sigaction(kSignals[i], &byDefault, &previous_[i]) == 0;
        }
    }
    ~EndingSignalsEndAtOnce()
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            if (changed_[i])
                ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    EndingSignalsEndAtOnce(const EndingSignalsEndAtOnce&) = delete;
    EndingSignalsEndAtOnce& operator=(const EndingSignalsEndAtOnce&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction previous_[std::size(kSignals)] = {};
    bool changed_[std::size(kSignals)] = {};
};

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
    channel_->lock = TakeLock(serverName_);
    return channel_->lock >= 0;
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
    const EndingSignalsEndAtOnce endAtOnce;
    // The copy that holds the lock answers once its event loop runs, which
    // may be long after its start (a big settings file to restore). As long
    // as it holds the lock it lives, and this copy waits for its answer.
    // When the lock comes free, that copy has ended: this one keeps the lock
    // it has just taken and runs as the first copy (Claim listens next).
    const auto holderEnded = [this] {
        channel_->lock = TakeLock(serverName_);
        return channel_->lock >= 0;
    };
    // A holder listens from the moment it holds the lock; one that has no
    // socket to call for a few seconds never will (it could not make one),
    // and is not waited for.
    std::optional<QDeadlineTimer> unreachable;
    for (;;) {
        if (holderEnded())
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            if (!unreachable)
                unreachable = QDeadlineTimer(kPatienceMs);
            if (unreachable->hasExpired())
                return false;
            QThread::msleep(100);
            continue;
        }
        unreachable.reset();
        WriteAll(fd, ActivationRequest(qgetenv("XDG_ACTIVATION_TOKEN")));
        // The answer, read as it comes; the connection ends without one
        // when the holder closes its socket on its way out.
        QByteArray answer;
        bool closed = false;
        while (!closed && !answer.endsWith('\n') && answer.size() < kMaxRequest) {
            pollfd wait{fd, POLLIN, 0};
            const int ready = ::poll(&wait, 1, kLookEveryMs);
            if (ready < 0 && errno != EINTR)
                break;
            if (ready > 0) {
                char chunk[64];
                const ssize_t got = ::read(fd, chunk, sizeof chunk);
                if (got > 0)
                    answer.append(chunk, got);
                else if (got == 0 || errno != EINTR)
                    closed = true;
            } else if (ready == 0 && holderEnded()) {
                ::close(fd);
                return false;
            }
        }
        ::close(fd);
        if (answer == kDone)
            return true;
        // Asked again, after a moment, until the holder answers or ends.
        QThread::msleep(100);
    }
}
