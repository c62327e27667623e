#include "../object/modeltesting.h"
#include "lmconfig.h"
#include "lmdocument.h"
#include "../object/drawtesting.h"
#include "lmimage.h"
#include "lmlineformat.h"
#include "lmtext.h"
#include "lmversion.h"
#include "lmview.h"
#include "lmtsshape.h"
#include "themegeometry.h"
#include "themeshape.h"
#include "unitutil.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>

using modeltest::addTopic;
using modeltest::PageHolder;

namespace {

// Puts one catalogue geometry behind every shape style and clears the
// settings' custom margins, restoring both afterwards.
class TopicSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ThemeShapes& shapes = LMDocument::s_themeManager.m_shapes;
        m_savedStyles = shapes.m_shapeStyles;
        shapes.m_shapeStyles.clear();
        for (int i = 0; i < 600; ++i)
            shapes.m_shapeStyles.append(&m_geometry);
        // The stored values, not the effective ones: restoring effective
        // values would leave every margin customised for later cases.
        std::copy(&LMDocument::s_config.m_customMarginsF[0][0], &LMDocument::s_config.m_customMarginsF[0][0] + 20,
            &m_savedMargins[0][0]);
        for (int kind = 0; kind <= 4; ++kind)
            LMDocument::s_config.clearCustomMarginsF(kind);
    }
    void TearDown() override
    {
        LMDocument::s_themeManager.m_shapes.m_shapeStyles = m_savedStyles;
        std::copy(&m_savedMargins[0][0], &m_savedMargins[0][0] + 20, &LMDocument::s_config.m_customMarginsF[0][0]);
    }
    void geometry(int mode, QMarginsF margins, QSizeF ratio = QSizeF(200, 100))
    {
        m_geometry.m_mode = mode;
        m_geometry.m_left = margins.left();
        m_geometry.m_top = margins.top();
        m_geometry.m_right = margins.right();
        m_geometry.m_bottom = margins.bottom();
        m_geometry.m_width = ratio.width();
        m_geometry.m_height = ratio.height();
    }

    PageHolder m_page;
    ThemeGeometry m_geometry;
    QList<ThemeGeometry*> m_savedStyles;
    double m_savedMargins[5][4] = {};
};

struct Outer
{
    double width;
    double height;
    QMarginsF margins;
};

Outer measure(LMTSShape* topic, double w, double h)
{
    Outer out { w, h, QMarginsF() };
    topic->reCalcShapeSize(out.width, out.height, out.margins);
    return out;
}

void expectMargins(const QMarginsF& actual, const QMarginsF& expected)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9);
    EXPECT_NEAR(actual.right(), expected.right(), 1e-9);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 1e-9);
}

} // namespace

TEST_F(TopicSize, AbsoluteMarginsLandOnTheKindsDefaultsAfterTheModeOffsets)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    struct Case
    {
        unsigned int type;
        QMarginsF margins;
    } cases[] = {
        { kTypeSubTopic, QMarginsF(7, 2, 7, 2) },
        { kTypeMainTopic, QMarginsF(16, 7, 16, 7) },
        { kTypeMainIdea, QMarginsF(18, 14, 18, 14) },
        { kTypeSummaryTopic, QMarginsF(5, 4, 5, 4) },
    };
    for (const Case& c : cases) {
        LMTSShape* topic = addTopic(m_page.page(), nullptr, c.type);
        topic->m_shapeStyle = 1;
        const Outer out = measure(topic, 50, 20);
        SCOPED_TRACE(c.type);
        expectMargins(out.margins, c.margins);
        EXPECT_NEAR(out.width, 50 + c.margins.left() + c.margins.right(), 1e-9);
        EXPECT_NEAR(out.height, 20 + c.margins.top() + c.margins.bottom(), 1e-9);
        EXPECT_TRUE(topic->isNoMarginSet());
    }
}

TEST_F(TopicSize, OwnMarginsAreFilledFromTheDefaultsAndWrittenBack)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    LMTSShape* topic = addTopic(m_page.page(), nullptr, kTypeSubTopic);
    topic->m_margins.setLeft(10);
    const Outer out = measure(topic, 50, 20);
    expectMargins(out.margins, QMarginsF(10, 2, 7, 2));
    EXPECT_NEAR(out.width, 67, 1e-9);
    EXPECT_NEAR(out.height, 24, 1e-9);
    expectMargins(topic->m_margins, QMarginsF(10, 2, 7, 2));
}

