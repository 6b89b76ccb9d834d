// Help names that are no help document: a named pipe, a device, a folder, a
// file far larger than any help. Each is a document that cannot be read (the
// commands then say "Не могу найти файл справки"), never a viewer that waits
// for ever or fills the memory; a document within the budget is shown.
#include "window/help/HelpViewer.h"
#include "window/platform/QtPlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Opens the pipe for writing, again and again, while the test runs: a viewer
// that waits in the open for a writer is let go (and reads an empty
// document) instead of hanging the test.
class PipeWriter {
public:
    explicit PipeWriter(const QString& pipe)
        : path_(QFile::encodeName(pipe))
        , thread_([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                ::usleep(20000);
            }
        })
    {
    }
    ~PipeWriter()
    {
        stop_ = true;
        thread_.join();
    }

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct KindCase {
    const char* what;
    std::function<QString(const QDir&)> make; // the folder -> the help name
    bool readable;
    bool pipe = false;
};

TEST(HelpFileKinds, OnlyARegularFileWithinTheBudgetIsAHelpDocument)
{
    TestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray page = "<html><body><a name=\"context-3\"></a><p>settings</p></body></html>";
    const KindCase cases[] = {
        {"a named pipe",
         [](const QDir& dir) {
             const QString pipe = dir.filePath(QStringLiteral("quillar.HLP"));
             EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
             return pipe;
         },
         false, true},
        {"a link to /dev/zero",
         [](const QDir& dir) {
             const QString link = dir.filePath(QStringLiteral("Quillar.hlp"));
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
             return link;
         },
         false},
        {"a folder",
         [](const QDir& dir) {
             EXPECT_TRUE(dir.mkdir(QStringLiteral("help.hlp")));
             return dir.filePath(QStringLiteral("help.hlp"));
         },
         false},
        // Sparse: the size counts, not what is on the disk.
        {"a file one byte over the budget",
         [&page](const QDir& dir) {
             const QString big = WriteFile(dir.filePath(QStringLiteral("big.hlp")), page);
             EXPECT_TRUE(QFile::resize(big, static_cast<qint64>(HelpViewer::kMaxHelpBytes) + 1));
             return big;
         },
         false},
        {"a file of the budget",
         [&page](const QDir& dir) {
             const QString full = WriteFile(dir.filePath(QStringLiteral("full.hlp")),
                                            page + QByteArray(static_cast<qsizetype>(HelpViewer::kMaxHelpBytes) -
                                                                  page.size(),
                                                              ' '));
             return full;
         },
         true},
        {"a help document", [&page](const QDir& dir) { return WriteFile(dir.filePath(QStringLiteral("ok.hlp")), page); },
         true},
    };
    QtPlatform platform;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString help = c.make(QDir(folder.path()));
        std::unique_ptr<PipeWriter> writer;
        if (c.pipe)
            writer = std::make_unique<PipeWriter>(help);

        HelpViewer viewer;
        EXPECT_EQ(viewer.Open(help, 3), c.readable);
        if (c.readable) {
            EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("settings")));
            EXPECT_EQ(HelpViewer::TopicContexts(help), QSet<int>{3});
        } else {
            EXPECT_EQ(viewer.Browser()->toPlainText(), QString());
            EXPECT_EQ(HelpViewer::TopicContexts(help), std::nullopt);
        }

        // The contents command: the viewer waits for its close when it
        // shows, and says at once that it cannot when it cannot.
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<HelpViewer*>(window); shown && shown->isVisible())
                    shown->close();
        });
        closer.start(0);
        EXPECT_EQ(platform.ShowHelpAndWait(help), c.readable);
    }
}

} // namespace
