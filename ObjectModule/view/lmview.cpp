#include "lmview.h"

#include "lmdocument.h"
#include "lmfloat.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtext.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "themegeometry.h"
#include "thememanager.h"
#include "themetext.h"

#include "newtextedit.h"
#include "unitutil.h"

#include <QGraphicsTextItem>

#include <algorithm>

LMPage* LMView::s_copiedPage = nullptr;
bool LMView::s_textOpeDataRecord = false;

LMView::LMView()
    : m_float(new LMFloat(this))
    , m_activeTool(new LMSelectTool(this))
{
}

LMView::~LMView()
{
    delete m_activeTool;
    delete m_float;
}

bool LMView::viewEventsProc(eViewEventType, int, int, bool)
{
    return true;
}

void LMView::setLastChangedItem(LMItem* item)
{
    LMPage* page = item ? item->page() : nullptr;
    if (!page)
        return;
    const unsigned int id = item->getID();
    if (item->type() == kTypeSummary)
        page->m_summaryLastChanged = id;
    else if (item->type() == kTypeBoundary)
        page->m_boundaryLastChanged = id;
    else if (item->objToRelatConnector())
        page->m_relaLastChanged = id;
    else if (item->type() == kTypeCallout)
        page->m_calloutLastChanged = id;
    else if (item->type() == kTypeSummaryTopic)
        page->m_summTopicLastChanged = id;
    else if (item->type() == kTypeFloating)
        page->m_flotingLastChanged = id;
}

namespace {
bool applyThemeFromSetting()
{
    return LMDocument::s_config.m_applyTheme == 0;
}

int rainbowLevel(LMShape* shape, const Theme& theme)
{
    return theme.m_rainbow != 0 ? shape->levelIndexRainbow(theme.m_rainbow) : -1;
}

void applyColors(const ThemeColor& colors, const ThemeEffect* effect, LMShapeFormat& format, int level)
{
    const bool force = applyThemeFromSetting();
    if (effect)
        colors.applyShapeFmtWithRainbow(format, *effect->rainbow(), level, force);
    else
        colors.applyShapeFmt(format, level, force);
}
} // namespace