TEST_F(TopicSize, SideMarginsAsFractionsOfTheHeight)
{
    geometry(1, QMarginsF(0.5, 18, 0.5, 18));
    LMTSShape* topic = addTopic(m_page.page(), nullptr, kTypeSubTopic);
    const Outer out = measure(topic, 50, 20);
    // H = 20 + 36 = 56, W = 50 + 56; the mode-1 offsets of a subtopic are
    // 12 / 16.
    expectMargins(out.margins, QMarginsF(16, 2, 16, 2));
    EXPECT_NEAR(out.width, 106 - 24, 1e-9);
    EXPECT_NEAR(out.height, 56 - 32, 1e-9);
}

TEST_F(TopicSize, SquareOutlineGrowsAroundTheLongerSide)
{
    geometry(2, QMarginsF(0.16, 0.1, 0.16, 0.1));
    LMTSShape* topic = addTopic(m_page.page(), nullptr, kTypeMainIdea);
    topic->m_shapeStyle = 1;
    const Outer out = measure(topic, 40, 20);
    // Side 40 + 20 / 2 = 50, grown by 11 on each side for a central topic.
    EXPECT_NEAR(out.width, 72, 1e-9);
    EXPECT_NEAR(out.height, 72, 1e-9);
    expectMargins(out.margins, QMarginsF(16, 26, 16, 26));
}

TEST_F(TopicSize, FishboneContentIsPaddedToThirty)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    LMTSShape* topic = addTopic(m_page.page(), nullptr, kTypeSubTopic);
    topic->m_layout = 25;
    Outer out = measure(topic, 10, 20);
    EXPECT_NEAR(out.width, 30 + 14, 1e-9);
    // The pad sits in the side margins, so the content keeps its width.
    EXPECT_NEAR(out.margins.left(), 17, 1e-9);
    EXPECT_NEAR(out.width - out.margins.left() - out.margins.right(), 10, 1e-9);
}

TEST_F(TopicSize, FishHeadHasAMinimumSizeAndLayout23MirrorsTheMargins)
{
    geometry(0, QMarginsF(20, 18, 20, 18), QSizeF(200, 100));
    struct Case
    {
        unsigned int type;
        unsigned int layout;
        double least;
    } cases[] = { { kTypeMainIdea, 24, 110 }, { kTypeMainTopic, 24, 90 }, { kTypeMainIdea, 23, 110 } };
    for (const Case& c : cases) {
        LMTSShape* topic = addTopic(m_page.page(), nullptr, c.type);
        topic->m_layout = c.layout;
        topic->m_margins = QMarginsF(10, 5, 30, 5);
        const Outer out = measure(topic, 40, 10);
        SCOPED_TRACE(c.layout);
        EXPECT_NEAR(out.width, c.least, 1e-9);
        EXPECT_NEAR(out.height, c.least / 2, 1e-9);
        EXPECT_NEAR(out.margins.left() + out.margins.right(), c.least - 40, 1e-9);
        // The growth keeps the 1 : 3 ratio of the sides, mirrored in 23.
        const double left = (c.least - 40) / 4;
        EXPECT_NEAR(c.layout == 23 ? out.margins.right() : out.margins.left(), left, 1e-9);
    }
}

TEST_F(TopicSize, MainTopicsOfAFishboneLoseThreeOfHeight)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    LMTSShape* root = addTopic(m_page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(m_page.page(), root, kTypeMainTopic);
    const Outer plain = measure(main, 50, 20);
    root->m_layout = 26;
    const Outer fish = measure(main, 50, 20);
    EXPECT_NEAR(fish.height, plain.height - 3, 1e-9);
    EXPECT_NEAR(fish.margins.top(), plain.margins.top() - 1, 1e-9);
    EXPECT_NEAR(fish.margins.bottom(), plain.margins.bottom() - 2, 1e-9);
}

TEST_F(TopicSize, UnderlineDependsOnTheLayoutAndTheBranch)
{
    LMTSShape* root = addTopic(m_page.page(), nullptr, kTypeMainIdea);
    LMTSShape* only = addTopic(m_page.page(), root, kTypeMainTopic);
    only->m_shapeStyle = 5;
    only->m_layout = 8;
    root->m_shapeStyle = 1;
    root->m_layout = 8;
    EXPECT_TRUE(only->isUnderline());
    for (unsigned int layout : { 30u, 31u, 32u, 39u, 40u }) {
        only->m_layout = layout;
        EXPECT_FALSE(only->isUnderline()) << layout;
    }
    // In the tree layouts a single child follows its parent.
    only->m_layout = 41;
    EXPECT_FALSE(only->isUnderline());
    root->m_shapeStyle = 5;
    root->m_layout = 8;
    EXPECT_TRUE(only->isUnderline());
    root->m_shapeStyle = 1;
    addTopic(m_page.page(), root, kTypeMainTopic);
    EXPECT_TRUE(only->isUnderline());
}

