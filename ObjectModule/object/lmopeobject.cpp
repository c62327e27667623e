#include "lmopeobject.h"

#include "lmitem.h"
#include "lmpage.h"
#include "lmtool.h"
#include "lmtsshape.h"
#include "undoitemdata.h"

#include "lmquarkmanager.h"
#include "runinglog.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {
LMColor opaqueBlack()
{
    return LMColor(QColor(0, 0, 0));
}

LMColor stopColorOrWhite(const LMPaint& paint, int index)
{
    if (index >= 0 && index < paint.stops.size())
        return paint.stops[index].second;
    return LMColor(QColor(Qt::white));
}

// The gradient geometry of `source` carried over to `target`.
void copyGradientGeometry(LMPaint& target, const LMPaint& source)
{
    if (source.fillType == LMPaint::PT_Radial || source.fillType == LMPaint::PT_Rectangle) {
        target.focusX = short(std::clamp<int>(source.focusX, 0, 100));
        target.focusY = short(std::clamp<int>(source.focusY, 0, 100));
    } else if (source.fillType == LMPaint::PT_Linear && target.fillType == LMPaint::PT_Linear) {
        target.direction = short(source.direction % 360);
    }
}

// The per-stop flags: colour without alpha, position, alpha.
bool setStopField(LMPaint& target, const LMPaint& source, unsigned int flag, unsigned int colorBase,
    unsigned int positionBase, unsigned int alphaBase)
{
    if (flag >= colorBase && flag < colorBase + 100) {
        const int n = int(flag - colorBase);
        if (n < target.stops.size()) {
            LMColor color = stopColorOrWhite(source, n);
            target.stops[n].second.assignNoAlpha(color);
        }
        return true;
    }
    if (flag >= positionBase && flag < positionBase + 100) {
        const int n = int(flag - positionBase);
        if (n < target.stops.size()) {
            const float position = n < source.stops.size() ? source.stops[n].first : 0.0f;
            target.stops[n].first = std::clamp(position, 0.0f, 1.0f);
        }
        return true;
    }
    if (flag >= alphaBase && flag < alphaBase + 100) {
        const int n = int(flag - alphaBase);
        if (n < target.stops.size()) {
            const int alpha = n < source.stops.size() ? source.stops[n].second.m_color.alpha() : 255;
            target.stops[n].second.m_color.setAlpha(alpha);
        }
        return true;
    }
    return false;
}

void makeLineVisible(LMShapeFormat& target)
{
    if (target.line.lineFill.fillType == LMPaint::PT_None) {
        target.line.lineFill.setSolidColor(opaqueBlack());
        target.quickMask |= 0x10;
    }
}

const char* const kEnglishTypeNames[] = { "Page", "Main Idea", "Main Topic", "Subtopic", "Floating Topic",
    "Summary", "Topic", "Label", "Callout" };
} // namespace

LMOpeObject::LMOpeObject(unsigned int type)
    : LMObject(type)
{
}

LMOpeObject::~LMOpeObject() = default;

void LMOpeObject::assign(const LMObject& source, unsigned int flags)
{
    LMObject::assign(source, flags);
    const LMOpeObject* other = source.objToOpeObj();
    if (!other || other == this)
        return;
    if (flags & kCloneTransform)
        m_transform = other->m_transform;
    m_opeFlags = other->m_opeFlags;
    m_angle = other->m_angle;
    m_pinX = other->m_pinX;
    m_pinY = other->m_pinY;
    m_width = other->m_width;
    m_height = other->m_height;
    m_outline = other->m_outline;
    m_format = other->m_format;
}

LMView* LMOpeObject::getView() const
{
    return m_page ? m_page->getView() : nullptr;
}

void LMOpeObject::draw(QPainter&, unsigned int) { }

void LMOpeObject::updateRect(const QRectF& rect)
{
    if (rect.width() > 0 && rect.height() > 0 && m_page && m_page != this)
        m_page->updateRect(rect);
}

void LMOpeObject::updateMyRect(bool)
{
    if (m_page && m_page != this)
        m_page->updateRect(getOutline2(15));
}

void LMOpeObject::mouseDownEvent(QPointF) { }
void LMOpeObject::mouseMoveEvent(QPointF) { }
void LMOpeObject::mouseUpEvent(QPointF) { }

