// The window's face on the windows platform: "MS Sans Serif" where the
// system has it (Wine's fonts-wine and Windows both do), at the design's 11
// pixels. The program runs on the windows platform where windows can be
// created (an X display under Wine); the other window tests run offscreen.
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

TEST(WindowFontWindows, TheWindowSpeaksInMSSansSerifWhereTheSystemHasIt)
{
    TestApplication();
    if (!kOnTheWindowsPlatform || QGuiApplication::platformName() != QLatin1String("windows"))
        GTEST_SKIP() << "no windows can be created here (Wine without an X display)";
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        GTEST_SKIP() << "this system has no \"MS Sans Serif\" (under Wine: fonts-wine)";
    const QFont font = WindowFont();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.pixelSize(), 11);

    FakePlatform platform;
    TForm1::Options options;
    options.singleInstance = false;
    TForm1 form(platform, options);
    EXPECT_EQ(QFontInfo(form.font()).family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(QFontInfo(form.CB1->font()).family(), QStringLiteral("MS Sans Serif"));
}

} // namespace
