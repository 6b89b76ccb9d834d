// The separators of the user's regional settings (Windows): read from the
// settings, kept, and read again when the system reports that the regional
// settings changed. The test changes the settings of its Wine prefix and
// puts them back; it runs alone (CMakeLists.txt), as every program of the
// prefix sees them.
#include "window/platform/RegionalSettings.h"
#include "tests/window/platform/windows/WineDisplay.h"
#include "tests/window/shell/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <windows.h>

#include <string>

namespace {

std::wstring LocaleText(LCTYPE item)
{
    wchar_t text[16] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 16);
    return length > 1 ? std::wstring(text, static_cast<std::size_t>(length - 1)) : std::wstring();
}

// What the system broadcasts when a setting changes; "intl" for the
// regional settings.
void Broadcast(const wchar_t* what)
{
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(what), SMTO_ABORTIFHUNG, 5000,
                          &ignored);
}

void SetSeparators(const wchar_t* decimal, const wchar_t* thousands)
{
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal));
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands));
}

bool operator==(const Separators& a, const Separators& b)
{
    return a.decimal == b.decimal && a.thousands == b.thousands;
}

class RegionalSettingsWindows : public WindowTest {
protected:
    void SetUp() override
    {
        TestApplication();
        if (!CanCreateWindows())
            GTEST_SKIP() << "no windows can be created here (Wine without an X display)";
        oldDecimal = LocaleText(LOCALE_SDECIMAL);
        oldThousands = LocaleText(LOCALE_STHOUSAND);
        SetSeparators(L".", L",");
        Broadcast(L"intl");
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        if (!oldDecimal.empty()) {
            SetSeparators(oldDecimal.c_str(), oldThousands.c_str());
            Broadcast(L"intl");
        }
        WindowTest::TearDown();
    }

    QString Evaluated(const QString& expression)
    {
        form->CB1->setFocus(Qt::OtherFocusReason);
        form->CB1->lineEdit()->setText(expression);
        QTest::keyClick(form->CB1, Qt::Key_Return);
        return form->CB1->lineEdit()->text();
    }

    std::wstring oldDecimal;
    std::wstring oldThousands;
};

TEST_F(RegionalSettingsWindows, TheSeparatorsAreReadAgainWhenTheSystemReportsAChange)
{
    EXPECT_TRUE((UserSeparators() == Separators{'.', ','}));
    // A Russian setting: a comma for the decimals, a no-break space between
    // the thousands.
    SetSeparators(L",", L"\u00A0");
    EXPECT_TRUE((UserSeparators() == Separators{'.', ','})) << "read before the system said anything";
    Broadcast(L"Environment");
    EXPECT_TRUE((UserSeparators() == Separators{'.', ','})) << "read again after another setting changed";
    Broadcast(L"intl");
    EXPECT_TRUE((UserSeparators() == Separators{',', '\xA0'}));
}

TEST_F(RegionalSettingsWindows, TheWindowReadsAndWritesNumbersWithTheChangedSeparators)
{
    EXPECT_EQ(Evaluated(QStringLiteral("1.5*2")), QStringLiteral("3"));
    SetSeparators(L",", L" ");
    Broadcast(L"intl");
    // The regional decimal separator is read in a number, "." still is.
    EXPECT_EQ(Evaluated(QStringLiteral("1,5*2")), QStringLiteral("3"));
    EXPECT_EQ(Evaluated(QStringLiteral("1.25*2")), QStringLiteral("2.5"));
    // Money: the regional thousands separator between the groups; the
    // decimal separator becomes ".", the expression language's.
    form->ChB7->setChecked(true);
    EXPECT_EQ(Evaluated(QStringLiteral("1000*1,5")), QStringLiteral("1 500.00"));
    EXPECT_TRUE(platform.Texts(FakePlatform::Kind::Error).isEmpty()) << platform.Texts(FakePlatform::Kind::Error).join(" | ").toStdString();
}

} // namespace