bool LMOpeObject::isGrouped() const
{
    return m_parent && !m_parent->objToPage();
}

void LMOpeObject::globalTransformWithoutScale(QTransform& out) const
{
    out.reset();
    for (const LMObject* object = this; object && !object->objToPage(); object = object->parent()) {
        if (const LMOpeObject* ope = object->objToOpeObj())
            out = out * ope->m_transform;
    }
}

QTransform LMOpeObject::globalTransformWithoutScale() const
{
    QTransform result;
    globalTransformWithoutScale(result);
    return result;
}

void LMOpeObject::toWorld(QPointF& point) const
{
    point = globalTransformWithoutScale().map(point);
}

void LMOpeObject::toWorld(QPointF* points, int count) const
{
    const QTransform transform = globalTransformWithoutScale();
    for (int i = 0; i < count; ++i)
        points[i] = transform.map(points[i]);
}

void LMOpeObject::toLocal(QPointF& point) const
{
    toLocal(&point, 1);
}

void LMOpeObject::toLocal(QPointF* points, int count) const
{
    bool invertible = false;
    const QTransform inverse = globalTransformWithoutScale().inverted(&invertible);
    if (!invertible)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = inverse.map(points[i]);
}

QPointF LMOpeObject::centerPt() const
{
    if (!m_parent || m_parent->objToPage())
        return pin();
    QPointF center(width() / 2, height() / 2);
    toWorld(center);
    return center;
}

QPointF LMOpeObject::topLeft() const
{
    return centerPt() - QPointF(width() / 2, height() / 2);
}

QPointF LMOpeObject::bottomLeft() const
{
    return centerPt() + QPointF(-width() / 2, height() / 2);
}

QPointF LMOpeObject::bottomRight() const
{
    return centerPt() + QPointF(width() / 2, height() / 2);
}

void LMOpeObject::updateTransform()
{
    m_transform.reset();
    updateTempTransform(m_transform, m_angle);
}

void LMOpeObject::updateTempTransform(QTransform& transform, double angle) const
{
    const double w = width();
    const double h = height();
    transform.translate(m_pinX.m_value - w / 2, m_pinY.m_value - h / 2);
    if (std::fabs(angle) > 0.001) {
        transform.translate(w / 2, h / 2);
        transform.rotate(angle);
        transform.translate(-w / 2, -h / 2);
    }
}

QTransform LMOpeObject::transformForOpeBox()
{
    QTransform transform;
    transform.translate(m_pinX.m_value - width() / 2, m_pinY.m_value - height() / 2);
    return transform;
}

void LMOpeObject::globalTransformForOpeBox(QTransform& out)
{
    out.reset();
    for (LMObject* object = this; object && !object->objToPage(); object = object->parent()) {
        if (LMOpeObject* ope = object->objToOpeObj())
            out = out * ope->transformForOpeBox();
    }
}

void LMOpeObject::gloabalTempTransformIncludeRotate(QTransform& out) const
{
    out.reset();
    if (m_rotateOffsetAngle == 0) {
        globalTransformWithoutScale(out);
        return;
    }
    updateTempTransform(out, m_angle + m_rotateOffsetAngle);
    // Inside a group the temporary rotation is followed by the ancestors'
    // own transforms, as the drawing of the group places the object.
    for (const LMObject* object = m_parent; object && !object->objToPage(); object = object->parent()) {
        if (const LMOpeObject* ope = object->objToOpeObj())
            out = out * ope->m_transform;
    }
}

void LMOpeObject::absBoundingBoxPts(QPointF points[4]) const
{
    const double w = std::max(width(), 1.0);
    const double h = std::max(height(), 1.0);
    points[0] = QPointF(0, 0);
    points[1] = QPointF(w, 0);
    points[2] = QPointF(w, h);
    points[3] = QPointF(0, h);
    toWorld(points, 4);
}

QRectF LMOpeObject::getOutline(bool computed, bool ignoreRotation) const
{
    if (!computed)
        return m_outline;
    const double w = width();
    const double h = height();
    const QRectF box(m_pinX.m_value - w / 2, m_pinY.m_value - h / 2, w, h);
    if (ignoreRotation || std::fabs(m_angle) <= 1e-12)
        return box;
    QTransform rotation;
    rotation.translate(m_pinX.m_value, m_pinY.m_value);
    rotation.rotate(m_angle);
    rotation.translate(-m_pinX.m_value, -m_pinY.m_value);
    return rotation.mapRect(box);
}

