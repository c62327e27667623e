// The page themes in a document's theme file: one element per theme ID,
// preset themes left alone, and a document whose custom schemes clash with
// different local ones opening with its own look.
#include "themetesting.h"

#include "lmdocument.h"
#include "theme.h"
#include "themedocument.h"
#include "themeeffect.h"
#include "thememanager.h"
#include "themerainbow.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

class ThemeDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        themetest::resetManager();
        manager.load();
    }
    void TearDown() override { themetest::resetManager(); }

    // A custom theme with its own schemes in the custom collections.
    Theme* addCustom(int id, int effectID, int textID, int shapeID, double size)
    {
        auto* effect = new ThemeEffect(*manager.m_effects.effThemeAt(0));
        effect->m_id = unsigned(effectID);
        manager.m_customEffects.append(effect);
        auto* text = new ThemeText(*manager.m_texts.textThemeAt(0));
        text->m_id = textID;
        text->m_entries[0].size = size;
        manager.m_customTexts.append(text);
        auto* shape = new ThemeShape(*manager.m_shapes.shpThemeAt(0));
        shape->m_id = unsigned(shapeID);
        manager.m_customShapes.append(shape);
        auto* theme = new Theme;
        theme->m_id = id;
        theme->m_name = QStringLiteral("Mine");
        theme->m_clrThemeID = 1;
        theme->m_effThemeID = effectID;
        theme->m_textThemeID = textID;
        theme->m_shpThemeID = shapeID;
        theme->m_rainbow = 1;
        manager.m_customThemes.append(theme);
        return theme;
    }

    ThemeManager& manager = LMDocument::s_themeManager;
};

} // namespace

TEST_F(ThemeDocumentTest, OneElementPerThemeIDWithFullSchemes)
{
    Theme first = *manager.themeByID(40);
    Theme second = first;
    Theme third = *manager.themeByID(66);
    const QByteArray bytes = ThemeDocument::save({ &first, &second, &third });
    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Themes"));
    EXPECT_EQ(root.childNodes().size(), 2);
    const QDomElement element = root.firstChildElement();
    EXPECT_EQ(element.attribute(QStringLiteral("ID")), QStringLiteral("40"));
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children,
        QStringList({ QStringLiteral("ThemeColor"), QStringLiteral("ThemeEffect"), QStringLiteral("ThemeText"),
            QStringLiteral("ThemeShape") }));
    // Full schemes, not the ID-only children of the list file.
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("ThemeText")).firstChildElement().isNull());
}

TEST_F(ThemeDocumentTest, ThemeWithMissingSchemesHasNoChildren)
{
    Theme lonely;
    lonely.m_id = 10099;
    lonely.m_clrThemeID = 999;
    lonely.m_effThemeID = 999;
    lonely.m_textThemeID = 999;
    lonely.m_shpThemeID = 999;
    QDomDocument document;
    document.setContent(ThemeDocument::save({ &lonely }));
    const QDomElement element = document.documentElement().firstChildElement();
    EXPECT_EQ(element.attribute(QStringLiteral("ID")), QStringLiteral("10099"));
    EXPECT_TRUE(element.firstChildElement().isNull());
}

TEST_F(ThemeDocumentTest, PresetThemesAreNotReadFromTheFile)
{
    Theme saved = *manager.themeByID(40);
    saved.m_effThemeID = 2;
    saved.m_name = QStringLiteral("Changed");
    const QByteArray bytes = ThemeDocument::save({ &saved });
    Theme page = *manager.themeByID(40);
    ASSERT_TRUE(ThemeDocument::open(bytes, { &page }));
    EXPECT_TRUE(page == *manager.themeByID(40));
}

TEST_F(ThemeDocumentTest, UnknownCustomThemeBringsItsSchemes)
{
    Theme* mine = addCustom(10500, 10501, 10502, 10503, 31);
    Theme page = *mine;
    const QByteArray bytes = ThemeDocument::save({ &page });

    // Another machine: no custom themes at all.
    themetest::resetManager();
    manager.load();
    Theme opened = page;
    ASSERT_TRUE(ThemeDocument::open(bytes, { &opened }));
    EXPECT_EQ(opened.m_id, 10500);
    ASSERT_NE(opened.textTheme(), nullptr);
    EXPECT_EQ(opened.textTheme()->m_entries[0].size, 31);
    EXPECT_NE(opened.effectTheme(), nullptr);
    EXPECT_NE(opened.shpTheme(), nullptr);
    // Taken into memory only: the custom collections stay empty.
    EXPECT_EQ(manager.m_customTexts.count(), 0);
}

