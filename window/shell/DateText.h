#pragma once

#include <QDate>
#include <QString>

// "Сегодня понедельник, 14 декабря 2026 года ": the status bar's date text.
QString TodayHintText(const QDate& date);

// "Расчет от 14.12.2026": the date stamp of the protocol.
QString CalculationStampText(const QDate& date);
