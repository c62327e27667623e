#include "lmtsshape.h"

#include "layoutnormal.h"
#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmlayoutmanager.h"
#include "lmpage.h"
#include "lmpathseg.h"
#include "lmpathseglist.h"
#include "lmtsconnector.h"

#include <QDebug>
#include <QLineF>

namespace {
bool inRange(unsigned int value, unsigned int low, unsigned int high)
{
    return value >= low && value <= high;
}

bool isOrgChart(unsigned int layout)
{
    return layout == 1 || layout == 2 || layout == 22;
}

int category(unsigned int layout)
{
    return lxq::LMLayoutManager::getLayoutCategory(int(layout));
}

// The layouts a topic without a parent may take, in the order offered.
const unsigned int kTopLayouts[] = { 8, 9, 11, 6, 7, 5, 4, 3, 12, 14, 13, 17, 36, 19, 37, 18, 2, 22, 1, 24,
    23, 39, 40, 30, 32, 31, 41, 42, 43, 44 };

// The end point of segment `index` of a list: the start of the next one.
bool segmentPoint(const LMPathSegList* list, int index, QPointF& point)
{
    if (!list || index < 0 || index + 1 >= list->count())
        return false;
    const LMPathSeg* next = list->m_pathSegs.at(index + 1);
    if (!next || !list->m_pathSegs.at(index))
        return false;
    point = next->startPt();
    return true;
}
} // namespace

bool LMTSShape::isLeftLayout(unsigned int layout)
{
    switch (layout) {
    case 4:
    case 7:
    case 13:
    case 23:
    case 25:
    case 26:
    case 42:
        return true;
    default:
        return false;
    }
}

bool LMTSShape::isTwoSidedLayout(unsigned int layout)
{
    switch (layout) {
    case 3:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 22:
        return true;
    default:
        return false;
    }
}

void LMTSShape::allowLayout(QVector<unsigned int>& out)
{
    if (superShape()) {
        out = m_extLayouts;
        return;
    }
    for (unsigned int layout : kTopLayouts)
        out.append(layout);
}

bool LMTSShape::isAllowLayout(unsigned int layout)
{
    QVector<unsigned int> allowed;
    allowLayout(allowed);
    return allowed.contains(layout);
}

// Applies the theme's shape for `layout` when the topic's current shape and
// the theme's are of different classes (catalogue shapes up to 32, own
// shapes above, the fishbone heads 400..412 a class of their own), for one
// call regardless of the user's own shape.
void LMTSShape::applyThemeShapeForLayout(unsigned int layout)
{
    if (!m_page)
        return;
    ThemeShape::ShapeStyle style;
    style.shapeStyle = int(m_shapeStyle);
    style.connStyle = m_flexoStyle;
    m_page->m_theme.shapeStyle(style, m_type, layout, unsigned(levelIndexTheme()));
    const unsigned int current = m_shapeStyle;
    const unsigned int styled = unsigned(style.shapeStyle);
    bool apply;
    if (current <= 32)
        apply = styled > 32;
    else
        apply = !(inRange(current, 400, 412) && inRange(styled, 400, 412));
    if (!apply)
        return;
    const unsigned int savedMask = m_styleMask;
    m_styleMask &= ~0x2u;
    bool handled = false;
    applyThemeStyle(style, false, handled);
    m_styleMask = savedMask;
}

// An organisation chart draws its topics in the theme's chart shape; leaving
// one gives the theme's shape back. A shape the user chose stays.
void LMTSShape::applyOrgChartShape(unsigned int oldLayout, unsigned int layout)
{
    if (!m_page || (m_styleMask & 0x2))
        return;
    if (!((isOrgChart(layout) && m_shapeStyle != 2) || (isOrgChart(oldLayout) && m_shapeStyle == 2)))
        return;
    ThemeShape::ShapeStyle style;
    style.shapeStyle = int(m_shapeStyle);
    style.connStyle = m_flexoStyle;
    m_page->m_theme.shapeStyle(style, m_type, layout, unsigned(levelIndexTheme()));
    bool handled = false;
    applyThemeStyle(style, false, handled);
}

void LMTSShape::applyBranchLineStyleForLayout(unsigned int layout)
{
    if (layout == 41 || layout == 42) {
        if (m_flexoStyle <= 11)
            m_flexoStyle = 13;
        return;
    }
    if (m_flexoStyle < 12)
        return;
    int themed = 0;
    if (m_page) {
        ThemeShape::ShapeStyle style;
        m_page->m_theme.shapeStyle(style, m_type, layout, unsigned(levelIndexTheme()));
        themed = style.connStyle;
    }
    m_flexoStyle = themed;
}

