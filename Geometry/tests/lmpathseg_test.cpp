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

QString streamed(const std::function<void(XmlStreamWriter&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("R"));
    write(writer);
    writer.writeEndElement();
    return QString::fromUtf8(bytes);
}

QString domText(const std::function<void(QDomElement&)>& write)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("R"));
    doc.appendChild(root);
    write(root);
    return doc.toString(-1).trimmed();
}

QDomElement elementOf(const QString& xml)
{
    static QDomDocument doc; // keeps the returned element's document alive
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement();
}

// Reads `seg` from the first element of `xml` through a stream reader and
// checks that the reader ends on that element's end tag.
void streamParse(LMPathSeg& seg, const QString& xml)
{
    QXmlStreamReader reader(xml);
    ASSERT_TRUE(reader.readNextStartElement());
    const QString name = reader.name().toString();
    EXPECT_TRUE(seg.parse(reader, 1));
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name().toString(), name);
}

LMReal real(double value, qint16 base, double rate)
{
    return LMReal(value, base, rate);
}

} // namespace

TEST(LMReal, ResolvesEveryBaseRule)
{
    struct Case
    {
        qint16 base;
        double rate;
        double expected;
    } cases[] = {
        { 0, 5, 7 },
        { 1, 0.5, 100 },
        { 2, 0.5, 50 },
        { 3, 10, 190 },
        { 4, 10, 90 },
        { 5, 0.5, 50 },
        { 6, 0.1, 190 },
        { 7, 0.1, 90 },
        { 9, 3, 7 },
        { -1, 3, 7 },
    };
    for (const Case& c : cases) {
        LMReal r(7, c.base, c.rate);
        r.updateValue(200, 100);
        EXPECT_DOUBLE_EQ(r.m_value, c.expected) << "base " << c.base;
    }
}

TEST(LMReal, RatesFollowAbsoluteEditsOnlyForWidthAndHeight)
{
    LMReal w(50, LMReal::BaseWidth, 0.1);
    w.updateRate(200, 100);
    EXPECT_DOUBLE_EQ(w.m_rate, 0.25);
    LMReal tiny(50, LMReal::BaseWidth, 0.1);
    tiny.updateRate(0.0005, 100);
    EXPECT_DOUBLE_EQ(tiny.m_rate, 0.1);
    LMReal h(30, LMReal::BaseHeight, 0.1);
    h.updateRate(200, 60);
    EXPECT_DOUBLE_EQ(h.m_rate, 0.5);
    h.updateRate(200, 0.001);
    EXPECT_DOUBLE_EQ(h.m_rate, 0.5);
    LMReal minus(30, LMReal::BaseHeightMinus, 4);
    minus.updateRate(200, 100);
    EXPECT_DOUBLE_EQ(minus.m_rate, 4);
}

TEST(LMReal, ElementForms)
{
    EXPECT_EQ(streamed([](XmlStreamWriter& w) { real(12.5, 0, 0.3).saveTo(w, QStringLiteral("X")); }),
        QStringLiteral("<R><X V=\"12.5\"/></R>"));
    EXPECT_EQ(streamed([](XmlStreamWriter& w) { real(40, 2, 0.5).saveTo(w, QStringLiteral("Y")); }),
        QStringLiteral("<R><Y V=\"40\" B=\"2\" P=\"0.5\"/></R>"));
    EXPECT_EQ(streamed([](XmlStreamWriter& w) { real(1234567.8, 0, 0).saveTo(w, QStringLiteral("X")); }),
        QStringLiteral("<R><X V=\"1.23457e+06\"/></R>"));
    const QDomElement dom = elementOf(domText([](QDomElement& e) {
        real(40, 2, 0.5).saveTo(e, QStringLiteral("Y"));
    })).firstChildElement();
    EXPECT_EQ(dom.tagName(), QStringLiteral("Y"));
    EXPECT_EQ(dom.attribute(QStringLiteral("V")), QStringLiteral("40"));
    EXPECT_EQ(dom.attribute(QStringLiteral("B")), QStringLiteral("2"));
    EXPECT_EQ(dom.attribute(QStringLiteral("P")), QStringLiteral("0.5"));
}

