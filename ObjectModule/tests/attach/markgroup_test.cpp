// Mark definitions and groups: names, topic lists, pictures and the
// document form of a group.
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "marktesting.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using marktest::makeGroup;

namespace {

TEST(MarkGroup, NewMarksGetFreeNames)
{
    std::unique_ptr<LMMarkGroup> group(makeGroup(QStringLiteral("tags"), true, { QStringLiteral("Urgent") }));
    const LMMarkData* mark = group->createMarkData(QStringLiteral("  Urgent "));
    EXPECT_EQ(mark->m_name, QStringLiteral("  Urgent 1"));
    EXPECT_EQ(mark->m_groupName, QStringLiteral("tags"));
    EXPECT_EQ(group->createMarkData(QStringLiteral(" Later "))->m_name, QStringLiteral("Later"));

    const QString oldStem = LMMarkGroup::s_IDToStringMap.value(26);
    LMMarkGroup::s_IDToStringMap[26] = QStringLiteral("Tag");
    EXPECT_EQ(group->nextDefaultMarkName({ QStringLiteral("Tag1"), QStringLiteral("Tag2") }),
        QStringLiteral("Tag3"));
    QSet<QString> all;
    for (int n = 1; n <= 998; ++n)
        all.insert(QStringLiteral("Tag%1").arg(n));
    EXPECT_TRUE(group->nextDefaultMarkName(all).isEmpty());
    LMMarkGroup::s_IDToStringMap[26] = oldStem;
}

TEST(MarkGroup, TopicListsReadAndWriteAsText)
{
    LMMarkData mark;
    mark.addShapeID(5);
    mark.addShapeID(9);
    mark.addShapeID(5);
    EXPECT_EQ(mark.shapeIDStr({ 9 }), QStringLiteral("9"));
    EXPECT_EQ(mark.shapeIDStr({ 1, 2 }), QString());
    EXPECT_EQ(mark.shapeIDStr({ 9, 5 }), QStringLiteral("5;9"));

    LMMarkData other;
    other.addShapeID(7);
    other.updateShapeID(QStringLiteral("3;3;7"));
    EXPECT_EQ(other.m_shapeIDs, (QList<unsigned int> { 7, 3 }));
    other.removeShapeID(0);
    other.removeShapeID(7);
    EXPECT_EQ(other.m_shapeIDs, QList<unsigned int> { 3 });
}

TEST(MarkGroup, PositionsAndCopies)
{
    std::unique_ptr<LMMarkGroup> group(makeGroup(
        QStringLiteral("g"), false, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    EXPECT_EQ(group->markAt(-1), nullptr);
    EXPECT_EQ(group->markAt(3), nullptr);
    EXPECT_EQ(group->nextMarkIndex(group->markAt(2)), 0);
    EXPECT_EQ(group->nextMarkIndex(nullptr), -1);

    LMMarkGroup copy(true);
    copy.assign(group.get(), false);
    EXPECT_NE(copy.m_name, QStringLiteral("g"));
    EXPECT_FALSE(copy.m_text);
    EXPECT_EQ(copy.markCount(), 3);
    EXPECT_EQ(copy.markAt(0)->m_groupName, copy.m_name);
    EXPECT_NE(copy.markAt(0), group->markAt(0));

    std::unique_ptr<LMMarkGroup> tags(
        makeGroup(QStringLiteral("t"), true, { QStringLiteral("a"), QStringLiteral("b") }));
    std::unique_ptr<LMMarkGroup> fewer(makeGroup(QStringLiteral("u"), true, { QStringLiteral("b") }));
    EXPECT_TRUE(tags->isSameContent(fewer.get()));
    EXPECT_FALSE(fewer->isSameContent(tags.get()));
    EXPECT_FALSE(group->isSameContent(fewer.get())) << "only text groups cover others";
}

QString writePicture(const QTemporaryDir& dir, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("p%1x%2.png").arg(width).arg(height));
    image.save(path);
    return path;
}

TEST(MarkGroup, PicturesAreHeldSmall)
{
    QTemporaryDir dir;
    struct Case
    {
        int w;
        int h;
        QSize held;
    };
    for (const Case& c : { Case { 200, 100, QSize(90, 45) }, Case { 32, 32, QSize(32, 32) },
             Case { 64, 64, QSize(64, 64) }, Case { 300, 300, QSize(64, 64) } }) {
        LMMarkData mark;
        mark.m_imagePath = writePicture(dir, c.w, c.h);
        const QPixmap picture = mark.pixmap();
        EXPECT_EQ(picture.size(), c.held) << c.w << "x" << c.h;
        EXPECT_TRUE(mark.m_pixmap.isNull()) << "a picture read on demand is not kept";
    }
}

TEST(MarkGroup, DocumentFormSelectsMarks)
{
    std::unique_ptr<LMMarkGroup> icons(
        makeGroup(QStringLiteral("flag"), false, { QStringLiteral("red"), QStringLiteral("blue") }));
    icons->m_predefine = true;
    icons->markAt(1)->addShapeID(4);
    std::unique_ptr<LMMarkGroup> tags(makeGroup(QStringLiteral("tags"), true, { QStringLiteral("a") }));
    tags->m_predefine = true;
    QByteArray bytes;
    {
        XmlStreamWriter writer(&bytes);
        writer.writeStartElement(QStringLiteral("MarkSheet"));
        icons->saveTo(writer, QString(), { 4 });
        tags->saveTo(writer, QString(), { 4 });
        writer.writeEndElement();
    }
    EXPECT_FALSE(bytes.contains("\"red\"")) << "built-in icon groups write used marks only";
    EXPECT_TRUE(bytes.contains("<Mark Name=\"blue\" Display=\"blue\" Shapes=\"4\"/>"));
    EXPECT_TRUE(bytes.contains("<Mark Name=\"a\" Display=\"a\" Shapes=\"\"/>"))
        << "text marks all; no plain colour";

    // Read back: the built-in flags come along, marks with their topics.
    QXmlStreamReader reader(bytes);
    reader.readNextStartElement();
    reader.readNextStartElement();
    LMMarkGroup read(false);
    int index = 1;
    EXPECT_TRUE(read.parseFromDoc(reader, index, nullptr).isEmpty());
    EXPECT_EQ(read.m_name, QStringLiteral("flag"));
    EXPECT_TRUE(read.m_predefine);
    ASSERT_EQ(read.markCount(), 1);
    EXPECT_EQ(read.markAt(0)->m_shapeIDs, QList<unsigned int> { 4 });
}

TEST(MarkGroup, DocumentResourceGroupComesInUnderAFreshName)
{
    for (bool dom : { false, true }) {
        const QByteArray xml = "<MarkGroup Name=\"resource\" Display=\"R\" Text=\"1\" Resource=\"1\">"
                               "<Mark Name=\"Ann\" Display=\"Ann\" Shapes=\"3\" Color=\"#ebebeb\"/>"
                               "<Other/><Mark Name=\"Ann\" Shapes=\"4\"/></MarkGroup>";
        LMMarkGroup group(false);
        int index = 1;
        QString result;
        if (dom) {
            QDomDocument document;
            document.setContent(xml);
            result = group.parseFromDoc(document.documentElement(), index, nullptr);
        } else {
            QXmlStreamReader reader(xml);
            reader.readNextStartElement();
            result = group.parseFromDoc(reader, index, nullptr);
        }
        EXPECT_EQ(result, QStringLiteral("resource"));
        EXPECT_TRUE(group.m_name.startsWith(QLatin1Char('{'))) << qPrintable(group.m_name);
        EXPECT_TRUE(group.m_text && group.m_resource);
        ASSERT_GE(group.markCount(), 1);
        EXPECT_EQ(group.markAt(0)->m_shapeIDs, (QList<unsigned int> { 3, 4 })) << "a known name is updated";
        EXPECT_EQ(group.markAt(0)->m_color, QColor(235, 235, 235));
    }
}

} // namespace