TEST(TopicFontTables, NumberingOffsetByFamilyAndKind)
{
    PageHolder page;
    LMTSShape* sub = addTopic(page.page(), nullptr, kTypeSubTopic);
    LMTSShape* main = addTopic(page.page(), nullptr, kTypeMainTopic);
    struct Case
    {
        const char* family;
        double size;
        double sub;
        double main;
    } cases[] = {
        { "Arial", 10, 0, 1 },
        { "Times New Roman", 10, 0, 1 },
        { "Segoe UI", 8, 1, 3 },
        { "Microsoft YaHei", 10, 2, 2 },
        { "等线", 10, -2.2, -2.5 },
        { "DejaVu Sans", 10, -9, -10 },
    };
    for (const Case& c : cases) {
        const QString family = QString::fromUtf8(c.family);
        EXPECT_NEAR(sub->numberingOffsetByFont(family, c.size), c.sub, 1e-9) << c.family;
        EXPECT_NEAR(main->numberingOffsetByFont(family, c.size), c.main, 1e-9) << c.family;
    }
}

TEST(TopicFontTables, TextOffsetByFamily)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeSubTopic);
    EXPECT_DOUBLE_EQ(topic->textYOffsetByFont(QStringLiteral("Arial")), 0.2);
    EXPECT_DOUBLE_EQ(topic->textYOffsetByFont(QStringLiteral("Microsoft YaHei UI")), -0.4);
    EXPECT_DOUBLE_EQ(topic->textYOffsetByFont(QStringLiteral("DejaVu Sans")), -0.3);
    EXPECT_DOUBLE_EQ(topic->textYOffsetByFont(QString::fromUtf8("宋体")), 0.8);
}

namespace {
const char* kHelloHtml = "<p><span style=\"font-family:'DejaVu Sans'; font-size:12pt;\">Hello</span></p>";

LMTSShape* textTopic(LMPage* page, double wrapWidth)
{
    LMTSShape* topic = addTopic(page, nullptr, kTypeSubTopic);
    topic->m_text->setHtml(QString::fromUtf8(kHelloHtml));
    topic->m_text->m_wrapWidth = wrapWidth;
    return topic;
}
} // namespace

TEST(TopicTextWidth, NarrowingStopsAtSixteen)
{
    PageHolder page;
    LMTSShape* wide = textTopic(page.page(), 20);
    wide->updateMaxTextWidth(-10, QPointF(-10, 0), true);
    EXPECT_DOUBLE_EQ(wide->m_text->m_wrapWidth, 16);
    EXPECT_TRUE(wide->m_text->isAdjustWidth());

    LMTSShape* narrow = textTopic(page.page(), 12);
    narrow->updateMaxTextWidth(-2, QPointF(-2, 0), true);
    EXPECT_DOUBLE_EQ(narrow->m_text->m_wrapWidth, 12);
    EXPECT_FALSE(narrow->m_text->isAdjustWidth());
}

TEST(TopicTextWidth, WideningPastThreeThousandStopsAtTheNaturalWidth)
{
    PageHolder page;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    // The scratch document adds its margin of 2 on each side.
    const double natural = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Hello")) + 4;

    LMTSShape* topic = textTopic(page.page(), 20);
    topic->updateMaxTextWidth(5000, QPointF(0, 0), true);
    EXPECT_NEAR(topic->m_text->m_wrapWidth, natural + 2, 1.0);

    LMTSShape* already = textTopic(page.page(), 200);
    already->updateMaxTextWidth(5000, QPointF(0, 0), true);
    EXPECT_DOUBLE_EQ(already->m_text->m_wrapWidth, 200);
}

TEST(TopicTextWidth, FixingTheCurrentWidthMovesNothing)
{
    PageHolder page;
    LMTSShape* topic = textTopic(page.page(), 100000);
    topic->m_text->m_editSize = QSizeF(42, 15);
    const QSizeF before(topic->width(), topic->height());
    topic->setShapeWidth(-1);
    EXPECT_DOUBLE_EQ(topic->m_text->m_wrapWidth, 42);
    EXPECT_TRUE(topic->m_text->isAdjustWidth());
    EXPECT_EQ(QSizeF(topic->width(), topic->height()), before);
}

