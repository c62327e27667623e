#include "dataformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

// Lengths here are at 96 pixels per inch: an inch is 96, a foot 1152.
namespace {

constexpr double kInch = 96.0;
constexpr double kFoot = 1152.0;

QString q(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// --- pictures and lookups --------------------------------------------------------

TEST(DataFormatPictures, DisplayStringOfTableEntries)
{
    EXPECT_EQ(
        (DataFormat::FmtUnit { q("US Dollar"), q("USD"), q("$") }).displayString(), q("USD[$][US Dollar]"));
    EXPECT_EQ((DataFormat::FmtUnit { q("Euro"), q("EUR"), QString() }).displayString(), q("EUR(Euro)"));
    EXPECT_EQ((DataFormat::FmtUnit { q("None"), QString(), q("x") }).displayString(), q("None"));
}

TEST(DataFormatPictures, FormatInfo)
{
    const struct
    {
        const char* picture;
        int group;
        int decimals;
        const char* unit;
    } cases[] = {
        { "#,###0.00", 3, 2, "" },
        { "#,###", 3, 0, "" },
        { "0", 0, 0, "" },
        { "\"$\" #,###0.00", 3, 2, "$" },
        { "#,##0.0", 2, 1, "" },
        { "0.000 'kg'", 0, 3, "kg" },
        { "[$] 0.0", 0, 1, "$" },
        { "0.", 0, 0, "" },
        { "", 0, 0, "" },
    };
    for (const auto& c : cases) {
        int group = -1;
        int decimals = -1;
        QString unit = q("stale");
        DataFormat::formatInfo(q(c.picture), group, decimals, unit);
        EXPECT_EQ(group, c.group) << c.picture;
        EXPECT_EQ(decimals, c.decimals) << c.picture;
        EXPECT_EQ(unit, q(c.unit)) << c.picture;
    }
}

TEST(DataFormatPictures, FormatInfoBySections)
{
    QVector<int> groups;
    QVector<int> decimals;
    QStringList units;
    DataFormat::formatInfo2(q("#,##0.0"), groups, decimals, units);
    EXPECT_EQ(groups, QVector<int>({ 2 }));
    EXPECT_EQ(decimals, QVector<int>({ 1 }));
    EXPECT_TRUE(units.isEmpty());

    groups.clear();
    decimals.clear();
    DataFormat::formatInfo2(DataFormat::m_fpInche, groups, decimals, units);
    EXPECT_EQ(units, QStringList({ "ft", "in" }));
    EXPECT_EQ(groups, QVector<int>({ 0, 0 }));
    EXPECT_EQ(decimals, QVector<int>({ 0, 3 }));

    groups.clear();
    decimals.clear();
    units.clear();
    DataFormat::formatInfo2(q("\"a\"#,###0.00 'b' 0.0"), groups, decimals, units);
    EXPECT_EQ(units, QStringList({ "a", "b" }));
    EXPECT_EQ(groups, QVector<int>({ 0, 3 }));
    EXPECT_EQ(decimals, QVector<int>({ 0, 2 }));
}

TEST(DataFormatPictures, OptionLists)
{
    EXPECT_EQ(DataFormat::indexU(0, q("a;b;c")), q("c"));
    EXPECT_EQ(DataFormat::indexU(9, q("a;b;c")), q("c"));
    EXPECT_EQ(DataFormat::indexU(2, q("a;b;c")), q("b"));
    EXPECT_EQ(DataFormat::indexU(1, QString()), QString());
    EXPECT_EQ(DataFormat::lookUpU(q("a;b;c"), q("c")), 3);
    EXPECT_EQ(DataFormat::lookUpU(q("a;b;c"), q("d")), -1);
    EXPECT_EQ(DataFormat::lookUpU(q("a;b;c"), q("B")), -1);
    EXPECT_EQ(DataFormat::lookUpU(q("a;;c"), QString()), 2);
    EXPECT_EQ(DataFormat::lookUp("a;b;c", "b"), 2);
    EXPECT_EQ(DataFormat::index(7, "a;b;c"), QByteArray("c"));

    DataFormat::s_dateFormats = QStringList({ "yyyy-MM-dd", "dd.MM.yyyy" });
    EXPECT_EQ(DataFormat::lookUpU(q("LMDATEFORMAT"), q("dd.MM.yyyy")), 2);
    EXPECT_EQ(DataFormat::indexU(1, q("LMDATEFORMAT")), q("yyyy-MM-dd"));
    EXPECT_EQ(DataFormat::lookUp("LMDATEFORMAT", "yyyy-MM-dd"), 1);
    EXPECT_EQ(DataFormat::lookUpU(q("lmdateformat"), q("yyyy-MM-dd")), -1);
    DataFormat::s_dateFormats.clear();
    EXPECT_EQ(DataFormat::indexU(1, q("LMDATEFORMAT")), QString());
}

TEST(DataFormatPictures, UnitAndCurrencyLookups)
{
    DataFormat::s_numberUnits = { { q("None"), QString(), QString() }, { q("Metres"), q("m"), QString() } };
    DataFormat::s_currencyUnits = { { q("None"), QString(), QString() }, { q("Euro"), q("EUR"), q("€") } };
    EXPECT_EQ(DataFormat::numberUnitIndex(QString()), 0);
    EXPECT_EQ(DataFormat::numberUnitIndex(q("m")), 1);
    EXPECT_EQ(DataFormat::numberUnitIndex(q("Metres")), 1);
    EXPECT_EQ(DataFormat::numberUnitIndex(q("km")), -1);
    EXPECT_EQ(DataFormat::currencyUnitIndex(QString()), 0);
    EXPECT_EQ(DataFormat::currencyUnitIndex(q("€")), 1);
    EXPECT_EQ(DataFormat::currencyUnitIndex(q("Euro")), 1);
    EXPECT_EQ(DataFormat::currencyUnitIndex(q("USD")), -1);
}

// --- numbers to text -----------------------------------------------------------------

TEST(DataFormatNumbers, FormatNumber)
{
    const struct
    {
        double value;
        int group;
        int decimals;
        int round;
        const char* text;
    } cases[] = {
        { 1234567.891, 3, 2, 1, "1,234,567.89" },
        { 1234567.891, 0, 2, 1, "1234567.89" },
        { -123456, 3, 0, 1, "-123,456" },
        { 2.5, 0, 2, 1, "2.5" },
        { 3.0, 0, 2, 1, "3" },
        { 1234567, 3, 0, 3, "1,234,600" },
        { 1234.5, -1, 2, 1, "1.23e+03" },
        { 0.000001, 0, 2, 1, "0" },
        { 1234567, 2, 0, 1, "1,23,45,67" },
        { 999.999, 3, 2, 1, "1,000" },
        { -1234.5, 3, 1, 1, "-1,234.5" },
        { 1.5, 0, -1, 1, "1.5" },
        // Rounding in 32-bit integers wrapped above two billion.
        { 5e9, 3, 0, 2, "5,000,000,000" },
        { 12345678901.0, 3, 0, 1, "12,345,678,901" },
        { -2.5e10, 0, 0, 3, "-25000000000" },
        // Rounding to a negative zero must not show its sign.
        { -0.001, 0, 2, 1, "0" },
        { -0.4, 0, 0, 1, "0" },
        { -0.4, 3, 0, 2, "0" },
        // Beyond the fast converter's range.
        { std::ldexp(1.0, 203), 3, 0, 1,
            "12,855,504,354,071,922,204,335,696,738,729,300,820,177,623,950,262,342,682,411,008" },
        { 0.5, 0, 120, 1, "0.5" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFormat::formatNumber(c.value, c.group, c.decimals, c.round), q(c.text))
            << c.value << " " << c.group << " " << c.decimals << " " << c.round;
    }
}

TEST(DataFormatNumbers, FormatFraction)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        { 2.98, "3" },
        { 2.0, "2" },
        { 0.5, " 1/2" },
        { 0.005, "" },
        { 1.02, "1 1/16" },
        { 0.09375, " 1/8" },
        { 0.96, " 15/16" },
        { 3.25, "3 1/4" },
        { 0.0, "" },
        // The sign belongs to the whole value.
        { -2.5, "-2 1/2" },
        { -0.5, "-1/2" },
        { -2.98, "-3" },
        { -0.004, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFormat::formatFraction(c.value), q(c.text)) << c.value;
    EXPECT_EQ(DataFormat::formatFraction(std::nan("")), QString());
    EXPECT_EQ(DataFormat::formatFraction(INFINITY), QString());
}

TEST(DataFormatNumbers, NumberDigitAndPrintfFormat)
{
    EXPECT_EQ(DataFormat::numberDigit(0), 0);
    EXPECT_EQ(DataFormat::numberDigit(-123), 3);
    EXPECT_EQ(DataFormat::numberDigit(9), 1);
    EXPECT_EQ(DataFormat::numberDigit(INT_MIN), 10);

    EXPECT_EQ(DataFormat::fmlFormat("0.00", 3.14159, "cm"), QByteArray("3.14"));
    EXPECT_EQ(DataFormat::fmlFormat("0.00u", 3.14159, "cm"), QByteArray("3.14 cm"));
    EXPECT_EQ(DataFormat::fmlFormat("0", 2.5, QByteArray()), QByteArray("2")); // printf rounds half to even
    EXPECT_EQ(DataFormat::fmlFormat("0.0000000U", 1, "mm"), QByteArray("1.000000 mm"));
    EXPECT_EQ(DataFormat::fmlFormat("0.%s", 1, QByteArray()), QByteArray("1"));
    EXPECT_EQ(DataFormat::fmlFormat("0u", 1, QByteArray(400, 'x')).size(), 255);
}

struct TypedCase
{
    double value;
    const char* picture;
    DataFormat::eDataType type;
    const char* text;
};

class TypedFormatting : public ::testing::TestWithParam<TypedCase>
{
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.value << " by " << c.picture << " as " << int(c.type);
}

TEST_P(TypedFormatting, KnownAnswers)
{
    const TypedCase& c = GetParam();
    EXPECT_EQ(DataFormat::numberToString(c.value, q(c.picture), c.type), q(c.text));
}

const TypedCase kTypedCases[] = {
    // numbers, brief numbers and lengths
    { 1500000, "#,##0.0[br]", DataFormat::dtNumber, "1.5M" },
    { 999, "0[br]", DataFormat::dtNumber, "999" },
    { -5000, "0[br]", DataFormat::dtNumber, "-5000" },
    { 2.5e12, "0.0[br]", DataFormat::dtNumber, "2.5T" },
    { 2.5e15, "0[br]", DataFormat::dtNumber, "2500T" },
    { 1234567.5, "#,###0.00", DataFormat::dtNumber, "1,234,567.5" },
    { 2 * kFoot, "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, "2 ft" },
    { 0, "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, "0 in" },
    { 2.5 * kFoot, "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, "2 ft 6 in" },
    { 1.25 * kInch, "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, "1.25 in" },
    { kInch, "0.00 \"cm\"", DataFormat::dtNumber, "2.54 cm" },
    { kInch, "0 \"cm\" 0 \"mm\"", DataFormat::dtNumber, "" },
    // currency
    { 1234.5, "\"$\" #,###0.00", DataFormat::dtCurrency, "$ 1,234.5" },
    { 1234.5, "0.00 \"EUR\"", DataFormat::dtCurrency, "1234.5 EUR" },
    { 1234.5, "#,###0.00 \"EUR\"", DataFormat::dtCurrency, "1,234.5 EUR" },
    { 1234.5, "#,###0.00", DataFormat::dtCurrency, "1,234.5" },
    { -3, "[€] 0", DataFormat::dtCurrency, "€ -3" },
    // percentages and exponents
    { 0.25, "0.00%", DataFormat::dtPercent, "25%" },
    { 0.125, "0.00%", DataFormat::dtPercent, "12.5%" },
    { 1234.5, "0.00E+00", DataFormat::dtScientific, "1.23e+03" },
    // booleans and plain values
    { 1, "", DataFormat::dtBoolean, "TRUE" },
    { 0, "", DataFormat::dtBoolean, "FALSE" },
    { 3.14159265, "", DataFormat::dtText, "3.14159" },
    { 3.14159265, "", DataFormat::eDataType(42), "3.14159" },
    // feet and inches with sixteenths
    { 63.5 * kInch, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "5'-3 1/2\"" },
    { 63.5 * kInch, "0 \"ft\" # ##/## \"in\"", DataFormat::dtFraction, "5'-3 1/2\"" },
    { 3.5 * kInch, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "3 1/2\"" },
    { 3.5 * kInch, "0 \"ft\" # ##/## \"in\"", DataFormat::dtFraction, "0'3 1/2\"" },
    { 6 * kFoot, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "6'" },
    { 0, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "" },
    { 0, "0 \"ft\" # ##/## \"in\"", DataFormat::dtFraction, "0'" },
    { 11.99 * kInch, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "1'" },
    { 5.99 * kInch, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "6\"" },
    { -3.5 * kInch, "0\"'-\"# ##/##\"in\"", DataFormat::dtFraction, "-3 1/2\"" },
    { 2.5 * kFoot, "# \"ft\" # ##/## \"in\"", DataFormat::dtFraction, "2 ft 6 in" },
    { 1.5 * kInch, "# ##/## \"in\"", DataFormat::dtFraction, "1 1/2 in" },
};

INSTANTIATE_TEST_SUITE_P(DataFormatNumbers, TypedFormatting, ::testing::ValuesIn(kTypedCases));

TEST(DataFormatNumbers, BooleanOfNotANumberIsFalse)
{
    EXPECT_EQ(DataFormat::numberToString(std::nan(""), QString(), DataFormat::dtBoolean), q("FALSE"));
}

TEST(DataFormatNumbers, ValuesHeldAsText)
{
    EXPECT_EQ(DataFormat::stringToString(q("Abc"), q("@+"), DataFormat::dtText), q("ABC"));
    EXPECT_EQ(DataFormat::stringToString(q("Abc"), q("@-"), DataFormat::dtText), q("abc"));
    EXPECT_EQ(DataFormat::stringToString(q("Abc"), q("@"), DataFormat::dtText), q("Abc"));
    EXPECT_EQ(DataFormat::stringToString(q("Abc"), q("@+"), DataFormat::dtPlainText), q("Abc"));
    EXPECT_EQ(DataFormat::stringToString(q("yes"), QString(), DataFormat::dtBoolean), q("FALSE"));
    EXPECT_EQ(DataFormat::stringToString(q("2"), QString(), DataFormat::dtBoolean), q("TRUE"));
    EXPECT_EQ(DataFormat::stringToString(q("tRUe"), QString(), DataFormat::dtBoolean), q("TRUE"));
    EXPECT_EQ(DataFormat::stringToString(q("0.5"), q("0%"), DataFormat::dtPercent), q("50%"));
    EXPECT_EQ(DataFormat::stringToString(q("abc"), q("0.00"), DataFormat::dtNumber), q("0"));
}

// --- text to numbers -------------------------------------------------------------------

struct ParseCase
{
    const char* text;
    const char* picture;
    unsigned int type;
    double value; // NaN: unreadable
};

class TypedParsing : public ::testing::TestWithParam<ParseCase>
{
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << "'" << c.text << "' by " << c.picture << " as " << c.type;
}

TEST_P(TypedParsing, KnownAnswers)
{
    const ParseCase& c = GetParam();
    const double value = DataFormat::numberFromString(q(c.text), q(c.picture), c.type);
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_NEAR(value, c.value, 1e-6);
}

const double kNaN = std::nan("");
const double kMetre = 1000 * 96 / 25.4;

const ParseCase kParseCases[] = {
    { "12,5", "", DataFormat::dtCurrency, 12 },
    { "$ 1234.50", "", DataFormat::dtCurrency, 1234.5 },
    { "50 %", "", DataFormat::dtPercent, 0.5 },
    { "abc", "", DataFormat::dtCurrency, kNaN },
    { "", "0", DataFormat::dtNumber, kNaN },
    { "none", "0", DataFormat::dtNumber, kNaN },
    { "2.5k", "0.0[br]", DataFormat::dtNumber, 2500 },
    { "3 M", "0[br]", DataFormat::dtNumber, 3e6 },
    { "-1.5g", "0[br]", DataFormat::dtNumber, -1.5e9 },
    { "7", "0[br]", DataFormat::dtNumber, 7 },
    { "2k", "0.0 \"in\"[br]", DataFormat::dtNumber, 2000 * kInch },
    { "K", "0[br]", DataFormat::dtNumber, kNaN },
    { "\"TRUE\"", "", DataFormat::dtBoolean, 1 },
    { "0.0", "", DataFormat::dtBoolean, 0 },
    { "-3", "", DataFormat::dtBoolean, 0 },
    { "7", "", DataFormat::dtBoolean, 1 },
    { "False", "", DataFormat::dtBoolean, 0 },
    { "1.5e3 units", "", DataFormat::dtScientific, 1500 },
    { "x", "", DataFormat::dtScientific, kNaN },
    { "text", "", DataFormat::dtText, kNaN },
    { "1", "", DataFormat::dtFixedList, kNaN },
    // lengths with default units by position
    { "5ft 3", "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, 5 * kFoot + 3 * kInch },
    { "5in 3", "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, 8 * kInch },
    { "5 3", "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, 53 * kFoot },
    { "1,000", "0 \"ft\" 0.000 \"in\"", DataFormat::dtNumber, 1000 * kFoot },
    { "2m", "0", DataFormat::dtNumber, 2 * kMetre },
    { "12", "0", DataFormat::dtNumber, 12 },
    { "1 2 3", "0 \"ft\" 0 \"in\"", DataFormat::dtNumber, 123 * kFoot },
    // feet, inches and fractions
    { "-3\"", "", DataFormat::dtFraction, -3 * kInch },
    { "3", "", DataFormat::dtFraction, 0 },
    { "5' 3 1/2\"", "", DataFormat::dtFraction, 5 * kFoot + 3.5 * kInch },
    { "5'-3 1/2\"", "", DataFormat::dtFraction, 5 * kFoot + 3.5 * kInch },
    { "1/2\"", "", DataFormat::dtFraction, 0.5 * kInch },
    { "7 ft 2 in", "", DataFormat::dtFraction, 7 * kFoot + 2 * kInch },
    { "1/2", "", DataFormat::dtFraction, 0.5 },
    // A fraction without (or with a zero) denominator is unreadable, not infinite.
    { "3/", "", DataFormat::dtFraction, kNaN },
    { "3/\"", "", DataFormat::dtFraction, kNaN },
    { "5 3/", "", DataFormat::dtFraction, kNaN },
    { "1/0\"", "", DataFormat::dtFraction, kNaN },
    // More numbers than the reader keeps.
    { "1 2 3 4 5 6 7 8 9", "", DataFormat::dtFraction, kNaN },
    { "1' 2' 3' 4' 5' 6' 7' 8'", "", DataFormat::dtFraction, 36 * kFoot },
};

INSTANTIATE_TEST_SUITE_P(DataFormatParsing, TypedParsing, ::testing::ValuesIn(kParseCases));

TEST(DataFormatParsing, SingleUnitLengths)
{
    EXPECT_DOUBLE_EQ(DataFormat::numberFromStringSU(q("3"), q("in")), 3 * kInch);
    EXPECT_DOUBLE_EQ(DataFormat::numberFromStringSU(q("3ft"), q("in")), 3 * kFoot);
    EXPECT_DOUBLE_EQ(DataFormat::numberFromStringMU(q("no numbers"), {}), 0);
    EXPECT_DOUBLE_EQ(DataFormat::numberFromStringMU(q("4 furlongs"), {}), 4);
}

TEST(DataFormatParsing, TextValues)
{
    EXPECT_EQ(DataFormat::stringFromString(q("zz"), q("a;b;c"), DataFormat::dtFixedList), q("c"));
    EXPECT_EQ(DataFormat::stringFromString(q("\" b \""), q("a;b;c"), DataFormat::dtFixedList), q("b"));
    EXPECT_EQ(DataFormat::stringFromString(q(" \"x\" "), QString(), DataFormat::dtText), q("x"));
    EXPECT_EQ(DataFormat::stringFromString(q(" \"x\" "), QString(), DataFormat::dtNumber), q(" \"x\" "));

    EXPECT_EQ(DataFormat::spanInclude(q("a1b2"), q("0-9")), q("12"));
    EXPECT_EQ(DataFormat::spanExclude(q("a1b2"), q("0-9")), q("ab"));
    EXPECT_EQ(DataFormat::spanExclude(q("a1b2"), q("^0-9")), q("12"));
    EXPECT_EQ(DataFormat::spanInclude(q("a1b2"), QString()), q("a1b2"));
    EXPECT_EQ(DataFormat::spanExclude(q("a1b2"), q("\\")), q("a1b2")); // not a valid class: unchanged
}

TEST(DataFormatParsing, ValueTests)
{
    double real = 7;
    EXPECT_FALSE(DataFormat::isAbsReal(QString(), real));
    EXPECT_EQ(real, 7);
    EXPECT_TRUE(DataFormat::isAbsReal(q("2.5"), real));
    EXPECT_EQ(real, 2.5);
    EXPECT_FALSE(DataFormat::isAbsReal(q("2.5x"), real));
    EXPECT_EQ(real, 0);

    const struct
    {
        const char* text;
        bool result;
        bool value;
    } bools[] = {
        { "TRUE", true, true },
        { "true", true, true },
        { "1", true, true },
        { "FALSE", true, false },
        { "0", true, false },
        { "2", true, true },
        { "0.00000000001", true, false },
        { "maybe", false, true },
        { "", false, true },
    };
    for (const auto& c : bools) {
        bool value = true;
        EXPECT_EQ(DataFormat::isAbsBool(q(c.text), value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    QString text = q("old");
    EXPECT_FALSE(DataFormat::isAbsString(q("\""), text));
    EXPECT_EQ(text, q("old"));
    EXPECT_TRUE(DataFormat::isAbsString(q("\"\""), text));
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(DataFormat::isAbsString(q("\"ab\""), text));
    EXPECT_EQ(text, q("ab"));
    EXPECT_FALSE(DataFormat::isAbsString(q("ab\""), text));

    EXPECT_TRUE(DataFormat::stringToBool(q("TRUE")));
    EXPECT_TRUE(DataFormat::stringToBool(q("tRuE")));
    EXPECT_TRUE(DataFormat::stringToBool(q("1")));
    EXPECT_FALSE(DataFormat::stringToBool(q("yes")));
    EXPECT_FALSE(DataFormat::stringToBool(q(" 1")));
    EXPECT_FALSE(DataFormat::stringToBool(QString()));
}
