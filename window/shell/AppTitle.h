#pragma once

#include <QString>

// Captions the whole program shares.
inline const QString kAppTitle = QStringLiteral("Квиллар");
inline const QString kQuestionCaption = QStringLiteral("Квиллар - Внимание!");
