// Saving the memory list into a named pipe whose reader stops early, as
// "head -c 10" does: the error report says the file cannot be written, and
// the program goes on. The test process keeps the system's default for
// SIGPIPE, which would end it.
#include "tests/window/memory/MemoryWindowFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Kind = FakePlatform::Kind;

// The reading end of a pipe, open before the save begins: it takes the
// first bytes and closes.
class EarlyStoppingReader {
public:
    explicit EarlyStoppingReader(const QString& pipe)
        : fd_(::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
        , thread_([this] {
            // No read before the writer comes: it would find none and end.
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 20000) == 1) {
                ::fcntl(fd_, F_SETFL, 0);
                char first[10];
                for (std::size_t got = 0; got < sizeof first;) {
                    const ssize_t n = ::read(fd_, first + got, sizeof first - got);
                    if (n <= 0)
                        break;
                    got += static_cast<std::size_t>(n);
                    taken_ = got;
                }
            }
            ::close(fd_);
        })
    {
    }
    ~EarlyStoppingReader()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // The bytes it took, once it has closed.
    std::size_t Taken()
    {
        if (thread_.joinable())
            thread_.join();
        return taken_;
    }

private:
    int fd_;
    std::size_t taken_ = 0;
    std::thread thread_;
};

class DataFilePipeTest : public MemoryWindowTest {
protected:
    void SetUp() override
    {
        MemoryWindowTest::SetUp();
        previous_ = std::signal(SIGPIPE, SIG_DFL);
    }
    void TearDown() override
    {
        std::signal(SIGPIPE, previous_);
        MemoryWindowTest::TearDown();
    }

    QTemporaryDir dir;

private:
    void (*previous_)(int) = SIG_DFL;
};

TEST_F(DataFilePipeTest, APipeWhoseReaderStopsEarlyIsAFailedSaveAndTheProgramGoesOn)
{
    // More than a pipe holds, so the save still writes when the reader goes.
    QStringList items;
    for (int i = 0; i < 20000; ++i)
        items << QString::number(i * 1.125, 'f', 3);
    SetItems(items);
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    EarlyStoppingReader reader(pipe);
    platform.fileAnswers = {pipe};
    form->CB1->setFocus();
    QTest::keyClick(form->CB1, Qt::Key_F2);
    EXPECT_EQ(reader.Taken(), 10u);
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QStringLiteral("Cannot create file %1.").arg(pipe)});
    EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty()) << "no success after a failed write";

    // The window goes on: the next save, to a file, is written.
    platform.shown.clear();
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    platform.fileAnswers = {file};
    QTest::keyClick(form->CB1, Qt::Key_F2);
    EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
    EXPECT_EQ(QFileInfo(file).size(), static_cast<qint64>(items.join(QStringLiteral("\r\n")).size() + 2));
    EXPECT_EQ(Items().size(), items.size());
}

} // namespace
