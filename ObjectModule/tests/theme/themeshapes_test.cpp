// Shape schemes: the element and its round trip, equality, the list with
// its file and IDs.
#include "themetesting.h"

#include "themegeometry.h"
#include "themeshape.h"

#include "testfiles.h"

#include <QDomDocument>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {
ThemeShape distinctScheme()
{
    ThemeShape scheme;
    for (int i = 0; i < 4; ++i) {
        scheme.m_topicStyle[i] = 3 + i;
        scheme.m_fishStyle[i] = 401 + i;
        scheme.m_timeStyle[i] = 6; // the value older writers left out
        scheme.m_orgStyle[i] = 2;
        scheme.m_hSpace[i] = 10 + i;
        scheme.m_vSpace[i] = 20 + i;
    }
    for (int n = 0; n < 3; ++n) {
        scheme.m_connStyle[n] = 7 + n;
        scheme.m_connThickness[n] = 1.5f + n;
    }
    scheme.m_relationStyle = 2;
    scheme.m_pathText = 1;
    scheme.m_boundaryStyle = 5;
    scheme.m_summaryStyle = 252;
    scheme.m_calloutStyle = 9;
    scheme.m_floatingStyle = 4;
    scheme.m_floatingFishStyle = 403;
    scheme.m_floatingTimeStyle = 0;
    scheme.m_summaryTopicStyle = 8;
    return scheme;
}

ThemeShape roundTrip(const ThemeShape& scheme)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("ThemeShapes"));
    document.appendChild(root);
    scheme.saveTo(root);
    ThemeShape read;
    read.parse(root.firstChildElement());
    return read;
}
} // namespace

TEST(ThemeShape, StyleIndexTable)
{
    const std::pair<unsigned int, int> cases[] = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 1 }, { 303, 1 },
        { 4, 2 }, { 304, 2 }, { 5, 3 }, { 6, 4 }, { 305, 5 }, { 306, 7 }, { 12, 10 }, { 310, 11 }, { 20, 18 },
        { 313, 19 }, { 309, 20 }, { 314, 21 }, { 315, 22 }, { 21, 23 }, { 32, 34 }, { 33, 0 }, { 302, 0 },
        { 316, 0 }, { 251, 0 }, { 401, 0 }, { 0xFFFFFFFFu, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(ThemeShape::styleIndex(c.first), c.second) << c.first;
}

TEST(ThemeShape, SchemesReadBackAsTheyWere)
{
    const ThemeShape scheme = distinctScheme();
    const ThemeShape read = roundTrip(scheme);
    EXPECT_TRUE(read.isSame(scheme));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.m_timeStyle[i], 6) << i;
        EXPECT_EQ(read.m_fishStyle[i], 401 + i) << i;
        EXPECT_EQ(read.m_hSpace[i], 10 + i) << i; // the fourth level too
        EXPECT_EQ(read.m_vSpace[i], 20 + i) << i;
    }
    EXPECT_EQ(read.m_floatingTimeStyle, 0);
    EXPECT_EQ(read.m_floatingFishStyle, 403);
    EXPECT_FLOAT_EQ(read.m_connThickness[2], 3.5f);
    EXPECT_EQ(read.m_pathText, 1u);
    EXPECT_EQ(read.m_summaryStyle, 252);
    EXPECT_EQ(read.m_name, QStringLiteral("Corvane"));

    // Fishbone styles below the heads are written as the first head.
    ThemeShape low = scheme;
    low.m_fishStyle[1] = 250;
    low.m_fishStyle[2] = 400;
    const ThemeShape lowRead = roundTrip(low);
    EXPECT_EQ(lowRead.m_fishStyle[1], 401);
    EXPECT_EQ(lowRead.m_fishStyle[2], 400);
    EXPECT_TRUE(lowRead.isSame(low));
}

TEST(ThemeShape, OlderFilesReadAsBefore)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<ThemeShape><ConntScheme><A Style='1' Thickness='2.5'/><B/><C/><D Style='9'/></ConntScheme>"
        "<ShapeScheme><Floating Style='3'/><Topic Style='3'/><Topic Style='4' HSpace='5'/><Topic Style='5'/>"
        "<Topic Style='6'/></ShapeScheme></ThemeShape>")));
    ThemeShape scheme;
    ASSERT_TRUE(scheme.parse(document.documentElement()));
    EXPECT_EQ(scheme.m_id, 0u);
    EXPECT_TRUE(scheme.m_name.isEmpty());
    EXPECT_EQ(scheme.m_connStyle[0], 1);
    EXPECT_FLOAT_EQ(scheme.m_connThickness[0], 2.5f);
    EXPECT_EQ(scheme.m_connStyle[2], 0); // a fourth connector changes nothing
    EXPECT_EQ(scheme.m_timeStyle[0], 3);
    EXPECT_EQ(scheme.m_timeStyle[1], 4);
    EXPECT_EQ(scheme.m_timeStyle[2], 6);
    EXPECT_EQ(scheme.m_hSpace[1], 5);
    EXPECT_EQ(scheme.m_floatingFishStyle, 401); // read before any topic
    EXPECT_EQ(scheme.m_floatingTimeStyle, 6);
    EXPECT_FALSE(scheme.parse(QDomElement()));
}

