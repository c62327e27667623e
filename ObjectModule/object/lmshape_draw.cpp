// Drawing a shape: its shadow, its fill (plain, or the hand-drawn hatch as
// a cached picture), its outline and the item part; the simplified drawing
// of the overview; and the hand-drawn hatch paths behind the pictures.
#include "lmshape.h"

#include "hand_drawn.h"
#include "lmboundary.h"
#include "lmcallout.h"
#include "lmlayoutmanager.h"
#include "lmopenglimagegenerator.h"
#include "lmpage.h"
#include "lmtextbox.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "themegeometry.h"

#include "lmpathseglist.h"
#include "unitutil.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPainter>
#include <QTextStream>

#include <charconv>
#include <cmath>

namespace {
// Picture sides beyond this do not fit an int.
constexpr double kLargestPictureSide = 2147483647.0;

void mapElements(LMPath& path, const QTransform& transform)
{
    for (LMPath::LMElement& element : path.m_elements) {
        const QPointF mapped = transform.map(QPointF(element.x, element.y));
        element.x = mapped.x();
        element.y = mapped.y();
    }
}

// An item shown as a preview of an interactive operation is drawn see-through.
void makeTranslucent(LMShapeFormat& format)
{
    auto fade = [](LMPaint& paint) {
        for (auto& stop : paint.stops) {
            QColor color = stop.second.color();
            color.setAlpha(80);
            stop.second.setColor(color);
        }
    };
    fade(format.fill);
    fade(format.line.lineFill);
}

bool isTopicType(unsigned int type)
{
    return type >= kTypeMainIdea && type <= kTypeSummary;
}

QString fillStyleName(int type)
{
    // Literal strings share their data: naming the style allocates nothing.
    switch (type) {
    case 1:
        return QStringLiteral("hachure");
    case 2:
        return QStringLiteral("zig");
    case 3:
        return QStringLiteral("crossHach");
    case 4:
        return QStringLiteral("dot");
    case 5:
        return QStringLiteral("zigLine");
    default:
        return QString();
    }
}

// Appends a number to a key text: integers in decimal, reals with six
// significant digits as a text stream writes them. Plain characters, no
// allocation: a cache hit must stay cheap.
void appendKeyPart(char*& out, char* end, int value)
{
    out = std::to_chars(out, end, value).ptr;
    if (out < end)
        *out++ = '-';
}

void appendKeyPart(char*& out, char* end, double value)
{
    if (!std::isfinite(value))
        value = 0;
    out = std::to_chars(out, end, value, std::chars_format::general, 6).ptr;
}
} // namespace

// ---------------------------------------------------------------------------
// Hand-drawn paths

bool LMShape::handDrawnOptions(int type, int angle, ResolvedOptions& options)
{
    if (type < 1 || type > 5)
        return false;
    options.fillPattern = fillStyleName(type);
    options.hatchAngle = (type == 4 || type == 5) ? 0 : angle;
    return true;
}

bool LMShape::inTreeTable(QRectF& cell)
{
    // Asked per shape of every batch: most topics are in no table, and the
    // page's set says so without measuring the topic.
    LMTSShape* topic = objToTSShape();
    return topic && m_page && m_page->m_treeTableShapeIDs.contains(m_id) && topic->isTreeTable(cell);
}

QRectF LMShape::handDrawnRect()
{
    QRectF cell;
    if (inTreeTable(cell))
        return cell;
    return getOutline(true, false);
}

unsigned int LMShape::handDrawnPathKey(int type, int gap, int angle, int width)
{
    const QRectF r = handDrawnRect();
    char text[160];
    char* out = text;
    char* const end = text + sizeof(text);
    for (int part : { type, gap, angle, width, int(m_shapeStyle), int(m_type) })
        appendKeyPart(out, end, part);
    appendKeyPart(out, end, r.width());
    if (out < end)
        *out++ = '-';
    appendKeyPart(out, end, r.height() != 0 ? r.width() / r.height() : 0.0);
    return qHash(QLatin1String(text, int(out - text)), 0);
}

