// Fuzz drivers of the geometry library's readers: colours, coordinates and
// path geometry as their writers save them and as undo values, the colour
// transforms with any value, and the recent-file lists, mutated (see
// fuzzing.h) and read back.

#include "colorutil.h"
#include "fuzzing.h"
#include "lmcolor.h"
#include "lmpathseglist.h"
#include "lmpoint.h"
#include "lmrecentfilemanager.h"
#include "unitutil.h"

#include <xmlparser.h>

#include <QBuffer>
#include <QDomDocument>
#include <QJsonDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tessaly::fuzz::HangWatch;
using tessaly::fuzz::Mutator;

namespace {

// Numbers a damaged or hostile undo record may hold.
int oddInt(Mutator& m)
{
    static const QVector<int> values = { 0, 1, 2, 3, 4, -1, -2, 100, 200, 201, 255, 256, 65535, 65536, 32767,
        -32768, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() };
    return m.chance(70) ? m.pick(values) : int(m.rng()());
}

double oddDouble(Mutator& m)
{
    static const QVector<double> values = { 0, -0.0, 1, -1, 0.5, 1e300, -1e300, 1e-310,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), 2147483648.0, -2147483649.0, 1e20 };
    return m.chance(70) ? m.pick(values) : double(int(m.rng()())) / 7.0;
}

template <typename T> void mutateVector(Mutator& m, QVector<T>& values, T (*odd)(Mutator&))
{
    const int count = 1 + m.below(4);
    for (int i = 0; i < count; ++i) {
        switch (m.below(4)) {
        case 0:
            values.resize(m.below(values.size() + 1));
            break;
        case 1:
            if (!values.isEmpty())
                values[m.below(values.size())] = odd(m);
            break;
        case 2:
            values.insert(m.below(values.size() + 1), odd(m));
            break;
        default:
            if (!values.isEmpty())
                values.remove(m.below(values.size()));
            break;
        }
    }
}

// A path with every kind of segment, as a shape's geometry holds it.
void fillPath(LMPathSegList& list)
{
    list.moveTo(QPointF(0, 0));
    list.lineTo(QPointF(100, 0));
    list.curveTo(QPointF(120, 10), QPointF(120, 60), QPointF(100, 80));
    list.lineTo(QPointF(0, 80));
}

QByteArray domBytes(const std::function<void(QDomDocument&, QDomElement&)>& fill)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("R"));
    doc.appendChild(root);
    fill(doc, root);
    return XmlParser::toBytes(doc, -1);
}

// Exercises what a reader of a value goes on to do with it.
void usePath(LMPathSegList& list)
{
    list.isClockwise();
    list.updateValue(200, 100);
    list.updateRate(200, 100);
    list.translate(1, 1);
    QVector<int> ints;
    QVector<double> doubles;
    list.toUndoValue(ints, doubles);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("R"));
    doc.appendChild(root);
    list.saveTo(root);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    list.saveTo(writer);
}

void useColor(LMColor& color)
{
    color.tint();
    color.refColor();
    color.modifyTint(color.tint());
    QVector<int> values;
    color.toUndoValue(values);
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("R"));
    doc.appendChild(root);
    color.saveTo(root, QString());
}

} // namespace

TEST(GeometryReadersFuzz, ColorsFromXml)
{
    LMColor themed;
    themed.setTintColor(QColor(10, 120, 200), 40, 3);
    LMColor plain(QColor(1, 2, 3, 128));
    LMColor shaded;
    shaded.setTintColor(QColor(200, 100, 50), -30, 5);
    const QByteArray seed = domBytes([&](QDomDocument&, QDomElement& root) {
        themed.saveTo(root, QStringLiteral("Color"));
        plain.saveTo(root, QStringLiteral("Color"));
        shaded.saveTo(root, QStringLiteral("Color"));
    });
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(500);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = tessaly::fuzz::mutateXml(m, seed);
        watch.watch("colordom", round, input, [&] {
            QDomDocument doc;
            if (!XmlParser::nestingWithinBounds(input) || !doc.setContent(input))
                return;
            for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement()) {
                LMColor color;
                color.parse(e);
                useColor(color);
            }
        });
        watch.watch("colorstream", round, input, [&] {
            QXmlStreamReader reader(input);
            if (!reader.readNextStartElement())
                return;
            while (reader.readNextStartElement()) {
                LMColor color;
                color.parse(reader);
                useColor(color);
                reader.skipCurrentElement();
            }
        });
    }
}

