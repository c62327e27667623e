// The page's drawing: its transforms, its background and objects, the
// plain rendering for object pictures, the simplified overview and the
// paint order.
#include "lmpage.h"

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmgifitem.h"
#include "lmhanddrawstroke.h"
#include "lmrelatconnector.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "lmview.h"

#include "runinglog.h"
#include "unitutil.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cmath>

double LMPage::s_exportDpi = 1.0;
double LMPage::s_devDpi = 1.0;

namespace {
constexpr int kMaxPaintDepth = LMShape::kMaxTreeDepth;
} // namespace

double LMPage::updateDZMat(unsigned int flags)
{
    deviceTransform.reset();
    zoomTransform.reset();
    drawScale = 1.0;
    double s = (flags & kDrawScaleOne) ? 1.0 : UnitUtil::dpiScale();
    if (!(flags & kDrawWithoutViewZoom)) {
        zoomTransform.scale(m_zoom, m_zoom);
        drawScale *= m_zoom;
        s *= m_zoom;
    }
    if (std::fabs(s - 1.0) > 1e-12)
        deviceTransform.scale(s, s);
    if (flags & kDrawExportZoom) {
        deviceTransform.scale(m_drawingScaleX, m_drawingScaleY);
        zoomTransform.scale(m_drawingScaleX, m_drawingScaleY);
        drawScale *= m_drawingScaleX;
    }
    m_dzRate = UnitUtil::dpiScale() * m_zoom;
    return m_dzRate;
}

QPointF LMPage::topLeft() const
{
    const QPointF c = centerPt();
    return c - QPointF(width() * m_dzRate / 2, height() * m_dzRate / 2);
}

QPoint LMPage::topLeft2() const
{
    const QPointF p = topLeft();
    return QPoint(int(std::round(p.x())), int(std::round(p.y())));
}

QColor LMPage::backgndColor() const
{
    const LMPaint& fill = m_format.fill;
    if (fill.fillType == LMPaint::PT_None)
        return QColor(255, 255, 255, 0);
    if (fill.stops.isEmpty())
        return QColor(Qt::white);
    return fill.stops.first().second.color();
}

double LMPage::pickDist(int kind) const
{
    switch (kind) {
    case 0:
        return LMDocument::s_config.m_snapPickDist / std::min(m_zoom, 1.0);
    case 1:
        return LMDocument::s_config.m_hitPickDist;
    case 2:
        return LMDocument::s_config.m_hideCptsMinSize;
    case 3:
        return LMDocument::s_config.m_mouseSensitive;
    case 4:
        return LMDocument::s_config.m_guidePickDist;
    default:
        return 1.0;
    }
}

LMTSShape* LMPage::centerTopic(bool visibleOnly) const
{
    for (LMObject* child : m_children) {
        LMTSShape* topic = child ? child->objToTSShape() : nullptr;
        if (topic && topic->type() == kTypeMainIdea && (!visibleOnly || !topic->isHidden(false)))
            return topic;
    }
    return nullptr;
}

QRectF LMPage::getOutline2(unsigned int flags)
{
    auto valid = [](const QRectF& r) {
        return r.width() > 0 && r.height() > 0 && std::isfinite(r.width()) && std::isfinite(r.height());
    };
    QRectF result;
    for (int i = m_children.size() - 1; i >= 0; --i) {
        LMItem* item = m_children.at(i) ? m_children.at(i)->objToItem() : nullptr;
        if (!item)
            continue;
        LMShape* shape = item->objToShape();
        if (!item->objToBoundary() && shape
            && (shape->m_togglerID != 0 || shape->m_drillerID != 0 || item->hasOpeFlag(kOpeHidden)))
            continue;
        if ((item->objToBoundary() || item->objToImage() || item->objToGroup()) && item->isHidden(false))
            continue;
        if ((flags & 0x10) && item->isPicture())
            continue;
        const unsigned int type = item->type();
        QRectF r = (type == kTypeSubTopic || type == kTypeTSConnector) ? item->LMItem::getOutline2(flags)
                                                                       : item->getOutline2(flags);
        if (!valid(r)) {
            item->updateOutline(true);
            r = item->getOutline2(flags);
            if (type == kTypeHandDrawStroke)
                continue;
            if (!valid(r)) {
                qWarning() << "----Outline出现Bug == " << item->getID() << type << r;
                RuningLog::errorLog(QStringLiteral("LMPage.getOutline2出现Bug, item removed, type=%1, id=%2")
                                        .arg(type)
                                        .arg(item->getID()));
                item->addOpeFlag(kOpeHidden, false);
                continue;
            }
        }
        result = result.isNull() ? r : (result | r);
    }
    if (result.isNull())
        result = QRectF(m_pinX.m_value, m_pinY.m_value, 4, 4);
    return result;
}

