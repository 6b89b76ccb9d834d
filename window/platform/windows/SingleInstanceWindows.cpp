#include "window/platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <windows.h>

#include <sddl.h>

#include <memory>
#include <string>

// Whether another copy runs is the named semaphore of the title (initial
// count 0, maximum 1) in the session's own namespace: the first copy creates
// it and holds it until it ends, so a later copy of the same session finds
// it, whatever became of files or pipes. The channel is a named pipe (Qt's
// local server, open to this user only) named after the title, the user and
// the session, since pipe names are seen by every session of the machine.
//
// The later copy checks that the pipe is served by a process of its own user
// before it says anything, allows that process to bring its window to the
// foreground (Windows lets only the program the user just started take the
// foreground, and that is the later copy), then asks and waits for the
// answer as long as the first copy lives: a first copy that is still
// starting answers once its window is up.

namespace {

// How long a later copy waits for a first copy that is alive but not yet
// answering (still building its window on a slow machine).
constexpr int kStartingPatienceMs = 30000;

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        if (handle && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

// The SID of a process's user, or empty when it cannot be read.
std::wstring UserOf(HANDLE process)
{
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &rawToken))
        return {};
    const Handle token(rawToken);
    DWORD size = 0;
    ::GetTokenInformation(rawToken, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return {};
    std::string buffer(size, '\0');
    if (!::GetTokenInformation(rawToken, TokenUser, buffer.data(), size, &size))
        return {};
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(user->User.Sid, &text))
        return {};
    std::wstring sid(text);
    ::LocalFree(text);
    return sid;
}

QString PipeName(const QString& title)
{
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    return title + QLatin1Char('-') + QString::fromStdWString(UserOf(::GetCurrentProcess())) + QLatin1Char('-') +
           QString::number(session);
}

// What a process served on the pipe answered: its whole line, read while the
// process lives and the deadline has not passed.
QByteArray ReadAnswer(HANDLE pipe, HANDLE server, QDeadlineTimer deadline)
{
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < SingleInstance::kMaxRequest && !deadline.hasExpired()) {
        DWORD waiting = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr))
            break; // the first copy closed its end
        if (waiting == 0) {
            if (::WaitForSingleObject(server, 50) == WAIT_OBJECT_0)
                break; // it ended without answering
            continue;
        }
        char chunk[64];
        DWORD got = 0;
        if (!::ReadFile(pipe, chunk, qMin<DWORD>(waiting, sizeof chunk), &got, nullptr) || got == 0)
            break;
        answer.append(chunk, static_cast<qsizetype>(got));
    }
    return answer;
}

} // namespace

struct SingleInstance::Channel {
    QString title;
    Handle semaphore;
    QLocalServer* server = nullptr;
};

SingleInstance::SingleInstance(const QString& title, QString, QObject* parent)
    : QObject(parent)
    , channel_(std::make_unique<Channel>())
{
    // The folder of the POSIX lock has no part here: the semaphore lives in
    // the session, the pipe in the system's pipe namespace.
    channel_->title = title;
    serverName_ = PipeName(title);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Lock()
{
    const std::wstring name = L"Local\\" + Wide(channel_->title);
    ::SetLastError(ERROR_SUCCESS);
    channel_->semaphore.reset(::CreateSemaphoreW(nullptr, 0, 1, name.c_str()));
    // No semaphore at all (another kind of object took the name): whether
    // a copy runs is asked of the pipe alone.
    if (!channel_->semaphore)
        return false;
    // It existed: another copy created it. This copy keeps its handle until
    // it ends, as the first copy does.
    return ::GetLastError() != ERROR_ALREADY_EXISTS;
}

bool SingleInstance::Listen()
{
    channel_->server = new QLocalServer(this);
    channel_->server->setSocketOptions(QLocalServer::UserAccessOption);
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
    // The first copy listens right after it has created the semaphore: the
    // pipe is there within moments.
    const std::wstring path = L"\\\\.\\pipe\\" + Wide(serverName_);
    QDeadlineTimer connecting(kPatienceMs);
    Handle pipe;
    while (!connecting.hasExpired()) {
        pipe.reset(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (pipe.get() != INVALID_HANDLE_VALUE)
            break;
        pipe.release();
        if (::GetLastError() == ERROR_PIPE_BUSY)
            ::WaitNamedPipeW(path.c_str(), 100);
        else
            QThread::msleep(100);
    }
    if (!pipe || pipe.get() == INVALID_HANDLE_VALUE) {
        pipe.release();
        return false;
    }

    // Only a process of this user is told anything, and only it may take
    // the foreground.
    ULONG serverId = 0;
    if (!::GetNamedPipeServerProcessId(pipe.get(), &serverId))
        return false;
    const Handle server(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, serverId));
    if (!server || UserOf(server.get()) != UserOf(::GetCurrentProcess()))
        return false;
    ::AllowSetForegroundWindow(serverId);

    const QByteArray request = ActivationRequest(QByteArray());
    DWORD written = 0;
    if (!::WriteFile(pipe.get(), request.constData(), static_cast<DWORD>(request.size()), &written, nullptr) ||
        written != static_cast<DWORD>(request.size()))
        return false;
    return ReadAnswer(pipe.get(), server.get(), QDeadlineTimer(kStartingPatienceMs)) == kDone;
}
