#include "../object/modeltesting.h"
#include "lmquotesheet.h"
#include "lmtsshape.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

LMQuoteInfo quote(quint32 number, const QString& title)
{
    LMQuoteInfo info;
    info.m_number = number;
    info.m_title = title;
    return info;
}

QStringList titles(const LMQuoteSheet& sheet)
{
    QStringList all;
    for (const auto& pair : sheet.allQuotes())
        all << pair.first;
    return all;
}

} // namespace

TEST(QuoteInfo, DefaultsAndCopies)
{
    const LMQuoteInfo empty;
    EXPECT_EQ(empty.m_number, 0u);
    EXPECT_TRUE(empty.m_title.isEmpty() && !empty.m_title.isNull());
    EXPECT_TRUE(empty.m_icon.isNull());
    EXPECT_EQ(empty.m_iconPos, QPointF());
    LMQuoteInfo full = quote(3, QStringLiteral("t"));
    full.m_icon = QPixmap(2, 2);
    full.m_iconPos = QPointF(4, 5);
    full.m_anchor = QStringLiteral("#a");
    const LMQuoteInfo copy(full);
    EXPECT_EQ(copy.m_number, 3u);
    EXPECT_EQ(copy.m_anchor, QStringLiteral("#a"));
    EXPECT_EQ(copy.m_icon.cacheKey(), full.m_icon.cacheKey());
    EXPECT_EQ(copy.m_iconPos, QPointF(4, 5));
}

TEST(QuoteSheet, CitationOrderAndUniqueNumbers)
{
    LMQuoteSheet sheet;
    for (const LMQuoteInfo& info : { quote(3, "c"), quote(0, "x"), quote(1, "a"), quote(0, "y"), quote(2, "b"),
             quote(2, "again") })
        sheet.addSortedUnique(info);
    EXPECT_EQ(titles(sheet), (QStringList { "a", "b", "c", "x", "y" }));
    EXPECT_EQ(sheet.indexOfNumber(0), -1);
    EXPECT_EQ(sheet.indexOfNumber(3), 2);
    EXPECT_EQ(sheet.getAt(5), nullptr);
    sheet.removeAt(5);
    EXPECT_EQ(sheet.count(), 5);

    LMQuoteSheet copy;
    copy.assign(sheet, true);
    EXPECT_EQ(copy.count(), 5);
}

TEST(QuoteSheet, BothXmlFormsAndJson)
{
    LMQuoteSheet sheet;
    LMQuoteInfo full = quote(4, QStringLiteral("Title & <more>"));
    full.m_text = QStringLiteral("passage");
    full.m_address = QStringLiteral("https://example.org/a");
    full.m_anchor = QStringLiteral("#p");
    full.m_iconUrl = QStringLiteral("http://127.0.0.1/favicon.ico");
    sheet.addSortedUnique(full);
    sheet.addSortedUnique(quote(9, QString()));
    sheet.getAt(1)->m_title.clear();

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Shape"));
    document.appendChild(parent);
    sheet.saveTo(parent, 0);
    const QDomElement element = parent.firstChildElement(QStringLiteral("Quotes"));
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.lastChildElement().firstChildElement().tagName(), QStringLiteral("ID"));
    LMQuoteSheet fromDom;
    fromDom.parse(element, 0);
    ASSERT_EQ(fromDom.count(), 2);
    EXPECT_EQ(fromDom.getAt(0)->m_anchor, QStringLiteral("#p"));
    EXPECT_EQ(fromDom.getAt(0)->m_iconUrl, full.m_iconUrl);

    QString xml;
    {
        XmlStreamWriter writer(&xml);
        sheet.saveTo(writer, 0);
    }
    QXmlStreamReader reader(xml + QStringLiteral("<After/>"));
    reader.readNextStartElement();
    LMQuoteSheet fromStream;
    fromStream.parse(reader, 0);
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("Quotes"));
    ASSERT_EQ(fromStream.count(), 2);
    EXPECT_EQ(fromStream.getAt(0)->m_title, full.m_title);
    EXPECT_EQ(fromStream.getAt(1)->m_number, 9u);

    // Repeated numbers in a file: the first one stays, the list is sorted.
    QDomDocument repeated;
    repeated.setContent(QStringLiteral("<Quotes><Quote><ID>5</ID><Name>first</Name></Quote>"
                                       "<Quote><ID>5</ID><Name>second</Name></Quote>"
                                       "<Quote><ID>2</ID></Quote><Other/></Quotes>"));
    LMQuoteSheet sorted;
    sorted.parse(repeated.documentElement(), 0);
    EXPECT_EQ(titles(sorted), (QStringList { "", "first" }));

    struct Case {
        const char* json;
        bool result;
        int count;
        quint32 number;
        const char* title;
    };
    const Case cases[] = {
        { "7", false, 0, 0, "" },
        { "[{\"id\":7,\"title\":\"\",\"name\":\"n\"}]", true, 1, 7, "n" },
        { "{\"id\":\"7\",\"title\":\"t\"}", true, 1, 7, "t" },
        { "{\"items\":[{\"id\":\"x\"},3,{\"id\":1.5}]}", true, 2, 0, "" },
        { "[]", false, 0, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LMQuoteSheet parsed;
        parsed.addSortedUnique(quote(1, QStringLiteral("old")));
        const QJsonDocument json = QJsonDocument::fromJson(QByteArray("{\"v\":") + c.json + "}");
        EXPECT_EQ(parsed.parseFormJson(json.object().value(QLatin1String("v"))), c.result);
        ASSERT_EQ(parsed.count(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(parsed.getAt(0)->m_number, c.number);
            EXPECT_EQ(parsed.getAt(0)->m_title, QLatin1String(c.title));
        }
    }
}

TEST(QuoteSheet, TopicsCarryTheirQuotes)
{
    modeltest::PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    topic->m_quotes.addSortedUnique(quote(2, QStringLiteral("cited")));
    LMObject* copy = topic->clone(0);
    EXPECT_EQ(copy->objToTSShape()->m_quotes.count(), 1);
    copy->release();
    const QVector<LMObject*> made = modeltest::readStream(
        page.page(), QStringLiteral("<Root>") + modeltest::streamXml(topic) + QStringLiteral("</Root>"));
    ASSERT_EQ(made.size(), 1);
    ASSERT_EQ(made[0]->objToTSShape()->m_quotes.count(), 1);
    EXPECT_EQ(made[0]->objToTSShape()->m_quotes.getAt(0)->m_title, QStringLiteral("cited"));
}