TEST(ThemeShape, EveryStyleCountsForSameness)
{
    const ThemeShape base = distinctScheme();
    std::vector<std::function<void(ThemeShape&)>> changes = {
        [](ThemeShape& s) { s.m_fishStyle[3] = 409; },
        [](ThemeShape& s) { s.m_timeStyle[0] = 7; },
        [](ThemeShape& s) { s.m_orgStyle[2] = 3; },
        [](ThemeShape& s) { s.m_floatingFishStyle = 405; },
        [](ThemeShape& s) { s.m_floatingTimeStyle = 6; },
        [](ThemeShape& s) { s.m_hSpace[3] = 1; },
        [](ThemeShape& s) { s.m_connThickness[1] = 9; },
        [](ThemeShape& s) { s.m_pathText = 2; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        ThemeShape changed = base;
        changes[i](changed);
        EXPECT_FALSE(changed.isSame(base)) << i;
    }
    ThemeShape renamed = base;
    renamed.m_id = 77;
    renamed.m_name = QStringLiteral("x");
    EXPECT_TRUE(renamed.isSame(base));
    ThemeShape nan = base;
    nan.m_connThickness[0] = std::nanf("");
    EXPECT_FALSE(nan.isSame(nan));
}

TEST(ThemeShapes, IDsAppendingAndRemoving)
{
    ThemeShapes list;
    ThemeShapes::s_shpThemeMaxID = 120;
    EXPECT_EQ(list.uqShpThemeID(true), 10121u);
    EXPECT_EQ(ThemeShapes::s_shpThemeMaxID, 10121u);
    auto* taken = new ThemeShape(distinctScheme());
    taken->m_id = 10121;
    list.append(taken);
    ThemeShapes::s_shpThemeMaxID = 120;
    EXPECT_EQ(list.uqShpThemeID(true), 10122u);
    EXPECT_EQ(ThemeShapes::s_shpThemeMaxID, 10123u);

    auto* preset = new ThemeShape;
    preset->m_id = 5;
    list.append(preset);
    auto* third = new ThemeShape;
    third->m_id = 6;
    third->m_topicStyle[0] = 12;
    list.append(third);
    ThemeShape* equal = new ThemeShape(*third);
    equal->m_id = 0;
    equal->m_name = QStringLiteral("Generated");
    EXPECT_EQ(list.apendThemeShape(equal, true), 6u);
    EXPECT_EQ(list.count(), 3);
    equal->m_fishStyle[0] = 402; // fishbone styles count
    EXPECT_EQ(list.apendThemeShape(equal, true), 0u);
    EXPECT_EQ(equal->m_id, 10124u);
    EXPECT_EQ(list.shpIndex(10124), 3);
    EXPECT_EQ(list.apendThemeShape(nullptr, false), 0xFFFFFFFFu);

    list.remove(5);
    EXPECT_EQ(list.count(), 4);
    list.remove(10124);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list[-1], list.shpThemeAt(0));
    EXPECT_EQ(list.shpThemeAt(-1), nullptr);
    EXPECT_EQ(list.shpThemeByName(QStringLiteral("Corvane")), list.shpThemeAt(0));
    list.clear();
    EXPECT_EQ(list.count(), 0);
    delete preset;
    delete third;
}

TEST(ThemeShapes, FileWithAnyElementNames)
{
    const QString path = themetest::tempFolder() + QStringLiteral("/PresetThemeShape.xml");
    {
        ThemeShapes list;
        auto* scheme = new ThemeShape(distinctScheme());
        scheme->m_id = 31;
        list.append(scheme);
        ASSERT_TRUE(list.saveTo(path));
    }
    ThemeShapes::s_shpThemeMaxID = 0;
    ThemeShapes list;
    ASSERT_TRUE(list.parse(path));
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.shpThemeByID(31)->isSame(distinctScheme()));
    EXPECT_EQ(ThemeShapes::s_shpThemeMaxID, 31u);

    const QString other = themetest::tempFolder() + QStringLiteral("/other.xml");
    ASSERT_TRUE(tessaly::test::writeFile(other, "<X><Y ID='2'/><Z ID='40'/></X>"));
    ASSERT_TRUE(list.parse(other));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(ThemeShapes::s_shpThemeMaxID, 40u);
    EXPECT_FALSE(list.parse(other + QStringLiteral(".none")));
    ASSERT_TRUE(tessaly::test::writeFile(other, "<X><Y"));
    EXPECT_FALSE(list.parse(other));
    EXPECT_EQ(list.count(), 3);
}
