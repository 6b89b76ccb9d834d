// Printing on Windows goes through Qt's Windows print engine, the system's
// printers and their drivers (under Wine a printer of the test's own with
// Wine's PostScript driver); a printer that is not there is reported, never
// a success. The test installs a printer in its Wine prefix, so it runs
// alone (CMakeLists.txt).
#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"
#include "window/platform/QtPlatform.h"
#include "tests/window/platform/windows/TestPrinter.h"
#include "tests/window/shell/QtTestApp.h"

#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string PrintError(QPrinter& printer, const QString& text = QStringLiteral("2+2 = 4"))
{
    QTextDocument document(text);
    try {
        PrintDocument(printer, document);
    } catch (const Exception& e) {
        return cp1251::ToUtf8(e.Message());
    }
    return {};
}

TEST(PrintWindows, AnInstalledPrinterPrintsThroughTheSystemsDriver)
{
    TestApplication();
    const QString name = QStringLiteral("Квиллар тестовый принтер");
    const TestPrinter installed(name);
    if (!installed.Installed())
        GTEST_SKIP() << "no printer of the test's own can be installed here (it uses Wine's PostScript driver)";
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(name));

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    ASSERT_NE(printer.paintEngine(), nullptr);
    EXPECT_EQ(printer.paintEngine()->type(), QPaintEngine::Windows);

    // The printer's port writes into a file: the driver's own PostScript,
    // in a folder with a Cyrillic name.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Печать")));
    const QString output = folder.filePath(QStringLiteral("Печать/протокол.prn"));
    printer.setDocName(QStringLiteral("Печать протокола"));
    printer.setOutputFileName(output);
    EXPECT_EQ(PrintError(printer), "");
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray postScript = file.readAll();
    EXPECT_TRUE(postScript.startsWith("%!PS-Adobe")) << postScript.left(40).toStdString();
    EXPECT_TRUE(postScript.contains("%%Creator: Wine PostScript Driver"));
    EXPECT_TRUE(postScript.contains("%%Page: 1 1"));
}

TEST(PrintWindows, APrinterThatIsNotThereIsReported)
{
    TestApplication();
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    // Without any printer Qt falls back to PDF output with no file: nothing
    // would be printed, whichever printer is named.
    for (const QString& name : {QString(), QStringLiteral("Нет такого принтера")}) {
        QPrinter printer(QPrinter::HighResolution);
        if (!name.isEmpty())
            printer.setPrinterName(name);
        EXPECT_EQ(PrintError(printer), "There is no default printer currently selected") << name.toStdString();
    }
}

} // namespace
