// Help names that are no help document on a POSIX system: a named pipe and
// a device. Each is a document that cannot be read, never a viewer that
// waits for ever for a writer or reads an endless device.
#include "tests/window/help/HelpFileKinds.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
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

TEST(HelpFileKinds, ANamedPipeOrADeviceIsNoHelpDocument)
{
    TestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    {
        SCOPED_TRACE("a named pipe");
        const QString pipe = dir.filePath(QStringLiteral("quillar.HLP"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const PipeWriter writer(pipe);
        ExpectHelpDocument(pipe, false);
    }
    {
        SCOPED_TRACE("a link to /dev/zero");
        const QString link = dir.filePath(QStringLiteral("Quillar.hlp"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
        ExpectHelpDocument(link, false);
    }
}

} // namespace