TEST(LMReal, ReadingAttributes)
{
    struct Case
    {
        const char* xml;
        LMReal dom;
        LMReal stream;
    } cases[] = {
        { "<X V=\"1.5\" B=\"3\" P=\"2\"/>", real(1.5, 3, 2), real(1.5, 3, 2) },
        { "<X V=\"abc\"/>", real(0, 1, 9), real(0, 1, 9) },
        { "<X V=\"\"/>", real(7, 1, 9), real(0, 1, 9) },
        { "<X/>", real(7, 1, 9), real(7, 1, 9) },
        { "<X B=\"x\" P=\"\"/>", real(7, 0, 9), real(7, 0, 0) },
    };
    for (const Case& c : cases) {
        LMReal dom(7, 1, 9);
        dom.parse(elementOf(QString::fromLatin1(c.xml)));
        EXPECT_EQ(dom, c.dom) << c.xml;
        LMReal stream(7, 1, 9);
        QXmlStreamReader reader(QString::fromLatin1(c.xml));
        reader.readNextStartElement();
        stream.parse(reader);
        EXPECT_TRUE(reader.isStartElement());
        EXPECT_EQ(stream, c.stream) << c.xml;
    }
}

TEST(LMPathSeg, ConstructorsSetDefaultBases)
{
    LMPathSegLineTo line(QPointF(3, 4), nullptr);
    EXPECT_EQ(line.m_type, LMPathSeg::SegLineTo);
    EXPECT_EQ(line.m_endPt.m_x, real(3, 1, 0));
    EXPECT_EQ(line.m_endPt.m_y, real(4, 2, 0));

    const LMPoint custom(real(1, 5, 0.2), real(2, 0, 0));
    LMPathSegMoveTo move(custom, nullptr);
    EXPECT_EQ(move.m_type, LMPathSeg::SegMoveTo);
    EXPECT_EQ(move.m_endPt, custom);

    LMPathSegCurveTo curve(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), nullptr);
    EXPECT_EQ(curve.m_firstCtrlPt, LMPoint(real(1, 1, 0), real(2, 2, 0)));
    EXPECT_EQ(curve.m_secondCtrlPt, LMPoint(real(3, 1, 0), real(4, 2, 0)));
    EXPECT_EQ(curve.m_endPt, LMPoint(real(5, 1, 0), real(6, 2, 0)));

    LMPathSegEllipse fromReals(custom, real(30, 0, 0.3), real(20, 7, 0.2), nullptr);
    EXPECT_EQ(fromReals.m_endPt, custom);
    EXPECT_EQ(fromReals.m_radiusX, real(30, 1, 0.3));
    EXPECT_EQ(fromReals.m_radiusY, real(20, 2, 0.2));
    EXPECT_EQ(fromReals.toEllipse(), &fromReals);
    EXPECT_EQ(fromReals.toCurveTo(), nullptr);
    EXPECT_EQ(curve.toCurveTo(), &curve);
}