void LMTSShape::setLayout(unsigned int layout, bool remember)
{
    const unsigned int old = m_layout;
    m_layout = layout;
    if (remember)
        m_layoutMemory = layout;
    if (old != layout) {
        updateOutline(false);
        if (m_page && category(old) != category(layout))
            m_styleMask &= ~0x100u;
    }
    if (inRange(old, 30, 32) && !inRange(layout, 30, 32))
        updateShapeForParse();
    if (old == 39 || old == 40 || old == 43 || old == 44)
        updateShapeForParse();

    if (m_page && !inRange(layout, 30, 32) && m_type != kTypeCallout) {
        applyThemeShapeForLayout(layout);
        if (old != layout)
            applyOrgChartShape(old, layout);
    }
    applyBranchLineStyleForLayout(layout);
}

void LMTSShape::setLayout2(unsigned int layout, unsigned int memory)
{
    m_layout = layout;
    m_layoutMemory = memory;
}

unsigned int LMTSShape::setLayoutMode(unsigned int layout)
{
    if (layout == m_layout || !isAllowLayout(layout))
        return false;
    const unsigned int old = m_layout;
    m_layout = layout;
    m_layoutMemory = layout;
    if (m_page && category(old) != category(layout))
        m_styleMask &= ~0x100u;

    QVector<LMShape*> branch;
    allBranchShapes(branch, false, false);
    QVector<LMTSShape*> topics;
    for (LMShape* shape : branch) {
        if (LMTSShape* topic = shape ? shape->objToTSShape() : nullptr)
            topics.append(topic);
    }

    if (layout == 29 && m_type == kTypeMainIdea) {
        m_layoutDirection = 1;
        for (LMTSShape* topic : topics) {
            if (LMTSConnector* connector = topic->toSuperConnector()) {
                LMTSShape* parent = topic->superTSShape();
                connector->m_thickness = float(parent ? parent->m_branchThickness : 0);
            }
            topic->forceLayout(29);
            topic->m_idealPos = topic->centerPt();
        }
    }
    if (m_page && m_page->isLayoutAny(this)) {
        for (LMTSShape* topic : topics) {
            if (topic != this)
                topic->setDragged(false);
        }
    }
    if (old == 39 || old == 40) {
        updateShapeForParse();
        for (LMTSShape* topic : topics) {
            if (topic == this)
                continue;
            LMTSShape* parent = topic->superTSShape();
            if (topic->m_layout == 39 || topic->m_layout == 40
                || (parent && (parent->m_layout == 39 || parent->m_layout == 40)) || parent == this)
                topic->updateShapeForParse();
        }
    }
    if (old == 43 || old == 44) {
        updateShapeForParse();
        for (LMTSShape* topic : topics) {
            if (topic != this && (topic->m_layout == 43 || topic->m_layout == 44))
                topic->updateShapeForParse();
        }
    }
    if (inRange(old, 30, 32) && inRange(layout, 30, 32))
        updateShapeForParse();

    if (m_page && m_type != kTypeCallout) {
        applyThemeShapeForLayout(layout);
        applyOrgChartShape(old, layout);
    }
    applyBranchLineStyleForLayout(layout);
    if (isTwoSidedLayout(layout))
        LayoutNormal::s_reBalanceIDs.append(m_id);
    return true;
}

void LMTSShape::forceLayout(unsigned int layout)
{
    if (isSummaryTopic()) {
        LMBoundary* summary = superBoundary();
        if (summary && summary->isSummary()) {
            switch (summary->summaryDirection()) {
            case 0:
                if (layout == 3 || layout == 15)
                    layout = 4;
                else if (layout == 12)
                    layout = 13;
                else if (inRange(layout, 17, 21) || inRange(layout, 23, 28))
                    layout = 7;
                break;
            case 1:
                if (layout == 3 || layout == 15)
                    layout = 5;
                else if (layout == 12)
                    layout = 14;
                else if (inRange(layout, 17, 21) || inRange(layout, 23, 28))
                    layout = 6;
                break;
            case 2:
                layout = 1;
                break;
            case 3:
                layout = 2;
                break;
            default:
                break;
            }
        }
    }
    const unsigned int old = m_layout;
    if (m_layoutMemory != 0) {
        m_layout = m_layoutMemory;
    } else {
        QVector<unsigned int> allowed;
        allowLayout(allowed);
        m_layout = allowed.isEmpty() ? layout : allowed.first();
    }
    if (!m_textMarkData.m_showTexts.isEmpty()
        && (isLeftLayout(old) != isLeftLayout(m_layout) || inRange(m_layout, 23, 28) || m_layout == 32))
        updateOutline(false);
    applyThemeShapeForLayout(m_layout);
}