// ---------------------------------------------------------------------------
// Previews

bool LMPage::setPreShapeFmt(LMShapeFormat& format, LMItem* item)
{
    LMView* view = getView();
    if (!view || !item || view->m_prevType == 0)
        return false;
    const int kind = view->m_prevType;
    if (kind < 20) {
        if (item->objToGroup())
            return false;
    } else if (!item->hasOpeFlag(kOpeFormatPreview | kOpeHandDrawnPreview)) {
        return false;
    }
    if (kind == 50 && item->hasOpeFlag(kOpeFormatPreview | kOpeHandDrawnPreview)) {
        if (item->objToBoundary())
            format.line.rounding = (view->m_prevValue == 201 || view->m_prevValue == 202) ? 8 : 0;
        else if (item->objToTSShape()) {
            if (view->m_prevValue == 1 || view->m_prevValue == 301)
                format.line.rounding = 4;
            else if (view->m_prevValue == 2 || view->m_prevValue == 302)
                format.line.rounding = 0;
        }
    }
    return view->setPrevShapeFmt(item, format);
}

bool LMPage::setPreShapeAppear(ThemeGeometry& geometry, LMItem* item, ThemeShape::ShapeStyle& style)
{
    LMView* view = getView();
    if (!view || !item || view->m_prevType == 0)
        return false;
    const int kind = view->m_prevType;
    if (kind != 3 && kind != 5 && !item->hasOpeFlag(kOpeFormatPreview))
        return false;
    return view->setPrevShapeAppear(item, geometry, style);
}

// ---------------------------------------------------------------------------
// Drawing

void LMPage::drawWatermarkNotTopping(QPainter& painter, unsigned int flags)
{
    LMView* view = getView();
    if (view && !view->isWaterMarkTopping())
        view->drawWaterMark(painter, this, flags, 0);
}

void LMPage::drawWatermarkTopping(QPainter& painter, unsigned int flags)
{
    LMView* view = getView();
    if (view && view->isWaterMarkTopping())
        view->drawWaterMark(painter, this, flags, 0);
}

void LMPage::draw(QPainter& painter, unsigned int flags)
{
    LMView* view = getView();
    if (!view) {
        m_dirtyRect = QRectF();
        coveredRect = QRectF();
        return;
    }
    updateDZMat(flags);
    painter.save();

    if (!(flags & kDrawNoPageBackground)) {
        const double s = deviceTransform.m11();
        const LMPaint& fill = m_format.fill;
        QRectF area;
        if (m_dirtyRect.isEmpty() || (fill.fillType == LMPaint::PT_Texture && fill.isFitToView()))
            area = QRectF(0, 0, qRound(width() * s + 0.5), qRound(height() * s + 0.5));
        else
            area = QRectF(
                m_dirtyRect.x() * s, m_dirtyRect.y() * s, m_dirtyRect.width() * s, m_dirtyRect.height() * s);
        area.adjust(-s, -s, s, s);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const int kind = view->m_prevType;
        const bool preview
            = hasOpeFlag(kOpeFormatPreview) ? kind != 0 : (kind == 1 || kind == 2 || kind == 5);
        QTransform device = deviceTransform;
        if (preview) {
            LMShapeFormat copy = m_format;
            view->setPrevShapeFmt(this, copy);
            if (copy.fill.fitTo == 0 ? copy.fill.fillType != LMPaint::PT_None : !copy.fill.isFitToView())
                copy.fill.fillRect(area, painter, &device);
        } else if (fill.fitTo == 0) {
            if (fill.fillType == LMPaint::PT_None) {
                if (flags & 0x80000)
                    painter.fillRect(area, QColor(255, 255, 255, 255));
            } else {
                fill.fillRect(area, painter, &device);
            }
        } else if (fill.fillType != LMPaint::PT_None) {
            if (!fill.isFitToView())
                fill.fillRect(area, painter, &device);
            else if (flags & kDrawHandDrawnPlain)
                m_format.fill.drawBg(QRectF(0, 0, width(), height()), painter);
        }
    }

    painter.setRenderHint(
        QPainter::Antialiasing, LMDocument::s_config.m_antiAlias && !(flags & kDrawNoAntialias));
    drawWatermarkNotTopping(painter, flags);

    m_invalidCount = 0;
    if (paintList.size() != m_children.size())
        reorderForPaint(true);
    const QList<LMObject*> list = paintList;
    for (LMObject* object : list) {
        LMItem* item = object ? object->objToItem() : nullptr;
        if (!item || item->isHidden(false))
            continue;
        const QRectF outline = item->getOutline2(15);
        if (!outline.intersects(m_dirtyRect))
            continue;
        if (!coveredRect.isEmpty() && coveredRect.contains(outline))
            continue;
        item->draw(painter, flags);
    }

    drawWatermarkTopping(painter, flags);
    painter.restore();
    m_dirtyRect = QRectF();
    coveredRect = QRectF();
}

