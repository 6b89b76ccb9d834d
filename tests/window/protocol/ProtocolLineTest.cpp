/*
 * Appends lines through the main window's form and checks the blocks that reach the protocol's
 * document: literal text, one block a call, and order over 20,000 lines.
 */
#include "tests/window/shell/WindowTest.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

using ProtocolLineTest = WindowTest;

TEST_F(ProtocolLineTest, LinesAreAppendedLiterallyOneBlockEach)
{
    form->AppendProtocolLine(QStringLiteral("1<2 = <b>1</b>"));
    // A null string still makes a block, so three calls give three blocks.
    form->AppendProtocolLine(QString());
    form->AppendProtocolLine(QString::fromUtf8("Расчет от 14.12.2026"));
    QTextDocument* document = form->M1->document();
    ASSERT_EQ(document->blockCount(), 3);
    EXPECT_EQ(document->firstBlock().text(), QStringLiteral("1<2 = <b>1</b>"));
    EXPECT_EQ(document->firstBlock().next().text(), QString());
    EXPECT_EQ(document->lastBlock().text(), QString::fromUtf8("Расчет от 14.12.2026"));
    // The lines of one turn of the event loop are one step of the
    // protocol's undo.
    QApplication::processEvents();
    document->undo();
    EXPECT_TRUE(document->isEmpty());
}

TEST_F(ProtocolLineTest, ManyLinesAllArriveInOrder)
{
    for (int i = 0; i < 20000; ++i)
        form->AppendProtocolLine(QStringLiteral("%1+1 = %2").arg(i).arg(i + 1));
    QTextDocument* document = form->M1->document();
    // The count is exact, so the first line takes the block an empty document already has. The
    // text is readable before the event loop turns.
    EXPECT_EQ(document->blockCount(), 20000);
    EXPECT_EQ(document->lastBlock().text(), QStringLiteral("19999+1 = 20000"));
}
