#include "lmitem.h"

#include "kiwiadapter.h"
#include "lmconnector.h"
#include "lmdocument.h"
#include "lmlayout.h"
#include "lmlayoutmanager.h"
#include "lmlayoutspecial.h"
#include "lmmark.h"
#include "lmmultisel.h"
#include "lmpage.h"
#include "lmshape.h"
#include "lmtsshape.h"
#include "textboxtext.h"
#include "undoitemdata.h"

#include "lmpath.h"
#include "lmversion.h"
#include "runinglog.h"
#include "unitutil.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPixmap>
#include <QPolygonF>
#include <QXmlStreamReader>

#include <cmath>

namespace {
double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

QPointF rounded(const QPointF& point)
{
    return QPointF(roundHalfUp(point.x()), roundHalfUp(point.y()));
}

bool almostEqual(double a, double b)
{
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

// The side on which the extent outline of a topic with children grows.
enum class Side { None, Right, Left, Up, Down };

Side sideOfLayout(unsigned int layout, unsigned int type)
{
    switch (layout) {
    case 6:
    case 8:
    case 9:
    case 11:
    case 24:
    case 27:
    case 28:
    case 41:
        return Side::Right;
    case 31:
        return type == kTypeMainIdea ? Side::Right : Side::None;
    case 7:
    case 23:
    case 25:
    case 26:
    case 42:
        return Side::Left;
    case 1:
    case 12:
    case 13:
    case 14:
    case 20:
        return Side::Up;
    case 2:
    case 3:
    case 4:
    case 5:
    case 19:
    case 21:
        return Side::Down;
    default:
        return Side::None;
    }
}
} // namespace

LMItem::LMItem()
    : LMItem(kTypeShape)
{
}

LMItem::LMItem(unsigned int type)
    : LMOpeObject(type)
{
}

LMItem::~LMItem()
{
    delete m_text;
    m_text = nullptr;
    delete m_shadowPixmap;
    m_shadowPixmap = nullptr;
}

LMObject* LMItem::clone(int flags)
{
    LMItem* copy = new LMItem(kTypeShape);
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMItem::assign(const LMObject& other, unsigned int flags)
{
    LMOpeObject::assign(other, flags);
    const LMItem* item = other.objToItem();
    if (!item || item == this)
        return;
    m_bspAreaMask = item->m_bspAreaMask;
    if (item->m_text) {
        if (m_text)
            m_text->assign(*item->m_text);
        else if (isTextBox() || objToTextBox())
            m_text = new TextBoxText(item->m_text, this);
        else
            m_text = new LMText(item->m_text, this);
    }
    m_covers = item->m_covers;
}

LMText* LMItem::ensureText()
{
    if (!m_text)
        m_text = new LMText(this);
    return m_text;
}

// ---------------------------------------------------------------------------
// Kind queries

bool LMItem::isConnector() const
{
    return m_type == kTypeConnector || m_type == kTypeTSConnector || m_type == kTypeRelatConnector;
}

bool LMItem::isTSConnector() const
{
    return objToTSConnector() != nullptr;
}

bool LMItem::isRelatConnector() const
{
    return objToRelatConnector() != nullptr;
}

bool LMItem::isSummary() const
{
    return m_type == kTypeSummary;
}

bool LMItem::isBoundary() const
{
    return objToBoundary() != nullptr;
}

bool LMItem::isFloating() const
{
    return m_type == kTypeFloating;
}

bool LMItem::isCallout() const
{
    return objToCallout() != nullptr;
}

bool LMItem::isClipart() const
{
    return m_type == kTypeShape || m_type == kTypeClipArt;
}

bool LMItem::isImage() const
{
    return m_type == kTypeImage;
}

bool LMItem::isPicture() const
{
    return m_type == kTypeShape || m_type == kTypeClipArt || m_type == kTypeImage;
}

bool LMItem::isTSTopic() const
{
    return objToTSShape() || (m_parent && m_parent->objToTSShape());
}

bool LMItem::isGif() const
{
    return m_type == kTypeGifItem;
}

bool LMItem::isTextBox() const
{
    return m_type == kTypeTextBox;
}

bool LMItem::isFish() const
{
    const LMTSShape* topic = objToTSShape();
    return topic && topic->m_layout >= 23 && topic->m_layout <= 28;
}

bool LMItem::isSector() const
{
    const LMTSShape* topic = objToTSShape();
    return topic && topic->m_layout == 30;
}

bool LMItem::isCanAddTopic()
{
    return m_parent && m_parent->objToTSShape();
}

bool LMItem::isCanTextScale()
{
    return objToTSShape() && m_text && !isImageBackMode();
}

bool LMItem::isHidden(bool slide) const
{
    return slide ? isSlideHidden() : (m_opeFlags & kOpeHidden) != 0;
}

bool LMItem::isSlideHidden() const
{
    return (m_type == kTypeShape || m_type == kTypeClipArt || m_type == kTypeImage) && m_parent
        && m_parent->objToPage();
}

void LMItem::getObjectVector(QVector<LMItem*>& out, bool)
{
    out.append(this);
}

void LMItem::allBranchShapes(QVector<LMShape*>&, bool, bool) { }

LMItem* LMItem::allBranchShapesForCopy()
{
    if (!m_page)
        return nullptr;
    QVector<LMShape*> shapes;
    allBranchShapes(shapes, false, false);
    if (shapes.size() <= 1)
        return nullptr;
    QVector<LMItem*> items;
    items.reserve(shapes.size());
    for (LMShape* shape : shapes)
        items.append(shape);
    LMMultiSel* selection = new LMMultiSel(m_page, true);
    selection->addSubObjs(items, nullptr);
    return selection;
}

void LMItem::allBranchShapesForDelete(QVector<LMItem*>& out)
{
    out.append(this);
}

QString LMItem::tempResourceDir() const
{
    if (!m_page || !m_page->m_document)
        return QString();
    return m_page->m_document->tempResourceDir();
}

QString LMItem::latinFontFamily() const
{
    return m_text ? m_text->LatinFontFamily() : QString();
}

void LMItem::setLatinFontFamily(const QString& family)
{
    if (m_text)
        m_text->setLatinFontFamily(family);
}

// ---------------------------------------------------------------------------
// XML

void LMItem::saveTo(QDomElement& element, unsigned int flags)
{
    element.setAttribute(QStringLiteral("Type"), typeName());
    if (isHidden(false))
        element.setAttribute(QStringLiteral("Display"), QStringLiteral("0"));
    saveTransformSheet(element);
    if (!objToImage())
        m_format.saveTo(element, m_page ? m_page->m_document : nullptr);
    if (m_text)
        m_text->saveTo(element, flags);
    LMOpeObject::saveTo(element, flags);
}

void LMItem::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    writer.writeAttribute(QStringLiteral("ID"), m_id);
    writer.writeAttribute(QStringLiteral("Type"), typeName());
    if (isHidden(false))
        writer.writeAttribute(QStringLiteral("Display"), "0");
    saveTransformSheet(writer);
    if (!objToImage())
        m_format.saveTo(writer, m_page ? m_page->m_document : nullptr);
    if (m_text)
        m_text->saveTo(writer, flags);
    LMOpeObject::saveTo(writer, flags);
}

void LMItem::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    switch (number) {
    case 163: // "ShapeFormat"
        m_format.parse(child);
        break;
    case 138: // "Text"
        ensureText()->parse(child, flags);
        break;
    case 44: // "Transform"
        parseTransformSheet(child);
        break;
    default:
        LMOpeObject::parseChildNode(child, flags, number);
        break;
    }
}

