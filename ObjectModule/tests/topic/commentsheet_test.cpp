#include "../object/modeltesting.h"
#include "lmcommentsheet.h"
#include "lmtsshape.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

LMCommentInfo* comment(LMCommentSheet& sheet, const QString& name, const QString& text, double height)
{
    LMCommentInfo* info = sheet.autoComment();
    info->m_name = name;
    info->m_msg = text;
    info->m_email = name + QStringLiteral("@example.org");
    info->m_date = 1700000000;
    info->m_width = 250.5;
    info->m_height = height;
    return info;
}

void expectSameComments(const LMCommentSheet& a, const LMCommentSheet& b)
{
    ASSERT_EQ(a.count(), b.count());
    EXPECT_EQ(a.m_iconPos, b.m_iconPos);
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_EQ(a.getAt(i)->m_name, b.getAt(i)->m_name);
        EXPECT_EQ(a.getAt(i)->m_email, b.getAt(i)->m_email);
        EXPECT_EQ(a.getAt(i)->m_msg, b.getAt(i)->m_msg);
        EXPECT_EQ(a.getAt(i)->m_date, b.getAt(i)->m_date);
        EXPECT_DOUBLE_EQ(a.getAt(i)->m_width, b.getAt(i)->m_width);
        EXPECT_DOUBLE_EQ(a.getAt(i)->m_height, b.getAt(i)->m_height);
    }
}

} // namespace

TEST(CommentSheet, ListOperationsAndSizes)
{
    LMCommentSheet sheet;
    EXPECT_DOUBLE_EQ(sheet.width(), 290.0);
    EXPECT_DOUBLE_EQ(sheet.height(), 0.0);
    comment(sheet, QStringLiteral("a"), QStringLiteral("xABCy"), 10);
    comment(sheet, QStringLiteral("b"), QString(), 20);
    comment(sheet, QStringLiteral("c"), QStringLiteral("third"), 30);
    EXPECT_DOUBLE_EQ(sheet.height(), 66.0);
    EXPECT_DOUBLE_EQ(sheet.width(), 250.5);
    EXPECT_TRUE(sheet.findTextStr(QStringLiteral("abc"), 0));
    EXPECT_FALSE(sheet.findTextStr(QStringLiteral("abc"), 2));
    EXPECT_FALSE(sheet.findTextStr(QString(), 0));

    LMCommentSheet withText;
    withText.assign(sheet, true);
    ASSERT_EQ(withText.count(), 2);
    EXPECT_EQ(withText.getAt(1)->m_name, QStringLiteral("c"));

    EXPECT_FALSE(sheet.deleteComment(3));
    EXPECT_TRUE(sheet.deleteComment(0));
    EXPECT_EQ(sheet.getAt(0)->m_name, QStringLiteral("b"));
    EXPECT_EQ(sheet.getAt(2), nullptr);
    EXPECT_EQ(sheet.getAt(-1), nullptr);
    sheet.appendComment(nullptr);
    EXPECT_EQ(sheet.count(), 2);
    sheet.m_iconPos = QPointF(3, 4);
    sheet.clear();
    EXPECT_TRUE(sheet.isEmpty());
    EXPECT_EQ(sheet.m_iconPos, QPointF(3, 4));
}

TEST(CommentSheet, BothXmlFormsReadBack)
{
    LMCommentSheet sheet;
    comment(sheet, QStringLiteral("Ann"), QStringLiteral("first <note> & more"), 12.25);
    comment(sheet, QStringLiteral("Bo"), QString(), 8);
    sheet.m_iconPos = QPointF(12.5, -3);

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Shape"));
    document.appendChild(parent);
    sheet.saveTo(parent, 0);
    const QDomElement element = parent.firstChildElement(QStringLiteral("Comments"));
    ASSERT_FALSE(element.isNull());
    LMCommentSheet fromDom;
    fromDom.parse(element, 0);
    expectSameComments(sheet, fromDom);

    QString streamed;
    {
        XmlStreamWriter writer(&streamed);
        sheet.saveTo(writer, 0);
    }
    QXmlStreamReader reader(streamed + QStringLiteral("<After/>"));
    reader.readNextStartElement();
    LMCommentSheet fromStream;
    fromStream.parse(reader, 0);
    expectSameComments(sheet, fromStream);
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("Comments"));

    LMCommentSheet empty;
    QDomElement none = document.createElement(QStringLiteral("Shape"));
    empty.saveTo(none, 0);
    EXPECT_TRUE(none.firstChildElement().isNull());
}

TEST(CommentSheet, StreamedReaderStopsAtAnEmptySheet)
{
    const QString xml = QStringLiteral("<Root><Comments ICX=\"1\"/><Comment Name=\"outside\"/></Root>");
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    reader.readNextStartElement();
    LMCommentSheet sheet;
    sheet.parse(reader, 0);
    EXPECT_TRUE(sheet.isEmpty());
    EXPECT_EQ(sheet.m_iconPos.x(), 1.0);

    // The DOM reader takes any child; the streamed one only "Comment"
    // elements with attributes.
    QDomDocument document;
    document.setContent(QStringLiteral("<Comments><Other Name=\"x\"/><Comment/></Comments>"));
    LMCommentSheet dom;
    dom.parse(document.documentElement(), 0);
    EXPECT_EQ(dom.count(), 2);
    QXmlStreamReader stream(QStringLiteral("<Comments><Other Name=\"x\"/><Comment/></Comments>"));
    stream.readNextStartElement();
    LMCommentSheet streamed;
    streamed.parse(stream, 0);
    EXPECT_TRUE(streamed.isEmpty());
}

TEST(CommentSheet, TopicsCarryTheirCommentsThroughXmlCopiesAndUndo)
{
    modeltest::PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    comment(topic->m_comments, QStringLiteral("Ann"), QStringLiteral("hello"), 10);
    topic->m_comments.m_iconPos = QPointF(5, 6);

    LMObject* copy = topic->clone(0);
    expectSameComments(topic->m_comments, copy->objToTSShape()->m_comments);
    copy->release();

    const QVector<LMObject*> made = modeltest::readStream(
        page.page(), QStringLiteral("<Root>") + modeltest::streamXml(topic) + QStringLiteral("</Root>"));
    ASSERT_EQ(made.size(), 1);
    expectSameComments(topic->m_comments, made[0]->objToTSShape()->m_comments);

    UndoItemData record;
    record.mask = 0x2000;
    topic->getUndoVals(&record);
    topic->m_comments.m_iconPos = QPointF(50, 60);
    ASSERT_TRUE(topic->setUndoVals2(&record));
    EXPECT_EQ(topic->m_comments.m_iconPos, QPointF(5, 6));
}
