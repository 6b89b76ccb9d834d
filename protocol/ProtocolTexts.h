#pragma once

#include <QString>

// What the protocol and clipboard commands say, word for word.
namespace protocol_texts {

inline QString Inactive() { return QStringLiteral("К сожалению Протокол неактивен"); }

} // namespace protocol_texts