TEST(LMPathSeg, ElementsOfAllFourKindsInBothForms)
{
    LMPathSegMoveTo move(QPointF(1, 2), nullptr);
    LMPathSegLineTo line(LMPoint(real(3, 0, 0), real(40, 2, 0.5)), nullptr);
    LMPathSegCurveTo curve(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), nullptr);
    LMPathSegEllipse ellipse(QPointF(50, 40), 30, 20, nullptr);
    struct Case
    {
        LMPathSeg* seg;
        const char* xml;
    } cases[] = {
        { &move, "<MoveTo><X V=\"1\" B=\"1\" P=\"0\"/><Y V=\"2\" B=\"2\" P=\"0\"/></MoveTo>" },
        { &line, "<LineTo><X V=\"3\"/><Y V=\"40\" B=\"2\" P=\"0.5\"/></LineTo>" },
        { &curve,
            "<CurveTo><X V=\"5\" B=\"1\" P=\"0\"/><Y V=\"6\" B=\"2\" P=\"0\"/><A V=\"1\" B=\"1\" P=\"0\"/>"
            "<B V=\"2\" B=\"2\" P=\"0\"/><C V=\"3\" B=\"1\" P=\"0\"/><D V=\"4\" B=\"2\" "
            "P=\"0\"/></CurveTo>" },
        { &ellipse,
            "<Ellipse><X V=\"50\" B=\"1\" P=\"0\"/><Y V=\"40\" B=\"2\" P=\"0\"/><A V=\"30\" B=\"1\" P=\"0\"/>"
            "<B V=\"20\" B=\"2\" P=\"0\"/></Ellipse>" },
    };
    for (const Case& c : cases) {
        const QString expected = QStringLiteral("<R>%1</R>").arg(QString::fromLatin1(c.xml));
        EXPECT_EQ(streamed([&c](XmlStreamWriter& w) { c.seg->saveTo(w); }), expected);
        // The DOM writer gives the same tree (its attribute order is its own).
        QDomDocument written;
        written.setContent(domText([&c](QDomElement& e) { c.seg->saveTo(e); }));
        QDomDocument wanted;
        wanted.setContent(expected);
        const QDomElement a = written.documentElement().firstChildElement();
        const QDomElement b = wanted.documentElement().firstChildElement();
        EXPECT_EQ(a.tagName(), b.tagName());
        EXPECT_EQ(a.childNodes().count(), b.childNodes().count());
        for (QDomElement x = a.firstChildElement(), y = b.firstChildElement(); !y.isNull();
             x = x.nextSiblingElement(), y = y.nextSiblingElement()) {
            EXPECT_EQ(x.tagName(), y.tagName());
            for (const char* attr : { "V", "B", "P" })
                EXPECT_EQ(x.attribute(QLatin1String(attr)), y.attribute(QLatin1String(attr)));
        }
    }
}

TEST(LMPathSeg, CurveChildrenInAnyOrderAndUnknownChildren)
{
    const QString xml = QStringLiteral(
        "<CurveTo><D V=\"4\"/><C V=\"3\"/><Junk><X V=\"99\"/></Junk><B V=\"2\"/><A V=\"1\"/><Y V=\"6\"/>"
        "<X V=\"5\"/></CurveTo>");
    LMPathSegCurveTo dom(QPointF(), QPointF(), QPointF(), nullptr);
    EXPECT_TRUE(dom.parse(elementOf(xml), 1));
    LMPathSegCurveTo stream(QPointF(), QPointF(), QPointF(), nullptr);
    streamParse(stream, xml);
    for (const LMPathSegCurveTo* c : { &dom, &stream }) {
        EXPECT_EQ(c->m_endPt.toPointF(), QPointF(5, 6));
        EXPECT_EQ(c->m_firstCtrlPt.toPointF(), QPointF(1, 2));
        EXPECT_EQ(c->m_secondCtrlPt.toPointF(), QPointF(3, 4));
    }
}

TEST(LMPathSeg, RepeatedChildren)
{
    const QString line = QStringLiteral("<LineTo><X V=\"1\"/><X V=\"2\"/></LineTo>");
    LMPathSegLineTo dom(QPointF(), nullptr);
    dom.parse(elementOf(line), 1);
    EXPECT_EQ(dom.m_endPt.m_x.m_value, 1) << "DOM: the first";
    LMPathSegLineTo stream(QPointF(), nullptr);
    streamParse(stream, line);
    EXPECT_EQ(stream.m_endPt.m_x.m_value, 2) << "stream: the last";

    const QString curve = QStringLiteral("<CurveTo><A V=\"1\"/><A V=\"2\"/></CurveTo>");
    LMPathSegCurveTo cd(QPointF(), QPointF(), QPointF(), nullptr);
    cd.parse(elementOf(curve), 1);
    LMPathSegCurveTo cs(QPointF(), QPointF(), QPointF(), nullptr);
    streamParse(cs, curve);
    EXPECT_EQ(cd.m_firstCtrlPt.m_x.m_value, 2);
    EXPECT_EQ(cs.m_firstCtrlPt.m_x.m_value, 2);
}