bool LMShape::handDrawnTarget(bool& isCallout)
{
    isCallout = false;
    LMTSShape* topic = objToTSShape();
    if (!topic && !objToTextBox())
        return false;
    if (topic && (isSector() || topic->m_layout == 32))
        return false;
    isCallout = objToCallout() != nullptr;
    return true;
}

void LMShape::handDrawnSource(LMPath& source)
{
    if (LMCallout* callout = objToCallout()) {
        callout->getHandDrawnFillPath(source);
        return;
    }
    QRectF cell;
    if (inTreeTable(cell)) {
        source.addRect(QRectF(0, 0, cell.width(), cell.height()));
        return;
    }
    getFillPath(source);
}

bool LMShape::cachedHandDrawnPath(unsigned int key, QPainterPath& path)
{
    const std::lock_guard<std::mutex> lock(s_handDrawnCacheMutex);
    if (const QPainterPath* cached = RoughGenerator::s_RoughPathCache.find(key)) {
        path = *cached;
        return true;
    }
    return false;
}

void LMShape::getHandDrawnPathRealTime()
{
    const LMHandDrawnStyle& style = m_format.handDrawn;
    bool isCallout = false;
    if (style.m_style == 0 || style.m_style > 5 || !handDrawnTarget(isCallout))
        return;
    ResolvedOptions options;
    handDrawnOptions(style.m_style, style.m_angle, options);
    options.hatchGap = float(style.m_gap);
    RoughGenerator* generator = RoughGenerator::instance();
    LMPath source;
    if (isCallout) {
        handDrawnSource(source);
        setHandDrawnPath(generator->getHandDrawnFillPath(source, options));
        return;
    }
    const unsigned int key = handDrawnPathKey(style.m_style, style.m_gap, style.m_angle, style.m_width);
    QPainterPath path;
    if (!cachedHandDrawnPath(key, path)) {
        handDrawnSource(source);
        path = generator->getHandDrawnFillPath(source, options);
        const std::lock_guard<std::mutex> lock(s_handDrawnCacheMutex);
        RoughGenerator::s_RoughPathCache.insert(key, path);
    }
    setHandDrawnPath(path);
    updateHandDrawnPic();
}

void LMShape::getHandDrawnPath()
{
    const LMHandDrawnStyle& style = m_format.handDrawn;
    bool isCallout = false;
    if (style.m_style == 0 || style.m_style > 5 || !handDrawnTarget(isCallout))
        return;
    if (isCallout) {
        ResolvedOptions options;
        handDrawnOptions(style.m_style, style.m_angle, options);
        options.hatchGap = float(style.m_gap);
        LMPath source;
        handDrawnSource(source);
        setHandDrawnPath(RoughGenerator::instance()->getHandDrawnFillPath(source, options));
        return;
    }
    // The outline is copied only when the batch needs it (prepareHandDrawnJob).
    const unsigned int key = handDrawnPathKey(style.m_style, style.m_gap, style.m_angle, style.m_width);
    QPainterPath path;
    if (cachedHandDrawnPath(key, path)) {
        setHandDrawnPath(path);
        updateHandDrawnPic();
    } else {
        // A shape queued twice is served once (doThread skips repeats).
        RoughGenerator::s_needRoughShape.append(this);
    }
}

bool LMShape::prepareHandDrawnJob(HandDrawnJob& job)
{
    const LMHandDrawnStyle& style = m_format.handDrawn;
    bool isCallout = false;
    if (!m_page || style.m_style == 0 || style.m_style > 5 || !handDrawnTarget(isCallout))
        return false;
    job.source = LMPath();
    handDrawnSource(job.source);
    job.options = ResolvedOptions();
    handDrawnOptions(style.m_style, style.m_angle, job.options);
    job.options.hatchGap = float(style.m_gap);
    job.key = handDrawnPathKey(style.m_style, style.m_gap, style.m_angle, style.m_width);
    job.page = LMObjectObserver::handle(m_page);
    job.shapeID = getID();
    return true;
}