void LMItem::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    switch (number) {
    case 163:
        m_format.parse(reader);
        break;
    case 138:
        ensureText()->parse(reader, flags);
        break;
    case 44:
        parseTransformSheet(reader);
        break;
    default:
        LMOpeObject::parseChildNode(reader, flags, number);
        break;
    }
}

void LMItem::parseAttribute(const QDomElement& element, unsigned int flags)
{
    LMOpeObject::parseAttribute(element, flags);
}

void LMItem::parseAttribute(QXmlStreamReader& reader, unsigned int flags, const QString& context)
{
    LMOpeObject::parseAttribute(reader, flags, context);
}

void LMItem::onPostBuild(const QDomElement& element, unsigned int flags)
{
    const QString display = element.attribute(QStringLiteral("Display"));
    if (!display.isEmpty() && display.toUInt() == 0)
        addOpeFlag(kOpeHidden, false);
    LMOpeObject::onPostBuild(element, flags);
}

void LMItem::onPostBuild(QXmlStreamReader& reader, unsigned int flags)
{
    if (reader.isStartElement()) {
        const QStringRef display = reader.attributes().value(QLatin1String("Display"));
        if (!display.isEmpty() && display.toUInt() == 0)
            addOpeFlag(kOpeHidden, false);
    }
    LMOpeObject::onPostBuild(reader, flags);
}