TEST(GeometryReadersFuzz, ColorUndoValues)
{
    LMColor color;
    color.setTintColor(QColor(10, 120, 200), 40, 3);
    QVector<int> seed;
    color.toUndoValue(seed);
    color.setTintColor(QColor(200, 20, 0), -70, 2);
    color.toUndoValue(seed);
    const int total = tessaly::fuzz::rounds(5000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QVector<int> values = seed;
        mutateVector<int>(m, values, &oddInt);
        int index = m.chance(80) ? 0 : oddInt(m);
        for (int step = 0; step < 4; ++step) {
            const int before = index;
            LMColor read;
            read.fromUndoValue(values, index);
            useColor(read);
            if (before >= 0 && before <= values.size() - 4)
                EXPECT_EQ(index, before + 4);
            else
                EXPECT_EQ(index, values.size());
        }
    }
}

TEST(GeometryReadersFuzz, ColorTransformsTakeAnyValue)
{
    ColorUtil::initColorFunctionMap();
    const QStringList names = ColorUtil::mapColorFuncs.keys();
    ASSERT_FALSE(names.isEmpty());
    const int total = tessaly::fuzz::rounds(3000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        LMColor color(QColor(int(m.rng()() & 0xff), int(m.rng()() & 0xff), int(m.rng()() & 0xff),
            int(m.rng()() & 0xff)));
        const int steps = 1 + m.below(4);
        for (int i = 0; i < steps; ++i) {
            const QString name = names.at(m.below(names.size()));
            const double value = m.chance(60) ? oddDouble(m) : (m.below(400001) - 200000) / 1000.0;
            ColorUtil::getColorFunc(name)(color, value);
            ASSERT_TRUE(color.color().isValid()) << name.toStdString() << " " << value;
        }
        useColor(color);
        ColorUtil::tint(color.color(), oddDouble(m));
        ColorUtil::shade(color.color(), oddDouble(m));
        ColorUtil::invertTint(color.color(), oddDouble(m));
        ColorUtil::invertShade(color.color(), oddDouble(m));
    }
}

TEST(GeometryReadersFuzz, PathGeometryFromXml)
{
    LMPathSegList path;
    fillPath(path);
    const QByteArray seed = domBytes([&](QDomDocument&, QDomElement& root) { path.saveTo(root); });
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(400);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = tessaly::fuzz::mutateXml(m, seed);
        watch.watch("pathdom", round, input, [&] {
            QDomDocument doc;
            if (!XmlParser::nestingWithinBounds(input) || !doc.setContent(input))
                return;
            const QDomElement geometry = doc.documentElement().firstChildElement();
            LMPathSegList read;
            read.parse(geometry, 1);
            usePath(read);
        });
        watch.watch("pathstream", round, input, [&] {
            QXmlStreamReader reader(input);
            if (!reader.readNextStartElement() || !reader.readNextStartElement())
                return;
            LMPathSegList read;
            read.parse(reader, 1);
            usePath(read);
        });
    }
}

