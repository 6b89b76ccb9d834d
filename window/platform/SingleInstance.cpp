#include "window/platform/SingleInstance.h"

#include <algorithm>

// What is the same on every system: whether this copy runs, and the request
// line. The lock and the channel are each system's own (posix/, windows/).

namespace {

const QByteArray kActivate = "activate";

} // namespace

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

namespace {

// A token is one word of printable ASCII: it goes into a line of the request
// and into the environment of the copy that receives it.
bool IsPlainToken(const QByteArray& token)
{
    if (token.isEmpty() || token.size() > SingleInstance::kMaxRequest - kActivate.size() - 2)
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