bool LMItem::onPostPageBuild(unsigned int)
{
    buildOutline();
    return true;
}

void LMItem::buildOutline()
{
    // A size that was never given (or that a damaged file made unusable)
    // takes the default size.
    if (!std::isfinite(m_width.m_value))
        m_width.m_value = kDefaultItemWidth;
    if (!std::isfinite(m_height.m_value))
        m_height.m_value = kDefaultItemHeight;
    updateTransform();
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->buildOutline();
    }
    updateOutline(false);
}

LMItem* LMItem::fromString(LMPage* page, const QString& xml, unsigned int flags)
{
    // Pasted text comes from anywhere: nesting deep enough to overflow the
    // DOM parser's recursion is refused before it is parsed.
    QDomDocument document;
    if (!XmlParser::nestingWithinBounds(xml.toUtf8()) || !document.setContent(xml))
        return nullptr;
    const QDomElement root = document.documentElement();
    if (root.isNull() || !page)
        return nullptr;
    const LMVersion version(root.attribute(QStringLiteral("Version")));
    const QString type = root.attribute(QStringLiteral("Type"));
    if (type.isEmpty())
        return nullptr;
    LMObject* object = page->createObject(type, true, -1);
    if (!object)
        return nullptr;
    LMItem* item = object->objToItem();
    if (!item) {
        object->release();
        return nullptr;
    }
    const unsigned int versionBits
        = unsigned(version.getMajor() * 256 + version.getMinor()) & kBuildVersionMask;
    item->build(root, flags | versionBits | kBuildFromFragment);
    item->m_format.quickMask = 0;
    return item;
}

QString LMItem::toString()
{
    QDomDocument document;
    QDomElement root
        = document.createElement(objToGroup() ? QStringLiteral("Group") : QStringLiteral("Shape"));
    document.appendChild(root);
    saveTo(root, kSaveSingleItem);
    return XmlSanitizer::clean(document.toString(-1));
}

// ---------------------------------------------------------------------------
// Geometry, outlines and hit testing

double LMItem::pageDrawingScale() const
{
    return m_page ? m_page->deviceTransform.m11() : 1.0;
}

void LMItem::getPath(LMPath& path, bool toPage)
{
    const double w = width();
    const double h = height();
    QPolygonF corners;
    corners << QPointF(0, 0) << QPointF(w, 0) << QPointF(w, h) << QPointF(0, h);
    if (toPage)
        corners = (isGrouped() ? globalTransformWithoutScale() : m_transform).map(corners);
    path.addPolygon(corners);
    path.closeSubpath();
}

void LMItem::getPathWithoutRotation(LMPath& path, bool toPage)
{
    const double w = width();
    const double h = height();
    QPolygonF corners;
    corners << QPointF(0, 0) << QPointF(w, 0) << QPointF(w, h) << QPointF(0, h);
    if (toPage) {
        const double s = UnitUtil::dpiScale();
        const double left = m_pinX.m_value - w / 2;
        const double top = m_pinY.m_value - h / 2;
        for (QPointF& corner : corners)
            corner = QPointF((left + corner.x()) * s, (top + corner.y()) * s);
    }
    path.addPolygon(corners);
    path.closeSubpath();
}