QRectF LMOpeObject::getOutline2(unsigned int)
{
    return m_outline;
}

QPointF LMOpeObject::locPin() const
{
    return QPointF(width() / 2, height() / 2);
}

bool LMOpeObject::acceptPin(double x, double y)
{
    if (std::isfinite(x) && std::isfinite(y))
        return true;
    LMPage::s_dataError = true;
    RuningLog::warning(RuningLog::formatLogMsg(QString(), "LMOpeObject::setPin", QString(),
        QStringLiteral("refused a pin that is not finite (object %1)").arg(m_id)));
    return false;
}

bool LMOpeObject::setLocPin(QPointF point)
{
    if (!acceptPin(point.x(), point.y()))
        return false;
    m_pinX.m_value = point.x();
    m_pinY.m_value = point.y();
    return true;
}

bool LMOpeObject::setPin(QPointF point)
{
    if (!acceptPin(point.x(), point.y()))
        return false;
    if (m_parent && !m_parent->objToPage()) {
        LMItem* parentItem = m_parent->objToItem();
        if (!parentItem)
            return false;
        parentItem->toLocal(point);
    }
    m_pinX.m_value = point.x();
    m_pinY.m_value = point.y();
    return true;
}

QPointF LMOpeObject::opePin()
{
    if (LMTSShape* topic = objToTSShape()) {
        if (topic->m_layout == 30 && !topic->isLayoutTop(false))
            return topic->getOperateOutline(false).center();
    }
    return pin();
}

void LMOpeObject::addOpeFlag(unsigned int flags, bool)
{
    if (flags == 0)
        return;
    m_opeFlags |= flags;
    if ((flags & kOpeFormatPreview) && objToGroup()) {
        for (LMObject* child : m_children) {
            if (LMOpeObject* ope = child ? child->objToOpeObj() : nullptr)
                ope->addOpeFlag(kOpeFormatPreview, false);
        }
    }
}

void LMOpeObject::removeOpeFlag(unsigned int flags, bool)
{
    if (flags == 0)
        return;
    m_opeFlags &= ~flags;
    if ((flags & kOpeFormatPreview) && objToGroup()) {
        for (LMObject* child : m_children) {
            if (LMOpeObject* ope = child ? child->objToOpeObj() : nullptr)
                ope->removeOpeFlag(kOpeFormatPreview, false);
        }
    }
}

QString LMOpeObject::typeName() const
{
    return QuarkManager::quarkToString(int(m_type));
}

QString LMOpeObject::typeNameU() const
{
    int index = -1;
    switch (m_type) {
    case kTypeMainIdea:
        index = 1;
        break;
    case kTypeMainTopic:
        index = 2;
        break;
    case kTypeSubTopic:
        index = 3;
        break;
    case kTypeFloating:
        index = 4;
        break;
    case kTypeSummaryTopic:
        index = 5;
        break;
    case kTypeCallout:
        index = 8;
        break;
    case kTypeRelatConnector:
        index = 7;
        break;
    default:
        return typeName();
    }
    // Without the application's translations the English text serves.
    if (index < LMTool::s_localString.size())
        return LMTool::s_localString.at(index);
    return QString::fromLatin1(kEnglishTypeNames[index]);
}

// ---------------------------------------------------------------------------
// Text search, replacement and spell checking over the children

void LMOpeObject::replaceTextStr(
    const QString& find, const QString& replacement, LMItem* item, unsigned int flags)
{
    if (!item || (!(flags & 0x10) && item->isHidden(false)) || item->m_locked)
        return;
    QVector<LMItem*> items;
    items.append(item);
    item->replaceTextStr(find, replacement, items, flags);
}

void LMOpeObject::replaceTextStr(
    const QString& find, const QString& replacement, QVector<LMItem*>& items, unsigned int flags)
{
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (!item || (!(flags & 0x10) && item->isHidden(false)) || item->m_locked)
            continue;
        item->replaceTextStr(find, replacement, items, flags);
    }
}