bool LMView::setPrevShapeFmt(LMOpeObject* object, LMShapeFormat& format)
{
    if (!object)
        return false;
    const ThemeManager& themes = LMDocument::s_themeManager;
    LMPage* page = object->page();
    LMShape* shape = object->objToShape();
    const bool force = applyThemeFromSetting();
    switch (m_prevType) {
    case 1: {
        const ThemeColor* colors = themes.clrThemeByID(unsigned(m_prevValue));
        if (!colors)
            return false;
        const ThemeEffect* effect = page ? page->m_theme.effectTheme() : nullptr;
        if (object->objToPage()) {
            if (format.fill.fillType != LMPaint::PT_Solid)
                return false;
            const QColor before = format.fill.stops.isEmpty() ? QColor(Qt::white) : format.fill.refColor(0);
            applyColors(*colors, effect, format, -1);
            const QColor after = format.fill.stops.isEmpty() ? QColor(Qt::white) : format.fill.refColor(0);
            if (before != after)
                m_needUpdateClient = true;
            return true;
        }
        applyColors(*colors, effect, format, shape && page ? rainbowLevel(shape, page->m_theme) : -1);
        return true;
    }
    case 2: {
        const ThemeEffect* effect = themes.effThemeByID(unsigned(m_prevValue));
        const ThemeColor* colors = page ? page->m_theme.colorTheme() : nullptr;
        if (!effect || !colors || !shape || page->m_theme.m_rainbow == 0)
            return false;
        effect->applyShapeFmt(format, shape->type(), shape->themeLayout(),
            unsigned(std::max(shape->levelIndexTheme(), 0)), force);
        applyColors(*colors, effect, format, rainbowLevel(shape, page->m_theme));
        return true;
    }
    case 5: {
        const Theme* theme = themes.themeByID(unsigned(m_prevValue));
        if (!theme || !shape)
            return false;
        const int level = theme->m_rainbow != 0 ? shape->levelIndexRainbow(theme->m_rainbow) : -1;
        return theme->applyShapeFmt(format, shape->type(), shape->themeLayout(),
            unsigned(std::max(shape->levelIndexTheme(), 0)), level, force);
    }
    case 6: {
        const ThemeEffect* effect = page ? page->m_theme.effectTheme() : nullptr;
        const ThemeColor* colors = page ? page->m_theme.colorTheme() : nullptr;
        if (!effect || !colors || !shape)
            return false;
        ThemeEffect::s_onlyColor = true;
        effect->applyShapeFmt(format, shape->type(), shape->themeLayout(),
            unsigned(std::max(shape->levelIndexTheme(), 0)), force);
        ThemeEffect::s_onlyColor = false;
        const int level = m_prevValue != 0 ? shape->levelIndexRainbow(unsigned(m_prevValue)) : -1;
        applyColors(*colors, effect, format, level);
        return true;
    }
    case 20:
    case 21:
    case 22:
    case 24:
        if (format.line.lineFill.fillType == LMPaint::PT_None)
            format.line.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
        if (m_prevType == 20)
            format.line.weight = m_prevShapeFmt.line.weight;
        else if (m_prevType == 21)
            format.line.rounding = m_prevShapeFmt.line.rounding;
        else if (m_prevType == 22)
            format.line.dash = m_prevShapeFmt.line.dash;
        else {
            format.line.beginArrow = m_prevShapeFmt.line.beginArrow;
            format.line.endArrow = m_prevShapeFmt.line.endArrow;
        }
        return true;
    case 23:
        format.line.lineFill = m_prevShapeFmt.line.lineFill;
        return true;
    case 25:
        format.fill = m_prevShapeFmt.fill;
        return true;
    case 26:
        format.shadow = m_prevShapeFmt.shadow;
        return true;
    case 27: {
        if (!m_activePage)
            return false;
        QColor color = m_prevShapeFmt.shadow.m_color.color();
        color.setAlpha(format.shadow.m_color.color().alpha());
        format.shadow.m_color = LMColor(color);
        return true;
    }
    case 40:
    case 42:
    case 43: {
        auto single = [](LMPaint& target, const LMPaint& source) {
            if (target.isSingleColor() && !source.stops.isEmpty())
                target.setSingleRefColor(source.stops.first().second);
            else
                target = source;
        };
        if (m_prevType != 42)
            single(format.fill, m_prevShapeFmt.fill);
        if (m_prevType != 40)
            single(format.line.lineFill, m_prevShapeFmt.line.lineFill);
        return true;
    }
    case 41:
        format.fill.convertToSolid();
        return true;
    case 44:
        format.handDrawn = m_prevShapeFmt.handDrawn;
        return true;
    default:
        break;
    }
    return false;
}

