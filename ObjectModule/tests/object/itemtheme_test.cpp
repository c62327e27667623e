// Themes applied to items, and the format setters.
#include "drawtesting.h"

#include "actionmanager.h"
#include "lmcallout.h"
#include "lmgroup.h"
#include "lmtsshape.h"
#include "rainbowaction.h"
#include "thememanager.h"
#include "themerainbow.h"
#include "undoitemdata.h"

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
QColor accent(int k)
{
    return QColor(10 * k, 20 + k, 200 - 10 * k);
}

// Registers a colour, effect and font scheme under fresh IDs and points the
// page's theme at them.
struct ThemeSetup
{
    explicit ThemeSetup(LMPage* page)
    {
        // Custom IDs: the lists delete custom schemes when they remove them.
        static int next = 20000;
        const int id = next++;
        QColor colors[12] = { QColor(Qt::white), QColor(Qt::black) };
        for (int k = 1; k <= 10; ++k)
            colors[k + 1] = accent(k);
        colors_ = new ThemeColor(QStringLiteral("t"), colors, 12);
        colors_->m_id = short(id);
        effect = new ThemeEffect();
        effect->m_id = unsigned(id);
        texts = new ThemeText();
        texts->m_id = id;
        ThemeManager& manager = LMDocument::s_themeManager;
        manager.m_colors.append(colors_);
        manager.m_effects.append(effect);
        manager.m_texts.append(texts);
        page->m_theme.m_clrThemeID = id;
        page->m_theme.m_effThemeID = id;
        page->m_theme.m_textThemeID = id;
    }
    // The manager is process-wide: take the schemes out again so that
    // nothing outlives the case.
    ~ThemeSetup()
    {
        ThemeManager& manager = LMDocument::s_themeManager;
        manager.m_colors.remove(unsigned(colors_->m_id));
        manager.m_effects.remove(int(effect->m_id));
        manager.m_texts.remove(texts->m_id);
    }
    ThemeSetup(const ThemeSetup&) = delete;
    ThemeSetup& operator=(const ThemeSetup&) = delete;
    ThemeColor* colors_;
    ThemeEffect* effect;
    ThemeText* texts;
};

LMTSShape* addTopic(LMPage* page, LMTSShape* parent, unsigned int type)
{
    LMTSShape* topic = page->createObjectByType(type, -1, true)->objToTSShape();
    page->addShape(topic);
    if (parent)
        parent->addSubShape(topic, -1, true);
    return topic;
}

LMColor themeColour(const ThemeColor& scheme, int index)
{
    LMColor color;
    color.setRefColor(scheme.baseColor(index - 1), index);
    return color;
}
} // namespace

TEST(ItemTheme, WholeThemeResetClearsTheStyleMask)
{
    Scene scene;
    ThemeSetup theme(scene.page());
    LMTSShape* topic = addTopic(scene.page(), nullptr, kTypeMainIdea);
    topic->m_styleMask = 0x7F;
    topic->applyTheme(scene.page()->m_theme, false);
    EXPECT_EQ(topic->m_styleMask, 0x7Fu);
    topic->applyTheme(scene.page()->m_theme, true);
    EXPECT_EQ(topic->m_styleMask, 0u);

    LMItem notAShape(kTypeShape);
    notAShape.m_format.fill.setSolidColor(LMColor(QColor(1, 2, 3)));
    notAShape.applyTheme(scene.page()->m_theme, true);
    EXPECT_EQ(notAShape.m_format.fill.stops[0].second.color(), QColor(1, 2, 3));
}

TEST(ItemTheme, ColourSchemeChangesTheTextColourOnlyWhenReset)
{
    Scene scene;
    ThemeSetup theme(scene.page());
    LMTSShape* central = addTopic(scene.page(), nullptr, kTypeMainIdea);
    LMTSShape* topic = addTopic(scene.page(), central, kTypeMainTopic);
    // A text colour that follows accent 5 but was drawn with other colours:
    // the scheme re-derives it.
    LMColor stale;
    stale.setColorValues(theme.colors_->baseColor(6), QColor(1, 1, 1), 0, 7);
    topic->m_text->m_textFormat.m_color = stale;

    topic->applyThemeColor(theme.colors_, false);
    EXPECT_EQ(topic->m_text->m_textFormat.m_color.color(), QColor(1, 1, 1));
    topic->applyThemeColor(theme.colors_, true);
    EXPECT_EQ(topic->m_text->m_textFormat.m_color.color(), accent(5));

    // A callout with choices of its own is left alone.
    LMCallout* callout = addTopic(scene.page(), nullptr, kTypeCallout)->objToCallout();
    callout->m_styleMask = 0x2;
    callout->m_format.fill.setSolidColor(LMColor(QColor(1, 2, 3)));
    callout->applyThemeColor(theme.colors_, true);
    EXPECT_EQ(callout->m_format.fill.stops[0].second.color(), QColor(1, 2, 3));
}