void LMItem::getSelectedPathForTools(QPainterPath& path, bool, double m)
{
    if (!m_page)
        return;
    path = QPainterPath();
    const QRectF box = getOperateOutline(true);
    const double w = box.width();
    const double h = box.height();

    QPointF p[4];
    if (w < 1 && h < 1) {
        p[0] = QPointF(-m, -m);
        p[1] = QPointF(m, -m);
        p[2] = QPointF(m, m);
        p[3] = QPointF(-m, m);
    } else {
        const LMMark* mark = objToMark();
        const double left = mark && mark->isTextMark() ? m + 2 : m;
        p[0] = QPointF(-left, -m);
        p[1] = QPointF(w + m, -m);
        p[2] = QPointF(w + m, h + m);
        p[3] = QPointF(-left, h + m);
    }
    QTransform transform = globalTransformWithoutScale();
    const double s = pageDrawingScale();
    if (std::fabs(s - 1) > 1e-12)
        transform = transform * QTransform::fromScale(s, s);
    for (QPointF& point : p)
        point = transform.map(point);

    if (w < 1) {
        path.moveTo(rounded(p[0]));
        path.lineTo(rounded(p[3]));
    } else if (h < 1) {
        path.moveTo(rounded(p[0]));
        path.lineTo(rounded(p[1]));
    } else if (p[0].y() != p[1].y()) {
        path.moveTo(rounded(p[0]));
        path.lineTo(rounded(p[1]));
        path.lineTo(rounded(p[2]));
        path.lineTo(rounded(p[3]));
        path.closeSubpath();
    } else {
        const double x = p[0].x();
        const double y = p[0].y();
        const double boxW = std::fabs(p[1].x() - p[0].x());
        const double boxH = std::fabs(p[2].y() - p[1].y());
        const double r = UnitUtil::dpiValue(4);
        const double d = 2 * r;
        path.moveTo(x + boxW, y + boxH - r);
        path.lineTo(x + boxW, y + r);
        path.arcTo(QRectF(x + boxW - d, y, d, d), 0, 90);
        path.lineTo(x + r, y);
        path.arcTo(QRectF(x, y, d, d), 90, 90);
        path.lineTo(x, y + boxH - r);
        path.arcTo(QRectF(x, y + boxH - d, d, d), 180, 90);
        path.lineTo(x + boxW - r, y + boxH);
        path.arcTo(QRectF(x + boxW - d, y + boxH - d, d, d), 270, 90);
        path.closeSubpath();
    }
}

QRectF LMItem::getSelectedRectForTools()
{
    if (std::fabs(m_angle) <= 0.001)
        return m_outline;
    QPainterPath path;
    getSelectedPathForTools(path, false, 3);
    const QRectF bounds = path.boundingRect();
    const double s = pageDrawingScale();
    return QRectF(bounds.x() / s, bounds.y() / s, bounds.width() / s, bounds.height() / s);
}

void LMItem::alignValuesSheet(QVector<double>& values)
{
    const QRectF r = getOutline(true, false);
    values << r.x() << r.x() + r.width() / 2 << r.x() + r.width() << r.y() << r.y() + r.height() / 2
           << r.y() + r.height();
}

void LMItem::updateOutline(bool recursive)
{
    const QPointF c = centerPt();
    const double w = width();
    const double h = height();
    m_outline = QRectF(c.x() - w / 2, c.y() - h / 2, std::max(w, 1.0), std::max(h, 1.0));
    if (!recursive)
        return;
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->updateOutline(true);
    }
}

QRectF LMItem::getOperateOutline(bool)
{
    return m_outline;
}

void LMItem::offsetOutline(double dx, double dy)
{
    m_outline.translate(dx, dy);
    if (m_text)
        m_text->offsetOutline(dx, dy);
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->offsetOutline(dx, dy);
    }
}