TEST(LMPathSeg, EllipseIgnoresCurveOnlyChildren)
{
    const QString xml = QStringLiteral("<Ellipse><C V=\"9\"/><A V=\"3\"/><B V=\"4\"/><D V=\"9\"/></Ellipse>");
    LMPathSegEllipse dom(QPointF(1, 1), 1, 1, nullptr);
    dom.parse(elementOf(xml), 1);
    LMPathSegEllipse stream(QPointF(1, 1), 1, 1, nullptr);
    streamParse(stream, xml);
    for (const LMPathSegEllipse* e : { &dom, &stream }) {
        EXPECT_EQ(e->m_radiusX.m_value, 3);
        EXPECT_EQ(e->m_radiusY.m_value, 4);
        EXPECT_EQ(e->m_endPt.toPointF(), QPointF(1, 1));
    }
}

TEST(LMPathSeg, NullDomElementAndBrokenStreams)
{
    LMPathSegMoveTo move(QPointF(1, 2), nullptr);
    EXPECT_FALSE(move.parse(QDomElement(), 1));
    EXPECT_EQ(move.m_endPt.toPointF(), QPointF(1, 2));

    // A stream that breaks inside the segment keeps what was read.
    LMPathSegLineTo line(QPointF(), nullptr);
    QXmlStreamReader reader(QStringLiteral("<LineTo><X V=\"8\"/><Y V=\"9\""));
    reader.readNextStartElement();
    EXPECT_TRUE(line.parse(reader, 1));
    EXPECT_EQ(line.m_endPt.m_x.m_value, 8);

    LMPathSegLineTo empty(QPointF(4, 4), nullptr);
    streamParse(empty, QStringLiteral("<LineTo/>"));
    EXPECT_EQ(empty.m_endPt.toPointF(), QPointF(4, 4));
}

TEST(LMPathSeg, AddToPath)
{
    LMPath path;
    LMPathSegMoveTo(QPointF(10, 10), nullptr).addToPath(path);
    LMPathSegLineTo(QPointF(10.5, 10.5), nullptr).addToPath(path);
    ASSERT_EQ(path.m_elements.size(), 1) << "a line-to closer than 1 unit adds nothing";
    LMPathSegMoveTo(QPointF(10, 10), nullptr).addToPath(path);
    ASSERT_EQ(path.m_elements.size(), 2) << "a move-to always adds one";
    EXPECT_EQ(path.m_elements[1].type, LMPath::MoveToElement);

    LMPathSegCurveTo(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), nullptr).addToPath(path);
    ASSERT_EQ(path.m_elements.size(), 5);
    EXPECT_EQ(path.m_elements[2].type, LMPath::CurveToElement);
    EXPECT_EQ(path.m_elements[4].type, LMPath::CurveToDataElement);
    EXPECT_EQ(QPointF(path.m_elements[4].x, path.m_elements[4].y), QPointF(5, 6));
}

TEST(LMPathSeg, EllipseIsASubpathOfItsOwn)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(100, 0));
    LMPathSegEllipse(QPointF(50, 40), 30, 20, nullptr).addToPath(path);
    LMPath expected;
    expected.moveTo(QPointF(0, 0));
    expected.lineTo(QPointF(100, 0));
    LMPath outline;
    outline.ellipse(QRectF(20, 20, 60, 40));
    expected.addPath(outline, false);
    ASSERT_EQ(path.m_elements.size(), expected.m_elements.size());
    EXPECT_EQ(path.m_elements[2].type, LMPath::MoveToElement);
    EXPECT_EQ(path.m_elements.constLast().type, LMPath::CloseSubpathElement);
    for (int i = 0; i < path.m_elements.size(); ++i) {
        EXPECT_EQ(path.m_elements[i].x, expected.m_elements[i].x);
        EXPECT_EQ(path.m_elements[i].y, expected.m_elements[i].y);
    }
    const QRectF bounds = [&] {
        QPainterPath p;
        path.toPainterPath(p);
        return p.boundingRect();
    }();
    EXPECT_NEAR(bounds.bottom(), 60, 1e-6);

    for (const auto& radii : { std::pair<double, double>(0, 20), { 30, -1 } }) {
        LMPath none;
        LMPathSegEllipse(QPointF(50, 40), radii.first, radii.second, nullptr).addToPath(none);
        EXPECT_TRUE(none.m_elements.isEmpty());
    }
}