TEST(ItemTheme, RainbowRegistersWithTheRecordingAction)
{
    Scene scene;
    ThemeSetup theme(scene.page());
    scene.page()->m_theme.m_rainbow = 1;
    theme.effect->rainbow()->setRainbow(1);
    LMTSShape* central = addTopic(scene.page(), nullptr, kTypeMainIdea);
    LMTSShape* topic = addTopic(scene.page(), central, kTypeMainTopic);

    topic->m_text->m_textFormat.m_mask = 0;
    topic->m_text->m_textFormat.m_color = theme.effect->m_textColors[1];
    topic->applyRainbow(theme.effect, theme.colors_, false); // nothing records: no crash, nothing kept

    RainbowAction action(scene.page());
    ActionManager::s_rainbowAction = &action;
    topic->applyRainbow(theme.effect, theme.colors_, false);
    theme.effect->m_textColors[1] = themeColour(*theme.colors_, 5);
    topic->applyRainbow(theme.effect, theme.colors_, false);
    ActionManager::s_rainbowAction = nullptr;
    ASSERT_EQ(action.items().size(), 2);
    EXPECT_EQ(action.items()[0]->mask, 0x180u);
    EXPECT_EQ(action.items()[1]->mask, 0x1A0u);
}

TEST(ItemTheme, FontSchemeLeavesTheColour)
{
    Scene scene;
    ThemeSetup theme(scene.page());
    theme.texts->m_entries[0].family = QStringLiteral("DejaVu Serif");
    LMTSShape* central = addTopic(scene.page(), nullptr, kTypeMainIdea);
    central->m_text->m_textFormat.m_mask = 0;
    central->m_text->m_textFormat.m_color = LMColor(QColor(9, 8, 7));
    central->applyThemeText(theme.texts, true);
    EXPECT_EQ(central->m_text->m_textFormat.m_color.color(), QColor(9, 8, 7));
    EXPECT_EQ(central->m_text->m_textFormat.m_charFmt.fontFamily(), QStringLiteral("DejaVu Serif"));
}

TEST(ItemTheme, HandDrawnStyleNeedsAFill)
{
    Scene scene;
    LMTSShape* floating = addTopic(scene.page(), nullptr, kTypeFloating);
    floating->m_format.fill.clear();
    LMHandDrawnStyle style;
    style.setMagicHandDrawn(3);
    floating->setHdStyleFormat(style, 0);
    EXPECT_EQ(floating->m_format.handDrawn.m_style, 0);
    EXPECT_EQ(scene.page()->m_flotingLastChanged, 0);

    LMHandDrawnStyle none;
    floating->m_format.handDrawn.m_gap = 5;
    floating->setHdStyleFormat(none, 0);
    EXPECT_EQ(floating->m_format.handDrawn.m_gap, 0);
    EXPECT_EQ(scene.page()->m_flotingLastChanged, floating->getID());
}

TEST(ItemTheme, FillSetterReachesTheChildrenOfAGroupOnly)
{
    Scene scene;
    LMGroup* group = new LMGroup();
    drawtest::adopt(scene.page(), nullptr, group);
    LMItem* member = new LMItem(kTypeShape);
    drawtest::adopt(scene.page(), group, member);
    LMTSShape* topic = addTopic(scene.page(), nullptr, kTypeMainIdea);
    LMItem* picture = new LMItem(kTypeImage);
    drawtest::adopt(scene.page(), topic, picture);

    LMPaint red;
    red.setSolidColor(LMColor(QColor(Qt::red)));
    group->setFillFormat(red, 500);
    topic->setFillFormat(red, 500);
    ASSERT_FALSE(member->m_format.fill.stops.isEmpty());
    EXPECT_EQ(member->m_format.fill.stops[0].second.color(), QColor(Qt::red));
    EXPECT_EQ(picture->m_format.fill.fillType, LMPaint::PT_None);
}

TEST(ItemTheme, TextFormatReachesEveryChild)
{
    Scene scene;
    LMItem* parent = new LMItem(kTypeShape);
    drawtest::adopt(scene.page(), nullptr, parent);
    LMItem* child = new LMItem(kTypeMainTopic);
    drawtest::adopt(scene.page(), parent, child);
    child->createText(QStringLiteral("x"), nullptr);
    LMTextFormat format;
    format.m_charFmt.setFontItalic(true);
    parent->setTextFormat(format, 0x80);
    EXPECT_TRUE(child->text()->m_textFormat.m_charFmt.fontItalic());
    EXPECT_EQ(parent->text(), nullptr);
}
