#pragma once

#include <QString>

#include <utility>

// The protocol head of one command's own evaluations: set for them and given
// back when the command ends, however it ends, so that an evaluation error of
// a later command never writes this command's head in front of "Ошибка".
class ProtocolHeadScope {
public:
    ProtocolHeadScope(QString& head, QString own)
        : head_(head)
        , before_(std::exchange(head, std::move(own)))
    {
    }
    ~ProtocolHeadScope() { head_ = std::move(before_); }

    ProtocolHeadScope(const ProtocolHeadScope&) = delete;
    ProtocolHeadScope& operator=(const ProtocolHeadScope&) = delete;

private:
    QString& head_;
    QString before_;
};