QRectF LMItem::getOutline2(unsigned int flags)
{
    QRectF r = m_outline;
    LMTSShape* topic = objToTSShape();
    const bool treeTable = topic && m_page && (m_type == kTypeMainIdea || topic->m_layout != 30)
        && m_page->m_treeTableShapeIDs.contains(m_id);
    if (std::fabs(m_angle) > 0.01 || treeTable) {
        QPainterPath path;
        getSelectedPathForTools(path, false, 5);
        const QRectF bounds = path.boundingRect();
        const double s = std::max(pageDrawingScale(), 0.01);
        r = QRectF(bounds.x() / s, bounds.y() / s, bounds.width() / s, bounds.height() / s);
    }

    if (r.width() > 0 && r.height() > 0) {
        if ((flags & 0x4) && m_format.shadow.m_mode != 0)
            r = r.united(m_format.shadow.getOutline(this));
        if (flags & 0x2) {
            const LMLineFormat& line = m_format.line;
            const double lw = line.weight;
            double e = line.beginArrow.type >= 1 ? line.beginArrow.updateSize(lw) : 0;
            if (line.endArrow.type > 0)
                e = std::max(e, line.endArrow.updateSize(lw));
            const double grow = std::max(1.0, lw) + e;
            r.adjust(-grow, -grow, grow, grow);
        }
        if (m_format.handDrawn.m_style != 0) {
            if (LMShape* shape = objToShape()) {
                const QRectF b = shape->handDrawnBounds();
                if (b.width() > r.width()) {
                    const double grow = (b.width() - r.width()) / 2 + 2;
                    r.adjust(-grow, 0, grow, 0);
                }
                if (b.height() > r.height()) {
                    const double grow = (b.height() - r.height()) / 2 + 2;
                    r.adjust(0, -grow, 0, grow);
                }
            }
        }
    }

    constexpr unsigned int kWhole = 0x1 | 0x2 | 0x4 | 0x8 | 0x40;
    if ((flags & kWhole) == kWhole && topic && getView()) {
        if (topic->subShapeNum(false) > 0) {
            switch (sideOfLayout(topic->m_layout, m_type)) {
            case Side::Right:
                r.setWidth(r.width() + 30);
                break;
            case Side::Left:
                r.setX(r.x() - 30);
                break;
            case Side::Up:
                r.setY(r.y() - 30);
                break;
            case Side::Down:
                r.setHeight(r.height() + 30);
                break;
            case Side::None:
                break;
            }
        }
    }

    if (topic && m_page && m_page->m_matrixShapeIDs.contains(m_id)) {
        if (lxq::LMLayoutManager* manager = lxq::LMLayoutManager::instance(m_page)) {
            if (lxq::LMLayout* layout = manager->getLayout(topic))
                r = r.united(layout->layoutFrame());
        }
    }
    return r;
}

bool LMItem::isPtOnObj(QPointF point)
{
    if (!m_page || isHidden(false))
        return false;
    const QRectF extent = getOutline2(15).adjusted(-5, -5, 5, 5);
    if (!extent.contains(point))
        return false;
    toLocal(point);
    return QRectF(0, 0, width(), height()).contains(point);
}

bool LMItem::isInSelectRect(QRectF rect)
{
    if (isHidden(false))
        return false;
    QRectF r = getOutline(false, false);
    if (m_type == kTypeCallout)
        r = QRectF(topLeft(), QSizeF(width(), height()));
    return rect.contains(r);
}

bool LMItem::isInSelectPath(const QPainterPath& path)
{
    if (isHidden(false))
        return false;
    return path.contains(m_outline);
}

void LMItem::layoutForShapeChanged()
{
    if (m_page)
        m_page->updateRect(getOutline2(15));
}

bool LMItem::isMatrixItem()
{
    if (!m_page || !m_parent)
        return false;
    LMTSShape* topic = m_parent->objToTSShape();
    if (!topic)
        return false;
    lxq::LMLayoutManager* manager = lxq::LMLayoutManager::instance(m_page);
    return manager && manager->isMatrixItem(topic, this);
}

bool LMItem::isLayoutTop(bool slide)
{
    LMTSShape* topic = objToTSShape();
    if (!topic)
        return false;
    if (topic->m_drillerID == 0 && (topic->m_superID == 0 || topic->isDriller()))
        return true;
    return !topic->m_slideIds.isEmpty() && (slide || LMLayoutSpecial::s_isSildeLayout);
}

// ---------------------------------------------------------------------------
// Moving and scaling

void LMItem::initData(QRectF rect)
{
    setWidth(rect.width());
    setHeight(rect.height());
    setLocPin(QPointF(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2));
    updateTransform();
    updateOutline(false);
}

void LMItem::move(double dx, double dy, bool)
{
    const QPointF c = centerPt();
    setPin(c.x() + dx, c.y() + dy);
    updateTransform();
    offsetOutline(dx, dy);
}