TEST(GeometryReadersFuzz, PathUndoValues)
{
    LMPathSegList path;
    fillPath(path);
    QVector<int> ints;
    QVector<double> doubles;
    path.toUndoValue(ints, doubles);
    const int segments = path.count();
    const int total = tessaly::fuzz::rounds(5000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QVector<int> i = ints;
        QVector<double> d = doubles;
        if (m.chance(70))
            mutateVector<int>(m, i, &oddInt);
        if (m.chance(70))
            mutateVector<double>(m, d, &oddDouble);
        int intPos = m.chance(85) ? 0 : oddInt(m);
        int doublePos = m.chance(85) ? 0 : oddInt(m);
        const int count = m.chance(70) ? segments : oddInt(m);
        LMPathSegList read;
        read.fromUndoValue(i, d, intPos, doublePos, count);
        EXPECT_LE(read.count(), qMax(0, count));
        EXPECT_TRUE(intPos >= 0 && intPos <= i.size()) << intPos;
        EXPECT_TRUE(doublePos >= 0 && doublePos <= d.size()) << doublePos;
        usePath(read);

        LMPoint point;
        int a = m.chance(80) ? 0 : oddInt(m);
        int b = m.chance(80) ? 0 : oddInt(m);
        point.fromUndoValue(i, d, a, b);
        point.updateValue(10, 10);
    }
}

TEST(GeometryReadersFuzz, RecentFileLists)
{
    // What save() writes, without touching the configuration folder.
    const QByteArray seed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecentFiles><RecentFile V=\"/home/u\"/>"
                            "<RecentSymbol V=\"/home/u\"/><RecentLibrary V=\"/home/u\"/><RecentFiles>"
                            "<RecentFile V=\"/home/user/a.lmtx\" Type=\"1\" Top=\"1\" TimeStamp=\"1700000000\" "
                            "Thumbnail=\"\" PinTimeStamp=\"0\"/><RecentFile V=\"/home/user/b.lmtx\" Type=\"2\" "
                            "TeamName=\"t\" Top=\"0\" TimeStamp=\"1\" Thumbnail=\"x\" PinTimeStamp=\"5\"/>"
                            "</RecentFiles><RecentFolders><RecentFolder V=\"/home/user\" Type=\"1\" Top=\"1\"/>"
                            "</RecentFolders></RecentFiles>";
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(1000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = tessaly::fuzz::mutateXml(m, seed);
        watch.watch("recent", round, input, [&] {
            QDomDocument doc;
            if (!XmlParser::nestingWithinBounds(input) || !doc.setContent(input))
                return;
            QDomElement root = doc.firstChildElement(QStringLiteral("RecentFiles"));
            LMRecentFileManager manager;
            manager.m_recentFiles.clear();
            manager.m_recentFolders.clear();
            manager.parse(root);
            manager.loadFromCloudRecFiles(root);
            QVector<RecFileInfo> out;
            manager.getRecentFiles(out, true, QString());
            manager.getRecentFolder(out);
            manager.notTopFileFirstIndex(false);
            manager.notTopFolderFirstIndex();
            if (!manager.m_recentFolders.isEmpty()) {
                manager.moveRecentFolderTop(m.below(manager.m_recentFolders.size() + 2) - 1);
                manager.delRecentFolder(m.below(manager.m_recentFolders.size() + 2) - 1);
            }
        });
    }
}

// Number lists from the services and text cut for display take any input.
TEST(GeometryReadersFuzz, UnitTexts)
{
    const QByteArray seed = "[1, 2.5, -3, 12345678901234567, \"text\", null, true, 1e300]";
    const int total = tessaly::fuzz::rounds(3000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = m.mutate(seed);
        const QString text = QString::fromUtf8(input);
        const QString converted = UnitUtil::convertNumbersToStrings(text);
        if (QJsonDocument::fromJson(text.toUtf8()).isArray()) {
            EXPECT_TRUE(QJsonDocument::fromJson(converted.toUtf8()).isArray())
                << input.toStdString() << " -> " << converted.toStdString();
        }

        const std::string bytes = input.toStdString();
        const int n = m.chance(20) ? oddInt(m) : m.below(int(bytes.size()) + 2);
        std::string out;
        UnitUtil::getUtf8(bytes, n, out);
        EXPECT_EQ(bytes.compare(0, out.size(), out), 0) << round;

        const double value = oddDouble(m);
        UnitUtil::incheValtoFeetIncheStr(value);
        UnitUtil::feetValtoFeetIncheStr(value);
    }
}
