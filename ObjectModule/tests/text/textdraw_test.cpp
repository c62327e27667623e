// Drawing texts: placement and rotation, the small-text bar, previews and
// translucency, and the cases that draw nothing. A recording paint device
// notes what the painter was asked to draw, so no glyph pixels are compared.
#include "../object/drawtesting.h"
#include "../object/modeltesting.h"

#include "lmflags.h"
#include "lmrelatconnector.h"
#include "lmtext.h"
#include "newtextedit.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextItem>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace {
const QString kHtml
    = QStringLiteral("<p style=\"font-family:'DejaVu Sans'; font-size:12pt; color:#0a141e\">Label text</p>");

struct DrawnRect
{
    QRectF rect;
    QColor color;
    QTransform transform;
};

struct DrawnText
{
    QString text;
    QColor color;
    QTransform transform;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            rects_.append({ rects[i], m_brush.color(), m_transform });
    }
    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        texts.append({ item.text(), m_pen.color(), m_transform });
    }
    void drawLines(const QLineF* drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(m_transform.map(drawn[i]));
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath&) override { }

    QVector<DrawnRect> rects_;
    QVector<DrawnText> texts;
    QVector<QLineF> lines;

private:
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 700;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RecordingEngine m_engine;
};

// A view whose device pixels lie at a fixed offset from the scene.
class OffsetView : public drawtest::RecordingView
{
public:
    QPoint mapFromScenePt(QPointF point) override
    {
        return QPoint(int(std::lround(point.x())) + 1000, int(std::lround(point.y())) + 500);
    }
};

// A page in an offset view with one topic whose text says "Label text".
struct Fixture
{
    Fixture()
        : page(new LMPage(&document))
    {
        document.setView(&view);
        document.addPage(page);
        view.setActivePage(page);
        LMPage::clearIDMaps();
        topic = modeltest::addTopic(page, nullptr, kTypeMainTopic);
        modeltest::place(topic, 300, 200, 120, 40);
        text = topic->text();
        text->m_textFormat.reset();
        text->m_textFormat.m_charFmt.setFontFamily(QStringLiteral("DejaVu Sans"));
        text->m_textFormat.m_charFmt.setFontPointSize(12);
        text->m_textFormat.m_charFmt.setForeground(QBrush(QColor(10, 20, 30)));
        text->m_textFormat.m_color = LMColor(QColor(10, 20, 30));
        text->m_boxWidth.m_value = 120;
        text->m_boxHeight.m_value = 40;
        text->setHtml(kHtml);
        text->calcEditSize(true);
    }
    ~Fixture()
    {
        document.m_actionManager.clearLists();
        document.clearPages();
    }

    RecordingEngine& draw(unsigned int flags)
    {
        QPainter painter(&device);
        text->draw(painter, flags);
        return device.engine();
    }

    OffsetView view;
    LMDocument document;
    LMPage* page;
    LMTSShape* topic = nullptr;
    LMText* text = nullptr;
    RecordingDevice device;
};

QString drawnText(const RecordingEngine& engine)
{
    QString all;
    for (const DrawnText& t : engine.texts)
        all += t.text;
    return all.simplified();
}
} // namespace

TEST(TextDraw, AtLowZoomOnScreenTextBecomesABarOfItsColour)
{
    Fixture f;
    f.page->m_zoom = 0.1; // a 19.5-unit line is 1.95 device pixels
    ASSERT_LT(f.text->m_editSize.height() * 0.1, 2.5);
    const RecordingEngine& engine = f.draw(kDrawOnScreen);
    EXPECT_TRUE(engine.texts.isEmpty());
    ASSERT_EQ(engine.rects_.size(), 1);
    const DrawnRect& bar = engine.rects_.first();
    EXPECT_EQ(bar.color, QColor(10, 20, 30));
    const QRectF expected = f.text->getDrawMat(f.topic, 0, kDrawOnScreen)
                                .mapRect(QRectF(2, 2, f.text->m_editSize.width() - 4, 12));
    EXPECT_NEAR(bar.rect.left(), expected.left(), 1e-9);
    EXPECT_NEAR(bar.rect.width(), expected.width(), 1e-9);
    EXPECT_NEAR(bar.rect.height(), 12, 1e-9);
    const double deviceTop = bar.rect.top() * 0.1;
    EXPECT_NEAR(deviceTop, std::round(deviceTop), 1e-9) << "the bar's top lies on a device pixel";
    EXPECT_LE(bar.rect.top(), expected.top());
}