TEST_F(ThemeDocumentTest, ClashingCustomSchemesKeepTheDocumentsLook)
{
    Theme* mine = addCustom(10500, 10501, 10502, 10503, 31);
    Theme page = *mine;
    const QByteArray bytes = ThemeDocument::save({ &page });

    // Another machine whose own custom theme and schemes got the same IDs
    // from the same counters, with other content.
    themetest::resetManager();
    manager.load();
    Theme* local = addCustom(10500, 10501, 10502, 10503, 12);
    Theme opened = page;
    ASSERT_TRUE(ThemeDocument::open(bytes, { &opened }));
    ASSERT_NE(opened.textTheme(), nullptr);
    EXPECT_EQ(opened.textTheme()->m_entries[0].size, 31);
    EXPECT_NE(opened.m_textThemeID, local->m_textThemeID);
    EXPECT_NE(opened.m_id, 10500); // no longer stands for the local theme
    EXPECT_EQ(manager.m_customThemes.themeByID(unsigned(opened.m_id)), nullptr);
    // The local theme still has its own look.
    EXPECT_EQ(local->textTheme()->m_entries[0].size, 12);
}

TEST_F(ThemeDocumentTest, SameCustomSchemesKeepTheThemeAndItsColours)
{
    Theme* mine = addCustom(10500, 10501, 10502, 10503, 31);
    Theme page = *mine;
    page.m_clrThemeID = 2; // a colour scheme other than the local theme's
    const QByteArray bytes = ThemeDocument::save({ &page });
    Theme opened = page;
    ASSERT_TRUE(ThemeDocument::open(bytes, { &opened }));
    EXPECT_EQ(opened.m_id, 10500);
    EXPECT_EQ(opened.m_clrThemeID, 2);
    EXPECT_EQ(opened.m_textThemeID, 10502);
}

TEST_F(ThemeDocumentTest, OnlyTheFirstPageWithAnIDIsUpdated)
{
    Theme* mine = addCustom(10500, 10501, 10502, 10503, 31);
    Theme page = *mine;
    const QByteArray bytes = ThemeDocument::save({ &page });
    themetest::resetManager();
    manager.load();
    Theme first = page;
    Theme second = page;
    second.m_name = QStringLiteral("From its page file");
    ASSERT_TRUE(ThemeDocument::open(bytes, { &first, &second }));
    EXPECT_EQ(first.m_name, QStringLiteral("Mine"));
    EXPECT_EQ(second.m_name, QStringLiteral("From its page file"));
}

TEST_F(ThemeDocumentTest, TakenEffectFollowsTheThemesRainbow)
{
    Theme* mine = addCustom(10500, 10501, 10502, 10503, 31);
    mine->m_rainbow = 3;
    Theme page = *mine;
    const QByteArray bytes = ThemeDocument::save({ &page });
    themetest::resetManager();
    manager.load();
    Theme opened = page;
    ASSERT_TRUE(ThemeDocument::open(bytes, { &opened }));
    ASSERT_NE(opened.effectTheme(), nullptr);
    EXPECT_EQ(opened.effectTheme()->rainbow()->m_rainbow, 3);
    EXPECT_FALSE(ThemeDocument::open("<Themes><Theme", { &opened }));
}

TEST_F(ThemeDocumentTest, ClashingColourSchemeJoinsUnderAFreshID)
{
    Theme page = *manager.themeByID(40);
    page.m_id = 10600;
    const QByteArray bytes = ThemeDocument::save({ &page });
    // The opener's colour scheme 1 holds other colours.
    ThemeColor* local = manager.m_colors.clrThemeByID(1);
    ASSERT_NE(local, nullptr);
    const ThemeColor document = *local;
    QColor changed[ThemeColor::kBaseCount];
    for (int i = 0; i < ThemeColor::kBaseCount; ++i)
        changed[i] = QColor(i * 20, 10, 10);
    local->setColors(changed, ThemeColor::kBaseCount);

    Theme opened = page;
    ASSERT_TRUE(ThemeDocument::open(bytes, { &opened }));
    ASSERT_NE(opened.colorTheme(), nullptr);
    EXPECT_NE(quint16(opened.m_clrThemeID), quint16(1));
    EXPECT_EQ(opened.colorTheme()->baseColor(2), document.baseColor(2));
    EXPECT_EQ(local->baseColor(2), changed[2]);
}
