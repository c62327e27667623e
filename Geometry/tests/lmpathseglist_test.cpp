#include "lmpathsegcurveto.h"
#include "lmpathsegellipse.h"
#include "lmpathseglineto.h"
#include "lmpathseglist.h"
#include "lmpathsegmoveto.h"

#include <lmpath.h>
#include <xmlparser.h>

#include <QBuffer>
#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString streamed(const LMPathSegList& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    list.saveTo(writer);
    return QString::fromUtf8(bytes);
}

QDomElement domOf(const LMPathSegList& list, QDomDocument& doc)
{
    QDomElement root = doc.createElement(QStringLiteral("R"));
    doc.appendChild(root);
    list.saveTo(root);
    return root.firstChildElement();
}

bool readStreamed(LMPathSegList& list, const QString& xml)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    return list.parse(reader, 1);
}

bool readDom(LMPathSegList& list, const QString& xml)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml));
    return list.parse(doc.documentElement(), 1);
}

// Lists equal in flags and in every segment's kind and coordinates.
void expectSameList(const LMPathSegList& a, const LMPathSegList& b)
{
    EXPECT_EQ(a.m_closed, b.m_closed);
    EXPECT_EQ(a.m_noFill, b.m_noFill);
    EXPECT_EQ(a.m_noLine, b.m_noLine);
    ASSERT_EQ(a.m_pathSegs.size(), b.m_pathSegs.size());
    for (int i = 0; i < a.m_pathSegs.size(); ++i) {
        LMPathSeg* x = a.m_pathSegs[i];
        LMPathSeg* y = b.m_pathSegs[i];
        EXPECT_EQ(x->m_type, y->m_type) << i;
        EXPECT_EQ(x->m_endPt, y->m_endPt) << i;
        EXPECT_EQ(x->m_list, &a);
        EXPECT_EQ(y->m_list, &b);
        if (x->toCurveTo() && y->toCurveTo()) {
            EXPECT_EQ(x->toCurveTo()->m_firstCtrlPt, y->toCurveTo()->m_firstCtrlPt) << i;
            EXPECT_EQ(x->toCurveTo()->m_secondCtrlPt, y->toCurveTo()->m_secondCtrlPt) << i;
        }
        if (x->toEllipse() && y->toEllipse()) {
            EXPECT_EQ(x->toEllipse()->m_radiusX, y->toEllipse()->m_radiusX) << i;
            EXPECT_EQ(x->toEllipse()->m_radiusY, y->toEllipse()->m_radiusY) << i;
        }
    }
}

// A list of all four kinds with bases of every sort.
void fillAllKinds(LMPathSegList& list)
{
    list.moveTo(QPointF(0, 0));
    list.addTail(new LMPathSegLineTo(LMPoint(LMReal(10, 3, 5), LMReal(20, 0, 0)), nullptr));
    list.addTail(new LMPathSegCurveTo(LMPoint(LMReal(1, 5, 0.125), LMReal(2, 2, 0.25)),
        LMPoint(LMReal(3, 6, 0.5), LMReal(4, 7, 0.75)), LMPoint(LMReal(5, 1, 1), LMReal(6, 4, 2)), nullptr));
    list.addTail(new LMPathSegEllipse(QPointF(50, 40), 30, 20, nullptr));
}

LMPathSegList* listOfFive()
{
    auto* list = new LMPathSegList;
    for (int i = 0; i < 5; ++i)
        list->lineTo(QPointF(i * 10, 0));
    return list;
}

QVector<double> xs(const LMPathSegList& list)
{
    QVector<double> out;
    for (const LMPathSeg* seg : list.m_pathSegs)
        out.append(seg->m_endPt.m_x.m_value);
    return out;
}

} // namespace

TEST(LMPathSegList, FlagsByOrigin)
{
    LMPathSegList list;
    EXPECT_FALSE(list.getClosed());
    EXPECT_FALSE(list.getNoFill());
    EXPECT_FALSE(list.getNoLine());
    EXPECT_EQ(streamed(list), QStringLiteral("<Geometry Closed=\"0\"/>"));
    list.m_noFill = true;
    list.m_noLine = true;
    list.lineTo(QPointF(1, 1));
    list.clear();
    EXPECT_TRUE(list.getClosed());
    EXPECT_FALSE(list.getNoFill());
    EXPECT_FALSE(list.getNoLine());
    EXPECT_TRUE(list.m_pathSegs.isEmpty());
    EXPECT_EQ(streamed(list), QStringLiteral("<Geometry Closed=\"1\"/>"));
}