TEST(TextDraw, AtLowZoomAnExportStillDrawsTheText)
{
    Fixture f;
    f.page->m_zoom = 0.1;
    const RecordingEngine& engine = f.draw(0);
    EXPECT_TRUE(engine.rects_.isEmpty());
    EXPECT_EQ(drawnText(engine), QStringLiteral("Label text"));
    EXPECT_EQ(engine.texts.first().color, QColor(10, 20, 30));
}

TEST(TextDraw, ATurnedTopicTurnsItsTextAboutTheTextCentre)
{
    Fixture f;
    f.topic->setAngle(30);
    const QTransform matrix = f.text->getDrawMat(f.topic, 0, 0);
    const QSizeF size = f.text->m_editSize;
    const QPointF topLeft = f.text->editBoxTopLeftF();
    const QPointF origin(std::round(topLeft.x()), std::round(topLeft.y()));
    const QPointF centre = origin + QPointF(size.width() / 2, size.height() / 2);
    const QPointF mappedCentre = matrix.map(QPointF(size.width() / 2, size.height() / 2));
    EXPECT_NEAR(mappedCentre.x(), centre.x(), 1e-9);
    EXPECT_NEAR(mappedCentre.y(), centre.y(), 1e-9);
    const QPointF rightMiddle = matrix.map(QPointF(size.width(), size.height() / 2));
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(rightMiddle.x(), centre.x() + size.width() / 2 * std::cos(pi / 6), 1e-9);
    EXPECT_NEAR(rightMiddle.y(), centre.y() + size.width() / 2 * std::sin(pi / 6), 1e-9);
    EXPECT_EQ(f.text->getDrawMat(nullptr, 0, 0), QTransform::fromTranslate(origin.x(), origin.y()))
        << "without topic the text only moves";

    // Drawn turned, even on screen at a zoom that would make a level text a bar,
    // and not snapped to the view's pixels.
    f.page->m_zoom = 0.1;
    const RecordingEngine& engine = f.draw(kDrawOnScreen);
    EXPECT_TRUE(engine.rects_.isEmpty());
    ASSERT_FALSE(engine.texts.isEmpty());
    const QTransform drawn = engine.texts.first().transform;
    EXPECT_NEAR(drawn.m12(), std::sin(pi / 6), 1e-9);
    EXPECT_NEAR(drawn.m11(), std::cos(pi / 6), 1e-9);
    EXPECT_LT(std::fabs(drawn.dx()), 1000) << "no device snapping for a turned text";
}

TEST(TextDraw, OnScreenALevelTextIsSnappedToTheViewsPixels)
{
    Fixture f;
    const RecordingEngine& engine = f.draw(kDrawOnScreen);
    ASSERT_FALSE(engine.texts.isEmpty());
    const QPointF topLeft = f.text->editBoxTopLeftF();
    const QPointF scene = f.view.pageToScene(QPointF(std::round(topLeft.x()), std::round(topLeft.y())));
    const QTransform drawn = engine.texts.first().transform;
    EXPECT_EQ(drawn.dx(), std::lround(scene.x()) + 1000);
    EXPECT_EQ(drawn.dy(), std::lround(scene.y()) + 500);
    EXPECT_EQ(drawn.m11(), 1);

    // An export keeps page coordinates, half a unit up and left.
    RecordingDevice other;
    QPainter painter(&other);
    f.text->draw(painter, 0);
    ASSERT_FALSE(other.engine().texts.isEmpty());
    EXPECT_DOUBLE_EQ(other.engine().texts.first().transform.dx(), std::round(topLeft.x()) - 0.5);
}

