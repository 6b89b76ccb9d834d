// Help names that are no help document on any system: a folder, a file far
// larger than any help. Each is a document that cannot be read (the
// commands then say "Не могу найти файл справки"), never a viewer that fills
// the memory; a document within the budget is shown.
#include "tests/window/help/HelpFileKinds.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace {

TEST(HelpFileKinds, OnlyARegularFileWithinTheBudgetIsAHelpDocument)
{
    TestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const struct {
        const char* what;
        std::function<QString()> make; // the help name
        bool readable;
    } cases[] = {
        {"a folder",
         [&dir] {
             EXPECT_TRUE(dir.mkdir(QStringLiteral("help.hlp")));
             return dir.filePath(QStringLiteral("help.hlp"));
         },
         false},
        // Sparse: the size counts, not what is on the disk.
        {"a file one byte over the budget",
         [&dir] {
             const QString big = WriteHelpFile(dir.filePath(QStringLiteral("big.hlp")), kHelpPage);
             EXPECT_TRUE(QFile::resize(big, static_cast<qint64>(HelpViewer::kMaxHelpBytes) + 1));
             return big;
         },
         false},
        {"a file of the budget",
         [&dir] {
             return WriteHelpFile(dir.filePath(QStringLiteral("full.hlp")),
                                  kHelpPage + QByteArray(static_cast<qsizetype>(HelpViewer::kMaxHelpBytes) -
                                                             kHelpPage.size(),
                                                         ' '));
         },
         true},
        {"a help document", [&dir] { return WriteHelpFile(dir.filePath(QStringLiteral("ok.hlp")), kHelpPage); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectHelpDocument(c.make(), c.readable);
    }
}

} // namespace
