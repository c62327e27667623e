// A shape's outline from its geometries: the fill and line paths, the
// outline rectangle, hit tests, the hidden states and the style queries.
#include "lmshape.h"

#include "lmcallout.h"
#include "lmdocument.h"
#include "lmfloat.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmslidedata.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "themegeometry.h"
#include "thememanager.h"

#include "lmpathseglist.h"
#include "unitutil.h"

#include <QPainterPathStroker>

#include <cmath>

namespace {
void mapElements(LMPath& path, const QTransform& transform)
{
    for (LMPath::LMElement& element : path.m_elements) {
        const QPointF mapped = transform.map(QPointF(element.x, element.y));
        element.x = mapped.x();
        element.y = mapped.y();
    }
}
} // namespace

LMPathSegList* LMShape::geometryAt(int index) const
{
    return index >= 0 && index < m_geometries.size() ? m_geometries.at(index) : nullptr;
}

bool LMShape::getFillPath(LMPath& path)
{
    bool sameAsLine = true;
    for (const LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (!geometry)
            continue;
        if (geometry->getNoLine() != geometry->getNoFill())
            sameAsLine = false;
        if (!geometry->getNoFill())
            geometry->toPath(path);
    }
    return sameAsLine;
}

void LMShape::getLinePath(LMPath& path) const
{
    for (const LMPathSegList* geometry : m_geometries) {
        if (geometry && !geometry->getNoLine())
            geometry->toPath(path);
    }
}

void LMShape::getPath(LMPath& path, bool toPage)
{
    if (m_geometries.isEmpty()) {
        LMItem::getPath(path, toPage);
        return;
    }
    LMPath own;
    for (const LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (geometry)
            geometry->toPath(own);
    }
    if (toPage)
        mapElements(own, isGrouped() ? globalTransformWithoutScale() : m_transform);
    path.addPath(own, false);
}

void LMShape::getPathWithoutRotation(LMPath& path, bool toPage)
{
    if (m_geometries.isEmpty()) {
        LMItem::getPath(path, toPage);
        return;
    }
    LMPath own;
    for (const LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (geometry)
            geometry->toPath(own);
    }
    if (toPage) {
        const QRectF o = getOutline(false, false);
        const double d = UnitUtil::dpiScale();
        QTransform transform;
        transform.translate(o.x() * d, o.y() * d);
        transform.scale(d, d);
        mapElements(own, transform);
    }
    path.addPath(own, false);
}

void LMShape::updateGeometry(bool toRates)
{
    const double w = width();
    const double h = height();
    for (LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (!geometry)
            continue;
        if (toRates)
            geometry->updateRate(w, h);
        else
            geometry->updateValue(w, h);
    }
}

void LMShape::updateValue(double w, double h, bool own)
{
    LMItem::updateValue(w, h, own);
    for (LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (geometry)
            geometry->updateValue(width(), height());
    }
}

void LMShape::updateRate(double w, double h)
{
    LMItem::updateRate(w, h);
    for (LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (geometry)
            geometry->updateRate(width(), height());
    }
}

void LMShape::changeGeometry(QVector<LMPathSegList*> geometries)
{
    clearGeoms();
    for (LMPathSegList* geometry : geometries)
        m_geometries.append(geometry);
    updateTransform();
}

void LMShape::fromLMPath(const LMPath& path)
{
    clearGeoms();
    LMPathSegList* current = nullptr;
    const QVector<LMPath::LMElement>& elements = path.m_elements;
    for (int i = 0; i < elements.size(); ++i) {
        const LMPath::LMElement& e = elements[i];
        const QPointF point(e.x, e.y);
        switch (e.type) {
        case LMPath::MoveToElement:
            current = new LMPathSegList();
            current->m_closed = false;
            m_geometries.append(current);
            current->moveTo(point);
            break;
        case LMPath::LineToElement:
            if (current)
                current->lineTo(point);
            break;
        case LMPath::CurveToElement: {
            QVector<QPointF> data;
            while (i + 1 < elements.size() && elements[i + 1].type == LMPath::CurveToDataElement) {
                ++i;
                data.append(QPointF(elements[i].x, elements[i].y));
            }
            if (!current)
                break;
            if (data.size() >= 2)
                current->curveTo(point, data[0], data[1]);
            else if (data.size() == 1)
                current->curveTo(point, point, data[0]);
            else
                current->curveTo(point, QPointF(0, 0), QPointF(0, 0));
            break;
        }
        case LMPath::CloseSubpathElement:
            if (current)
                current->m_closed = true;
            break;
        default:
            break;
        }
    }
}

bool LMShape::geomSameClockwise() const
{
    if (m_geometries.size() < 2)
        return false;
    int fillable = 0;
    bool first = false;
    for (const LMPathSegList* geometry : m_geometries) {
        if (!geometry || geometry->getNoFill())
            continue;
        const bool clockwise = geometry->isClockwise();
        if (fillable == 0)
            first = clockwise;
        else if (clockwise != first)
            return false;
        ++fillable;
    }
    return fillable >= 2;
}

QRectF LMShape::getPathOutline(LMPath& path, QPointF center)
{
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    QRectF r = painterPath.boundingRect();
    if (path.m_elements.isEmpty() || (r.width() < 1 && r.height() < 1))
        return QRectF(center.x(), center.y(), 1, 1);
    if (r.width() < 1)
        r.setWidth(1);
    if (r.height() < 1)
        r.setHeight(1);
    return r;
}

void LMShape::updateOutline(bool recursive)
{
    const QPointF c = centerPt();
    LMPath path;
    getPath(path, true);
    if (path.m_elements.isEmpty()) {
        m_outline = QRectF(c.x(), c.y(), 16, 16);
        return;
    }
    m_outline = getPathOutline(path, c);
    if (!recursive)
        return;
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->updateOutline(true);
    }
}