bool LMPage::hasGraffiti() const
{
    for (LMObject* child : m_children) {
        if (child && child->type() == kTypeHandDrawStroke)
            return true;
    }
    return false;
}

void LMPage::drawGraffitiForGraphicExport(QPainter& painter, QSize size, unsigned int flags)
{
    if (!hasGraffiti() || size.width() <= 0 || size.height() <= 0)
        return;
    QList<LMHandDrawStroke*> strokes;
    for (LMObject* child : m_children) {
        if (LMHandDrawStroke* stroke = child ? child->objToHandDrawStroke() : nullptr)
            strokes.prepend(stroke);
    }
    // The strokes share one layer of their own, so that an eraser clears
    // only what strokes painted, never the map beneath.
    QPixmap layer(size);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.setTransform(painter.transform());
        for (LMHandDrawStroke* stroke : strokes)
            stroke->draw(layerPainter, flags);
    }
    painter.save();
    painter.resetTransform();
    painter.drawPixmap(0, 0, layer);
    painter.restore();
}

void LMPage::drawShapes(QPainter& painter, unsigned int flags, int margin)
{
    LMView* view = getView();
    topicPixmaps[0].clear();
    if (view && !view->isWaterMarkTopping())
        view->drawWaterMark(painter, this, flags, margin);
    if (paintList.size() != m_children.size())
        reorderForPaint(true);
    const QList<LMObject*> list = paintList;
    for (LMObject* object : list) {
        LMItem* item = object ? object->objToItem() : nullptr;
        if (item && !item->objToHandDrawStroke())
            item->draw(painter, flags);
    }
    if (QPaintDevice* device = painter.device())
        drawGraffitiForGraphicExport(painter, QSize(device->width(), device->height()), flags);
    if (view && view->isWaterMarkTopping())
        view->drawWaterMark(painter, this, flags, margin);
}

QPixmap LMPage::toSimplePixmap(const QSize& size, const QSizeF& pageSize, const QTransform& transform)
{
    const double ratio = UnitUtil::s_pixelRatio > 0 ? UnitUtil::s_pixelRatio : 1.0;
    QPixmap pixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    pixmap.fill(Qt::transparent);
    QPainter painter;
    if (!painter.begin(&pixmap))
        return pixmap;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setTransform(transform);

    const int n = m_children.size();
    int step = 0;
    if (n >= 1 && n <= 100)
        step = 1;
    else if (n <= 300)
        step = 2;
    else if (n <= 600)
        step = 3;
    else if (n <= 1000)
        step = 4;
    else if (n <= 1200)
        step = 5;
    else if (n <= 1500)
        step = 6;

    const double savedScale = drawScale;
    drawScale = 0.45;
    int smallCount = 0;
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (!item || item->getID() == 0 || item->isHidden(false))
            continue;
        const unsigned int type = item->type();
        const bool smallKind = type == kTypeShape || type == kTypeMainTopic || type == kTypeSubTopic
            || type == kTypeSummaryTopic || type == kTypeCallout;
        if (smallKind && item->width() < pageSize.width() * 0.05
            && item->height() < pageSize.height() * 0.05) {
            const int index = smallCount++;
            if (step == 0 || index % step != 0)
                continue;
        }
        item->drawSimplified(painter);
    }
    drawScale = savedScale;
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// ---------------------------------------------------------------------------
// Paint order