void LMShape::runHandDrawnJob(HandDrawnJob& job)
{
    LMObjectObserver* registry = LMObjectObserver::instance();
    // A page closed before the task came to this job needs no path.
    if (!registry->contains(job.page))
        return;
    RoughGenerator* generator = RoughGenerator::instance();
    QPainterPath path;
    if (!cachedHandDrawnPath(job.key, path)) {
        path = generator->getHandDrawnFillPath(job.source, job.options);
        const std::lock_guard<std::mutex> lock(s_handDrawnCacheMutex);
        RoughGenerator::s_RoughPathCache.insert(job.key, path);
    }
    // The shape is handed its path on the GUI thread, looked up afresh by
    // page and ID, and only while it still has the style and size the path
    // was made for.
    const LMObjectHandle page = job.page;
    const unsigned int id = job.shapeID;
    const unsigned int key = job.key;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [page, id, key, path]() {
            LMObject* pageObject = LMObjectObserver::instance()->resolve(page);
            LMPage* livePage = pageObject ? pageObject->objToPage() : nullptr;
            LMObject* object = livePage ? livePage->getObjectByID(id) : nullptr;
            LMShape* shape = object ? object->objToShape() : nullptr;
            if (!shape)
                return;
            const LMHandDrawnStyle& style = shape->m_format.handDrawn;
            if (shape->handDrawnPathKey(style.m_style, style.m_gap, style.m_angle, style.m_width) != key)
                return;
            shape->setHandDrawnPath(path);
            shape->updateHandDrawnPic();
        },
        Qt::QueuedConnection);
}

void LMShape::getPreHandDrawnPath(int type, int gap, int width, int angle)
{
    if (type > 5)
        return;
    bool isCallout = false;
    if (!handDrawnTarget(isCallout))
        return;
    QPainterPath path;
    // Style 0 previews the look switched off: no strokes.
    if (type != 0) {
        ResolvedOptions options;
        if (!handDrawnOptions(type, angle, options))
            options.hatchAngle = angle;
        options.hatchGap = float(gap);
        RoughGenerator* generator = RoughGenerator::instance();
        LMPath source;
        if (isCallout) {
            handDrawnSource(source);
            path = generator->getHandDrawnFillPath(source, options);
        } else {
            const unsigned int key = handDrawnPathKey(type, gap, angle, width);
            if (!cachedHandDrawnPath(key, path)) {
                handDrawnSource(source);
                path = generator->getHandDrawnFillPath(source, options);
                const std::lock_guard<std::mutex> lock(s_handDrawnCacheMutex);
                RoughGenerator::s_RoughPathCache.insert(key, path);
            }
        }
    }
    QMutexLocker lock(&m_hdLock);
    m_preHandDrawnPath = path;
}

void LMShape::updateHandDrawnPic()
{
    // The picture of a hand-drawn fill is keyed by everything that shapes
    // it, so a changed path finds no stale picture: nothing to refresh here.
}

unsigned int LMShape::getHandDrawnHash(LMShapeFormat& format)
{
    if (!m_page || objToCallout() || format.handDrawn.m_style == 0)
        return 0;
    const QRectF r = handDrawnRect();
    const double s = m_page->deviceTransform.m11();
    QString text;
    QTextStream stream(&text);
    const LMHandDrawnStyle& style = format.handDrawn;
    const LMPaint& fill = format.fill;
    stream << s << '-' << style.m_style << '-' << style.m_gap << '-' << style.m_angle << '-' << style.m_width
           << '-' << m_shapeStyle << '-' << m_type << '-' << r.width() << '-'
           << (r.height() != 0 ? r.width() / r.height() : 0) << '-' << fill.fillType << '-' << fill.direction
           << '-' << fill.focusX << '-' << fill.focusY << '-' << fill.patternIndex << '-'
           << fill.stops.size();
    for (const auto& stop : fill.stops)
        stream << '-' << stop.second.color().name() << stop.second.color().alpha();
    stream.flush();
    return qHash(text, 0);
}