TEST(TextDraw, NothingIsDrawnWhenThereIsNothingToShow)
{
    {
        Fixture f;
        f.text->m_plainText.clear(); // HTML whose cache was never filled
        f.text->m_textFlags |= 0x100;
        EXPECT_TRUE(f.draw(0).texts.isEmpty());
        EXPECT_EQ(f.text->m_textFlags & 0x100, 0u) << "the stale mark goes";
    }
    {
        // While the in-place editor holds the edit, it shows the text.
        Fixture f;
        NewTextEdit editor;
        f.view.m_textItem = &editor;
        f.text->m_textFlags |= 0x200;
        editor.m_isEditing = true;
        EXPECT_TRUE(f.draw(0).texts.isEmpty());
        editor.m_isEditing = false;
        EXPECT_FALSE(f.draw(0).texts.isEmpty());
        f.view.m_textItem = nullptr;
    }
    {
        // A text on no page draws nothing.
        LMText loose(nullptr);
        loose.setHtml(kHtml);
        loose.plainText();
        RecordingDevice device;
        QPainter painter(&device);
        loose.draw(painter, 0);
        EXPECT_TRUE(device.engine().texts.isEmpty());
    }
}

TEST(TextDraw, ARelationshipShowsItsLabelOnlyOnceTheUserSetIt)
{
    Fixture f;
    LMRelatConnector* line = f.page->createObjectByType(kTypeRelatConnector, -1, true)->objToRelatConnector();
    f.page->addShape(line);
    modeltest::place(line, 100, 100, 80, 20);
    LMText* label = line->ensureText();
    label->setHtml(kHtml);
    label->calcEditSize(true);
    RecordingDevice device;
    {
        QPainter painter(&device);
        label->draw(painter, 0);
    }
    EXPECT_TRUE(device.engine().texts.isEmpty());
    line->textChanged = true;
    {
        QPainter painter(&device);
        label->draw(painter, 0);
    }
    EXPECT_EQ(drawnText(device.engine()), QStringLiteral("Label text"));
}

TEST(TextDraw, APreviewShowsThePreviewedFormatWithoutKeepingIt)
{
    Fixture f;
    f.view.m_prevType = 1024;
    f.view.m_prevTextFmt.m_color = LMColor(QColor(0, 0, 250));
    f.view.m_prevTextFmt.m_charFmt.setForeground(QBrush(QColor(0, 0, 250)));
    const LMTextFormat before = f.text->m_textFormat;
    const QSizeF size = f.text->m_editSize;
    const QString html = f.text->m_html;

    // Only items marked for a one-field preview show it.
    EXPECT_EQ(f.draw(0).texts.first().color, QColor(10, 20, 30));

    f.topic->addOpeFlag(kOpeTextPreview, false);
    f.device.engine().texts.clear();
    const RecordingEngine& engine = f.draw(0);
    ASSERT_FALSE(engine.texts.isEmpty());
    EXPECT_EQ(engine.texts.first().color, QColor(0, 0, 250));
    EXPECT_TRUE(f.text->m_textFormat == before);
    EXPECT_EQ(f.text->m_textFormat.m_mask, before.m_mask);
    EXPECT_EQ(f.text->m_textFormat.m_prevFlags, 0u);
    EXPECT_EQ(f.text->m_editSize, size);
    EXPECT_EQ(f.text->m_html, html);
}

TEST(TextDraw, AFontSizePreviewOfAnotherTextOfTheItemLeavesNoTrace)
{
    Fixture f;
    f.view.m_prevType = 16;
    f.view.m_prevTextFmt.m_charFmt.setFontPointSize(40);
    f.topic->addOpeFlag(kOpeTextPreview, false);
    // A second text of the same item, not its main text.
    LMText second(f.topic);
    second.m_textFormat = f.text->m_textFormat;
    second.setHtml(kHtml);
    second.calcEditSize(true);
    RecordingDevice device;
    QPainter painter(&device);
    second.draw(painter, 0);
    EXPECT_EQ(second.m_textFormat.m_charFmt.fontPointSize(), 12) << "the previewed size does not stay";
    EXPECT_EQ(second.m_textFormat.m_prevFlags, 0u);
}