void LMPage::appendPainted(LMObject* object, QList<LMObject*>& list, QSet<LMObject*>& visited)
{
    if (!object || visited.contains(object))
        return;
    visited.insert(object);
    list.append(object);
}

LMPage::BoundaryIndex LMPage::boundaryIndex() const
{
    // The same boundaries LMTSShape::allBoundaries finds, without a walk
    // over the whole page for every topic.
    BoundaryIndex index;
    for (LMObject* child : m_children) {
        LMBoundary* boundary = child ? child->objToBoundary() : nullptr;
        if (!boundary)
            continue;
        for (unsigned int id : boundary->m_shapeIDs) {
            QVector<LMBoundary*>& list = index[id];
            if (list.isEmpty() || list.last() != boundary)
                list.append(boundary);
        }
    }
    return index;
}

void LMPage::traverseTSShape(
    LMTSShape* topic, QList<LMObject*>& list, QSet<LMObject*>& visited, int depth, const BoundaryIndex& index)
{
    if (!topic || topic->page() != this || depth > kMaxPaintDepth)
        return;

    QVector<LMBoundary*> boundaries = index.value(topic->getID());
    std::stable_sort(boundaries.begin(), boundaries.end(), [](LMBoundary* a, LMBoundary* b) {
        if (a->m_shapeIDs.size() != b->m_shapeIDs.size())
            return a->m_shapeIDs.size() > b->m_shapeIDs.size();
        return a->type() > b->type();
    });
    for (LMBoundary* boundary : boundaries) {
        if (!boundary || visited.contains(boundary))
            continue;
        visited.insert(boundary);
        if (LMTSShape* summaryTopic = boundary->subTSShapeAlone())
            traverseTSShape(summaryTopic, list, visited, depth + 1, index);
        list.append(boundary);
    }

    bool preOrder = topic->m_layout == 31 || topic->m_layout == 32;
    if (!preOrder && m_treeTableShapeIDs.contains(topic->getID())) {
        LMTSShape* parent = topic->superTSShape();
        preOrder = parent && m_treeTableShapeIDs.contains(parent->getID())
            && (parent->m_layout == 39 || parent->m_layout == 40);
    }
    if (preOrder)
        appendPainted(topic, list, visited);

    QVector<LMTSShape*> children;
    topic->tsSubLevelShapes(children, false, false, true);
    auto appendConnector = [&](LMTSShape* child) {
        LMObject* connector = m_idObjectMap.value(child->m_toSuperID);
        if (connector && connector->objToTSConnector())
            appendPainted(connector, list, visited);
    };
    if (topic->m_layout == 31) {
        for (LMTSShape* child : children)
            appendConnector(child);
        for (LMTSShape* child : children)
            traverseTSShape(child, list, visited, depth + 1, index);
    } else {
        for (LMTSShape* child : children)
            traverseTSShape(child, list, visited, depth + 1, index);
        for (LMTSShape* child : children)
            appendConnector(child);
    }
    if (!preOrder)
        appendPainted(topic, list, visited);

    QVector<LMCallout*> callouts;
    topic->calloutsAll(callouts, false, true);
    for (LMCallout* callout : callouts)
        traverseTSShape(callout, list, visited, depth + 1, index);
}

