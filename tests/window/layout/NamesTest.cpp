// The short names of the controls and handlers are kept so that each can be
// traced by name; they stay readable because each is declared in UnCalc.h
// with a note. The header is read as a newcomer reads it.
#include "tests/window/shell/WindowTest.h"

#include <QFile>
#include <QRegularExpression>

#include <set>

namespace {

QString HeaderText()
{
    QFile header(QStringLiteral(QUILLAR_SOURCE_DIR "/window/shell/UnCalc.h"));
    return header.open(QIODevice::ReadOnly) ? QString::fromUtf8(header.readAll()) : QString();
}

using NamesTest = WindowTest;

TEST_F(NamesTest, EveryControlOfTheLayoutIsDeclaredWithANote)
{
    const QString header = HeaderText();
    ASSERT_FALSE(header.isEmpty());
    const QStringList members = form->LayoutMemberNames();
    ASSERT_GT(members.size(), 200);
    for (const QString& name : members) {
        // "QToolButton* RS11 = nullptr;   // "LN"; runs RS35Click"
        const QRegularExpression declaration(QStringLiteral(R"(^ +\w+\* +%1 = nullptr; +// +\S)").arg(name),
                                             QRegularExpression::MultilineOption);
        EXPECT_TRUE(declaration.match(header).hasMatch()) << name.toStdString() << " has no declaration with a note";
    }
}

TEST_F(NamesTest, EveryHandlerIsDeclaredWithANote)
{
    const QStringList lines = HeaderText().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 100);
    // A handler is named after a control and its event.
    const QRegularExpression handler(QStringLiteral(R"(^ +void (\w+(Click|KeyPress|KeyDown|DropDown|MouseMove))\()"));
    std::set<std::string> handlers;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = handler.match(lines[i]);
        if (!match.hasMatch())
            continue;
        handlers.insert(match.captured(1).toStdString());
        // The note stands on the line itself or in the comment right above.
        const bool noted = lines[i].contains(QLatin1String("//")) || (i > 0 && lines[i - 1].trimmed().startsWith(QLatin1String("//")));
        EXPECT_TRUE(noted) << match.captured(1).toStdString() << " has no note";
    }
    EXPECT_GT(handlers.size(), 150u);
    // A handler whose name is not the control that runs it says so.
    for (const char* misleading : {"RS35Click", "RS11Click", "RxSpeedButton26Click", "RxSpeedButton27Click"}) {
        const QRegularExpression noted(QStringLiteral(R"(void %1\(\); +//.*(run by|exists))").arg(QLatin1String(misleading)));
        EXPECT_TRUE(noted.match(HeaderText()).hasMatch()) << misleading;
    }
}

} // namespace