TEST(TextDraw, ADraggedTopicDrawsItsTextTranslucent)
{
    Fixture f;
    f.topic->m_tempTrans = true;
    const LMTextFormat before = f.text->m_textFormat;
    const RecordingEngine& engine = f.draw(kDrawOnScreen);
    ASSERT_FALSE(engine.texts.isEmpty());
    EXPECT_EQ(engine.texts.first().color, QColor(10, 20, 30, 80));
    EXPECT_EQ(drawnText(engine), QStringLiteral("Label text"));
    EXPECT_TRUE(f.text->m_textFormat == before);
    EXPECT_EQ(f.text->m_textFormat.m_color.color().alpha(), 255);
    EXPECT_EQ(f.text->m_html, kHtml);
}

TEST(TextDraw, DrawingInASectorKeepsTheWrapWidth)
{
    Fixture f;
    f.topic->m_layout = 30;
    f.topic->m_sectorTextMode = 1;
    f.draw(0);
    EXPECT_EQ(f.text->m_sectorWrapWidth, 250);
    EXPECT_EQ(f.text->m_drawZoom, 1.0);
    // The bar path too puts the sector width back.
    f.page->m_zoom = 0.1;
    f.draw(kDrawOnScreen);
    EXPECT_EQ(f.text->m_sectorWrapWidth, 250);
}

TEST(TextDraw, OutlineAndHitTest)
{
    Fixture f;
    f.text->m_editSize = QSizeF(5, 20);
    const QPointF topLeft = f.text->editBoxTopLeftF();
    EXPECT_EQ(f.text->getOutline(), QRectF(topLeft, QSizeF(12, 20))) << "at least 12 wide";
    EXPECT_TRUE(f.text->isPtOnObj(topLeft + QPointF(11, 5)));
    EXPECT_FALSE(f.text->isPtOnObj(topLeft + QPointF(13, 5)));

    // A path outline counts for the outline only with a path bit, for hits always.
    f.text->m_pathOutline = QRectF(0, 0, 30, 30);
    EXPECT_EQ(f.text->getOutline().topLeft(), topLeft);
    EXPECT_TRUE(f.text->isPtOnObj(QPointF(10, 10)));
    f.text->m_textFlags |= 0x4;
    EXPECT_EQ(f.text->getOutline(), QRectF(0, 0, 30, 30));

    f.text->m_plainText.clear();
    EXPECT_FALSE(f.text->isPtOnObj(QPointF(10, 10)));
}

TEST(TextDraw, UnderlinesArePaintedAsOneLinePerRun)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setHtml(
        QStringLiteral("<p style=\"font-family:'DejaVu Sans'; font-size:12pt\"><u>under</u> plain</p>"));
    document.setTextWidth(300);
    RecordingDevice device;
    QPainter painter(&device);
    LMText::drawCustomUnderlines(&painter, document, 0);
    painter.end();
    const RecordingEngine& engine = device.engine();
    EXPECT_TRUE(engine.texts.isEmpty());
    ASSERT_EQ(engine.lines.size(), 1);
    const QLineF line = engine.lines.first();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("under"));
    EXPECT_NEAR(line.x1(), 2, 1.01) << "moved 2 to the right";
    EXPECT_NEAR(line.length(), width, 2);
    EXPECT_EQ(line.y1(), line.y2());
    const QTextLine first = document.begin().layout()->lineAt(0);
    EXPECT_NEAR(line.y1(), std::round(first.ascent() + 12 * 0.2 + 1), 1e-9);
}