bool LMOpeObject::findFromRichTexts(const QString& text, QVector<TextFindResult>& results, unsigned int flags)
{
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && !item->objToTSConnector())
            item->findFromRichTexts(text, results, flags);
    }
    bool removed = false;
    if (LMPage* page = objToPage()) {
        if (!(flags & 0x10)) {
            for (int i = results.size() - 1; i >= 0; --i) {
                LMItem* item = page->getItemByID(results.at(i).itemID);
                if (item && item->isHidden(false)) {
                    results.remove(i);
                    removed = true;
                }
            }
        }
    }
    return removed;
}

bool LMOpeObject::findFromPlainTexts(
    const QString& text, QVector<TextFindResult>& results, unsigned int flags)
{
    bool found = false;
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && !item->objToTSConnector())
            found = item->findFromPlainTexts(text, results, flags) || found;
    }
    return found;
}

void LMOpeObject::getSpellCheckTexts(QVector<LMText::SpellCheckItem>& out)
{
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->getSpellCheckTexts(out);
    }
}

// ---------------------------------------------------------------------------
// Formats

LMShapeFormat* LMOpeObject::getFormat()
{
    return &m_format;
}

LMLineFormat* LMOpeObject::getLineFormat()
{
    return &m_format.line;
}

LMPaint* LMOpeObject::getFillFormat()
{
    return &m_format.fill;
}

LMShadow* LMOpeObject::getShadowFormat()
{
    return &m_format.shadow;
}

LMHandDrawnStyle* LMOpeObject::getHandDrawnFormat()
{
    return &m_format.handDrawn;
}

void LMOpeObject::setFormat(const LMShapeFormat& source, unsigned int flag)
{
    if (flag >= 20 && flag <= 99)
        setShadowFormat(source.shadow, flag);
    else if (flag >= 100 && flag <= 499)
        setLineFormat(source.line, flag);
    else if (flag >= 500 && flag <= 899)
        setFillFormat(source.fill, flag);
}

void LMOpeObject::setLineFormat(const LMLineFormat& source, unsigned int flag)
{
    setLineFormat(m_format, source, flag);
}

void LMOpeObject::setLineFormat(LMShapeFormat& target, const LMLineFormat& source, unsigned int flag)
{
    LMLineFormat& line = target.line;
    unsigned int mask = 0;
    switch (flag) {
    case 100:
        line.assign(source);
        mask = 0xFF0;
        break;
    case 101:
        makeLineVisible(target);
        line.weight = source.weight;
        mask = 0x20;
        break;
    case 102:
        makeLineVisible(target);
        line.dash = source.dash;
        mask = 0x40;
        break;
    case 103:
        makeLineVisible(target);
        line.cap = source.cap;
        mask = 0x100;
        break;
    case 104:
        makeLineVisible(target);
        line.rounding = source.rounding;
        mask = 0x200;
        break;
    case 106:
        makeLineVisible(target);
        line.beginArrow.size = source.beginArrow.size;
        mask = 0x80;
        break;
    case 107:
        makeLineVisible(target);
        line.beginArrow.type = source.beginArrow.type;
        mask = 0x80;
        break;
    case 108:
        makeLineVisible(target);
        line.endArrow.size = source.endArrow.size;
        mask = 0x80;
        break;
    case 109:
        makeLineVisible(target);
        line.endArrow.type = source.endArrow.type;
        mask = 0x80;
        break;
    case 110:
        makeLineVisible(target);
        line.beginArrow.type = source.beginArrow.type;
        line.endArrow.type = source.endArrow.type;
        mask = 0x80;
        break;
    case 120:
        line.lineFill.assign(source.lineFill);
        mask = 0x10;
        break;
    case 121:
        if (line.lineFill.isSingleColor())
            line.lineFill.setSingleRefColor(stopColorOrWhite(source.lineFill, 0));
        else
            line.lineFill.assign(source.lineFill);
        mask = 0x10;
        break;
    case 125:
        copyGradientGeometry(line.lineFill, source.lineFill);
        mask = 0x10;
        break;
    case 126:
        line.lineFill.fillType = source.lineFill.fillType;
        copyGradientGeometry(line.lineFill, source.lineFill);
        mask = 0x10;
        break;
    case 127:
        line.lineFill.assignColors(source.lineFill);
        mask = 0x10;
        break;
    case 490:
        line.lineFill.assign(source.lineFill);
        mask = 0x2000;
        break;
    case 491:
        makeLineVisible(target);
        line.weight = source.weight;
        mask = 0x1000;
        break;
    case 493:
        line.endArrow.type = source.endArrow.type;
        mask = 0x10000;
        break;
    case 494:
        makeLineVisible(target);
        line.dash = source.dash;
        mask = 0x20000;
        break;
    default:
        if (setStopField(line.lineFill, source.lineFill, flag, 131, 231, 331) && flag <= 430)
            mask = 0x10;
        break;
    }
    target.quickMask |= mask;
}