bool LMTSShape::isJudgeSuperLayout(unsigned int layout, bool& otherLayout, bool& treeLayout)
{
    unsigned int governing = m_layout;
    if (LMTSShape* parent = superTSShape())
        governing = subShapeNum(true) > 0 ? layout : parent->m_layout;
    switch (governing) {
    case 3:
    case 4:
    case 5:
    case 13:
    case 14:
        treeLayout = true;
        return false;
    case 1:
    case 2:
        return true;
    default:
        otherLayout = true;
        return false;
    }
}

void LMTSShape::setLayotHSpace(unsigned int value)
{
    m_hLayoutSpace = value;
    qInfo() << Q_FUNC_INFO << __LINE__ << "shape " << m_id
            << " set horizontal layout space value : " << value;
}

void LMTSShape::setLayoutVSpace(unsigned int value)
{
    m_vLayoutSpace = value;
    qInfo() << Q_FUNC_INFO << __LINE__ << "shape " << m_id << " set vertical layout space value : " << value;
}

void LMTSShape::updateHideContentFlags()
{
    m_hideContent = false;
    if (m_layout == 30 && !isLayoutTop(false)) {
        const LMPathSegList* list = m_geometries.isEmpty() ? nullptr : m_geometries.first();
        if (!list)
            return;
        int index;
        if (list->count() == 5)
            index = 3;
        else if (list->count() == 7)
            index = 4;
        else
            return;
        QPointF first;
        QPointF other;
        if (!segmentPoint(list, 0, first) || !segmentPoint(list, index, other) || !m_text)
            return;
        if (superShape() && m_sectorTextMode != 0)
            return;
        if (QLineF(first, other).length() < 18)
            m_hideContent = true;
    } else if (m_layout == 32) {
        m_hideContent = subShapeNum(true) > 0;
    }
}

bool LMTSShape::isAbleToFreeLayout()
{
    if (inRange(m_layout, 25, 28) || inRange(m_layout, 30, 32))
        return false;
    if (m_type == kTypeMainIdea || m_type == kTypeSummaryTopic)
        return false;
    if (m_type == kTypeCallout) {
        if (m_superID == 0)
            return false;
        LMDocument* document = m_page ? m_page->document() : nullptr;
        if (document && document->m_calloutLayout)
            return false;
    }
    if (LMTSShape* parent = superTSShape()) {
        const unsigned int layout = parent->m_layout;
        if (layout == 39 || layout == 40 || layout == 17 || layout == 18 || layout == 19 || layout == 36
            || layout == 37 || inRange(layout, 25, 28))
            return false;
    }
    if (m_orgAssistant && (m_layout == 1 || m_layout == 2))
        return false;
    return true;
}

bool LMTSShape::isFreeLayoutBranch()
{
    return m_page && m_page->isLayoutAny(this) && isAbleToFreeLayout() && isDragged();
}

bool LMTSShape::isFloatingOrFloatingDriller()
{
    if (m_type == kTypeFloating)
        return true;
    if (!isDriller())
        return false;
    LMTSShape* top = topLevelTSShape2(false);
    return top && top->m_type == kTypeFloating;
}

void LMTSShape::changeFloatingLayoutFromPos()
{
    if (m_type != kTypeFloating || !m_page || m_layoutMemory != 0)
        return;
    LMTSShape* center = m_page->centerTopic(false);
    if (!center)
        return;
    const unsigned int layout = center->centerPt().x() > centerPt().x() ? 7 : 6;
    setLayout(layout, false);
    if (m_drillerID != 0) {
        if (LMTSShape* driller = m_page->getTSShapeByID(m_drillerID))
            driller->setLayout(layout, false);
    }
}

bool LMTSShape::isCanTarget(unsigned int id) const
{
    return !m_calloutIds.contains(id);
}

bool LMTSShape::isInSubTopic(LMTSShape* topic)
{
    if (!topic)
        return false;
    QVector<LMTSShape*> branch;
    tsSubLevelShapes(branch, true, true, true);
    return branch.contains(topic);
}