TEST(LMPathSegList, GeometryElementInBothForms)
{
    LMPathSegList list;
    list.m_noFill = true;
    list.m_noLine = true;
    list.moveTo(QPointF(1, 2));
    list.lineTo(QPointF(3, 4));
    EXPECT_EQ(streamed(list),
        QStringLiteral("<Geometry Closed=\"0\" NoFill=\"1\" NoLine=\"1\">"
                       "<MoveTo><X V=\"1\" B=\"1\" P=\"0\"/><Y V=\"2\" B=\"2\" P=\"0\"/></MoveTo>"
                       "<LineTo><X V=\"3\" B=\"1\" P=\"0\"/><Y V=\"4\" B=\"2\" P=\"0\"/></LineTo>"
                       "</Geometry>"));
    QDomDocument doc;
    const QDomElement e = domOf(list, doc);
    EXPECT_EQ(e.tagName(), QStringLiteral("Geometry"));
    EXPECT_EQ(e.attribute(QStringLiteral("Closed")), QStringLiteral("0"));
    EXPECT_EQ(e.attribute(QStringLiteral("NoFill")), QStringLiteral("1"));
    EXPECT_EQ(e.attribute(QStringLiteral("NoLine")), QStringLiteral("1"));
    EXPECT_EQ(e.childNodes().count(), 2);
    EXPECT_EQ(e.firstChildElement().tagName(), QStringLiteral("MoveTo"));
}

TEST(LMPathSegList, AllFourKindsRoundTripThroughBothForms)
{
    LMPathSegList original;
    fillAllKinds(original);
    original.m_closed = true;
    original.m_noLine = true;

    LMPathSegList viaStream;
    EXPECT_TRUE(readStreamed(viaStream, streamed(original)));
    expectSameList(viaStream, original);

    QDomDocument doc;
    LMPathSegList viaDom;
    EXPECT_TRUE(viaDom.parse(domOf(original, doc), 1));
    expectSameList(viaDom, original);
}

TEST(LMPathSegList, ClosedFlagTexts)
{
    struct Case
    {
        const char* attribute;
        bool before;
        bool after;
    } cases[] = {
        { "Closed=\"true\"", false, true },
        { "Closed=\"True\"", false, true },
        { "Closed=\"TRUE\"", false, true },
        { "Closed=\"1\"", false, true },
        { "Closed=\"yes\"", true, false },
        { "Closed=\"0\"", true, false },
        { "NoFill=\"1\"", true, true },
        { "NoFill=\"1\"", false, false },
    };
    for (const Case& c : cases) {
        const QString xml = QStringLiteral("<Geometry %1/>").arg(QLatin1String(c.attribute));
        LMPathSegList dom;
        dom.m_closed = c.before;
        readDom(dom, xml);
        EXPECT_EQ(dom.m_closed, c.after) << c.attribute;
        LMPathSegList stream;
        stream.m_closed = c.before;
        EXPECT_TRUE(readStreamed(stream, xml));
        EXPECT_EQ(stream.m_closed, c.after) << c.attribute;
    }
}

TEST(LMPathSegList, EmptyFlagValues)
{
    LMPathSegList stream;
    stream.m_noFill = true;
    stream.m_closed = true;
    EXPECT_TRUE(readStreamed(stream, QStringLiteral("<Geometry Closed=\"\" NoFill=\"\"/>")));
    EXPECT_FALSE(stream.m_noFill) << "an empty NoFill clears the flag";
    EXPECT_TRUE(stream.m_closed) << "an empty Closed leaves it";

    LMPathSegList dom;
    dom.m_noFill = true;
    readDom(dom, QStringLiteral("<Geometry NoFill=\"\"/>"));
    EXPECT_TRUE(dom.m_noFill);
}

