/*
 * Builds two Russian date strings, a long one from fixed word tables and a short numeric one, from
 * the date passed in and not from the clock.
 */
#include "window/shell/DateText.h"

namespace {

// Sunday first, as QDate::dayOfWeek() % 7 counts.
const char* const kWeekdays[] = {
    "воскресенье",
    "понедельник",
    "вторник",
    "среда",
    "четверг",
    "пятница",
    "суббота",
};

// Genitive, with the blanks around the name.
const char* const kMonths[] = {
    " января ",
    " февраля ",
    " марта ",
    " апреля ",
    " мая ",
    " июня ",
    " июля ",
    " августа ",
    " сентября ",
    " октября ",
    " ноября ",
    " декабря ",
};

} // namespace

QString TodayHintText(const QDate& date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so 7 % 7 picks entry 0. The date must be
    // valid: month 0 would give index -1.
    return QStringLiteral("Сегодня ") + QString::fromUtf8(kWeekdays[date.dayOfWeek() % 7]) + QStringLiteral(", ") + QString::number(date.day()) + QString::fromUtf8(kMonths[date.month() - 1]) + QString::number(date.year()) + QStringLiteral(" года ");
}

QString CalculationStampText(const QDate& date)
{
    return QStringLiteral("Расчет от ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}
