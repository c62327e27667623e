#include "lmpathseglist.h"

#include "lmpathsegcurveto.h"
#include "lmpathsegellipse.h"
#include "lmpathseglineto.h"
#include "lmpathsegmoveto.h"

#include <lmpath.h>
#include <xmlparser.h>

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

namespace {

const QString kGeometry = QStringLiteral("Geometry");
const QString kClosed = QStringLiteral("Closed");
const QString kNoFill = QStringLiteral("NoFill");
const QString kNoLine = QStringLiteral("NoLine");

template <typename Text> bool flagOf(const Text& text)
{
    return text == QLatin1String("1") || text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

// A segment of the kind an element names, at the origin; null for any
// other name.
template <typename Name> LMPathSeg* segmentFor(const Name& name, LMPathSegList* list)
{
    if (name == QLatin1String("MoveTo"))
        return new LMPathSegMoveTo(QPointF(0, 0), list);
    if (name == QLatin1String("LineTo"))
        return new LMPathSegLineTo(QPointF(0, 0), list);
    if (name == QLatin1String("CurveTo"))
        return new LMPathSegCurveTo(QPointF(0, 0), QPointF(0, 0), QPointF(0, 0), list);
    if (name == QLatin1String("Ellipse"))
        return new LMPathSegEllipse(QPointF(0, 0), 0, 0, list);
    return nullptr;
}

// How many coordinates a segment kind carries in its undo value; 0 for a
// code that names no kind.
int coordinateCount(int kind)
{
    switch (kind) {
    case LMPathSeg::SegMoveTo:
    case LMPathSeg::SegLineTo:
        return 2;
    case LMPathSeg::SegCurveTo:
        return 6;
    case LMPathSeg::SegEllipse:
        return 4;
    default:
        return 0;
    }
}

} // namespace

LMPathSegList::LMPathSegList()
    : m_closed(false)
    , m_noLine(false)
    , m_noFill(false)
{
}

LMPathSegList::LMPathSegList(const LMPathSegList& other)
    : LMPathSegList()
{
    assign(other);
}

LMPathSegList::~LMPathSegList()
{
    removeAll(true);
}

void LMPathSegList::assign(const LMPathSegList& other)
{
    // Copied first: `other` may be this very list.
    const QVector<LMPathSeg*> source = other.m_pathSegs;
    m_pathSegs.reserve(m_pathSegs.size() + source.size());
    for (const LMPathSeg* seg : source) {
        LMPathSeg* copy = seg->clone();
        copy->m_list = this;
        m_pathSegs.append(copy);
    }
    m_closed = other.m_closed;
    m_noLine = other.m_noLine;
    m_noFill = other.m_noFill;
}

LMPathSegList* LMPathSegList::clone() const
{
    auto* list = new LMPathSegList;
    list->assign(*this);
    return list;
}

void LMPathSegList::clear()
{
    m_closed = true;
    m_noLine = false;
    m_noFill = false;
    removeAll(true);
}

void LMPathSegList::removeAll(bool deleteSegs)
{
    if (deleteSegs)
        qDeleteAll(m_pathSegs);
    m_pathSegs.resize(0);
}

void LMPathSegList::moveTo(QPointF point)
{
    addTail(new LMPathSegMoveTo(point, this));
}

void LMPathSegList::lineTo(QPointF point)
{
    addTail(new LMPathSegLineTo(point, this));
}

void LMPathSegList::curveTo(QPointF ctrl1, QPointF ctrl2, QPointF end)
{
    addTail(new LMPathSegCurveTo(ctrl1, ctrl2, end, this));
}

void LMPathSegList::addTail(LMPathSeg* seg)
{
    if (!seg)
        return;
    seg->m_list = this;
    m_pathSegs.append(seg);
}

void LMPathSegList::insertAt(int index, LMPathSeg* seg)
{
    if (!seg)
        return;
    seg->m_list = this;
    if (index < 0)
        index = 0;
    if (index >= m_pathSegs.size())
        m_pathSegs.append(seg);
    else
        m_pathSegs.insert(index, seg);
}

void LMPathSegList::removeAt(int index, bool deleteSeg)
{
    if (index < 0 || index >= m_pathSegs.size())
        return;
    if (deleteSeg)
        delete m_pathSegs.at(index);
    m_pathSegs.remove(index);
}

void LMPathSegList::removeAt(QVector<int> indexes, bool deleteSegs)
{
    for (int k = 0; k < indexes.size(); ++k) {
        const int at = indexes.at(k);
        if (at < 0 || at >= m_pathSegs.size())
            return;
        removeAt(at, deleteSegs);
        for (int& later : indexes) {
            if (later > at)
                --later;
        }
    }
}

LMPathSeg* LMPathSegList::getNextSeg(LMPathSeg* seg) const
{
    if (!seg)
        return nullptr;
    int i = m_pathSegs.indexOf(seg) + 1;
    if (m_closed && i >= m_pathSegs.size())
        i = 0;
    return i < m_pathSegs.size() ? m_pathSegs.at(i) : nullptr;
}

LMPathSeg* LMPathSegList::getPrevSeg(LMPathSeg* seg) const
{
    if (!seg)
        return nullptr;
    int i = m_pathSegs.indexOf(seg);
    if (m_closed && i <= 0)
        i = m_pathSegs.size();
    return i > 0 && i <= m_pathSegs.size() ? m_pathSegs.at(i - 1) : nullptr;
}

void LMPathSegList::toPath(LMPath& path) const
{
    for (const LMPathSeg* seg : m_pathSegs)
        seg->addToPath(path);
    if (m_closed)
        path.closeSubpath();
}

bool LMPathSegList::isClockwise() const
{
    LMPath path;
    toPath(path);
    return path.isClockWise();
}

void LMPathSegList::fromPath(LMPath& path)
{
    const QVector<LMPath::LMElement>& elements = path.m_elements;
    const int count = elements.size();
    for (int i = 0; i < count; ++i) {
        const LMPath::LMElement& e = elements.at(i);
        const QPointF point(e.x, e.y);
        switch (e.type) {
        case LMPath::MoveToElement:
            moveTo(point);
            break;
        case LMPath::LineToElement:
            lineTo(point);
            break;
        case LMPath::CurveToElement:
            if (i < count - 2) {
                const LMPath::LMElement& c2 = elements.at(i + 1);
                const LMPath::LMElement& end = elements.at(i + 2);
                curveTo(point, QPointF(c2.x, c2.y), QPointF(end.x, end.y));
                i += 2;
            }
            break;
        case LMPath::CloseSubpathElement:
            m_closed = true;
            break;
        default:
            break; // curve data on its own
        }
    }
}

void LMPathSegList::updateValue(double width, double height)
{
    for (LMPathSeg* seg : qAsConst(m_pathSegs))
        seg->updateValue(width, height);
}

void LMPathSegList::updateRate(double width, double height)
{
    for (LMPathSeg* seg : qAsConst(m_pathSegs))
        seg->updateRate(width, height);
}

void LMPathSegList::applyTransform(QMatrix matrix)
{
    for (LMPathSeg* seg : qAsConst(m_pathSegs))
        seg->applyTransform(matrix);
}

void LMPathSegList::translate(double dx, double dy)
{
    for (LMPathSeg* seg : qAsConst(m_pathSegs))
        seg->translate(dx, dy);
}

void LMPathSegList::saveTo(QDomElement& parent) const
{
    QDomElement element = parent.ownerDocument().createElement(kGeometry);
    parent.appendChild(element);
    element.setAttribute(kClosed, XmlValueText::text(m_closed));
    if (m_noFill)
        element.setAttribute(kNoFill, XmlValueText::text(true));
    if (m_noLine)
        element.setAttribute(kNoLine, XmlValueText::text(true));
    for (const LMPathSeg* seg : m_pathSegs)
        seg->saveTo(element);
}

void LMPathSegList::saveTo(XmlStreamWriter& writer) const
{
    writer.writeStartElement(kGeometry);
    writer.writeAttribute(kClosed, m_closed);
    if (m_noFill)
        writer.writeAttribute(kNoFill, true);
    if (m_noLine)
        writer.writeAttribute(kNoLine, true);
    for (const LMPathSeg* seg : m_pathSegs)
        seg->saveTo(writer);
    writer.writeEndElement();
}

bool LMPathSegList::parse(const QDomElement& element, unsigned int version)
{
    const std::pair<const QString*, bool*> flags[]
        = { { &kClosed, &m_closed }, { &kNoFill, &m_noFill }, { &kNoLine, &m_noLine } };
    for (const auto& flag : flags) {
        const QString text = element.attribute(*flag.first);
        if (!text.isEmpty())
            *flag.second = flagOf(text);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (LMPathSeg* seg = segmentFor(child.tagName(), this)) {
            seg->parse(child, version);
            addTail(seg);
        }
    }
    return true;
}

bool LMPathSegList::parse(QXmlStreamReader& reader, unsigned int version)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return false;
    const QStringRef closed = attributes.value(kClosed);
    if (!closed.isEmpty())
        m_closed = flagOf(closed);
    if (attributes.hasAttribute(kNoFill))
        m_noFill = flagOf(attributes.value(kNoFill));
    if (attributes.hasAttribute(kNoLine))
        m_noLine = flagOf(attributes.value(kNoLine));