TEST(TopicTextWidth, LineMetricsAndNumberingAreStored)
{
    PageHolder page;
    LMTSShape* topic = textTopic(page.page(), 100);
    topic->setLineHeight(1.5);
    topic->setLetterSpacing(2);
    EXPECT_DOUBLE_EQ(topic->lineHeight(), 1.5);
    EXPECT_DOUBLE_EQ(topic->letterSpacing(), 2);
    topic->setNumbering(3, 2, 1);
    EXPECT_EQ(topic->m_numberStyle, 3);
    EXPECT_EQ(topic->m_numberLevel, 2);
    EXPECT_EQ(topic->m_numberPosition, 1u);
}

TEST(TopicLevelWidths, WidestPerLevelAndAppliedBelowTheStartingLevel)
{
    PageHolder page;
    LMTSShape* root = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* main = addTopic(page.page(), root, kTypeMainTopic);
    LMTSShape* sub = addTopic(page.page(), main, kTypeSubTopic);
    modeltest::place(root, 0, 0, 100, 40);
    modeltest::place(main, 200, 0, 80, 30);
    modeltest::place(sub, 300, 0, 60, 20);
    for (LMTSShape* topic : { root, main, sub }) {
        topic->m_text->m_wrapWidth = 50;
        topic->m_text->m_isWidthAdjusted = true;
    }
    QMap<unsigned int, double> widths;
    widths.insert(1, 50);
    root->layerMaxWidth(0, widths);
    EXPECT_DOUBLE_EQ(widths.value(0), 100);
    EXPECT_DOUBLE_EQ(widths.value(1), 80);
    EXPECT_DOUBLE_EQ(widths.value(2), 60);

    widths[1] = 90;
    widths[2] = 75;
    // Starting above the only level asked for leaves the starting topic
    // alone and widens everything below it.
    main->setLayerWidth(1, widths, 2);
    EXPECT_DOUBLE_EQ(main->m_text->m_wrapWidth, 50);
    EXPECT_DOUBLE_EQ(sub->m_text->m_wrapWidth, 65);
    main->setLayerWidth(1, widths, 1);
    EXPECT_DOUBLE_EQ(main->m_text->m_wrapWidth, 60);

    main->resetLayerWidth();
    EXPECT_DOUBLE_EQ(main->m_text->m_wrapWidth, 50);
    EXPECT_DOUBLE_EQ(sub->m_text->m_wrapWidth, 50);
}

namespace {
// A page with a document and a host view, so that topics measure.
struct ViewedPage
{
    ViewedPage()
    {
        document.setView(&view);
        page->setDocument(&document);
    }
    LMDocument document;
    LMView view;
    PageHolder page;
};

QSizeF textBox(LMTSShape* topic)
{
    const QSizeF edit = topic->m_text->m_editSize;
    return QSizeF(edit.width(), edit.height() - 4 - (LMVersion::isShortLang() ? 4 : 2));
}
} // namespace

TEST_F(TopicSize, TextOnlyMainTopicIsItsTextBoxPlusStrokeAndMargins)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    ViewedPage viewed;
    LMTSShape* topic = addTopic(viewed.page.page(), nullptr, kTypeMainTopic);
    topic->m_shapeStyle = 1;
    topic->getLineFormat()->weight = 1;
    topic->m_text->setHtml(QString::fromUtf8(kHelloHtml));
    topic->m_text->calcEditSize(true);
    topic->calcLayout();
    const QSizeF box = textBox(topic);
    ASSERT_GT(box.width(), 0);
    // Margins 16 / 7 of a main topic around the box and the stroke's 2.
    EXPECT_NEAR(topic->width(), box.width() + 2 + 32, 1e-6);
    EXPECT_NEAR(topic->height(), box.height() + 2 + 14, 1e-6);
    EXPECT_NEAR(topic->m_text->m_boxCenterX.m_value, 16 + 1.3 + box.width() / 2, 1e-6);
    EXPECT_NEAR(topic->m_text->m_boxCenterY.m_value, 7 + box.height() / 2 + 1.1 + 1.4, 1e-6);
}

TEST_F(TopicSize, LaidOutOnlyWithAViewAndOutsideTheSectorLayout)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    PageHolder bare;
    LMTSShape* alone = addTopic(bare.page(), nullptr, kTypeMainTopic);
    alone->m_text->setHtml(QString::fromUtf8(kHelloHtml));
    const QSizeF before(alone->width(), alone->height());
    alone->calcLayout();
    EXPECT_EQ(QSizeF(alone->width(), alone->height()), before);

    ViewedPage viewed;
    LMTSShape* sector = addTopic(viewed.page.page(), nullptr, kTypeMainTopic);
    sector->m_layout = 30;
    const QSizeF sectorBefore(sector->width(), sector->height());
    sector->calcLayout();
    EXPECT_EQ(QSizeF(sector->width(), sector->height()), sectorBefore);
}

