// Windows file names ignore case: "Quillar.hlp" and "quillar.HLP" are one
// file there, so one document beside the program serves both the contents
// (F9) and the context help (F1), whichever case it was written in.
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

namespace {

TEST(HelpNamesWindows, TheHelpIsFoundWhateverTheCaseOfItsName)
{
    TestApplication();
    QTemporaryDir folder;
    const struct {
        const char* onDisk;
        const char* asked;
    } cases[] = {{"QUILLAR.HLP", "quillar.HLP"}, {"quillar.hlp", "Quillar.hlp"}, {"Quillar.hlp", "QUILLAR.HLP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onDisk);
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        QFile file(folder.filePath(QString::fromLatin1(c.onDisk)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body><p>top</p><a name=\"context-6\"></a><p>протокол</p></body></html>");
        file.close();
        const QString asked = folder.filePath(QString::fromLatin1(c.asked));

        HelpViewer viewer;
        EXPECT_TRUE(viewer.Open(asked, 6));

        QtPlatform platform;
        QString shown;
        QTimer::singleShot(100, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* open = qobject_cast<HelpViewer*>(window); open && open->isVisible()) {
                    shown = open->Browser()->toPlainText();
                    open->close();
                }
        });
        EXPECT_TRUE(platform.ShowHelpAndWait(asked));
        EXPECT_TRUE(shown.contains(QStringLiteral("протокол")));
    }
}

} // namespace
