/*
 * Checks how a picture string is built from the settings and how a number is rendered by it, once
 * with the locale's separators and once as a result that must read back. Tables of Rendering rows
 * go to ExpectRenderings, which runs both formatters on each row. They pin down rounding, the
 * limit of eighteen digits, the exponent form for large values and the sign of values rounded to
 * zero. The values carry the L suffix, since a double would lose digits that some rows depend on.
 */
#include "core/format/ResultFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// A Russian-style locale: "," as the decimal point, a blank between groups.
const Separators kCommaBlank{',', ' '};

// The part before ";" serves positive values and the part after it negative ones, both with
// grouping and two fixed decimals.
const std::string kMoney = ",0.00;-,0.00";
// Up to six decimals, with trailing zeros left out: 1234.5 shows as "1234,5". A small value
// rounded away to zero can still show all six.
const std::string kSix = "0.######";

// Both texts come from the same value and locale. Under kCommaBlank they differ in just the
// decimal separator, because the blank between groups is kept in a result.
struct Rendering {
    std::string picture;
    Extended value;
    const char* byPicture; // FormatByPicture with kCommaBlank
    const char* result;    // FormatResult with kCommaBlank
};

// The trace gives the row index as well as the picture, since many rows share a picture.
void ExpectRenderings(const Rendering* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Rendering& r = rows[i];
        SCOPED_TRACE("picture " + r.picture + ", row " + std::to_string(i));
        EXPECT_EQ(FormatByPicture(r.picture, r.value, kCommaBlank), r.byPicture);
        EXPECT_EQ(FormatResult(r.value, r.picture, kCommaBlank), r.result);
    }
}

std::string Hashes(int n)
{
    return "0." + std::string(static_cast<std::size_t>(n), '#');
}

} // namespace

TEST(BuildResultFormatTest, BuildsThePictureFromTheThreeSettings)
{
    EXPECT_EQ(BuildResultFormat(false, 6, false), "0.######");
    EXPECT_EQ(BuildResultFormat(false, 0, false), "0");
    // Without decimals the point goes too, so the picture is "0E-0" and not "0.E-0".
    EXPECT_EQ(BuildResultFormat(false, 0, true), "0E-0");
    EXPECT_EQ(BuildResultFormat(false, 3, true), "0.###E-0");
    EXPECT_EQ(BuildResultFormat(false, 32, false), Hashes(32));
    EXPECT_EQ(BuildResultFormat(false, 32, true), Hashes(32) + "E-0");
    // Money ignores the precision and the exponent setting.
    EXPECT_EQ(BuildResultFormat(true, 6, false), kMoney);
    EXPECT_EQ(BuildResultFormat(true, 0, true), kMoney);
    // The precision is held to the range 0 to 32: 40 gives the picture with 32 places, and -1
    // gives the one with none.
    EXPECT_EQ(BuildResultFormat(false, 40, false), Hashes(32));
    EXPECT_EQ(BuildResultFormat(false, -1, false), "0");
}