TEST_F(TopicSize, ExtraWrapWidthGoesToTheSideTheTextIsAlignedAwayFrom)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    ViewedPage viewed;
    struct Case
    {
        const char* align;
        double extraLeft;
    } cases[] = { { "left", 0 }, { "center", 20 }, { "right", 40 } };
    for (const Case& c : cases) {
        LMTSShape* topic = addTopic(viewed.page.page(), nullptr, kTypeMainTopic);
        topic->m_shapeStyle = 1;
        topic->getLineFormat()->weight = 1;
        topic->m_text->setHtml(QStringLiteral("<p align=\"%1\"><span style=\"font-family:'DejaVu Sans'; "
                                              "font-size:12pt;\">Hello</span></p>")
                                   .arg(QLatin1String(c.align)));
        topic->m_text->calcEditSize(true);
        topic->calcLayout();
        const double plainWidth = topic->width();
        const double plainX = topic->m_text->m_boxCenterX.m_value;
        topic->m_text->m_wrapWidth = textBox(topic).width() + 40;
        topic->m_text->m_isWidthAdjusted = true;
        topic->calcLayout();
        SCOPED_TRACE(c.align);
        EXPECT_NEAR(topic->width(), plainWidth + 40, 1e-6);
        EXPECT_NEAR(topic->m_text->m_boxCenterX.m_value - plainX, c.extraLeft, 1e-6);
    }
}

TEST_F(TopicSize, CircleLayoutKeepsTheWidthAsDiameter)
{
    geometry(0, QMarginsF(20, 18, 20, 18));
    ViewedPage viewed;
    LMTSShape* topic = addTopic(viewed.page.page(), nullptr, kTypeMainTopic);
    topic->m_layout = 32;
    modeltest::place(topic, 0, 0, 20, 50);
    topic->calcLayout();
    EXPECT_DOUBLE_EQ(topic->width(), 30);
    EXPECT_DOUBLE_EQ(topic->height(), 30);
}

TEST(TopicNaturalSize, TextAndStrokeWithoutMarginsOutsideTheSectorLayout)
{
    PageHolder page;
    LMTSShape* topic = addTopic(page.page(), nullptr, kTypeMainTopic);
    topic->m_shapeStyle = 1;
    topic->getLineFormat()->weight = 1;
    topic->m_text->setHtml(QString::fromUtf8(kHelloHtml));
    topic->m_text->calcEditSize(true);
    const QSizeF edit = topic->m_text->m_editSize;
    const QSizeF size = topic->oldSize(false);
    EXPECT_NEAR(size.width(), edit.width() + 3, 1e-6);
    EXPECT_NEAR(size.height(), edit.height() - 4 + 2, 1e-6);
}

TEST(TopicNaturalSize, SectorTopicsAddTheirMarginsAndScaleTheirPictures)
{
    PageHolder page;
    LMTSShape* root = addTopic(page.page(), nullptr, kTypeMainIdea);
    LMTSShape* sub = addTopic(page.page(), root, kTypeSubTopic);
    for (int i = 0; i < 6; ++i)
        addTopic(page.page(), root, kTypeSubTopic);
    sub->m_shapeStyle = 1;
    sub->getLineFormat()->weight = 1;
    sub->m_text->setHtml(QString::fromUtf8(kHelloHtml));
    sub->m_text->calcEditSize(true);
    const QSizeF plain = sub->oldSize(false);

    root->m_layout = 30;
    sub->m_layout = 30;
    const QSizeF sector = sub->oldSize(false);
    // Subtopic margins 7 / 2: width + 14 - 10, height + 4.
    EXPECT_NEAR(sector.width(), plain.width() + 4, 1e-6);
    EXPECT_NEAR(sector.height(), plain.height() + 4, 1e-6);

    LMImage* picture = new LMImage();
    drawtest::adopt(page.page(), sub, picture);
    picture->setWidth(60);
    picture->setHeight(30);
    sub->oldSize(false);
    EXPECT_DOUBLE_EQ(picture->width(), 60);
    sub->m_sectorTextMode = 0;
    sub->oldSize(true);
    // Seven topics under the parent: a subtopic's picture is 30 at most.
    EXPECT_NEAR(picture->width(), 30, 1e-6);
    EXPECT_NEAR(picture->height(), 15, 1e-6);
}