void LMItem::moveForDisplay(double dx, double dy, bool, bool)
{
    const QPointF c = centerPt();
    setPin(c.x() + dx, c.y() + dy);
    updateTransform();
}

void LMItem::moveTo(QPointF point)
{
    const QPointF c = centerPt();
    move(point.x() - c.x(), point.y() - c.y(), false);
}

void LMItem::extendMove(double dx, double dy)
{
    LMTSShape* topic = objToTSShape();
    if (LMConnector* connector = objToConnector()) {
        connector->beginPt += QPointF(dx, dy);
        connector->endPt += QPointF(dx, dy);
    } else if (topic && (m_type == kTypeFloating || (m_page && m_page->isLayoutAny(this)))) {
        topic->m_idealPos += QPointF(dx, dy);
    }
    setLocPin(QPointF(m_pinX.m_value + dx, m_pinY.m_value + dy));
    updateTransform();
    offsetOutline(dx, dy);
    if (topic && m_page) {
        if (lxq::LMLayoutManager* manager = lxq::LMLayoutManager::instance(m_page)) {
            if (lxq::LMLayout* layout = manager->getLayout(topic))
                layout->updateShapeBound(topic, dx, dy);
        }
    }
}

void LMItem::scaleOffset(double dw, double dh, unsigned int handle)
{
    const double oldW = width();
    const double oldH = height();
    const double minimum = isPicture() ? 8.0 : 0.001;
    const double w = oldW + dw;
    if (w < minimum || w < 0.001)
        return;
    const double h = oldH + dh;
    if (h < minimum || h < 0.001)
        return;
    setWidth(w);
    setHeight(h);

    if (!KiwiAdapter::s_isParsing) {
        QPointF center;
        switch (handle) {
        case kHandleTopLeft:
            center = QPointF(oldW - w / 2, oldH - h / 2);
            break;
        case kHandleTop:
            center = QPointF(oldW / 2, oldH - h / 2);
            break;
        case kHandleTopRight:
            center = QPointF(w / 2, oldH - h / 2);
            break;
        case kHandleRight:
            center = QPointF(w / 2, oldH / 2);
            break;
        case kHandleBottomRight:
            center = QPointF(w / 2, h / 2);
            break;
        case kHandleBottom:
            center = QPointF(oldW / 2, h / 2);
            break;
        case kHandleBottomLeft:
            center = QPointF(oldW - w / 2, h / 2);
            break;
        case kHandleLeft:
            center = QPointF(oldW - w / 2, oldH / 2);
            break;
        default:
            center = QPointF(oldW / 2, oldH / 2);
            break;
        }
        setLocPin(m_transform.map(center));
    }
    updateTransform();
    if (LMShape* shape = objToShape())
        shape->updateGeometry(false);
    if (isClipart())
        updateValue(width(), height(), false);
    updateOutline(true);
}

void LMItem::scaleToSize(double w, double h, unsigned int handle)
{
    scaleOffset(w - width(), h - height(), handle);
}

void LMItem::moveToHorizontalCenter()
{
    if (!m_page)
        return;
    const double target = m_page->centerPt().x() - m_page->topLeft().x();
    move(target - centerPt().x(), 0, false);
}

void LMItem::moveToVerticalMiddle()
{
    if (!m_page)
        return;
    const double target = m_page->centerPt().y() - m_page->topLeft().y();
    move(0, target - centerPt().y(), false);
}

void LMItem::setTempTrans(bool on, bool recursive)
{
    m_tempTrans = on;
    if (!recursive)
        return;
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->setTempTrans(on, true);
    }
}

void LMItem::updateValue(double w, double h, bool own)
{
    if (own) {
        const QTransform identity;
        m_width.updateValue(w, h, identity);
        m_height.updateValue(w, h, identity);
        m_pinX.updateValue(w, h, identity);
        m_pinY.updateValue(w, h, identity);
        updateTransform();
    }
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->updateValue(width(), height(), true);
    }
}

