// Themes applied to an item, and the format setters of the edit commands.
// Both keep track of what the user set, so that a later theme change can
// leave user choices alone or, when asked, reset them.
#include "lmitem.h"

#include "actionmanager.h"
#include "lmcallout.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "rainbowaction.h"
#include "theme.h"
#include "themecolor.h"
#include "themeeffect.h"
#include "themerainbow.h"
#include "themeshape.h"
#include "themetext.h"

namespace {
unsigned int themeLevel(LMShape* shape)
{
    return unsigned(std::max(shape->levelIndexTheme(), 0));
}

int rainbowIndex(LMShape* shape, unsigned int rainbow)
{
    return rainbow != 0 ? shape->levelIndexRainbow(rainbow) : -1;
}

// Step 3 of applying a colour scheme: with the rainbow of the page's effect
// scheme when it has one.
void applySchemeColours(LMPage* page, const ThemeColor* colors, LMShapeFormat& format, int index, bool reset)
{
    const ThemeEffect* effect = page ? page->m_theme.effectTheme() : nullptr;
    if (effect && effect->rainbow())
        colors->applyShapeFmtWithRainbow(format, *effect->rainbow(), index, reset);
    else
        colors->applyShapeFmt(format, index, reset);
}
} // namespace

LMTextFormat* LMItem::getTextFormat()
{
    return m_text ? &m_text->m_textFormat : nullptr;
}

void LMItem::applyThemeStyle(ThemeShape::ShapeStyle&, bool, bool&) { }

void LMItem::applyTheme(const Theme& theme, bool reset)
{
    LMShape* shape = objToShape();
    if (!shape)
        return;
    const unsigned int level = themeLevel(shape);
    const unsigned int layout = themeLayout();
    const int index = rainbowIndex(shape, theme.m_rainbow);
    theme.applyShapeFmt(m_format, m_type, layout, level, index, reset);
    if (reset)
        shape->m_styleMask = 0;
    if (m_text) {
        LMTextFormat copy = m_text->m_textFormat;
        theme.applyTextFmt(copy, m_type, level, index, reset);
        theme.applyTextColor(copy, m_type, level, index, reset);
        m_text->setTextFormat(copy, (copy.m_mask & 0xFFFF0u) ^ 0xFFFF4u, nullptr);
        if (reset)
            m_text->m_textFormat.m_mask = copy.m_mask;
    }
    ThemeShape::ShapeStyle style;
    theme.shapeStyle(style, m_type, layout, level);
    bool handled = false;
    applyThemeStyle(style, reset, handled);
    if (!handled && objToTSShape())
        shape->calcLayout();
}

void LMItem::applyThemeColor(const ThemeColor* colors, bool reset)
{
    LMShape* shape = objToShape();
    if (!shape || !m_page || !colors)
        return;
    const int index = rainbowIndex(shape, m_page->m_theme.m_rainbow);
    if (objToCallout() && isCanResetStyle())
        return;
    applySchemeColours(m_page, colors, m_format, index, reset);
    if (m_text) {
        LMTextFormat copy = m_text->m_textFormat;
        colors->applyTextFmt(copy, index, reset);
        if (reset && copy.m_color != m_text->m_textFormat.m_color)
            m_text->setTextFormat(copy, 0x404, nullptr);
    }
    shape->updateHandDrawnPic();
}

void LMItem::applyRainbow(const ThemeEffect* effect, const ThemeColor* colors, bool reset)
{
    LMShape* shape = objToShape();
    if (!shape || !m_page || !effect || !colors)
        return;
    const unsigned int level = themeLevel(shape);
    const unsigned int layout = themeLayout();
    const int index = rainbowIndex(shape, m_page->m_theme.m_rainbow);
    LMTextFormat copy = m_text ? m_text->m_textFormat : LMTextFormat();
    bool colourChanged = false;
    if (m_text) {
        effect->applyTextColor(copy, m_type, level, reset);
        colors->applyTextFmt(copy, index, reset);
        colourChanged = copy.m_color != m_text->m_textFormat.m_color;
    }
    if (ActionManager::s_rainbowAction)
        ActionManager::s_rainbowAction->addChangedItem(this, colourChanged ? 0x1A0 : 0x180);
    effect->applyShapeFmt(m_format, m_type, layout, level, reset);
    applySchemeColours(m_page, colors, m_format, index, reset);
    if (reset)
        shape->m_styleMask &= ~0x60u;
    if (colourChanged) {
        m_text->setTextFormat(copy, 0x404, nullptr);
        m_text->m_textFormat.m_mask = copy.m_mask;
    }
    shape->updateHandDrawnPic();
}

