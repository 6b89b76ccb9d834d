/*
 * Tests the texts shown for a complex number: the number in algebraic form (a + jb) or exponential
 * form (modulus * Ej argument), the protocol lines, and the captions, hints and cleared values of
 * the two input fields. The first argument of DisplayText and ShowNumber selects the form, true
 * being algebraic. The texts are compared character for character, so their blanks are part of
 * what is fixed. The tests that turn numbers into text set up floating-point arithmetic first.
 */
#include "core/complex/PanelTexts.h"

#include "core/text/Cp1251.h"
#include "core/engine/FloatFault.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const std::string kPicture6 = "0.######";
const Separators kComma{',', ' '};
const Separators kPoint{'.', ','};

TEST(PanelTextsTest, DisplayTextQuotesTheFieldsWithTheFormsSeparator)
{
    // The fields are joined as typed: 2*3 is not evaluated, a minus stays behind the j, and empty
    // fields leave the bare separator.
    EXPECT_EQ(DisplayText(true, "3", "4"), "3 + j4");
    EXPECT_EQ(DisplayText(false, "5", "53.1"), "5 * Ej53.1");
    EXPECT_EQ(DisplayText(true, "2*3", "Sqrt(2)"), "2*3 + jSqrt(2)");
    EXPECT_EQ(DisplayText(true, "1", "-1"), "1 + j-1");
    EXPECT_EQ(DisplayText(false, "", ""), " * Ej");
}

TEST(PanelTextsTest, ArgumentsShowOneDecimalWithAPointWhateverTheLocale)
{
    fpu::InitFloatingPoint();
    struct Case {
        Extended degrees;
        const char* text;
    } cases[] = {
        {53.13010235415597870314L, "53.1"},
        {180, "180"},
        {-90, "-90"},
        {340, "340"},
        // Below half a unit of the one decimal the value is zero without a
        // sign, written with its decimal; further below, a plain zero.
        {0.04L, "0.0"},
        {-0.04L, "0.0"},
        {-0.004L, "0"},
        {-135.05L, "-135.1"}, // half away from zero
        {89.96L, "90"},
        {1E20L, "1E20"},
    };
    for (const Case& c : cases) {
        // Both separator sets must give the same text; a decimal comma taken from kComma would
        // fail here.
        EXPECT_EQ(ArgumentText(c.degrees, kComma), c.text) << static_cast<double>(c.degrees);
        EXPECT_EQ(ArgumentText(c.degrees, kPoint), c.text) << static_cast<double>(c.degrees);
    }
}

TEST(PanelTextsTest, ShowNumberFormatsPartsByThePictureAndArgumentsByOneDecimal)
{
    fpu::InitFloatingPoint();
    // The picture allows six decimals, but only the modulus follows it; the argument keeps one, so
    // 53.1301 shows as 53.1.
    const ShownNumber polar = ShowNumber(false, 5, 53.13010235415597870314L, kPicture6, kComma);
    EXPECT_EQ(polar.first, "5");
    EXPECT_EQ(polar.second, "53.1");
    EXPECT_EQ(polar.display, "5 * Ej53.1");

    // Each part is rounded to six decimals, 3.99842254 to 3.998423, and written with a point
    // although kComma is passed.
    const ShownNumber rect = ShowNumber(true, 3.00210129L, 3.99842254L, kPicture6, kComma);
    EXPECT_EQ(rect.display, "3.002101 + j3.998423");

    // An imaginary part left over from rounding shows as a plain zero.
    const ShownNumber square = ShowNumber(true, -1, -5.4E-20L, kPicture6, kComma);
    EXPECT_EQ(square.display, "-1 + j0");

    // The precision applies to the modulus, never to the argument.
    const ShownNumber coarse = ShowNumber(false, 2.0L / 3, 2.0L / 3, "0.##", kComma);
    EXPECT_EQ(coarse.display, "0.67 * Ej0.7");
    // The exponent picture turns 12345 into 1.2345E4 and leaves the argument as 12.3.
    const ShownNumber exponent = ShowNumber(false, 12345, 12.34L, "0.######E-0", kComma);
    EXPECT_EQ(exponent.display, "1.2345E4 * Ej12.3");
}

TEST(PanelTextsTest, ProtocolLines)
{
    // The line is put together from finished texts and nothing is calculated, so even a division
    // by a zero modulus can be given a result here.
    EXPECT_EQ(OperationLine("1 + j1", '*', "1 + j-1", "2 + j0"), "(1 + j1) * (1 + j-1) = 2 + j0");
    EXPECT_EQ(OperationLine("2 * Ej170", '/', "0 * Ej0", "1 * Ej0"), "(2 * Ej170) / (0 * Ej0) = 1 * Ej0");
    EXPECT_EQ(ConversionLine("3 + j4", "5 * Ej53.1"), "3 + j4 = 5 * Ej53.1");
}

TEST(PanelTextsTest, CaptionsHintsAndClearedFieldsFollowTheFormAndState)
{
    struct Case {
        bool algebraic, pending;
        const char* first;
        const char* second;
    } cases[] = {
        {true, false, "A =", "B ="},
        {true, true, "A1 =", "B1 ="},
        {false, false, "r =", "j ="},
        {false, true, "r1 =", "j1 ="},
    };
    // A pending operation adds the digit 1 to both captions, in either form.
    for (const Case& c : cases) {
        const FieldPair captions = FieldCaptions(c.algebraic, c.pending);
        EXPECT_EQ(captions.first, c.first);
        EXPECT_EQ(captions.second, c.second);
    }

    // The hints are held in Windows-1251 and must be converted before they can match the UTF-8
    // literals.
    EXPECT_EQ(cp1251::ToUtf8(FieldHints(true).first), "Действительная часть комплексного числа");
    EXPECT_EQ(cp1251::ToUtf8(FieldHints(true).second), "Мнимая часть комплексного числа");
    EXPECT_EQ(cp1251::ToUtf8(FieldHints(false).first), "Модуль комплексного числа");
    EXPECT_EQ(cp1251::ToUtf8(FieldHints(false).second), "Аргумент комплексного числа");

    // The exponential form is cleared to an argument of -90, not 0.
    EXPECT_EQ(DisplayText(true, ClearedFields(true).first, ClearedFields(true).second), "0 + j0");
    EXPECT_EQ(DisplayText(false, ClearedFields(false).first, ClearedFields(false).second), "0 * Ej-90");
}

} // namespace