void LMOpeObject::setFillFormat(const LMPaint& source, unsigned int flag)
{
    setFillFormat(m_format, source, flag);
}

void LMOpeObject::setFillFormat(LMShapeFormat& target, const LMPaint& source, unsigned int flag)
{
    LMPaint& fill = target.fill;
    unsigned int mask = 0x1;
    switch (flag) {
    case 495:
        fill.assign(source);
        mask = 0x4000;
        break;
    case 500:
        fill.assign(source);
        break;
    case 501:
        if (fill.isSingleColor())
            fill.setSingleRefColor(stopColorOrWhite(source, 0));
        else
            fill.assign(source);
        break;
    case 505:
        if (fill.fillType == LMPaint::PT_Hatch)
            fill.patternIndex = source.patternIndex;
        break;
    case 506:
    case 507:
        setStopField(fill, source, flag - 506 + 521, 521, 621, 721);
        break;
    case 508:
    case 509:
        setStopField(fill, source, flag - 508 + 721, 521, 621, 721);
        break;
    case 510:
        copyGradientGeometry(fill, source);
        break;
    case 511:
        fill.fillType = source.fillType;
        copyGradientGeometry(fill, source);
        break;
    case 512:
        fill.assignColors(source);
        break;
    case 821:
        fill.convertToSolid();
        break;
    default:
        if (flag < 521 || flag > 820 || !setStopField(fill, source, flag, 521, 621, 721))
            mask = 0;
        break;
    }
    target.quickMask |= mask;
}

void LMOpeObject::setShadowFormat(const LMShadow& source, unsigned int flag)
{
    LMShadow& shadow = m_format.shadow;
    switch (flag) {
    case 20:
        shadow = source;
        break;
    case 21:
        shadow.m_mode = source.m_mode;
        break;
    case 22: {
        LMColor color = source.m_color;
        shadow.m_color.assignNoAlpha(color);
        break;
    }
    case 23:
        shadow.m_color.m_color.setAlpha(source.m_color.m_color.alpha());
        break;
    case 24:
        shadow.m_scale = source.m_scale;
        break;
    case 25:
        shadow.m_angle = source.m_angle;
        break;
    case 26:
        shadow.m_blur = source.m_blur;
        break;
    case 27:
        shadow.m_offset.setX(source.m_offset.x());
        break;
    case 28:
        shadow.m_offset.setY(source.m_offset.y());
        break;
    default:
        return;
    }
    m_format.quickMask |= 0x2;
}

void LMOpeObject::setHdStyleFormat(const LMHandDrawnStyle& source, unsigned int)
{
    m_format.handDrawn = source;
    m_format.quickMask |= 0x4;
}

bool LMOpeObject::isPreviousFormatVaild(FormatSetFlag flag)
{
    switch (flag) {
    case 20:
        return m_isPreFmtVaildMask & 0x2;
    case 120:
        return m_isPreFmtVaildMask & 0x10;
    case 500:
        return m_isPreFmtVaildMask & 0x1;
    default:
        return false;
    }
}

LMShapeFormat* LMOpeObject::getPreviousFormat()
{
    return &m_previousFormat;
}

