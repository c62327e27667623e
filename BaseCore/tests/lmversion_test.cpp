#include "lmversion.h"
#include "ownprocess.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {
::testing::AssertionResult isVersion(const LMVersion& v, int major, int minor, int build)
{
    if (v.getMajor() == major && v.getMinor() == minor && v.getBuild() == build)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << v.getMajor() << '.' << v.getMinor() << '.' << v.getBuild();
}
} // namespace

struct TextCase
{
    const char* text;
    int major, minor, build;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class VersionFromText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(VersionFromText, Parses)
{
    const TextCase c = GetParam();
    EXPECT_TRUE(isVersion(LMVersion(QString::fromLatin1(c.text)), c.major, c.minor, c.build)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, VersionFromText,
                         ::testing::Values(TextCase{"14", 14, 0, 0}, TextCase{"1.2.3.4", 1, 2, 3},
                                           TextCase{"..5", 5, 0, 0}, TextCase{"13.x.5", 13, 0, 5},
                                           TextCase{"", 13, 0, 16}, TextCase{"abc", 13, 0, 16},
                                           TextCase{"0.9.1", 13, 0, 16}, TextCase{"13..2", 13, 2, 0},
                                           TextCase{"12.3", 12, 3, 0}));

TEST(LMVersion, DefaultAndPackedCodes)
{
    EXPECT_TRUE(isVersion(LMVersion(), 13, 0, 16));
    EXPECT_TRUE(isVersion(LMVersion(quint32(0x0E05)), 14, 5, 0));
    EXPECT_TRUE(isVersion(LMVersion(quint32(0x0D00)), 13, 0, 0));
    EXPECT_TRUE(isVersion(LMVersion(quint32(5)), 13, 0, 0));
    EXPECT_TRUE(isVersion(LMVersion(quint32(0)), 13, 0, 0));
    EXPECT_TRUE(isVersion(LMVersion(quint32(0x10D00)), 13, 0, 0));
}

TEST(LMVersion, ParseStringKeepsMissingParts)
{
    LMVersion v;
    v.parseString(QStringLiteral("2"));
    EXPECT_TRUE(isVersion(v, 2, 0, 16));
    v.parseString(QStringLiteral("3.4"));
    EXPECT_TRUE(isVersion(v, 3, 4, 16));
    v.parseString(QString());
    EXPECT_TRUE(isVersion(v, 3, 4, 16));
}

struct CompareCase
{
    const char* a;
    const char* b;
    bool newer;
    bool nps;
};

void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << c.a << " vs " << c.b;
}

class VersionCompare : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(VersionCompare, Compares)
{
    const CompareCase c = GetParam();
    LMVersion a(QString::fromLatin1(c.a));
    LMVersion b(QString::fromLatin1(c.b));
    EXPECT_EQ(a.isNewerThan(b), c.newer) << c.a << " vs " << c.b;
    EXPECT_EQ(a.npsCheckVersion(b), c.nps) << c.a << " vs " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VersionCompare,
    ::testing::Values(CompareCase{"13.0.17", "13.0.16", true, true}, CompareCase{"13.0.16", "13.0.16", false, true},
                      CompareCase{"14.0.0", "13.9.99", true, true}, CompareCase{"13.9.99", "14.0.0", false, false},
                      CompareCase{"13.0.1", "13.0.9", false, true}, CompareCase{"13.1", "13.2", false, false},
                      CompareCase{"14.0", "13.9", true, true}, CompareCase{"13.2.0", "13.1.50", true, true}));

TEST(LMVersion, InvalidVersionsNeverCompare)
{
    LMVersion negative;
    negative.parseString(QStringLiteral("13.-1.0"));
    LMVersion zero;
    zero.parseString(QStringLiteral("0.5.0"));
    const LMVersion normal(QStringLiteral("1.0.0"));
    for (const LMVersion* bad : {&negative, &zero}) {
        EXPECT_FALSE(bad->isNewerThan(normal));
        EXPECT_FALSE(normal.isNewerThan(*bad));
        EXPECT_FALSE(bad->npsCheckVersion(normal));
        EXPECT_FALSE(normal.npsCheckVersion(*bad));
    }
}

TEST(LMVersion, StrToVal)
{
    EXPECT_DOUBLE_EQ(LMVersion::strToVal(QStringLiteral("13.0.16")), 13.016);
    EXPECT_DOUBLE_EQ(LMVersion::strToVal(QStringLiteral("13.0.5")), 13.05);
    EXPECT_LT(LMVersion::strToVal(QStringLiteral("13.0.16")), LMVersion::strToVal(QStringLiteral("13.0.5")));
    EXPECT_DOUBLE_EQ(LMVersion::strToVal(QStringLiteral("13.1")), 13.1);
    EXPECT_DOUBLE_EQ(LMVersion::strToVal(QStringLiteral("13..2")), 13.2);
    EXPECT_DOUBLE_EQ(LMVersion::strToVal(QString()), 0.0);
    EXPECT_DOUBLE_EQ(LMVersion::strToVal(QStringLiteral("abc")), 0.0);
}

struct LanguageCase
{
    int id;
    const char* brev;
    const char* lang;
    QLocale::Language locale;
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << "language " << c.id;
}

class Languages : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(Languages, Codes)
{
    const LanguageCase c = GetParam();
    const int old = LMVersion::s_langID;
    LMVersion::s_langID = c.id;
    EXPECT_EQ(LMVersion::langBrev(), QString::fromLatin1(c.brev));
    EXPECT_EQ(LMVersion::getLang(), QString::fromLatin1(c.lang));
    EXPECT_EQ(LMVersion::getLocaleLanguage().language(), c.locale);
    EXPECT_EQ(LMVersion::isShortLang(), c.id == 4 || c.id == 5);
    LMVersion::s_langID = old;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Languages,
    ::testing::Values(LanguageCase{0, "en", "en-US", QLocale::English}, LanguageCase{3, "jp", "ja-JP", QLocale::Japanese},
                      LanguageCase{4, "cn", "zh-CN", QLocale::Chinese}, LanguageCase{5, "ch", "zh-TW", QLocale::Chinese},
                      LanguageCase{8, "pt", "pt-BR", QLocale::Portuguese}, LanguageCase{10, "ko", "ko-KR", QLocale::Korean},
                      LanguageCase{11, "id", "", QLocale::English}, LanguageCase{12, "", "", QLocale::English},
                      LanguageCase{-1, "", "", QLocale::English}));

TEST(LMVersion, ClassDataAtLoad)
{
    TESSALY_IN_OWN_PROCESS();
    EXPECT_EQ(LMVersion::s_langID, 4);
    EXPECT_EQ(LMVersion::s_langPackingID, 4);
    EXPECT_EQ(LMVersion::s_pid, 5370);
    EXPECT_FALSE(LMVersion::s_officeAddin);
    EXPECT_EQ(LMVersion::productName(), QStringLiteral("Tessaly"));
    EXPECT_EQ(LMVersion::osNameBrev(), QStringLiteral("mac"));
    EXPECT_TRUE(LMVersion::macName().endsWith(QStringLiteral(".Tessaly")));
    EXPECT_FALSE(LMVersion::isKoSpecialProcessing());
}

TEST(LMVersion, OfficeAddinNeedsTheExactArgument)
{
    // The test runner's own arguments never carry the switch.
    LMVersion::parseCmdArgs();
    EXPECT_FALSE(LMVersion::s_officeAddin);
}

TEST(LMVersion, InitUIFontFillsTheLists)
{
    LMVersion::initUIFont();
    EXPECT_EQ(LMVersion::s_fontFamilyList, QFontDatabase().families());
    EXPECT_EQ(LMVersion::s_fontSizeList.size(), 11);
    EXPECT_EQ(LMVersion::s_tableFontSizeList.size(), 10);
    EXPECT_DOUBLE_EQ(LMVersion::s_fontSizeList.at(2), 10.5);
    ASSERT_FALSE(LMVersion::s_fontFamilyList.isEmpty());
    EXPECT_TRUE(LMVersion::s_fontFamilyList.contains(LMVersion::s_font.family()));
    // A second call appends the sizes again.
    LMVersion::initUIFont();
    EXPECT_EQ(LMVersion::s_fontSizeList.size(), 22);
}
