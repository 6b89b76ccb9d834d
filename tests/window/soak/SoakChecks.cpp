/*
 * Decides after each soak action whether the program is still in order. AfterAction goes through
 * the error reports the platform recorded, then the history, the memory list and the protocol, and
 * gathers one text per fault. The history and memory checks remember how far they got, so a long
 * run pays for new rows only, until a thorough pass or a mismatch sends them back to the start.
 * The protocol is compared with its length after the previous action, and the constructor takes
 * the first length, so the object has to exist before the first action.
 */
#include "tests/window/soak/SoakChecks.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"
#include "core/engine/FloatFault.h"
#include "core/engine/Funct.h"
#include "core/engine/ParserError.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/shell/TextCodec.h"
#include "window/shell/UnCalc.h"
#include "tests/window/soak/SoakFiles.h"
#include "tests/window/soak/SoakPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <filesystem>

namespace {

// Sends a raw message through the program's own ErrorReportText, so that reports can be compared
// as whole texts and not by fragments.
QString Report(const std::string& message)
{
    return ToQString(ErrorReportText(message));
}

// The reports of a bad expression and of the three floating-point faults.
const QSet<QString>& EvaluationReports()
{
    // Built on the first call and kept, since the set does not depend on the action.
    static const QSet<QString> reports = [] {
        QSet<QString> texts;
        for (ParserErrorId id : {ParserErrorId::ErrFloat, ParserErrorId::ErrLogArg, ParserErrorId::ErrSqrtArg,
                                 ParserErrorId::ErrDivZero, ParserErrorId::ErrBracket, ParserErrorId::ErrSyntax,
                                 ParserErrorId::ErrNesting})
            texts.insert(Report(ParserErrorMessage(id)));
        for (FloatFaultKind kind : {FloatFaultKind::Invalid, FloatFaultKind::DivideByZero, FloatFaultKind::Overflow})
            texts.insert(Report(EFloatFault(kind).Message()));
        return texts;
    }();
    return reports;
}

std::string PathOf(const QString& file)
{
    // The name goes over as UTF-16, so a Cyrillic one does not pass through a narrow locale
    // encoding on its way into the path.
    return PathText(std::filesystem::path(QDir::toNativeSeparators(file).toStdU16String()));
}

QString FileReport(const char* prefix, const QString& file)
{
    return Report(prefix + PathOf(file));
}

// The reader's report of a name that is no regular file (here a folder
// named like a file), which it never tries to read.
QString NotAFileReport(const QString& file)
{
    return Report(cp1251::FromUtf8("Не могу прочитать ") + PathOf(file) +
                  cp1251::FromUtf8(": это не обычный файл, а папка, устройство или канал"));
}

// True for a folder of that name or a missing parent folder. Other causes, such as a full disk, do
// not count, so a report of one is a fault.
bool CannotBeWritten(const QString& file)
{
    const QFileInfo info(file);
    return info.isDir() || !info.absoluteDir().exists();
}

QString Shorten(const QString& text)
{
    // Keeps fault lines to 80 characters: a text of 81 becomes its first 77 and three dots.
    return text.size() <= 80 ? text : text.left(77) + QStringLiteral("...");
}

} // namespace

SoakChecks::SoakChecks(TForm1& form)
    : form_(form)
{
    // An empty document already counts 1, for its closing paragraph separator.
    protocolLength_ = form_.M1->document()->characterCount();
}

bool SoakChecks::ExpectedErrorReport(const QString& text, const QStringList& openAnswers,
                                     const QStringList& saveAnswers)
{
    // Evaluation errors are accepted after any action, while file errors below must fit a file the
    // dialog named.
    if (EvaluationReports().contains(text))
        return true;
    for (const QString& file : openAnswers) {
        // A file that can be opened excuses no report. This is tested now, after the action, not
        // when the dialog answered.
        if (SoakFiles::Readable(file))
            continue;
        if (text == FileReport("Cannot open file ", file))
            return true;
        if (QFileInfo(file).isDir() && text == NotAFileReport(file))
            return true;
    }
    for (const QString& file : saveAnswers) {
        if (CannotBeWritten(file) && text == FileReport("Cannot create file ", file))
            return true;
    }
    return false;
}

QStringList SoakChecks::AfterAction(const SoakPlatform& platform, bool protocolMayShrink, bool thorough)
{
    QStringList faults;
    for (const QString& report : platform.Texts(FakePlatform::Kind::Error)) {
        if (!ExpectedErrorReport(report, platform.openAnswers, platform.saveAnswers))
            faults << QStringLiteral("unexpected error report \"%1\"").arg(Shorten(report));
    }
    CheckHistory(faults, thorough);
    CheckMemory(faults, thorough);
    CheckProtocol(faults, protocolMayShrink);
    return faults;
}

void SoakChecks::CheckHistory(QStringList& faults, bool thorough)
{
    const HistoryList& history = *form_.History;
    const int count = history.Count();
    // Entries are only ever appended or all cleared: anything else (fewer
    // rows, a changed last row) is looked at from the start again.
    const bool appended = !thorough && count >= historyChecked_ && (historyChecked_ == 0 || history.At(historyChecked_ - 1) == historyLast_);
    // The set must be emptied with the counter, or the rows read again would all be reported as
    // duplicates. With 3 rows checked, 5 present and row 2 unchanged, only rows 3 and 4 are read.
    if (!appended) {
        historyChecked_ = 0;
        historyTexts_.clear();
    }
    for (int row = historyChecked_; row < count; ++row) {
        const QString& text = history.At(row);
        if (historyTexts_.contains(text))
            faults << QStringLiteral("history holds \"%1\" twice (row %2)").arg(Shorten(text)).arg(row);
        historyTexts_.insert(text);
    }
    historyChecked_ = count;
    historyLast_ = count > 0 ? history.At(count - 1) : QString();
}

void SoakChecks::CheckMemory(QStringList& faults, bool thorough)
{
    // Taken as appended when the list is no shorter and both its first item and the last one
    // checked are unchanged. An item put in at the front shifts the first and starts the check
    // over. Rows between those two are compared by a thorough pass.
    const TextList& items = form_.MemoryItems->Items();
    const bool appended = !thorough && items.size() >= memoryChecked_ && (memoryChecked_ == 0 || (items.front() == memoryFirst_ && items[memoryChecked_ - 1] == memoryLast_));
    if (!appended)
        memoryChecked_ = 0;
    for (std::size_t row = memoryChecked_; row < items.size(); ++row) {
        if (!IsNumber(items[row]))
            faults << QStringLiteral("memory item %1 \"%2\" is no number").arg(row).arg(Shorten(ToQString(items[row])));
    }
    memoryChecked_ = items.size();
    // Copies, because the list may change before the next call. For an empty list the counter is 0
    // and neither copy is compared.
    memoryFirst_ = items.empty() ? std::string() : std::string(items.front());
    memoryLast_ = items.empty() ? std::string() : std::string(items.back());
}

void SoakChecks::CheckProtocol(QStringList& faults, bool mayShrink)
{
    const int length = form_.M1->document()->characterCount();
    if (length < protocolLength_ && !mayShrink)
        faults << QStringLiteral("the protocol shrank from %1 to %2 characters").arg(protocolLength_).arg(length);
    // Moves on even after a fault, so one loss of text is reported once and not after each later
    // action.
    protocolLength_ = length;
}