TEST(FormatByPictureTest, WorkedRenderings)
{
    // Rounding can carry into a new leading digit. 9.999 under "0.##" becomes 10.00 and shows as
    // "10"; 9.9999999 in exponent form becomes "1E1", its exponent going up from 0 to 1; and
    // 999.999 as money gains a group.
    const Rendering rows[] = {
        {kSix, 2.0L / 3.0L, "0,666667", "0.666667"},
        {kSix, 1234.5L, "1234,5", "1234.5"},
        {kSix, -0.5L, "-0,5", "-0.5"},
        {kSix, 0.0L, "0", "0"},
        {kSix, 123456789012345678.0L, "123456789012345678", "123456789012345678"},
        {"0", 1234.5L, "1235", "1235"},
        {"0", -0.4L, "0", "0"},
        {"0", -0.6L, "-1", "-1"},
        {"0.##", 9.999L, "10", "10"},
        {"0.##", 0.003L, "0,00", "0.00"},
        {"0.##", 0.0003L, "0", "0"},
        {"0.######E-0", 12345.0L, "1,2345E4", "1.2345E4"},
        {"0.######E-0", 0.000123L, "1,23E-4", "1.23E-4"},
        {"0.######E-0", -2.5E-10L, "-2,5E-10", "-2.5E-10"},
        {"0.######E-0", 1.0L, "1E0", "1E0"},
        {"0.###E-0", 9.9999999L, "1E1", "1E1"},
        {"0E-0", 15000.0L, "2E4", "2E4"},
        {kMoney, 1234567.891L, "1 234 567,89", "1 234 567.89"},
        {kMoney, -1234.5L, "-1 234,50", "-1 234.50"},
        {kMoney, 0.005L, "0,01", "0.01"},
        {kMoney, -0.004L, "0,00", "0.00"},
        {kMoney, 999.999L, "1 000,00", "1 000.00"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, RoundsHalfAwayFromZeroOnTheEighteenDigitForm)
{
    // A half goes away from zero and not to the even neighbour: 2.5 gives 3, and 2.25 under "0.#"
    // gives "2,3". The choice is made on decimal digits, so 0.05 counts as an exact half and
    // becomes "0,1".
    const Rendering rows[] = {
        {"0", 2.5L, "3", "3"},
        {"0", -2.5L, "-3", "-3"},
        {"0", 0.5L, "1", "1"},
        {"0", -0.5L, "-1", "-1"},
        // The binary value of 1.005 lies below 1.005, its 18 digits do not.
        {"0.##", 1.005L, "1,01", "1.01"},
        {"0.##", -1.005L, "-1,01", "-1.01"},
        {kMoney, 2.675L, "2,68", "2.68"},
        {kSix, 0.9999999L, "1", "1"},
        {kSix, 99.99999951L, "100", "100"},
        {"0.#", 2.25L, "2,3", "2.3"},
        {"0.#", -2.25L, "-2,3", "-2.3"},
        {"0.#", 0.05L, "0,1", "0.1"},
        {"0.#", 0.04L, "0,0", "0.0"},
        {"0.#", -0.04L, "0,0", "0.0"},
        {"0.#", 0.004L, "0", "0"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, ShowsAtMostEighteenSignificantDigits)
{
    // A picture may offer more places than there are digits: 1/3 under 32 places stops after
    // eighteen. Leading zeros do not count, so 1E-20 still shows its 1 in the twentieth decimal.
    // In 999999999999999999.25 the integer part uses up all eighteen, and the quarter is lost.
    const Rendering rows[] = {
        {Hashes(32), 1.0L / 3.0L, "0,333333333333333333", "0.333333333333333333"},
        {Hashes(32), 2.0L / 3.0L, "0,666666666666666667", "0.666666666666666667"},
        {Hashes(32), 1E-20L, "0,00000000000000000001", "0.00000000000000000001"},
        {Hashes(32), 1234.5L, "1234,5", "1234.5"},
        {Hashes(32) + "E-0", 1.0L / 3.0L, "3,33333333333333333E-1", "3.33333333333333333E-1"},
        {kSix, 999999999999999999.0L, "999999999999999999", "999999999999999999"},
        {kSix, -999999999999999999.0L, "-999999999999999999", "-999999999999999999"},
        {kSix, 999999999999999999.25L, "999999999999999999", "999999999999999999"},
        {kMoney, 123456789012345678.0L, "123 456 789 012 345 678,00", "123 456 789 012 345 678.00"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, FixedPicturesSwitchToFifteenDigitsFromTenToTheEighteen)
{
    // From 1E18 on the integer part needs nineteen digits, so the picture gives way to an exponent
    // form with at most fifteen digits. Money follows the same rule and then loses its groups and
    // its two decimals.
    const Rendering rows[] = {
        {kSix, 1E18L, "1E18", "1E18"},
        {kSix, 123456789012345678901.0L, "1,23456789012346E20", "1.23456789012346E20"},
        {kSix, -1E20L, "-1E20", "-1E20"},
        // Rounds up to 19 digits, so it no longer fits.
        {kSix, 999999999999999999.5L, "1E18", "1E18"},
        {"0", 1E300L, "1E300", "1E300"},
        {Hashes(32), -1.5E25L, "-1,5E25", "-1.5E25"},
        {kMoney, 1E18L, "1E18", "1E18"},
        {kMoney, -1E20L, "-1E20", "-1E20"},
        {kMoney, 1234567890123456789012.0L, "1,23456789012346E21", "1.23456789012346E21"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, ValuesRoundedAwayKeepTheirDecimalsButNotTheirSign)
{
    // What a value rounded to zero looks like depends on its first nonzero digit. If that stands
    // one place behind the picture's last, the decimals stay: 1E-7 under six places gives
    // "0,000000". One place further back, as with 3E-8, leaves a bare "0". The minus sign goes in
    // both cases, while -5E-7 rounds to a nonzero last place and keeps it.
    const Rendering rows[] = {
        {kSix, 3E-7L, "0,000000", "0.000000"},
        {kSix, 1E-7L, "0,000000", "0.000000"},
        {kSix, -3E-7L, "0,000000", "0.000000"},
        {kSix, 5E-7L, "0,000001", "0.000001"},
        {kSix, -5E-7L, "-0,000001", "-0.000001"},
        {kSix, 3E-8L, "0", "0"},
        {kSix, -3E-8L, "0", "0"},
        {kMoney, -0.004L, "0,00", "0.00"},
        {kMoney, 0.0001L, "0,00", "0.00"},
        {kMoney, -0.005L, "-0,01", "-0.01"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, ExponentLayout)
{
    // Zero takes the exponent 0. -0.96 under "0E-0" is 9.6E-1, which rounds to 10E-1 and has to be
    // scaled again to "-1E0"; 0.94 rounds down and stays at "9E-1".
    const Rendering rows[] = {
        {"0.######E-0", 0.0L, "0E0", "0E0"},
        {"0E-0", 0.0L, "0E0", "0E0"},
        {"0.######E-0", 1E300L, "1E300", "1E300"},
        {"0.######E-0", 1E-300L, "1E-300", "1E-300"},
        {"0.######E-0", -1.2345678E-4000L, "-1,234568E-4000", "-1.234568E-4000"},
        {"0.######E-0", LDBL_MAX, "1,189731E4932", "1.189731E4932"},
        {"0E-0", -0.96L, "-1E0", "-1E0"},
        {"0E-0", 0.94L, "9E-1", "9E-1"},
        {"0.##E-0", 1234.0L, "1,23E3", "1.23E3"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, MoneyGroupsTheIntegerDigitsInThrees)
{
    // The sign is no digit place, so -999999.5 gets one group separator and not a second one
    // behind the minus.
    const Rendering rows[] = {
        {kMoney, 0.0L, "0,00", "0.00"},
        {kMoney, -0.0L, "0,00", "0.00"},
        {kMoney, 100.0L, "100,00", "100.00"},
        {kMoney, 1000.0L, "1 000,00", "1 000.00"},
        {kMoney, -999999.5L, "-999 999,50", "-999 999.50"},
        {kMoney, 12345.678L, "12 345,68", "12 345.68"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, SpecialValuesIgnoreThePicture)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    for (const std::string& picture : {kSix, std::string("0"), std::string("0E-0"), kMoney}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(FormatByPicture(picture, inf, kCommaBlank), "INF");
        EXPECT_EQ(FormatByPicture(picture, -inf, kCommaBlank), "-INF");
        EXPECT_EQ(FormatByPicture(picture, nan, kCommaBlank), "NAN");
        // An infinity shows its sign, but a NaN does not, so the negated one gives the same text.
        EXPECT_EQ(FormatResult(-nan, picture, kCommaBlank), "NAN");
    }
}

TEST(FormatByPictureTest, ZerosAndDenormalsShowAsUnsignedZero)
{
    const Extended tiny = std::numeric_limits<Extended>::denorm_min();
    // The border lies between normal and denormal values: LDBL_MIN, the smallest normal one, still
    // prints its digits in exponent form, while a quarter of it counts as zero.
    const Rendering rows[] = {
        {kSix, -0.0L, "0", "0"},
        {kSix, tiny, "0", "0"},
        {kSix, -LDBL_MIN / 4, "0", "0"},
        {"0.######E-0", -tiny, "0E0", "0E0"},
        {kMoney, -tiny, "0,00", "0.00"},
        {"0.######E-0", LDBL_MIN, "3,362103E-4932", "3.362103E-4932"},
    };
    ExpectRenderings(rows, std::size(rows));
}

TEST(FormatByPictureTest, RejectsPicturesOfAnotherShape)
{
    // Besides money, the accepted shape is one "0", then optionally a point with "#" places, then
    // optionally "E-0". "00.##" breaks the first part, "0.#0" the second and "0E+0" the third,
    // while "0.##x" has text left over.
    for (const char* picture : {"", "abc", ".##", "00.##", "0.#0", "0E", "0E-", "0E-00", "0E+0", "0.##x", "0;"})
        EXPECT_THROW(FormatByPicture(picture, 1.0L, kCommaBlank), std::invalid_argument) << picture;
}

// A result must read back as a number, whatever the locale's separators: the
// decimal separator becomes ".", and groups of "," or "." become blanks (a
// "." or "," between groups would read as a second decimal point).
TEST(FormatResultTest, MoneyReadsBackUnderEveryLocale)
{
    struct Case {
        Separators seps;
        const char* text;
    };
    // With "," for decimals and "." for groups both characters change: "1.234.567,89" must become
    // "1 234 567.89". The separator 0xA0 is neither of the two and stays. Its literal is cut after
    // each \xA0 because a hex escape swallows all the hex digits that follow it.
    const Case cases[] = {
        {{',', ' '}, "1 234 567.89"},
        {{'.', ','}, "1 234 567.89"},
        {{',', '.'}, "1 234 567.89"},
        {{'.', ' '}, "1 234 567.89"},
        {{',', '\xA0'}, "1\xA0"
                        "234\xA0"
                        "567.89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("separators ") + c.seps.decimal + c.seps.thousands);
        EXPECT_EQ(FormatResult(1234567.891L, kMoney, c.seps), c.text);
        EXPECT_EQ(FormatResult(-1234567.891L, kMoney, c.seps), std::string("-") + c.text);
        EXPECT_EQ(FormatResult(2.0L / 3.0L, kSix, c.seps), "0.666667");
    }
    // FormatByPicture itself writes the locale's own separators.
    EXPECT_EQ(FormatByPicture(kMoney, 1234567.891L, Separators{'.', ','}), "1,234,567.89");
    EXPECT_EQ(FormatByPicture(kSix, 123456789012345678901.0L, Separators{'.', ','}), "1.23456789012346E20");
}

TEST(RemoveBlanksTest, RemovesOnlyCode32)
{
    // Blanks inside the text go as well as those at its ends, but 0xA0 stays, although it too can
    // stand between groups.
    EXPECT_EQ(RemoveBlanks(" 1 234\xA0"
                           "567 "),
              "1234\xA0"
              "567");
    EXPECT_EQ(RemoveBlanks("   "), "");
    EXPECT_EQ(RemoveBlanks(""), "");
    EXPECT_EQ(RemoveBlanks("\t\r\n"), "\t\r\n");
}