void LMOpeObject::setPreviousFormat(const LMShapeFormat& format, FormatSetFlag flag)
{
    switch (flag) {
    case 20:
        m_previousFormat.shadow = format.shadow;
        m_isPreFmtVaildMask |= 0x2;
        break;
    case 120:
        m_previousFormat.line.assign(format.line);
        m_isPreFmtVaildMask |= 0x10;
        break;
    case 500:
        m_previousFormat.fill.assign(format.fill);
        m_isPreFmtVaildMask |= 0x1;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Undo

void LMOpeObject::getUndoVals(UndoItemData*) { }

void LMOpeObject::setUndoVals(UndoItemData*, int&, int&, int&, int&) { }

bool LMOpeObject::setUndoVals2(UndoItemData* data)
{
    if (!data)
        return false;
    UndoItemData backup;
    backup.mask = data->mask;
    getUndoVals(&backup);

    data->clearDamaged();
    int intIndex = 0;
    int realIndex = 0;
    int stringIndex = 0;
    int variantIndex = 0;
    setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
    if (!data->isDamaged())
        return true;

    RuningLog::warning(RuningLog::formatLogMsg(QString(), "LMOpeObject::setUndoVals2", QString(),
        QStringLiteral("undo record of object %1 is damaged; restore undone").arg(m_id)));
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    setUndoVals(&backup, a, b, c, d);
    return false;
}

// ---------------------------------------------------------------------------
// Transform sheet

void LMOpeObject::saveTransformSheet(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("Transform"));
    parent.appendChild(element);
    m_width.saveTo(element, QStringLiteral("Width"));
    m_height.saveTo(element, QStringLiteral("Height"));
    if (std::fabs(m_angle) > 0.001) {
        QDomElement angle = element.ownerDocument().createElement(QStringLiteral("Angle"));
        angle.setAttribute(QStringLiteral("V"), XmlValueText::text(m_angle));
        element.appendChild(angle);
    }
    m_pinX.saveTo(element, QStringLiteral("CX"));
    m_pinY.saveTo(element, QStringLiteral("CY"));
}

void LMOpeObject::saveTransformSheet(XmlStreamWriter& writer)
{
    writer.writeStartElement(QStringLiteral("Transform"));
    m_width.saveTo(writer, QStringLiteral("Width"));
    m_height.saveTo(writer, QStringLiteral("Height"));
    if (std::fabs(m_angle) > 0.001)
        writer.writeSimNodeAttribute(QStringLiteral("Angle"), m_angle);
    m_pinX.saveTo(writer, QStringLiteral("CX"));
    m_pinY.saveTo(writer, QStringLiteral("CY"));
    writer.writeEndElement();
}

void LMOpeObject::parseTransformSheet(const QDomElement& transform)
{
    const LMReal oldX = m_pinX;
    const LMReal oldY = m_pinY;
    for (QDomElement child = transform.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("Width")) {
            m_width.parse(child);
        } else if (name == QLatin1String("Height")) {
            m_height.parse(child);
        } else if (name == QLatin1String("CX")) {
            m_pinX.parse(child);
        } else if (name == QLatin1String("CY")) {
            m_pinY.parse(child);
        } else if (name == QLatin1String("Angle")) {
            const QString value = child.attribute(QStringLiteral("V"));
            if (!value.isEmpty())
                m_angle = value.toDouble();
        }
    }
    if (!acceptPin(m_pinX.m_value, m_pinY.m_value)) {
        m_pinX = oldX;
        m_pinY = oldY;
    }
    if (LMTSShape* topic = objToTSShape())
        topic->m_idealPos = pin();
}

void LMOpeObject::parseTransformSheet(QXmlStreamReader& reader)
{
    const LMReal oldX = m_pinX;
    const LMReal oldY = m_pinY;
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        if (name == QLatin1String("Width")) {
            m_width.parse(reader);
        } else if (name == QLatin1String("Height")) {
            m_height.parse(reader);
        } else if (name == QLatin1String("CX")) {
            m_pinX.parse(reader);
        } else if (name == QLatin1String("CY")) {
            m_pinY.parse(reader);
        } else if (name == QLatin1String("Angle")) {
            const QStringRef value = reader.attributes().value(QLatin1String("V"));
            if (!value.isEmpty())
                m_angle = value.toDouble();
        }
        reader.skipCurrentElement();
    }
    if (!acceptPin(m_pinX.m_value, m_pinY.m_value)) {
        m_pinX = oldX;
        m_pinY = oldY;
    }
    if (LMTSShape* topic = objToTSShape())
        topic->m_idealPos = pin();
}