TEST(LMPathSegList, StreamReaderRefusesAnElementWithoutAttributes)
{
    LMPathSegList list;
    list.lineTo(QPointF(1, 1));
    QXmlStreamReader reader(QStringLiteral("<Geometry><MoveTo/></Geometry>"));
    reader.readNextStartElement();
    EXPECT_FALSE(list.parse(reader, 1));
    EXPECT_TRUE(reader.isStartElement());
    EXPECT_EQ(reader.name().toString(), QStringLiteral("Geometry"));
    EXPECT_EQ(list.m_pathSegs.size(), 1);

    LMPathSegList dom;
    EXPECT_TRUE(readDom(dom, QStringLiteral("<Geometry><MoveTo/></Geometry>")));
    EXPECT_EQ(dom.m_pathSegs.size(), 1);
}

TEST(LMPathSegList, UnknownChildrenAreSkipped)
{
    const QString geometry
        = QStringLiteral("<Geometry Closed=\"1\"><MoveTo><X V=\"1\"/></MoveTo><Rect><LineTo/></Rect>"
                         "<LineTo><X V=\"2\"/></LineTo></Geometry>");
    LMPathSegList stream;
    QXmlStreamReader reader(QStringLiteral("<R>%1<After/></R>").arg(geometry));
    reader.readNextStartElement();
    reader.readNextStartElement();
    EXPECT_TRUE(stream.parse(reader, 1));
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name().toString(), QStringLiteral("Geometry"));
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name().toString(), QStringLiteral("After"));

    LMPathSegList dom;
    readDom(dom, geometry);
    for (const LMPathSegList* list : { &stream, &dom }) {
        ASSERT_EQ(list->m_pathSegs.size(), 2);
        EXPECT_EQ(list->m_pathSegs[0]->m_type, LMPathSeg::SegMoveTo);
        EXPECT_EQ(list->m_pathSegs[1]->m_type, LMPathSeg::SegLineTo);
        EXPECT_EQ(list->m_pathSegs[1]->m_endPt.m_x.m_value, 2);
        EXPECT_EQ(list->m_pathSegs[1]->m_endPt.m_y.m_base, 2) << "constructor defaults for what is missing";
    }
}

TEST(LMPathSegList, AssignAppendsCopiesAndTakesFlags)
{
    LMPathSegList target;
    target.lineTo(QPointF(1, 1));
    target.lineTo(QPointF(2, 2));
    LMPathSegList source;
    fillAllKinds(source);
    source.removeAt(3, true);
    source.m_noFill = true;
    target.assign(source);
    ASSERT_EQ(target.m_pathSegs.size(), 5);
    EXPECT_TRUE(target.m_noFill);
    EXPECT_FALSE(target.m_closed);
    EXPECT_EQ(target.m_pathSegs[0]->m_endPt.toPointF(), QPointF(1, 1));
    for (LMPathSeg* seg : target.m_pathSegs)
        EXPECT_EQ(seg->m_list, &target);
    EXPECT_NE(target.m_pathSegs[2], source.m_pathSegs[0]);

    target.assign(target); // onto itself: its own segments twice
    EXPECT_EQ(target.m_pathSegs.size(), 10);

    std::unique_ptr<LMPathSegList> copy(source.clone());
    expectSameList(*copy, source);
    LMPathSegList constructed(source);
    expectSameList(constructed, source);
}

TEST(LMPathSegList, BuildingAndRemoving)
{
    LMPathSegList list;
    list.addTail(nullptr);
    list.insertAt(0, nullptr);
    EXPECT_TRUE(list.m_pathSegs.isEmpty());
    list.lineTo(QPointF(1, 0));
    list.insertAt(-5, new LMPathSegLineTo(QPointF(0, 0), nullptr));
    list.insertAt(99, new LMPathSegLineTo(QPointF(3, 0), nullptr));
    list.insertAt(2, new LMPathSegLineTo(QPointF(2, 0), nullptr));
    EXPECT_EQ(xs(list), QVector<double>({ 0, 1, 2, 3 }));
    for (LMPathSeg* seg : list.m_pathSegs)
        EXPECT_EQ(seg->m_list, &list);

    list.removeAt(-1, true);
    list.removeAt(4, true);
    EXPECT_EQ(list.m_pathSegs.size(), 4);
    std::unique_ptr<LMPathSeg> kept(list.m_pathSegs[1]);
    list.removeAt(1, false);
    EXPECT_EQ(xs(list), QVector<double>({ 0, 2, 3 }));
    EXPECT_EQ(kept->m_list, &list) << "a segment taken out keeps its owner pointer";

    list.removeAll(true);
    EXPECT_TRUE(list.m_pathSegs.isEmpty());
}

