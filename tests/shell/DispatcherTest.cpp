/*
 * Checks how errors become the text a user sees, how text crosses between QString and
 * Windows-1251, and that the window's Dispatch catches what a command throws. The dispatcher test
 * collects the reports in the fake platform and afterwards clicks a button to show that the form
 * still responds.
 */
#include "tests/shell/WindowTest.h"

#include "engine/Cp1251.h"
#include "engine/Exceptions.h"
#include "engine/FloatFault.h"
#include "shell/Dispatcher.h"
#include "shell/TextCodec.h"

#include <QToolButton>

#include <new>
#include <stdexcept>

TEST(ErrorReportTest, AFullStopFollowsWhenTheLastCharacterIsAboveIt)
{
    struct Case {
        const char* message;  // UTF-8
        const char* shown;
    };
    // The rule compares character codes with the full stop, 2E. A slash (2F), a digit or a
    // Cyrillic letter is above it and gets a full stop; a quotation mark, hyphen, comma or
    // exclamation mark is below it and gets none, nor does the full stop itself. An empty message
    // stays empty.
    const Case cases[] = {
        {"Деление на ноль", "Деление на ноль."},
        {"Ошибка.", "Ошибка."},
        {"1/0 = 5", "1/0 = 5."},
        {"end/", "end/."},
        {"Неверный символ \"-\"", "Неверный символ \"-\""},
        {"a-", "a-"},
        {"a,", "a,"},
        {"x!", "x!"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const Exception error(cp1251::FromUtf8(c.message));
        EXPECT_EQ(ErrorReportFor(error), QString::fromUtf8(c.shown)) << c.message;
    }
    EXPECT_EQ(ErrorReportFor(EFloatFault(FloatFaultKind::DivideByZero)),
              QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(ErrorReportFor(std::runtime_error("Cannot open file a.txt")),
              QStringLiteral("Cannot open file a.txt."));
}

TEST(TextCodecTest, CrossesBetweenQStringAndWindows1251)
{
    const QString text = QString::fromUtf8("Квиллар 2+2 № ё");
    const std::string bytes = ToCp1251(text);
    EXPECT_EQ(bytes, cp1251::FromUtf8("Квиллар 2+2 № ё"));
    EXPECT_EQ(ToQString(bytes), text);
    // No Windows-1251 code: the byte the engine rejects.
    EXPECT_EQ(ToCp1251(QString::fromUtf8("α😀")), std::string(2, cp1251::kUnmappable));
}

using DispatcherTest = WindowTest;

TEST_F(DispatcherTest, WhatEscapesACommandIsReportedAndTheProgramGoesOn)
{
    // Five commands give four reports: the third throws nothing. The thrown 42 has no message, so
    // it gets the general text, and bad_array_new_length is a kind of bad_alloc and shares its
    // report.
    form->Dispatch([] { throw Exception(cp1251::FromUtf8("Неверное выражение")); });
    form->Dispatch([] { throw 42; });
    form->Dispatch([] {});
    form->Dispatch([] { throw std::bad_alloc(); });
    form->Dispatch([] { throw std::bad_array_new_length(); });
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::Error),
              (QStringList{QString::fromUtf8("Неверное выражение."),
                           QString::fromUtf8("Неизвестная ошибка."),
                           QString::fromUtf8("Недостаточно памяти для выполнения операции."),
                           QString::fromUtf8("Недостаточно памяти для выполнения операции.")}));

    QTest::mouseClick(form->RSB20, Qt::LeftButton);
    EXPECT_EQ(form->size(), QSize(281, 97));
}