bool LMView::setPrevShapeAppear(LMItem* item, ThemeGeometry& geometry, ThemeShape::ShapeStyle& style)
{
    LMShape* shape = item ? item->objToShape() : nullptr;
    if (!shape || !m_activePage)
        return false;
    switch (m_prevType) {
    case 3:
        return shape->previewShapeTheme(geometry, style, unsigned(m_prevValue));
    case 5: {
        const Theme* theme = LMDocument::s_themeManager.themeByID(unsigned(m_prevValue));
        return theme && shape->previewShapeTheme(geometry, style, unsigned(theme->m_shpThemeID));
    }
    case 50:
        style.shapeStyle = m_prevValue;
        return shape->previewShapeStyle(unsigned(m_prevValue), geometry);
    case 51:
        if (!shape->objToTSShape())
            return false;
        style.connStyle = m_prevValue;
        return shape->previewShapeStyle(unsigned(m_prevValue), geometry);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Texts on the canvas

QPointF LMView::pageToScene(const QPointF& point) const
{
    if (!m_activePage)
        return point;
    const double scale = m_activePage->m_zoom * UnitUtil::dpiScale();
    return point * scale + m_activePage->topLeft();
}

NewTextEdit* LMView::inPlaceEditor() const
{
    return m_textItem ? qobject_cast<NewTextEdit*>(m_textItem->toGraphicsObject()) : nullptr;
}

bool LMView::setPrevTextFmt(LMItem* item, LMTextFormat& format)
{
    const ThemeManager& themes = LMDocument::s_themeManager;
    const bool force = applyThemeFromSetting();
    LMShape* shape = item ? item->objToShape() : nullptr;
    LMPage* page = m_activePage;
    auto themeLevel = [&]() { return unsigned(std::max(shape->levelIndexTheme(), 0)); };
    switch (m_prevType) {
    case 1: {
        const ThemeColor* colors = themes.clrThemeByID(unsigned(m_prevValue));
        if (!page || !colors || !shape)
            return true;
        colors->applyTextFmt(format, rainbowLevel(shape, page->m_theme), force);
        format.m_mask |= 0x400;
        return true;
    }
    case 2: {
        const ThemeEffect* effect = themes.effThemeByID(unsigned(m_prevValue));
        const ThemeColor* colors = themes.clrThemeByID(unsigned(page ? page->m_theme.m_clrThemeID : 0));
        if (!page || !effect || !colors || !shape)
            return true;
        effect->applyTextColor(format, shape->type(), themeLevel(), force);
        colors->applyTextFmt(format, rainbowLevel(shape, page->m_theme), force);
        format.m_mask |= 0x400;
        return true;
    }
    case 4: {
        const ThemeText* texts = themes.textThemeByID(unsigned(m_prevValue));
        if (!page || !texts)
            return true;
        if (!shape)
            return false;
        format.m_mask = 0xffbf0;
        texts->applyTextFmt(format, shape->type(), themeLevel(), force);
        return true;
    }
    case 5: {
        const Theme* theme = themes.themeByID(unsigned(m_prevValue));
        if (!page || !theme || !shape)
            return true;
        const int level = theme->m_rainbow != 0 ? shape->levelIndexRainbow(theme->m_rainbow) : -1;
        theme->applyTextFmt(format, shape->type(), themeLevel(), level, force);
        format.m_mask = 0xffff0;
        return true;
    }
    case 6: {
        const ThemeText* texts = page ? page->m_theme.textTheme() : nullptr;
        const ThemeColor* colors = page ? page->m_theme.colorTheme() : nullptr;
        if (!page || !texts || !colors || !shape)
            return true;
        const QColor before = format.m_color.color();
        ThemeEffect::s_onlyColor = true;
        texts->applyTextFmt(format, shape->type(), themeLevel(), force);
        ThemeEffect::s_onlyColor = false;
        const int level = m_prevValue != 0 ? shape->levelIndexRainbow(unsigned(m_prevValue)) : -1;
        colors->applyTextFmt(format, level, force);
        format.m_mask |= 0x400;
        return format.m_color.color() != before;
    }
    case 16:
        format.m_charFmt.setFontPointSize(m_prevTextFmt.m_charFmt.fontPointSize());
        format.m_prevFlags = 16;
        return true;
    case 32:
        format.m_charFmt.setFontFamily(m_prevTextFmt.m_charFmt.fontFamily());
        format.m_prevFlags = 32;
        return true;
    case 1024:
        format.m_color = m_prevTextFmt.m_color;
        format.m_charFmt.setForeground(m_prevTextFmt.m_charFmt.foreground());
        format.m_prevFlags = 1024;
        return true;
    case 2048:
        if (m_prevTextFmt.m_charFmt.hasProperty(QTextFormat::BackgroundBrush))
            format.m_charFmt.setBackground(m_prevTextFmt.m_charFmt.background());
        else
            format.m_charFmt.clearBackground();
        format.m_prevFlags = 2048;
        return true;
    default:
        return false;
    }
}

void LMView::setActiveText(LMText* text)
{
    m_activeText = text;
    if (m_activeTool)
        m_activeTool->setActiveText(text);
}

LMTSShape* LMView::activeTSShape() const
{
    if (m_curSelObj) {
        if (LMTSShape* topic = m_curSelObj->objToTSShape())
            return topic;
    }
    LMItem* owner = m_activeText ? m_activeText->owner() : nullptr;
    return owner ? owner->objToTSShape() : nullptr;
}

void LMView::endEditing()
{
    if (m_activeText && (m_activeText->m_textFlags & 0x200))
        m_activeText->endEdit();
}
