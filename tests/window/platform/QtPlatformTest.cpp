/*
 * Runs QtPlatform's help viewer, printing and file dialogs with real Qt widgets and real files in
 * temporary folders. The help and dialog calls return only once their window is closed, so each
 * test starts a timer first, and its lambda plays the user from inside the event loop that the
 * blocking call runs. The lambdas record what is on screen in locals captured by reference, and
 * the test compares these after the call returns. The printing cases need no user and go through
 * ExpectPrintedToFile.
 */
#include "core/text/Exceptions.h"
#include "window/help/HelpViewer.h"
#include "window/platform/QtPlatform.h"
#include "tests/window/platform/PrintToFile.h"
#include "window/platform/SaveFileQuestion.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtPlatformTest, HelpContentsWaitForTheViewerAndMissingFilesFail)
{
    TestApplication();
    QtPlatform platform;
    QTemporaryDir folder;
    const QString help = folder.filePath(QStringLiteral("Quillar.hlp"));
    // No timer is pending yet and nobody would close a viewer, so for a missing file the call has
    // to return false by itself.
    EXPECT_FALSE(platform.ShowHelpAndWait(help));

    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>top</p><a name=\"context-5\"></a><p>clipboard</p></body></html>");
    // Closing flushes the buffered bytes to disk before the viewer reads the file.
    file.close();
    QString shown;
    // Queued before the blocking call, since nothing after that call runs until the viewer is
    // closed. The text is copied out first, while the viewer is still open.
    QTimer::singleShot(100, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<HelpViewer*>(window); viewer && viewer->isVisible()) {
                shown = viewer->Browser()->toPlainText();
                viewer->close();
            }
    });
    EXPECT_TRUE(platform.ShowHelpAndWait(help));
    EXPECT_TRUE(shown.contains(QStringLiteral("clipboard")));
}

TEST(QtPlatformTest, PrintingToAFileThatCannotBeWrittenFails)
{
    TestApplication();
    QTemporaryDir folder;
    // The first two paths fail for different reasons: the parent folder does not exist, or the
    // path is itself a folder. The last one shows that the same folder accepts a proper file name.
    const PrintToFileCase cases[] = {
        {"a folder that is not there", folder.filePath(QStringLiteral("missing/protocol.pdf")), false},
        {"a folder in the file's place", folder.path(), false},
        {"a new file", folder.filePath(QStringLiteral("protocol.pdf")), true},
    };
    for (const PrintToFileCase& c : cases)
        ExpectPrintedToFile(c);
}

TEST(QtPlatformTest, AFileDialogShowsTheNamePatternWhichListsFilesInsteadOfNamingOne)
{
    TestApplication();
    QTemporaryDir folder;
    for (const char* name : {"a.txt", "b.dat"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QtPlatform platform;
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open dialog" : "save dialog");
        const FileDialogOptions options{QStringLiteral("Загрузить статистические данные"),
                                        QStringLiteral("Файл статистических данных (*.txt)"), QStringLiteral("*.txt"),
                                        folder.path(), open ? QString() : QStringLiteral("txt"), 15};
        // What the user sees each time the dialog shows: the name field and
        // the folder. He accepts the pattern first, then names a file.
        QStringList seen;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A tick can come before the dialog is up or after it has closed; the cast then gives
            // null and the tick is skipped without recording anything.
            if (!dialog || !dialog->isVisible())
                return;
            // This is the object name Qt gives the name field in its own widget-based file dialog.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Each showing adds two entries, so the size tells the showings apart: 2 means type
            // the pattern, 4 means type a.txt. A third showing makes it 6, and the dialog is
            // rejected so that the test fails on the comparison instead of looping.
            seen << field->text() << dialog->directory().absolutePath();
            field->setText(seen.size() == 2 ? QStringLiteral("*.txt") : QStringLiteral("a.txt"));
            if (seen.size() > 4)
                dialog->reject();
            else
                QTest::keyClick(field, Qt::Key_Return);
        });
        user.start(20);
        const std::optional<QString> chosen =
            open ? platform.OpenFileName(nullptr, options) : platform.SaveFileName(nullptr, options);
        user.stop();
        EXPECT_EQ(seen, (QStringList{QStringLiteral("*.txt"), folder.path(), QStringLiteral("*.txt"), folder.path()}));
        // The file a.txt already exists, so in the save pass SaveFileName is expected to return an
        // existing name without a question; the lambda would answer none.
        EXPECT_EQ(chosen, folder.filePath(QStringLiteral("a.txt")));
    }
}

// The real save dialog and question box: a name typed without extension
// that the default extension makes an existing file's is asked about; No
// shows the dialog again with that file's name, Yes gives it.
TEST(QtPlatformTest, ASaveDialogAsksAboutTheFileTheDefaultExtensionNames)
{
    TestApplication();
    QTemporaryDir folder;
    const QString important = folder.filePath(QStringLiteral("important.doc"));
    {
        // The inner scope closes the file, so it is complete on disk before any dialog looks for
        // it.
        QFile file(important);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("forty pages");
    }
    QtPlatform platform;
    const FileDialogOptions options{QStringLiteral("Сохранение протокола"), QStringLiteral("Файл протокола (*.doc)"),
                                    QStringLiteral("*.doc"), folder.path(), QStringLiteral("doc"), 6};
    // Neither answer writes to the file, so the second pass meets the same existing file and the
    // same question.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        // What the user sees, in order: the name field of each dialog, the
        // text of each question.
        QStringList seen;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // The box is checked first because it and the file dialog take turns as the active
            // modal widget.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == (replace ? QStringLiteral("Да") : QStringLiteral("Нет")))
                        button->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen << field->text();
            // With No the entries run "*.doc", the question, "important.doc"; the third entry
            // makes the size 3, and rejecting ends the exchange with no name. With Yes the call
            // returns after two entries.
            if (seen.size() > 2) {
                dialog->reject();
                return;
            }
            field->setText(QStringLiteral("important"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        user.start(20);
        const std::optional<QString> chosen = AskSaveFileName(platform, nullptr, options);
        user.stop();
        const QString question =
            QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(important));
        if (replace) {
            EXPECT_EQ(seen, (QStringList{QStringLiteral("*.doc"), question}));
            EXPECT_EQ(chosen, important);
        } else {
            EXPECT_EQ(seen, (QStringList{QStringLiteral("*.doc"), question, QStringLiteral("important.doc")}));
            EXPECT_EQ(chosen, std::nullopt);
        }
    }
}