TEST(TextDraw, OneFieldPreviewsWriteTheirFieldAndKind)
{
    struct Case
    {
        int kind;
        bool flagged;
        bool applies;
    };
    const Case cases[] = {
        { 0, true, false }, // no preview shown
        { 16, false, false }, // one-field previews only for marked items
        { 16, true, true }, { 32, true, true }, { 2048, true, true },
        { 4096, true, false }, // no such preview
    };
    for (const Case& c : cases) {
        Fixture f;
        f.view.m_prevType = c.kind;
        f.view.m_prevTextFmt.m_charFmt.setFontPointSize(30);
        f.view.m_prevTextFmt.m_charFmt.setFontFamily(QStringLiteral("Liberation Serif"));
        f.view.m_prevTextFmt.m_charFmt.setBackground(QColor(1, 2, 3));
        if (c.flagged)
            f.topic->addOpeFlag(kOpeTextPreview, false);
        LMTextFormat format = f.text->m_textFormat;
        EXPECT_EQ(f.page->setPreTextFmt(format, f.topic), c.applies) << c.kind;
        if (!c.applies) {
            EXPECT_TRUE(format == f.text->m_textFormat) << c.kind;
            continue;
        }
        EXPECT_EQ(format.m_prevFlags, unsigned(c.kind));
        if (c.kind == 16) {
            EXPECT_EQ(format.m_charFmt.fontPointSize(), 30);
        } else if (c.kind == 32) {
            EXPECT_EQ(format.m_charFmt.fontFamily(), QStringLiteral("Liberation Serif"));
        } else {
            EXPECT_EQ(format.m_charFmt.background().color(), QColor(1, 2, 3));
        }
    }
}

namespace {
// A topic below a central topic, laid out in a sector.
LMTSShape* sectorTopic(Fixture& f, double start, double sweep, unsigned int mode)
{
    LMTSShape* child = modeltest::addTopic(f.page, f.topic, kTypeMainTopic);
    modeltest::place(child, 500, 300, 120, 40);
    child->m_layout = 30;
    child->m_sectorStartAngle = start;
    child->m_sectorAngle = sweep;
    child->m_sectorMinRadius = 100;
    child->m_sectorMaxRadius = 200;
    child->m_sectorTextMode = mode;
    return child;
}
} // namespace

TEST(TextDraw, ASectorTurnsItsTextByTheSectorsDirection)
{
    struct Case
    {
        double start;
        double sweep;
        unsigned int mode;
        double angle;
        double direction;
    };
    const Case cases[] = {
        { 30, 40, 0, -40, 50 }, // along the arc: turned a quarter back
        { 200, 40, 0, -50, 220 }, // far side: flipped, then turned back
        { -60, 40, 0, -10, 80 }, // the start counts by its size
        { 30, 40, 1, 50, 50 }, // along the radius
        { 200, 40, 1, 40, 220 },
    };
    for (const Case& c : cases) {
        Fixture f;
        LMTSShape* topic = sectorTopic(f, c.start, c.sweep, c.mode);
        topic->setAngle(7);
        double angle = 0;
        EXPECT_DOUBLE_EQ(topic->angleFromDiffShape(angle, false, QPointF(0, 0)), c.direction) << c.start;
        EXPECT_DOUBLE_EQ(angle, c.angle) << c.start << " mode " << c.mode;
    }

    // Outside the sector layout, and for the layout's top, the topic's own angle.
    Fixture f;
    f.topic->setAngle(12);
    f.topic->m_layout = 30;
    double angle = 0;
    EXPECT_EQ(f.topic->angleFromDiffShape(angle, false, QPointF(0, 0)), 0);
    EXPECT_EQ(angle, 12);
    LMTSShape* other = sectorTopic(f, 30, 40, 0);
    other->m_layout = 8;
    other->setAngle(5);
    EXPECT_EQ(other->angleFromDiffShape(angle, false, QPointF(0, 0)), 0);
    EXPECT_EQ(angle, 5);
    EXPECT_EQ(f.topic->getSectorTextMode(false), 0) << "no parent topic";
    f.topic->m_sectorTextMode = 1;
    EXPECT_EQ(f.topic->getSectorTextMode(true), 1);
}