TEST(LMPathSegList, RemovingSeveralByOriginalIndexes)
{
    struct Case
    {
        QVector<int> indexes;
        QVector<double> left;
    } cases[] = {
        { { 3, 1 }, { 0, 20, 40 } },
        { { 1, 3 }, { 0, 20, 40 } },
        { { 1, 7, 2 }, { 0, 20, 30, 40 } },
        { { 1, 1 }, { 0, 30, 40 } },
        { { -1, 0 }, { 0, 10, 20, 30, 40 } },
        { { 4, 0, 2 }, { 10, 30 } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<LMPathSegList> list(listOfFive());
        const QVector<int> indexes = c.indexes;
        list->removeAt(indexes, true);
        EXPECT_EQ(xs(*list), c.left);
        EXPECT_EQ(indexes, c.indexes) << "the caller's vector is not changed";
    }
}

TEST(LMPathSegList, Neighbours)
{
    LMPathSegList list;
    LMPathSegLineTo outsider(QPointF(), nullptr);
    EXPECT_EQ(list.getNextSeg(&outsider), nullptr);
    list.lineTo(QPointF(0, 0));
    list.lineTo(QPointF(1, 0));
    list.lineTo(QPointF(2, 0));
    LMPathSeg* first = list.m_pathSegs[0];
    LMPathSeg* last = list.m_pathSegs[2];

    EXPECT_EQ(list.getNextSeg(last), nullptr);
    EXPECT_EQ(list.getPrevSeg(first), nullptr);
    EXPECT_EQ(list.getNextSeg(first), list.m_pathSegs[1]);
    EXPECT_EQ(list.getPrevSeg(last), list.m_pathSegs[1]);
    EXPECT_EQ(list.getNextSeg(&outsider), first);
    EXPECT_EQ(list.getPrevSeg(&outsider), nullptr);
    EXPECT_EQ(list.getNextSeg(nullptr), nullptr);
    EXPECT_EQ(list.getPrevSeg(nullptr), nullptr);

    list.m_closed = true;
    EXPECT_EQ(list.getNextSeg(last), first);
    EXPECT_EQ(list.getPrevSeg(first), last);
    EXPECT_EQ(list.getPrevSeg(&outsider), last);
}

TEST(LMPathSegList, FromPath)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(10, 0));
    path.cubicTo(QPointF(10, 5), QPointF(5, 10), QPointF(0, 10));
    LMPath::LMElement close;
    close.type = LMPath::CloseSubpathElement;
    path.m_elements.append(close);
    LMPathSegList list;
    list.fromPath(path);
    ASSERT_EQ(list.m_pathSegs.size(), 3);
    EXPECT_EQ(list.m_pathSegs[0]->m_type, LMPathSeg::SegMoveTo);
    EXPECT_EQ(list.m_pathSegs[1]->m_type, LMPathSeg::SegLineTo);
    LMPathSegCurveTo* curve = list.m_pathSegs[2]->toCurveTo();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_firstCtrlPt.toPointF(), QPointF(10, 5));
    EXPECT_EQ(curve->m_secondCtrlPt.toPointF(), QPointF(5, 10));
    EXPECT_EQ(curve->m_endPt.toPointF(), QPointF(0, 10));
    EXPECT_TRUE(list.m_closed);

    // A curve element among the last two elements is dropped, and curve
    // data on its own is ignored.
    LMPath broken;
    broken.moveTo(QPointF(0, 0));
    LMPath::LMElement element;
    element.type = LMPath::CurveToDataElement;
    broken.m_elements.append(element);
    element.type = LMPath::CurveToElement;
    broken.m_elements.append(element);
    element.type = LMPath::CurveToDataElement;
    broken.m_elements.append(element);
    LMPathSegList partial;
    partial.fromPath(broken);
    ASSERT_EQ(partial.m_pathSegs.size(), 1);
    EXPECT_FALSE(partial.m_closed);
}

