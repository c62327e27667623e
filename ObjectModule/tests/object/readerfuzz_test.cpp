// Seeded fuzzing of the page and object readers: small pages written by the
// model itself are damaged (cut short, bits flipped, values made hostile,
// elements duplicated, nested, renamed, IDs made to collide or loop) and read
// back in both XML forms. A read must neither crash, hang nor take seconds,
// and what it makes must survive the walks and writes that follow a load.
#include "drawtesting.h"
#include "fuzztesting.h"
#include "modeltesting.h"

#include "lmboundary.h"
#include "lmgroup.h"
#include "lmhanddrawstroke.h"
#include "lmimage.h"
#include "lmlineformat.h"
#include "lmpage.h"
#include "lmpaint.h"
#include "lmrelatconnector.h"
#include "lmshadow.h"
#include "lmshapeformat.h"
#include "lmtext.h"
#include "lmtsshape.h"
#include "undoitemdata.h"

#include "lmpathseglist.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using modeltest::addTopic;
using modeltest::PageHolder;
using modeltest::place;

namespace {


const QByteArray& streamedFixture()
{
    static const QByteArray fixture = [] {
        PageHolder page;
        fuzztest::fillPage(page.page());
        return fuzztest::streamedPage(page.page());
    }();
    return fixture;
}

const QByteArray& domFixture()
{
    static const QByteArray fixture = [] {
        PageHolder page;
        fuzztest::fillPage(page.page());
        return fuzztest::domPage(page.page());
    }();
    return fixture;
}

void readStreamed(const QByteArray& input, bool draw)
{
    PageHolder page;
    {
        fuzztest::Watch watch("streamed page read", input);
        QXmlStreamReader reader(input);
        if (reader.readNextStartElement())
            page->build(reader, 0, QString());
    }
    fuzztest::Watch watch("use of a streamed page", input);
    fuzztest::usePage(page.page(), draw);
}

void readDom(const QByteArray& input, bool draw)
{
    PageHolder page;
    {
        fuzztest::Watch watch("DOM page read", input);
        QDomDocument document;
        if (document.setContent(input))
            page->build(document.documentElement(), 0);
    }
    fuzztest::Watch watch("use of a DOM page", input);
    fuzztest::usePage(page.page(), draw);
}

// Objects pasted into a page that already holds the original objects: the
// IDs collide and are renumbered through the ID map.
void readPasted(const QByteArray& input)
{
    PageHolder page;
    fuzztest::fillPage(page.page());
    fuzztest::Watch watch("pasted objects", input);
    QXmlStreamReader reader(input);
    reader.readNextStartElement();
    QVector<LMObject*> made;
    while (reader.readNextStartElement()) {
        const int before = page->childCount();
        page->parseChildNode(reader, kBuildFromClipboard, kTypeShape);
        if (page->childCount() > before)
            made.append(page->children().last());
    }
    for (LMObject* object : made) {
        if (LMShape* shape = object->objToShape())
            shape->replaceParseIDs(true);
    }
    fuzztest::usePage(page.page(), false);
}

void runPageRounds(bool streamed, bool draw, int defaultRounds)
{
    const QByteArray& fixture = streamed ? streamedFixture() : domFixture();
    const int rounds = fuzztest::rounds(defaultRounds);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds; ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = mutator.mutate(fixture);
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        if (streamed)
            readStreamed(input, draw);
        else
            readDom(input, draw);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

TEST(ReaderFuzz, FixturesReadBackUnchanged)
{
    PageHolder streamed;
    {
        QXmlStreamReader reader(streamedFixture());
        ASSERT_TRUE(reader.readNextStartElement());
        streamed->build(reader, 0, QString());
    }
    EXPECT_EQ(fuzztest::streamedPage(streamed.page()), streamedFixture());
    PageHolder dom;
    QDomDocument document;
    ASSERT_TRUE(document.setContent(domFixture()));
    dom->build(document.documentElement(), 0);
    // The page takes an ID of its own when read; everything else is as written.
    QString written = QString::fromUtf8(fuzztest::domPage(dom.page()));
    written.replace(QRegularExpression(QStringLiteral("^<Page ID=\"\\d+\"")), QStringLiteral("<Page ID=\"0\""));
    EXPECT_EQ(written, QString::fromUtf8(domFixture()));
    EXPECT_GE(dom->childCount(), 10);
}

TEST(ReaderFuzz, StreamedPages)
{
    runPageRounds(true, false, 150);
}

TEST(ReaderFuzz, DomPages)
{
    runPageRounds(false, false, 150);
}

TEST(ReaderFuzz, StreamedPagesDrawn)
{
    runPageRounds(true, true, 60);
}

TEST(ReaderFuzz, PastedObjects)
{
    PageHolder source;
    fuzztest::fillPage(source.page());
    QString text = QStringLiteral("<Root>");
    for (LMObject* object : source->children())
        text += modeltest::streamXml(object, kSaveForClipboard);
    text += QStringLiteral("</Root>");
    const QByteArray fixture = text.toUtf8();

    const int rounds = fuzztest::rounds(80);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = mutator.mutate(fixture);
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        readPasted(input);
    }
}

// One item read on its own from its DOM text, as the clipboard and
// templates hand it over.
TEST(ReaderFuzz, SingleItems)
{
    PageHolder source;
    fuzztest::fillPage(source.page());
    QVector<QByteArray> fixtures;
    for (LMObject* object : source->children()) {
        if (LMItem* item = object->objToItem())
            fixtures.append(item->toString().toUtf8());
    }
    ASSERT_FALSE(fixtures.isEmpty());

    const int rounds = fuzztest::rounds(150);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const QByteArray input = mutator.mutate(fixtures.at(mutator.bounded(fixtures.size())));
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        PageHolder page;
        LMItem* item = nullptr;
        {
            fuzztest::Watch watch("single item", input);
            item = LMItem::fromString(page.page(), QString::fromUtf8(input), 0);
        }
        if (!item)
            continue;
        fuzztest::Watch watch("use of a single item", input);
        page->addShape(item);
        fuzztest::usePage(page.page(), false);
    }
}