void LMItem::updateRate(double w, double h)
{
    if (isGrouped()) {
        m_width.m_base = 1;
        m_height.m_base = 2;
        if (w > 0.001)
            m_width.m_rate = width() / w;
        if (h > 0.001)
            m_height.m_rate = height() / h;
        for (LMReal* coordinate : { &m_pinX, &m_pinY }) {
            if (coordinate->m_base == 1 && w > 0.001)
                coordinate->m_rate = coordinate->m_value / w;
            else if (coordinate->m_base == 2 && h > 0.001)
                coordinate->m_rate = coordinate->m_value / h;
        }
    }
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->updateRate(width(), height());
    }
}

void LMItem::postMoveEvent(QPointF, QPointF delta)
{
    if (isMatrixItem())
        return;
    updateMyRect(false);
    move(delta.x(), delta.y(), true);
    updateMyRect(false);
    if (!m_page)
        return;
    if (objToTSShape()) {
        if (m_type != kTypeCallout || !m_page->m_document || m_page->m_document->m_calloutLayout)
            return;
    }
    m_page->extendPage(true);
}

// ---------------------------------------------------------------------------
// Undo values

void LMItem::getUndoVals(UndoItemData* data)
{
    if (!data)
        return;
    data->id = m_id;
    data->parentId = m_parent ? m_parent->getID() : 0;
    const LMObject* previous = getPrev();
    data->prevId = previous ? previous->getID() : 0;

    if (data->mask & kUndoType)
        data->ints.append(int(m_type));
    if (data->mask & kUndoLock)
        data->ints.append(m_locked ? 1 : 0);
    if (data->mask & kUndoGeometry) {
        data->ints.append(m_bspAreaMask);
        data->reals << m_angle << width() << height() << m_pinX.m_value << m_pinY.m_value << m_outline.x()
                    << m_outline.y() << m_outline.width() << m_outline.height();
    }
    m_format.toUndoVals(data);
    if (m_text)
        m_text->getUndoVals(data);
}

void LMItem::setUndoVals(
    UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex)
{
    if (!data)
        return;
    if (m_page && m_parent && data->parentId != m_parent->getID()) {
        LMObject* newParent = m_page->getObjectByID(data->parentId);
        // A parent below this item would make the object tree a loop.
        if (newParent && newParent->isSelfOrAncestor(this)) {
            data->markDamaged();
            return;
        }
        m_parent->removeChild(this, false);
        if (newParent) {
            LMObject* after = data->prevId != 0 ? newParent->childByID(data->prevId, false) : nullptr;
            if (after == newParent)
                after = nullptr;
            newParent->addChild(this, after, true);
        }
    }

    if (data->mask & kUndoType) {
        const int type = data->takeInt(intIndex);
        if (data->isDamaged())
            return;
        m_type = unsigned(type);
    }
    if (data->mask & kUndoLock) {
        const int locked = data->takeInt(intIndex);
        if (data->isDamaged())
            return;
        m_locked = locked != 0;
    }
    if (data->mask & kUndoGeometry) {
        if (!data->needInts(intIndex, 1) || !data->needReals(realIndex, 9))
            return;
        const double oldW = width();
        const double oldH = height();
        const double oldX = m_pinX.m_value;
        const double oldY = m_pinY.m_value;
        m_bspAreaMask = data->takeInt(intIndex);
        m_angle = data->takeReal(realIndex);
        setWidth(data->takeReal(realIndex));
        setHeight(data->takeReal(realIndex));
        const double x = data->takeReal(realIndex);
        const double y = data->takeReal(realIndex);
        setLocPin(QPointF(x, y));
        updateTransform();
        if (isClipart()) {
            if (std::fabs(width() - oldW) > 0.1 || std::fabs(height() - oldH) > 0.1)
                updateValue(width(), height(), false);
            updateOutline(true);
        } else if (!almostEqual(m_pinX.m_value, oldX) || !almostEqual(m_pinY.m_value, oldY)) {
            offsetOutline(m_pinX.m_value - oldX, m_pinY.m_value - oldY);
        }
        const double ox = data->takeReal(realIndex);
        const double oy = data->takeReal(realIndex);
        const double ow = data->takeReal(realIndex);
        const double oh = data->takeReal(realIndex);
        m_outline = QRectF(ox, oy, ow, oh);
    }
    m_format.fromUndoVals(data, intIndex, realIndex, variantIndex);
    if (data->isDamaged())
        return;
    if (m_text)
        m_text->setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
}