TEST(LMPathSeg, TransformsAndTranslationMovePointsNotRadii)
{
    LMPathSegEllipse ellipse(QPointF(50, 40), 30, 20, nullptr);
    ellipse.applyTransform(QMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(ellipse.m_endPt.toPointF(), QPointF(100, 80));
    EXPECT_EQ(ellipse.m_radiusX.m_value, 30);
    EXPECT_EQ(ellipse.m_radiusY.m_value, 20);
    ellipse.translate(1, 2);
    EXPECT_EQ(ellipse.m_endPt.toPointF(), QPointF(101, 82));
    EXPECT_EQ(ellipse.m_radiusX.m_value, 30);

    LMPathSegCurveTo curve(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), nullptr);
    curve.applyTransform(QMatrix(1, 0, 0, 1, 10, 20));
    curve.translate(-1, -1);
    EXPECT_EQ(curve.m_firstCtrlPt.toPointF(), QPointF(10, 21));
    EXPECT_EQ(curve.m_secondCtrlPt.toPointF(), QPointF(12, 23));
    EXPECT_EQ(curve.m_endPt.toPointF(), QPointF(14, 25));
    EXPECT_EQ(curve.m_endPt.m_x.m_base, 1) << "bases stay";
}

TEST(LMPathSeg, ResolutionCoversEveryCoordinate)
{
    LMPathSegCurveTo curve(LMPoint(real(0, 1, 0.1), real(0, 2, 0.2)), LMPoint(real(0, 3, 5), real(0, 4, 5)),
        LMPoint(real(0, 5, 0.5), real(0, 6, 0.5)), nullptr);
    curve.updateValue(200, 100);
    EXPECT_EQ(curve.m_firstCtrlPt.toPointF(), QPointF(20, 20));
    EXPECT_EQ(curve.m_secondCtrlPt.toPointF(), QPointF(195, 95));
    EXPECT_EQ(curve.m_endPt.toPointF(), QPointF(50, 150));

    LMPathSegEllipse ellipse(QPointF(0, 0), 0, 0, nullptr);
    ellipse.m_radiusX.m_rate = 0.25;
    ellipse.m_radiusY.m_rate = 0.5;
    ellipse.updateValue(200, 100);
    EXPECT_EQ(ellipse.m_radiusX.m_value, 50);
    EXPECT_EQ(ellipse.m_radiusY.m_value, 50);
    ellipse.m_radiusX.m_value = 100;
    ellipse.updateRate(200, 100);
    EXPECT_EQ(ellipse.m_radiusX.m_rate, 0.5);
}

TEST(LMPathSeg, CloneKeepsBasesExceptEllipseRadii)
{
    LMPathSegEllipse ellipse(QPointF(1, 2), 3, 4, nullptr);
    LMPathSegList owner;
    ellipse.m_list = &owner;
    ellipse.parse(elementOf(QStringLiteral(
                      "<Ellipse><A V=\"30\" B=\"0\" P=\"0.3\"/><B V=\"40\" B=\"7\" P=\"0.4\"/></Ellipse>")),
        1);
    EXPECT_EQ(ellipse.m_radiusX.m_base, 0);
    std::unique_ptr<LMPathSeg> copy(ellipse.clone());
    EXPECT_EQ(copy->m_list, nullptr);
    LMPathSegEllipse* e = copy->toEllipse();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_radiusX, real(30, 1, 0.3));
    EXPECT_EQ(e->m_radiusY, real(40, 2, 0.4));
    EXPECT_EQ(e->m_endPt, ellipse.m_endPt);

    LMPathSegCurveTo curve(LMPoint(real(1, 5, 1), real(2, 6, 2)), LMPoint(real(3, 7, 3), real(4, 0, 4)),
        LMPoint(real(5, 3, 5), real(6, 4, 6)), &owner);
    std::unique_ptr<LMPathSeg> curveCopy(curve.clone());
    LMPathSegCurveTo* c = curveCopy->toCurveTo();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_firstCtrlPt, curve.m_firstCtrlPt);
    EXPECT_EQ(c->m_secondCtrlPt, curve.m_secondCtrlPt);
    EXPECT_EQ(c->m_endPt, curve.m_endPt);
    EXPECT_EQ(c->m_list, nullptr);
}