// The format readers on their own, in both forms.
TEST(ReaderFuzz, Formats)
{
    PageHolder source;
    fuzztest::fillPage(source.page());
    QVector<QByteArray> streamedFormats;
    QVector<QByteArray> domFormats;
    for (LMObject* object : source->children()) {
        LMItem* item = object->objToItem();
        if (!item)
            continue;
        QString text;
        {
            XmlStreamWriter writer(&text);
            item->m_format.saveTo(writer, nullptr);
        }
        streamedFormats.append(text.toUtf8());
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Root"));
        document.appendChild(root);
        item->m_format.saveTo(root, nullptr);
        domFormats.append(document.toByteArray(-1));
    }

    const int rounds = fuzztest::rounds(300);
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const bool streamed = round % 2 == 0;
        const QVector<QByteArray>& fixtures = streamed ? streamedFormats : domFormats;
        const QByteArray input = mutator.mutate(fixtures.at(mutator.bounded(fixtures.size())));
        SCOPED_TRACE(QStringLiteral("seed %1: %2").arg(seed + quint32(round)).arg(mutator.description()).toStdString());
        LMShapeFormat format;
        {
            fuzztest::Watch watch("format read", input);
            if (streamed) {
                QXmlStreamReader reader(input);
                reader.readNextStartElement();
                format.parse(reader);
            } else {
                QDomDocument document;
                document.setContent(input);
                format.parse(document.documentElement().firstChildElement());
            }
        }
        fuzztest::Watch watch("use of a format", input);
        PageHolder page;
        LMShape* shape = page->createObjectByType(kTypeMainTopic, -1, true)->objToShape();
        page->addShape(shape);
        place(shape, 0, 0, 50, 20);
        shape->m_format = format;
        fuzztest::usePage(page.page(), true);
    }
}