    while (reader.readNextStartElement()) {
        if (LMPathSeg* seg = segmentFor(reader.name(), this)) {
            seg->parse(reader, version);
            addTail(seg);
        } else {
            reader.skipCurrentElement();
        }
    }
    return true;
}

void LMPathSegList::toUndoValue(QVector<int>& ints, QVector<double>& doubles) const
{
    ints.append(m_closed ? 1 : 0);
    ints.append(m_noFill ? 1 : 0);
    ints.append(m_noLine ? 1 : 0);
    for (LMPathSeg* seg : m_pathSegs) {
        ints.append(seg->m_type);
        seg->m_endPt.toUndoValue(ints, doubles);
        if (const LMPathSegCurveTo* curve = seg->toCurveTo()) {
            curve->m_firstCtrlPt.toUndoValue(ints, doubles);
            curve->m_secondCtrlPt.toUndoValue(ints, doubles);
        } else if (const LMPathSegEllipse* ellipse = seg->toEllipse()) {
            ellipse->m_radiusX.toUndoValue(ints, doubles);
            ellipse->m_radiusY.toUndoValue(ints, doubles);
        }
    }
}

bool LMPathSegList::fromUndoValue(
    QVector<int>& ints, QVector<double>& doubles, int& intPos, int& doublePos, int segCount)
{
    const auto fits = [&](int intCount, int doubleCount) {
        return intPos >= 0 && doublePos >= 0 && intPos <= ints.size() - intCount
            && doublePos <= doubles.size() - doubleCount;
    };
    const auto stop = [&] {
        intPos = ints.size();
        doublePos = doubles.size();
        return false;
    };

    if (!fits(3, 0))
        return stop();
    m_closed = ints.at(intPos) == 1;
    m_noFill = ints.at(intPos + 1) == 1;
    m_noLine = ints.at(intPos + 2) == 1;
    intPos += 3;

    for (int n = 0; n < segCount; ++n) {
        if (!fits(1, 0))
            return stop();
        const int kind = ints.at(intPos);
        const int coordinates = coordinateCount(kind);
        // The whole segment must be there before any of it is made.
        if (!fits(1 + coordinates, 2 * coordinates))
            return stop();
        intPos += 1;
        LMPathSeg* seg = nullptr;
        switch (kind) {
        case LMPathSeg::SegMoveTo:
            seg = new LMPathSegMoveTo(QPointF(0, 0), this);
            break;
        case LMPathSeg::SegLineTo:
            seg = new LMPathSegLineTo(QPointF(0, 0), this);
            break;
        case LMPathSeg::SegCurveTo: {
            auto* curve = new LMPathSegCurveTo(QPointF(0, 0), QPointF(0, 0), QPointF(0, 0), this);
            curve->m_endPt.fromUndoValue(ints, doubles, intPos, doublePos);
            curve->m_firstCtrlPt.fromUndoValue(ints, doubles, intPos, doublePos);
            curve->m_secondCtrlPt.fromUndoValue(ints, doubles, intPos, doublePos);
            addTail(curve);
            continue;
        }
        case LMPathSeg::SegEllipse: {
            auto* ellipse = new LMPathSegEllipse(QPointF(0, 0), 0, 0, this);
            ellipse->m_endPt.fromUndoValue(ints, doubles, intPos, doublePos);
            // The radii keep the bases read, whatever they are.
            ellipse->m_radiusX.fromUndoValue(ints, doubles, intPos, doublePos);
            ellipse->m_radiusY.fromUndoValue(ints, doubles, intPos, doublePos);
            addTail(ellipse);
            continue;
        }
        default:
            continue; // an unknown code consumes only itself
        }
        seg->m_endPt.fromUndoValue(ints, doubles, intPos, doublePos);
        addTail(seg);
    }
    return true;
}