TEST(LMPathSeg, StartPointsComeFromTheSegmentBefore)
{
    LMPathSegLineTo lonely(QPointF(5, 5), nullptr);
    EXPECT_EQ(lonely.startPt(), QPointF(0, 0));
    lonely.setStartPt(QPointF(9, 9)); // nothing to write into

    LMPathSegList list;
    list.lineTo(QPointF(1, 1));
    list.lineTo(QPointF(2, 2));
    list.moveTo(QPointF(3, 3));
    LMPathSeg* first = list.m_pathSegs[0];
    LMPathSeg* second = list.m_pathSegs[1];
    LMPathSeg* move = list.m_pathSegs[2];
    EXPECT_EQ(first->startPt(), QPointF(0, 0));
    EXPECT_EQ(second->startPt(), QPointF(1, 1));
    EXPECT_EQ(move->startPt(), QPointF(3, 3));
    list.m_closed = true;
    EXPECT_EQ(first->startPt(), QPointF(3, 3));

    second->setStartPt(QPointF(7, 8));
    EXPECT_EQ(first->m_endPt.toPointF(), QPointF(7, 8));
    move->setStartPt(QPointF(4, 4));
    EXPECT_EQ(move->m_endPt.toPointF(), QPointF(4, 4));
    EXPECT_TRUE(move->isLastSeg());
    EXPECT_FALSE(first->isLastSeg());
    EXPECT_FALSE(lonely.isLastSeg());
}

// An absolute coordinate is written without "B"; reading it into a segment
// whose constructor made it proportional must not turn it into a
// proportional one of rate 0, which collapses at the next resolution.
TEST(LMPathSeg, AbsoluteCoordinatesSurviveSaveAndLoad)
{
    LMPathSegCurveTo original(LMPoint(LMReal(1, 0, 0), LMReal(2, 0, 0)),
        LMPoint(LMReal(3, 0, 0), LMReal(4, 2, 0.5)), LMPoint(LMReal(5, 0, 0), LMReal(6, 0, 0)), nullptr);
    const QString xml = streamed([&](XmlStreamWriter& w) { original.saveTo(w); });
    const QString element = xml.mid(3, xml.size() - 7);

    LMPathSegCurveTo viaStream(QPointF(), QPointF(), QPointF(), nullptr);
    streamParse(viaStream, element);
    LMPathSegCurveTo viaDom(QPointF(), QPointF(), QPointF(), nullptr);
    viaDom.parse(elementOf(element), 1);
    LMPathSegLineTo line(QPointF(), nullptr);
    line.parse(elementOf(QStringLiteral("<LineTo><X V=\"7\"/><Y V=\"8\" B=\"2\" P=\"0.5\"/></LineTo>")), 1);

    for (LMPathSegCurveTo* c : { &viaStream, &viaDom }) {
        c->updateValue(200, 100);
        EXPECT_EQ(c->m_firstCtrlPt.toPointF(), QPointF(1, 2));
        EXPECT_EQ(c->m_secondCtrlPt.toPointF(), QPointF(3, 50));
        EXPECT_EQ(c->m_endPt.toPointF(), QPointF(5, 6));
        EXPECT_EQ(c->m_endPt.m_x.m_base, 0);
    }
    line.updateValue(200, 100);
    EXPECT_EQ(line.m_endPt.toPointF(), QPointF(7, 50));
}