// ---------------------------------------------------------------------------
// Drawing

void LMShape::draw(QPainter& painter, unsigned int flags)
{
    if (!m_page || isHidden(((flags >> 14) & 1) != 0) || m_geometries.isEmpty() || !m_geometries.first())
        return;

    const LMReal savedWidth = m_width;
    const LMReal savedHeight = m_height;
    const LMReal savedPinX = m_pinX;
    const LMReal savedPinY = m_pinY;
    const QRectF savedOutline = m_outline;
    const unsigned int savedStyle = m_shapeStyle;

    LMShapeFormat format = m_format;
    m_page->setPreShapeFmt(format, this);
    if (m_tempTrans)
        makeTranslucent(format);

    ThemeGeometry geometry;
    ThemeShape::ShapeStyle style;
    style.shapeStyle = int(m_shapeStyle);
    const bool previewed = m_page->setPreShapeAppear(geometry, this, style);

    LMTSShape* topic = objToTSShape();
    QRectF cell;
    bool isCell = false;
    if (topic) {
        QRectF rect;
        isCell = topic->isTreeTable(rect) && rect.width() > 0 && rect.height() > 0;
        if (isCell)
            cell = rect;
    }

    LMPath path;
    bool fillIsLine = false;
    if (previewed) {
        if (objToBoundary()) {
            if (m_type != kTypeBoundary)
                geometry.updateValue(width(), height());
        } else if (topic) {
            topic->calcFishHead(geometry, -1.0);
            if (m_type != kTypeCallout)
                geometry.updateValue(width(), height());
        }
        if (isCell) {
            path.addRect(QRectF(0, 0, cell.width(), cell.height()));
            fillIsLine = true;
        } else {
            fillIsLine = geometry.getFillPath(path);
        }
    } else {
        const LMPaint& pageFill = m_page->m_format.fill;
        if (hasOpeFlag(kOpeAnimInserted) && format.fill.fillType == LMPaint::PT_None && pageFill.fitTo == 0) {
            if (pageFill.fillType == LMPaint::PT_None)
                format.fill.setSolidColor(LMColor(QColor(Qt::white)));
            else if (pageFill.fillType == LMPaint::PT_Solid)
                format.fill.setSolidColor(LMColor(m_page->backgndColor()));
        }
        if (isCell) {
            path.addRect(QRectF(0, 0, cell.width(), cell.height()));
            format.line.rounding = 0;
            fillIsLine = true;
        } else {
            fillIsLine = getFillPath(path);
        }
    }

    QTransform transform;
    if (isCell) {
        const LMOpeObject* above = m_parent ? m_parent->objToOpeObj() : nullptr;
        if (above)
            transform = above->globalTransformWithoutScale();
        transform = transform * QTransform::fromTranslate(cell.x(), cell.y());
    } else {
        transform = globalTransformWithoutScale();
    }
    const QTransform& device = m_page->deviceTransform;
    if (!device.isIdentity())
        transform = transform * device;

    if (format.line.rounding != 0 && m_type != kTypeSummary)
        path.setCornerRound(format.line.rounding);
    QPainterPath local;
    path.toPainterPath(local);
    mapElements(path, transform);

    const bool handDrawnLines = m_page->lineStyle() == 1;
    // The fill path adapts to the export resolution and keeps the fishbone
    // layouts' fractional places; a separate line path is snapped for every
    // topic type, summaries included.
    auto roughen = [&](LMPath& target, bool forFill) {
        if (handDrawnLines) {
            if (m_type == kTypeShape)
                return;
            double a = 1.2;
            double b = 6;
            if (flags & kDrawHandDrawnExport)
                calcHandwriteParam(a, b);
            if (forFill)
                changeManualEffect(a, b, flags, false);
            target.manualPath(target, a, b);
        } else if (isTopicType(m_type)
            && (!forFill || (topic && !(topic->m_layout >= 23 && topic->m_layout <= 28)))) {
            target.roundData();
        }
    };
    roughen(path, true);

    const double k = (flags & kDrawScaleOne) ? 1.0 : UnitUtil::dpiScale();
    const QRectF bounds = local.boundingRect();
    bool shadowPending = true;

    if (!path.m_elements.isEmpty()
        && (format.fill.fillType != LMPaint::PT_None
            || (m_type == kTypeSummary && format.line.lineFill.fillType != LMPaint::PT_None))) {
        if (!(flags & kDrawNoShadow) && !previewed && format.shadow.m_mode != 0) {
            format.shadow.draw(this, painter, flags | kDrawShadowBeforeFill);
            shadowPending = false;
        }
        if (m_type == kTypeSummary) {
            format.line.lineFill.fillPath(path, painter, bounds, &transform, 0);
        } else {
            LMView* view = m_page->getView();
            const int preview = view ? view->m_prevType : 0;
            const LMTool* tool = view ? view->m_activeTool : nullptr;
            const bool handDrawn = !isSector() && !(topic && topic->m_layout == 32)
                && format.handDrawn.m_style != 0 && (topic || objToTextBox())
                && !(flags & (kDrawHandDrawnPlain | kDrawHandDrawnPlain2)) && preview != 1 && preview != 6
                && (hasOpeFlag(kOpeHandDrawnPreview) || (!hasOpeFlag(kOpeFormatPreview) && !previewed))
                && !(tool && tool->operatedObject() == this) && !isFishHead() && m_shapeStyle != 30
                && m_page->m_zoom > 0.25;
            bool filled = false;
            if (handDrawn) {
                const LMHandDrawnStyle& hd = format.handDrawn;
                const double d = (hd.m_angle == 135 || hd.m_angle == 148 || hd.m_angle == 170) ? 0.2 : 0.0;
                const double w = (hd.m_width - d) * device.m11();
                QPen pen;
                pen.setWidthF(w > 1 ? w : 1.01);
                const QPainterPath hatch
                    = hasOpeFlag(kOpeHandDrawnPreview) ? preHandDrawnPath() : handDrawnPath();
                LMOpenglImageGenerator* generator = LMOpenglImageGenerator::instance();
                if (objToCallout() || !generator->isValid()) {
                    QBrush brush;
                    format.fill.getBrush(brush, bounds, &transform);
                    pen.setBrush(brush);
                    painter.save();
                    painter.setPen(pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawPath(transform.map(hatch));
                    painter.restore();
                    filled = true;
                } else {
                    const double s = device.m11();
                    QBrush brush;
                    format.fill.getBrush(brush, bounds, &device);
                    pen.setBrush(brush);
                    const QRectF outline = isCell ? cell : getOutline(false, false);
                    // An outline from a damaged file or undo record may be too
                    // large for any picture; such a shape is filled plainly.
                    const double pictureWidth = outline.width() * s + 60 * s;
                    const double pictureHeight = 60 * s + outline.height() * s;
                    const bool fits = std::fabs(pictureWidth) < kLargestPictureSide
                        && std::fabs(pictureHeight) < kLargestPictureSide;
                    const QSize size = fits ? QSize(qRound(pictureWidth), qRound(pictureHeight)) : QSize();
                    QPainterPath devicePath = device.map(hatch);
                    const unsigned int hash = getHandDrawnHash(format);
                    m_handDrawnHash = hash;
                    QPixmap picture;
                    LMPixmapCache& cache = m_page->topicPixmaps[0];
                    if (const QPixmap* cached = hash != 0 ? cache.find(hash) : nullptr) {
                        picture = (flags & kDrawPrivatePictures) ? cached->copy() : *cached;
                    } else {
                        QTransform scale = device;
                        picture = QPixmap::fromImage(generator->generatorImage(devicePath, pen, size, scale));
                        if (hash != 0 && !picture.isNull())
                            cache.insert(hash, picture.copy());
                    }
                    const QRectF target = device.mapRect(outline.adjusted(-30, -30, 30, 30));
                    if (picture.isNull()) {
                        format.fill.fillPath(path, painter, bounds, &transform, 0);
                    } else {
                        painter.save();
                        if (std::fabs(m_angle) > 1) {
                            const QPointF c = target.center();
                            painter.translate(c);
                            painter.rotate(m_angle);
                            painter.translate(-c);
                        }
                        if (flags & kDrawHandDrawnHalfOpacity)
                            painter.setOpacity(0.5);
                        painter.drawPixmap(target, picture, QRectF(picture.rect()));
                        painter.restore();
                    }
                    filled = true;
                }
            }
            if (!filled)
                format.fill.fillPath(path, painter, bounds, &transform, flags);
        }
        if (!(flags & kDrawNoShadow) && !previewed && format.shadow.m_mode == 2) {
            format.shadow.draw(this, painter, flags | kDrawShadowAfterFill);
            shadowPending = false;
        }
    }

    if (isCell) {
        auto takeFormat = [&](LMTSShape* source) {
            format = source->m_format;
            m_page->setPreShapeFmt(format, source);
            if (m_tempTrans)
                makeTranslucent(format);
        };
        if (lxq::LMLayoutManager* manager = lxq::LMLayoutManager::instance(m_page)) {
            LMTSShape* title = manager->getTableTitle(topic);
            if (title && title != this)
                takeFormat(title);
        }
        if (topic->isMatrixHead()) {
            if (LMTSShape* parentTopic = superTSShape())
                takeFormat(parentTopic);
        }
    }

    if (topic) {
        double lineWeight = 0;
        const LMTSShape* parentTopic = superTSShape();
        const unsigned int layout = topic->m_layout;
        if (layout == 39 || layout == 40 || layout == 43 || layout == 44
            || (parentTopic && (parentTopic->m_layout == 39 || parentTopic->m_layout == 40)))
            lineWeight = UnitUtil::unitToPixel(1.5, 10u);
        else if (layout == 23 || layout == 24)
            lineWeight = UnitUtil::unitToPixel(0.75, 10u);
        if (lineWeight > 0 && format.line.lineFill.fillType == LMPaint::PT_None) {
            format.line.lineFill.setSolidColor(LMColor(QColor(126, 126, 126)));
            format.line.weight = float(lineWeight);
        }
    }

    if (format.line.lineFill.fillType != LMPaint::PT_None) {
        if (!fillIsLine) {
            path = LMPath();
            if (previewed)
                geometry.getLinePath(path);
            else
                getLinePath(path);
            if (format.line.rounding != 0 && m_type != kTypeSummary)
                path.setCornerRound(format.line.rounding);
            mapElements(path, transform);
            roughen(path, false);
        }
        if (shadowPending && !previewed && format.shadow.m_mode != 0 && !(flags & kDrawNoShadow) && !isCell)
            format.shadow.draw(this, painter, flags);
        const double z = m_page->drawScale;
        format.line.drawPath(path, painter, bounds, k * z, k * z, &transform, handDrawnLines, flags);
    }

    if (topic && isCell && isFishHead()) {
        // A fishbone head laid out as a table cell draws its own head over
        // the cell.
        LMShapeFormat own = m_format;
        m_page->setPreShapeFmt(own, this);
        if (m_tempTrans)
            makeTranslucent(own);
        ThemeGeometry ownGeometry;
        ThemeShape::ShapeStyle ownStyle;
        ownStyle.shapeStyle = int(m_shapeStyle);
        const bool ownPreviewed = m_page->setPreShapeAppear(ownGeometry, this, ownStyle);
        LMPath ownPath;
        bool ownFillIsLine;
        if (ownPreviewed) {
            topic->calcFishHead(ownGeometry, -1.0);
            ownGeometry.updateValue(width(), height());
            own.line.rounding = (ownStyle.shapeStyle == 1 || ownStyle.shapeStyle == 301) ? 4 : 0;
            ownFillIsLine = ownGeometry.getFillPath(ownPath);
        } else {
            ownFillIsLine = getFillPath(ownPath);
        }
        QTransform ownTransform = globalTransformWithoutScale();
        if (!device.isIdentity())
            ownTransform = ownTransform * device;
        if (own.line.rounding != 0)
            ownPath.setCornerRound(own.line.rounding);
        QPainterPath ownLocal;
        ownPath.toPainterPath(ownLocal);
        mapElements(ownPath, ownTransform);
        ownPath.roundData();
        const QRectF ownBounds = ownLocal.boundingRect();
        bool ownShadowPending = true;
        if (!ownPath.m_elements.isEmpty() && own.fill.fillType != LMPaint::PT_None) {
            if (!(flags & kDrawNoShadow) && !ownPreviewed && own.shadow.m_mode != 0) {
                own.shadow.draw(this, painter, flags | kDrawShadowBeforeFill);
                ownShadowPending = false;
            }
            own.fill.fillPath(ownPath, painter, ownBounds, &ownTransform, 0);
            if (!(flags & kDrawNoShadow) && !ownPreviewed && own.shadow.m_mode == 2) {
                own.shadow.draw(this, painter, flags | kDrawShadowAfterFill);
                ownShadowPending = false;
            }
        }
        if (own.line.lineFill.fillType != LMPaint::PT_None) {
            if (!ownFillIsLine) {
                ownPath = LMPath();
                if (ownPreviewed)
                    ownGeometry.getLinePath(ownPath);
                else
                    getLinePath(ownPath);
                if (own.line.rounding != 0)
                    ownPath.setCornerRound(own.line.rounding);
                mapElements(ownPath, ownTransform);
                ownPath.roundData();
            }
            if (ownShadowPending && !ownPreviewed && own.shadow.m_mode != 0 && !(flags & kDrawNoShadow))
                own.shadow.draw(this, painter, flags);
            const double z = m_page->drawScale;
            own.line.drawPath(ownPath, painter, ownBounds, k * z, k * z, &ownTransform, false, 0);
        }
    }

    if (previewed) {
        scaleToSize(savedWidth.m_value, savedHeight.m_value, m_type == kTypeMainIdea ? 0 : kHandleRight);
        m_shapeStyle = savedStyle;
        m_pinX = savedPinX;
        m_pinY = savedPinY;
        m_outline = savedOutline;
        updateTransform();
    }

    LMItem::draw(painter, flags);
}

void LMShape::drawSimplified(QPainter& painter)
{
    if (!m_page || m_geometries.isEmpty() || !m_geometries.first())
        return;
    LMShapeFormat format = m_format;
    m_page->setPreShapeFmt(format, this);
    LMPath path;
    const bool fillIsLine = getFillPath(path);
    QTransform transform = globalTransformWithoutScale();
    if (!m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    if (format.line.rounding != 0 && m_type != kTypeSummary)
        path.setCornerRound(format.line.rounding);
    QPainterPath local;
    path.toPainterPath(local);
    mapElements(path, transform);
    const bool roundTypes = m_type >= kTypeMainIdea && m_type <= kTypeCallout;
    if (roundTypes)
        path.roundData();
    const QRectF bounds = local.boundingRect();
    if (!path.m_elements.isEmpty()) {
        if (m_type == kTypeSummary)
            format.line.lineFill.fillPath(path, painter, bounds, &transform, 0);
        else
            format.fill.fillPath(path, painter, bounds, &transform, 0);
    }
    if (format.line.lineFill.fillType == LMPaint::PT_None)
        return;
    if (!fillIsLine) {
        path = LMPath();
        getLinePath(path);
        if (format.line.rounding != 0 && m_type != kTypeSummary)
            path.setCornerRound(format.line.rounding);
        mapElements(path, transform);
        if (roundTypes)
            path.roundData();
    }
    const double z = m_page->drawScale;
    format.line.drawSimplifiedPath(path, painter, bounds, z, z, &transform);
}