void LMItem::applyThemeEffect(const ThemeEffect* effect, const ThemeColor* colors, bool reset)
{
    LMShape* shape = objToShape();
    if (!shape || !m_page || !effect || !colors)
        return;
    const unsigned int level = themeLevel(shape);
    const unsigned int layout = themeLayout();
    effect->applyShapeFmt(m_format, m_type, layout, level, reset);
    const int index = rainbowIndex(shape, m_page->m_theme.m_rainbow);
    applySchemeColours(m_page, colors, m_format, index, reset);
    if (m_text) {
        LMTextFormat copy = m_text->m_textFormat;
        effect->applyTextColor(copy, m_type, level, reset);
        colors->applyTextFmt(copy, index, reset);
        if (copy.m_color != m_text->m_textFormat.m_color)
            m_text->setTextFormat(copy, 0x404, nullptr);
        if (reset)
            m_text->m_textFormat.m_mask = copy.m_mask;
    }
    if (objToTSShape())
        shape->calcLayout();
    if (reset)
        shape->m_styleMask &= ~0xF8u;
}

void LMItem::applyThemeText(const ThemeText* texts, bool reset)
{
    LMShape* shape = objToShape();
    if (!shape || !m_page || !texts || !m_text)
        return;
    LMTextFormat copy = m_text->m_textFormat;
    texts->applyTextFmt(copy, m_type, themeLevel(shape), reset);
    m_text->setTextFormat(copy, (copy.m_mask & 0xFFBF0u) ^ 0xFFBF4u, nullptr);
    if (reset)
        m_text->m_textFormat.m_mask = copy.m_mask;
    if (objToTSShape())
        shape->calcLayout();
}

void LMItem::applyThemeShape(ThemeShape* shapes, bool reset)
{
    LMShape* shape = objToShape();
    if (!shape || !shapes)
        return;
    ThemeShape::ShapeStyle style;
    shapes->applyShapeTheme(style, m_type, themeLayout(), themeLevel(shape));
    bool handled = false;
    applyThemeStyle(style, reset, handled);
    if (reset)
        shape->m_styleMask &= ~0x7u;
    if (!handled && objToTSShape())
        shape->calcLayout();
}

// ---------------------------------------------------------------------------
// Format setters

namespace {
void notifyView(LMItem* item)
{
    if (LMView* view = item->getView())
        view->setLastChangedItem(item);
}

template <typename Setter> void forEachChildOfGroup(LMItem* item, Setter setter)
{
    if (!item->objToGroup())
        return;
    for (LMObject* child : item->children()) {
        if (LMItem* childItem = child ? child->objToItem() : nullptr)
            setter(childItem);
    }
}
} // namespace

void LMItem::setFormat(const LMShapeFormat& format, unsigned int flag)
{
    LMOpeObject::setFormat(format, flag);
    notifyView(this);
    forEachChildOfGroup(this, [&](LMItem* child) { child->setFormat(format, flag); });
}

void LMItem::setLineFormat(const LMLineFormat& line, unsigned int flag)
{
    LMOpeObject::setLineFormat(line, flag);
    notifyView(this);
    forEachChildOfGroup(this, [&](LMItem* child) { child->setLineFormat(line, flag); });
}

void LMItem::setFillFormat(const LMPaint& paint, unsigned int flag)
{
    LMOpeObject::setFillFormat(paint, flag);
    notifyView(this);
    forEachChildOfGroup(this, [&](LMItem* child) { child->setFillFormat(paint, flag); });
}

void LMItem::setShadowFormat(const LMShadow& shadow, unsigned int flag)
{
    LMOpeObject::setShadowFormat(shadow, flag);
    notifyView(this);
    forEachChildOfGroup(this, [&](LMItem* child) { child->setShadowFormat(shadow, flag); });
}

void LMItem::setHdStyleFormat(const LMHandDrawnStyle& style, unsigned int flag)
{
    // A hand-drawn look is drawn over a fill; without one it has nothing to
    // show.
    if (m_format.fill.fillType == LMPaint::PT_None && style.m_style != 0)
        return;
    if (style == m_format.handDrawn)
        return;
    notifyView(this);
    LMOpeObject::setHdStyleFormat(style, flag);
}

void LMItem::setTextFormat(const LMTextFormat& format, unsigned int mask)
{
    if (m_text)
        m_text->setTextFormat(format, mask, nullptr);
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->setTextFormat(format, mask);
    }
}