QList<LMObject*> LMPage::reorderForPaint(bool force)
{
    if (!force && lastChildList == m_children)
        return paintList;
    QElapsedTimer timer;
    timer.start();
    paintList.clear();

    QList<LMTSShape*> tops;
    for (int i = m_children.size() - 1; i >= 0; --i) {
        LMTSShape* topic = m_children.at(i) ? m_children.at(i)->objToTSShape() : nullptr;
        if (topic && (topic->type() == kTypeMainIdea || topic->type() == kTypeFloating))
            tops.append(topic);
    }
    LMTSShape* central = nullptr;
    for (int i = 0; i < tops.size(); ++i) {
        if (tops.at(i)->type() == kTypeMainIdea) {
            central = tops.at(i);
            if (tops.size() >= 2) {
                tops.removeAt(i);
                std::stable_sort(tops.begin(), tops.end(),
                    [](LMTSShape* a, LMTSShape* b) { return a->getID() < b->getID(); });
            } else {
                tops.clear();
            }
            break;
        }
    }
    QSet<LMObject*> visited;
    const BoundaryIndex index = boundaryIndex();
    traverseTSShape(central, paintList, visited, 0, index);
    for (LMTSShape* topic : tops)
        traverseTSShape(topic, paintList, visited, 0, index);

    int k = 0;
    for (LMObject* child : m_children) {
        if (!child)
            continue;
        switch (child->type()) {
        case kTypeClipArt:
        case kTypeImage:
        case kTypeTextBox:
        case kTypeGifItem:
            paintList.insert(k++, child);
            break;
        case kTypeRelatConnector:
            if (m_bRelatShowTop)
                paintList.append(child);
            else
                paintList.insert(k++, child);
            break;
        case kTypeHandDrawStroke:
            paintList.append(child);
            break;
        default:
            break;
        }
    }
    lastChildList = m_children;
    qInfo() << "ObjectModule/lmpage"
            << "reorderForPaint"
            << "render size : " << paintList.size() << ", m_children size : " << m_children.size();
    qInfo() << "ObjectModule/lmpage"
            << "reorderForPaint"
            << "reorder object render list task " << timer.elapsed() << "ms";
    return paintList;
}

void LMPage::reorderForPaint(LMTSShape* topic, QList<LMObject*>& out)
{
    if (!topic || topic->page() != this)
        return;
    QElapsedTimer timer;
    timer.start();
    out.clear();
    QSet<LMObject*> visited;
    traverseTSShape(topic, out, visited, 0, boundaryIndex());

    QSet<unsigned int> collected;
    QList<LMObject*> lines;
    const QList<LMObject*> walked = out;
    for (LMObject* object : walked) {
        LMTSShape* member = object->objToTSShape();
        if (!member)
            continue;
        const QVector<unsigned int> ids = member->m_relationFromIDs + member->m_relationToIDs;
        for (unsigned int id : ids) {
            LMRelatConnector* line = getRelatConnectorByID(id);
            if (!line || collected.contains(id))
                continue;
            LMObject* from = getObjectByID(line->fromShapeID);
            LMObject* to = getObjectByID(line->toShapeID);
            if (from && to && visited.contains(from) && visited.contains(to)) {
                collected.insert(id);
                lines.append(line);
            }
        }
    }
    for (LMObject* line : lines) {
        if (m_bRelatShowTop)
            out.append(line);
        else
            out.prepend(line);
    }
    qInfo() << "ObjectModule/lmpage"
            << "reorderForPaint"
            << "reorder object render list task " << timer.elapsed() << "ms";
}

// ---------------------------------------------------------------------------
// Animated pictures

void LMPage::registerGifItem(LMGifItem* item)
{
    if (item)
        m_gifItems.insert(item);
}

void LMPage::unregisterGifItem(LMGifItem* item)
{
    if (item)
        m_gifItems.remove(item);
}

void LMPage::onGifFrameUpdate()
{
    const QSet<LMGifItem*> items = m_gifItems;
    for (LMGifItem* item : items) {
        if (!item->isPlaying())
            continue;
        item->updateToNextFrame();
        updateRect(item->getOutline2(15));
    }
}

void LMPage::updateGifFrames()
{
    if (m_gifAnimationEnabled && m_pageVisible && !m_gifItems.isEmpty())
        onGifFrameUpdate();
}

bool LMPage::setPreTextFmt(LMTextFormat& format, LMItem* item)
{
    LMView* view = getView();
    if (!view || !item || view->m_prevType == 0)
        return false;
    if (view->m_prevType >= 16 && !item->hasOpeFlag(kOpeTextPreview))
        return false;
    return view->setPrevTextFmt(item, format);
}