QRectF LMShape::getOperateOutline(bool)
{
    LMPath path;
    getPath(path, true);
    return getPathOutline(path, centerPt());
}

bool LMShape::isPtOnObj(QPointF point)
{
    if (!m_page || isHidden(false))
        return false;
    if (!getOutline2(15).adjusted(-5, -5, 5, 5).contains(point))
        return false;
    QPointF local = point;
    toLocal(local);
    const bool connector = isConnector();
    const int strokeWidth = int(m_format.line.weight + m_page->pickDist(1));
    for (const LMPathSegList* geometry : qAsConst(m_geometries)) {
        if (!geometry)
            continue;
        LMPath own;
        geometry->toPath(own);
        QPainterPath area;
        own.toPainterPath(area);
        if (!connector && area.contains(local))
            return true;
        if (m_format.line.lineFill.fillType != LMPaint::PT_None) {
            QPainterPathStroker stroker { QPen() };
            stroker.setWidth(strokeWidth);
            if (stroker.createStroke(area).contains(local))
                return true;
        }
    }
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && item->isPtOnObj(point))
            return true;
    }
    return false;
}

bool LMShape::isInSelectPath(const QPainterPath& selection)
{
    if (isHidden(false))
        return false;
    LMPath path;
    getPath(path, true);
    if (path.m_elements.isEmpty())
        return selection.contains(centerPt());
    QPainterPath painterPath;
    path.toPainterPath(painterPath);
    return selection.contains(painterPath);
}

bool LMShape::isHidden(bool withSlide) const
{
    if (m_togglerID != 0 || m_drillerID != 0 || hasOpeFlag(kOpeHidden))
        return true;
    return withSlide ? isSlideHidden() : false;
}

bool LMShape::isSlideHidden() const
{
    if (m_togglerID != 0 || hasOpeFlag(kOpeHidden))
        return true;
    return LMItem::isSlideHidden();
}

bool LMShape::isSummaryTopic() const
{
    return m_type == kTypeSummaryTopic || (m_type == kTypeCallout && m_superID != 0);
}

unsigned int LMShape::shapeStyleForUI()
{
    const unsigned int s = m_shapeStyle;
    if (s <= 99)
        return s;
    if (isFishHead())
        return s - 400;
    switch (m_type) {
    case kTypeCallout:
        return s - 300;
    case kTypeBoundary:
        return s - 200;
    case kTypeSummary:
        return s - 250;
    case kTypeRelatConnector:
        return s - 100;
    case kTypeTextBox:
        if (s < 439)
            return s - 415;
        if (s <= 444)
            return s - 439;
        return s;
    default:
        return s;
    }
}

bool LMShape::isCanResetStyle()
{
    if (m_styleMask != 0 || (m_format.quickMask & 0xFFF) != 0)
        return true;
    if (m_text && (m_text->m_textFormat.m_mask != 0 || m_text->isAdjustWidth()))
        return true;
    if (const LMRelatConnector* line = objToRelatConnector()) {
        if (line->textAlongPathMode != 0)
            return true;
    }
    if (const LMTSShape* topic = objToTSShape()) {
        if (topic->m_numberStyle != 0)
            return true;
        if (m_type != kTypeMainIdea && topic->m_layoutMemory != 0)
            return true;
        if (const LMCallout* callout = objToCallout()) {
            if (callout->m_isLineMode)
                return true;
        }
    }
    return false;
}

bool LMShape::previewShapeTheme(
    ThemeGeometry& geometry, ThemeShape::ShapeStyle& style, unsigned int themeShapeID)
{
    const ThemeShape* scheme = LMDocument::s_themeManager.shpThemeByID(themeShapeID);
    if (!scheme)
        return false;
    ThemeShape::ShapeStyle applied;
    scheme->applyShapeTheme(applied, m_type, themeLayout(), unsigned(std::max(levelIndexTheme(), 0)));
    if (LMDocument::s_config.m_applyTheme != 0) {
        if (!(m_styleMask & 0x4))
            style.thickness = applied.thickness;
        if (!(m_styleMask & 0x1))
            style.connStyle = applied.connStyle;
        if (!(m_styleMask & 0x2))
            style.shapeStyle = applied.shapeStyle;
    } else {
        style.thickness = applied.thickness;
        style.connStyle = applied.connStyle;
        style.shapeStyle = applied.shapeStyle;
    }
    if (objToTSConnector()) {
        if (style.connStyle == applied.connStyle)
            return previewShapeStyle(unsigned(style.connStyle), geometry);
        return false;
    }
    if (LMRelatConnector* line = objToRelatConnector())
        line->setTextAlongPathMode(applied.pathText);
    if (style.shapeStyle == applied.shapeStyle)
        return previewShapeStyle(unsigned(style.shapeStyle), geometry);
    return false;
}

bool LMShape::previewShapeStyle(unsigned int, ThemeGeometry&)
{
    return false;
}

void LMShape::backSlideData(LMSlideData& data, LMSlidePage* slide)
{
    data.id = m_id;
    data.togglerID = m_togglerID;
    data.outline = getOutline2(15).united(LMFloat::extraSlideNoteOutline(slide, this));
    if (const LMTSShape* topic = objToTSShape())
        data.toggler = topic->m_toggler ? 1 : 0;
}

void LMShape::setSlideData(const LMSlideData& data, unsigned int rootID)
{
    m_togglerID = m_id == rootID ? 0 : data.togglerID;
    if (LMTSShape* topic = objToTSShape())
        topic->m_toggler = data.toggler != 0;
}