TEST(TextDraw, APointOfTheContentPlacesTheTextAlongTheSweep)
{
    Fixture f;
    LMTSShape* topic = sectorTopic(f, 30, 80, 1);
    topic->m_voiceNote = QStringLiteral("voice.m4a"); // content beside the text
    const double pi = std::acos(-1.0);
    const double middle = 150;
    const double u = 0.25 * 80; // step 5 of 20
    const QPointF point(
        std::cos((30 + 180 - u) * pi / 180) * middle + 60, 20 - std::sin((30 - u) * pi / 180) * middle);
    double angle = 0;
    EXPECT_DOUBLE_EQ(topic->angleFromDiffShape(angle, false, point), 0.25 * 80 + 30);

    topic->m_voiceNote.clear(); // nothing beside the text: the middle
    EXPECT_DOUBLE_EQ(topic->angleFromDiffShape(angle, false, point), 0.5 * 80 + 30);
}

TEST(TextDraw, NotesLinksAndAttachmentsCountAsContentBesideASectorText)
{
    enum class Carry { Nothing, Note, Link, HiddenLink, Attachment };
    struct Case
    {
        Carry carry;
        double ratio; // where along the sweep the text ends up
    };
    const Case cases[] = {
        { Carry::Nothing, 0.5 },
        { Carry::Note, 0.25 },
        { Carry::Link, 0.25 },
        { Carry::HiddenLink, 0.5 }, // a hidden link has no button to avoid
        { Carry::Attachment, 0.25 },
    };
    const double pi = std::acos(-1.0);
    const double u = 0.25 * 80; // step 5 of 20
    const QPointF point(
        std::cos((30 + 180 - u) * pi / 180) * 150 + 60, 20 - std::sin((30 - u) * pi / 180) * 150);
    const bool shownLinks = LMDocument::s_config.m_showHyperlink;
    for (const Case& c : cases) {
        Fixture f;
        LMTSShape* topic = sectorTopic(f, 30, 80, 1);
        LMDocument::s_config.m_showHyperlink = c.carry != Carry::HiddenLink;
        if (c.carry == Carry::Note)
            topic->m_note.m_htmlText = QStringLiteral("<p>note</p>");
        if (c.carry == Carry::Link || c.carry == Carry::HiddenLink) {
            ASSERT_NE(topic->m_hyperlinks.autoAddHyperlink(), nullptr);
        }
        if (c.carry == Carry::Attachment)
            topic->m_attachments.autoAddAttachment();
        double angle = 0;
        EXPECT_DOUBLE_EQ(topic->angleFromDiffShape(angle, false, point), c.ratio * 80 + 30) << int(c.carry);
    }
    LMDocument::s_config.m_showHyperlink = shownLinks;
}

TEST(TextDraw, TheNumberingLabelMovesATurnedTextOnItsSide)
{
    struct Case
    {
        double start;
        unsigned int mode;
        bool moved;
    };
    const Case cases[] = {
        { 30, 0, false },
        { 200, 0, true },
        { 30, 1, true },
        { 120, 1, false },
        { 300, 1, true },
    };
    for (const Case& c : cases) {
        Fixture f;
        LMTSShape* topic = sectorTopic(f, c.start, 40, c.mode);
        LMText* text = topic->text();
        text->m_textFormat = f.text->m_textFormat;
        text->setHtml(kHtml);
        text->calcEditSize(true);
        const QTransform plain = text->getDrawMat(topic, 0, 0);
        topic->m_numberingText = QStringLiteral("1.2");
        const QTransform numbered = text->getDrawMat(topic, 0, 0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        const double shift = c.moved ? QFontMetricsF(font).horizontalAdvance(QStringLiteral("1.2")) + 3 : 0;
        const QPointF expected = plain.map(QPointF(shift, 0));
        const QPointF origin = numbered.map(QPointF(0, 0));
        EXPECT_NEAR(origin.x(), expected.x(), 1e-9) << c.start << " mode " << c.mode;
        EXPECT_NEAR(origin.y(), expected.y(), 1e-9) << c.start << " mode " << c.mode;
    }
}