TEST(LMPathSegList, ToPathClosesOntoTheStart)
{
    LMPathSegList list;
    list.moveTo(QPointF(0, 0));
    list.lineTo(QPointF(100, 0));
    list.lineTo(QPointF(100, 100));
    list.lineTo(QPointF(0.5, 0.5));
    list.m_closed = true;
    LMPath path;
    list.toPath(path);
    ASSERT_EQ(path.m_elements.size(), 5);
    const LMPath::LMElement& last = path.m_elements[3];
    EXPECT_EQ(last.type, LMPath::LineToElement);
    EXPECT_EQ(QPointF(last.x, last.y), QPointF(0, 0)) << "moved onto the first point";
    EXPECT_EQ(path.m_elements[4].type, LMPath::CloseSubpathElement);

    LMPath open;
    list.m_closed = false;
    list.toPath(open);
    EXPECT_EQ(open.m_elements.size(), 4);
    list.toPath(open);
    EXPECT_EQ(open.m_elements.size(), 8) << "the path is not emptied first";
}

TEST(LMPathSegList, ForwardsCoordinateOperations)
{
    LMPathSegList list;
    fillAllKinds(list);
    list.updateValue(200, 100);
    EXPECT_EQ(list.m_pathSegs[1]->m_endPt.toPointF(), QPointF(195, 20));
    list.translate(5, 5);
    EXPECT_EQ(list.m_pathSegs[1]->m_endPt.toPointF(), QPointF(200, 25));
    list.applyTransform(QMatrix(0.5, 0, 0, 0.5, 0, 0));
    EXPECT_EQ(list.m_pathSegs[1]->m_endPt.toPointF(), QPointF(100, 12.5));
    list.m_pathSegs[0]->m_endPt.setValues(QPointF(50, 25));
    list.updateRate(200, 100);
    EXPECT_EQ(list.m_pathSegs[0]->m_endPt.m_x.m_rate, 0.25);
    EXPECT_EQ(list.m_pathSegs[0]->m_endPt.m_y.m_rate, 0.25);
}

TEST(LMPathSegList, UndoValueLayout)
{
    LMPathSegList list;
    list.m_closed = true;
    list.moveTo(QPointF(1, 2));
    list.addTail(new LMPathSegEllipse(QPointF(50, 40), 30, 20, nullptr));
    QVector<int> ints { -7 };
    QVector<double> doubles { -7.5 };
    list.toUndoValue(ints, doubles);
    EXPECT_EQ(ints, QVector<int>({ -7, 1, 0, 0, 2, 1, 2, 5, 1, 2, 1, 2 }));
    EXPECT_EQ(doubles, QVector<double>({ -7.5, 1, 0, 2, 0, 50, 0, 40, 0, 30, 0, 20, 0 }));

    LMPathSegList restored;
    int intPos = 1;
    int doublePos = 1;
    EXPECT_TRUE(restored.fromUndoValue(ints, doubles, intPos, doublePos, 2));
    EXPECT_EQ(intPos, 12);
    EXPECT_EQ(doublePos, 13);
    expectSameList(restored, list);
}

TEST(LMPathSegList, UndoValueRoundTripsAllKinds)
{
    LMPathSegList list;
    fillAllKinds(list);
    list.m_noFill = true;
    QVector<int> ints;
    QVector<double> doubles;
    list.toUndoValue(ints, doubles);
    LMPathSegList restored;
    int intPos = 0;
    int doublePos = 0;
    EXPECT_TRUE(restored.fromUndoValue(ints, doubles, intPos, doublePos, list.m_pathSegs.size()));
    EXPECT_EQ(intPos, ints.size());
    EXPECT_EQ(doublePos, doubles.size());
    expectSameList(restored, list);
}

TEST(LMPathSegList, UndoRestoreKeepsEllipseRadiusBases)
{
    QVector<int> ints { 0, 0, 0, 5, 1, 2, 0, 7 };
    QVector<double> doubles { 1, 0, 2, 0, 30, 0.5, 20, 0.25 };
    LMPathSegList list;
    int intPos = 0;
    int doublePos = 0;
    ASSERT_TRUE(list.fromUndoValue(ints, doubles, intPos, doublePos, 1));
    LMPathSegEllipse* e = list.m_pathSegs[0]->toEllipse();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_radiusX, LMReal(30, 0, 0.5));
    EXPECT_EQ(e->m_radiusY, LMReal(20, 7, 0.25));
}

