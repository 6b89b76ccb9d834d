#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <string>

class SoakPlatform;
class TForm1;

// What must hold after every action of a soak run, whatever the action was.
class SoakChecks {
public:
    explicit SoakChecks(TForm1& form);

    // The faults the last action left, one text each; none when it passed.
    // protocolMayShrink: the action edited the protocol itself (keys or drops
    // in it, its undo, clear, open or paste), so its text may have shrunk.
    // thorough: look at every item again instead of at the new ones only.
    QStringList AfterAction(const SoakPlatform& platform, bool protocolMayShrink, bool thorough);

    // Whether an error report is one the program is meant to give: an
    // evaluation error, a floating-point fault, a file that the dialog named
    // and that cannot be read or written. Anything else (a standard library
    // exception, an unknown error, a file error for a good file) is a fault.
    static bool ExpectedErrorReport(const QString& text, const QStringList& openAnswers,
                                    const QStringList& saveAnswers);

private:
    void CheckHistory(QStringList& faults, bool thorough);
    void CheckMemory(QStringList& faults, bool thorough);
    void CheckProtocol(QStringList& faults, bool mayShrink);

    TForm1& form_;
    // The history rows checked so far, their texts and the last of them.
    int historyChecked_ = 0;
    QSet<QString> historyTexts_;
    QString historyLast_;
    // The memory items checked so far and the first and last of them.
    std::size_t memoryChecked_ = 0;
    std::string memoryFirst_;
    std::string memoryLast_;
    // The protocol's length after the previous action.
    int protocolLength_ = 0;
};
