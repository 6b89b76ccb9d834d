// The window's face on the windows platform, at the design's 11 pixels:
// never a face the system has only as a bitmap. The program runs on the
// windows platform where windows can be created (an X display under Wine);
// the other window tests run offscreen.
#include "window/platform/WindowFont.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/platform/windows/WineDisplay.h"
#include "tests/window/shell/QtTestApp.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Chosen before the application object is made.
const bool kOnTheWindowsPlatform = [] {
    if (!CanCreateWindows())
        return false;
    qputenv("QT_QPA_PLATFORM", "windows");
    return true;
}();

// Windows has "MS Sans Serif" only as a bitmap face (sserife.fon, which the
// check puts into the Wine prefix as Windows has it), which Qt does not draw:
// a window asking for it would be drawn in a serif fallback. The window
// takes an outline face instead, here the system's dialog face (Windows
// itself has "Microsoft Sans Serif" before it).
TEST(WindowFontWindows, ABitmapMSSansSerifGivesWayToAnOutlineFace)
{
    TestApplication();
    if (!kOnTheWindowsPlatform || QGuiApplication::platformName() != QLatin1String("windows"))
        GTEST_SKIP() << "no windows can be created here (Wine without an X display)";
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        << "the prefix has no \"MS Sans Serif\" (fonts-wine's sserife.fon)";
    ASSERT_FALSE(QFontDatabase::isSmoothlyScalable(QStringLiteral("MS Sans Serif")));
    const QString expected = QFontDatabase::hasFamily(QStringLiteral("Microsoft Sans Serif"))
                                 ? QStringLiteral("Microsoft Sans Serif")
                                 : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QFont font = WindowFont();
    EXPECT_EQ(QFontInfo(font).family(), expected);
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(font).family()));
    EXPECT_EQ(font.pixelSize(), 11);

    FakePlatform platform;
    TForm1::Options options;
    options.singleInstance = false;
    TForm1 form(platform, options);
    EXPECT_EQ(QFontInfo(form.font()).family(), expected);
    EXPECT_EQ(QFontInfo(form.CB1->font()).family(), expected);
}

} // namespace