TEST(LMPathSegList, UndoRestoreSkipsUnknownKindCodes)
{
    QVector<int> ints { 2, 0, 0, 9, 3, 1, 2 };
    QVector<double> doubles { 4, 0, 5, 0 };
    LMPathSegList list;
    int intPos = 0;
    int doublePos = 0;
    EXPECT_TRUE(list.fromUndoValue(ints, doubles, intPos, doublePos, 2));
    EXPECT_FALSE(list.m_closed) << "only 1 sets a flag";
    ASSERT_EQ(list.m_pathSegs.size(), 1);
    EXPECT_EQ(list.m_pathSegs[0]->m_type, LMPathSeg::SegLineTo);
    EXPECT_EQ(list.m_pathSegs[0]->m_endPt.toPointF(), QPointF(4, 5));
}

// Undo records are data: a short or damaged one must not be read past its
// end, whatever segment count the caller hands in.
TEST(LMPathSegList, UndoRestoreStopsAtTheEndOfShortVectors)
{
    LMPathSegList source;
    fillAllKinds(source);
    QVector<int> fullInts;
    QVector<double> fullDoubles;
    source.toUndoValue(fullInts, fullDoubles);

    struct Case
    {
        int intCount;
        int doubleCount;
        int segCount;
        int segmentsRead;
    } cases[] = {
        { fullInts.size(), fullDoubles.size(), 1000000, 4 },
        { 2, 0, 4, 0 },
        { fullInts.size(), fullDoubles.size() - 1, 4, 3 },
        { fullInts.size() - 1, fullDoubles.size(), 4, 3 },
        { 8, fullDoubles.size(), 4, 1 },
        { fullInts.size(), 3, 4, 0 },
    };
    for (const Case& c : cases) {
        QVector<int> ints = fullInts.mid(0, c.intCount);
        QVector<double> doubles = fullDoubles.mid(0, c.doubleCount);
        LMPathSegList list;
        int intPos = 0;
        int doublePos = 0;
        EXPECT_FALSE(list.fromUndoValue(ints, doubles, intPos, doublePos, c.segCount));
        EXPECT_EQ(list.m_pathSegs.size(), c.segmentsRead) << c.intCount << " " << c.doubleCount;
        EXPECT_EQ(intPos, ints.size());
        EXPECT_EQ(doublePos, doubles.size());
    }

    QVector<int> ints = fullInts;
    QVector<double> doubles = fullDoubles;
    LMPathSegList list;
    int intPos = -3;
    int doublePos = 0;
    EXPECT_FALSE(list.fromUndoValue(ints, doubles, intPos, doublePos, 4));
    EXPECT_TRUE(list.m_pathSegs.isEmpty());

    LMPoint point;
    int i = 0;
    int d = 3;
    EXPECT_FALSE(point.fromUndoValue(QVector<int> { 1, 2 }, QVector<double> { 1, 2, 3, 4, 5 }, i, d));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d, 3);
}

TEST(LMPathSegList, Orientation)
{
    // Right, then down: clockwise on a screen whose y grows downwards.
    LMPathSegList clockwise;
    clockwise.moveTo(QPointF(0, 0));
    clockwise.lineTo(QPointF(100, 0));
    clockwise.lineTo(QPointF(100, 100));
    clockwise.lineTo(QPointF(0, 100));
    clockwise.m_closed = true;
    EXPECT_TRUE(clockwise.isClockwise());

    LMPathSegList counter;
    counter.moveTo(QPointF(0, 0));
    counter.lineTo(QPointF(0, 100));
    counter.lineTo(QPointF(100, 100));
    counter.lineTo(QPointF(100, 0));
    EXPECT_FALSE(counter.isClockwise()) << "an open outline turns by its implied closing edge";

    // Only the first subpath counts.
    counter.moveTo(QPointF(200, 0));
    counter.lineTo(QPointF(300, 0));
    counter.lineTo(QPointF(300, 100));
    EXPECT_FALSE(counter.isClockwise());

    LMPathSegList curved;
    curved.moveTo(QPointF(0, 0));
    curved.curveTo(QPointF(50, -30), QPointF(100, -30), QPointF(100, 0));
    curved.lineTo(QPointF(50, 80));
    curved.m_closed = true;
    EXPECT_TRUE(curved.isClockwise());
    EXPECT_EQ(curved.m_pathSegs.size(), 3) << "the question does not change the list";
}
