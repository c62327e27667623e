#include "../object/modeltesting.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "lmhyperlink.h"
#include "lmhyperlinkfollowutil.h"
#include "lmslideidsheet.h"
#include "lmslideshow.h"
#include "lmpage.h"
#include "lmtsshape.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDir>
#include <QDomDocument>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

LMHyperlink fileLink(const QString& address, const QString& relative = QString())
{
    LMHyperlink link;
    link.m_type = LMHyperlink::FileOrApplication;
    link.m_address = address;
    link.m_relaAddress = relative;
    return link;
}

QString streamSheet(LMHyperlinkSheet& sheet, LMDocument* document)
{
    QString xml;
    XmlStreamWriter writer(&xml);
    sheet.saveTo(writer, document);
    return xml;
}

} // namespace

TEST(Hyperlink, ClassifiesAddressesAndSplitsDocumentLinks)
{
    QTemporaryDir folder;
    EXPECT_EQ(LMHyperlink::hyperlinkType(QString()), LMHyperlink::CurrentDocument);
    EXPECT_EQ(LMHyperlink::hyperlinkType(folder.path()), LMHyperlink::Folder);
    EXPECT_EQ(LMHyperlink::hyperlinkType(QStringLiteral("https://example.org/")), LMHyperlink::InternetAddress);
    EXPECT_EQ(LMHyperlink::hyperlinkType(QStringLiteral("example.org")), LMHyperlink::FileOrApplication);

    struct Case {
        int type;
        const char* address;
        const char* sub;
        const char* page;
        const char* topic;
    };
    const Case cases[] = {
        { 2, "/m/a.Lmtx", "3?17", "3", "17" },
        { 2, "/m/a.QBXD", "3?17", "", "" },
        { 2, "/m/a.qbxd", "3?17", "3", "17" },
        { 1, "", "5", "5", "" },
        { 3, "", "4?2", "4", "2" },
        { 3, "x.org", "4?2", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        LMHyperlink link;
        link.m_type = c.type;
        link.m_address = QLatin1String(c.address);
        link.m_subAddress = QLatin1String(c.sub);
        EXPECT_EQ(link.linkedPageName(), QLatin1String(c.page));
        EXPECT_EQ(link.linkedShapeName(), QLatin1String(c.topic));
    }
    LMHyperlink doc;
    doc.m_subAddress = QStringLiteral("5");
    unsigned int pageId = 9, topicId = 9;
    EXPECT_FALSE(doc.getDocLinkIds(pageId, topicId));
    doc.m_subAddress = QStringLiteral("5?x");
    EXPECT_TRUE(doc.getDocLinkIds(pageId, topicId));
    EXPECT_EQ(pageId, 5u);
    EXPECT_EQ(topicId, 0u);

    LMHyperlink web;
    web.m_type = LMHyperlink::InternetAddress;
    web.m_address = QStringLiteral("example.org");
    EXPECT_EQ(web.getWebPageUrl(), QStringLiteral("http://example.org"));
    web.m_address = QStringLiteral("ftp://example.org");
    EXPECT_EQ(web.getWebPageUrl(), QStringLiteral("ftp://example.org"));
    web.m_type = LMHyperlink::FileOrApplication;
    EXPECT_TRUE(web.getWebPageUrl().isEmpty());
}

TEST(Hyperlink, RelativePaths)
{
    LMDocument document;
    document.m_filePath = QStringLiteral("/u/docs/m.lmtx");
    struct Case {
        const char* address;
        const char* relative;
    };
    const Case cases[] = {
        { "/u/docs/x.pdf", "x.pdf" },
        { "/u/docs/sub/x.pdf", "sub/x.pdf" },
        { "/u/files/x.pdf", "../files/x.pdf" },
        { "/v/x.pdf", "../" },
        { "/u", "/u" },
        { "plain", "../" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(fileLink(QLatin1String(c.address)).updateReleatPath(&document), QLatin1String(c.relative));
    }
    EXPECT_EQ(fileLink(QStringLiteral("/u/x")).updateReleatPath(nullptr), QStringLiteral("../"));
    LMDocument unsaved;
    EXPECT_EQ(fileLink(QStringLiteral("/u/x")).updateReleatPath(&unsaved), QStringLiteral("../"));
    EXPECT_EQ(fileLink(QStringLiteral("/u/docs/x")).pieceSamePath(&document), QStringLiteral("/u/docs/"));

    // Resolving against the document's folder.
    EXPECT_EQ(fileLink(QStringLiteral("/old/x.pdf"), QStringLiteral("../files/x.pdf")).addressReal(&document, true),
        QStringLiteral("/u/files/x.pdf"));
    LMDocument deep;
    deep.m_filePath = QStringLiteral("/a/b/c/m.lmtx");
    EXPECT_EQ(fileLink(QStringLiteral("x"), QStringLiteral("../../x.txt")).addressReal(&deep, true),
        QStringLiteral("/a/x.txt"));
    EXPECT_EQ(fileLink(QStringLiteral("."), QStringLiteral("../")).addressReal(&document, true),
        QStringLiteral("/u/docs"));
    EXPECT_EQ(fileLink(QStringLiteral("/keep"), QStringLiteral("sub/y")).addressReal(&unsaved, true),
        QStringLiteral("/keep"));
    EXPECT_EQ(fileLink(QStringLiteral("/keep"), QStringLiteral("sub/y")).addressReal(&document, false),
        QStringLiteral("sub/y"));
    EXPECT_TRUE(fileLink(QStringLiteral("/keep"), QStringLiteral("../")).isRelativePath());
}

TEST(Hyperlink, CopiesAndIcons)
{
    LMHyperlink link = fileLink(QStringLiteral("/u/report.pdf"));
    link.m_id = 4;
    link.m_outlineText = QStringLiteral("chip");
    link.m_outlineRect = QRectF(1, 2, 3, 4);
    const QIcon icon = link.getLinkIcon();
    const LMHyperlink copy(link);
    EXPECT_EQ(copy.m_id, 4);
    EXPECT_EQ(copy.m_address, link.m_address);
    EXPECT_EQ(copy.m_icon.cacheKey(), link.m_icon.cacheKey());
    EXPECT_TRUE(copy.m_outlineText.isEmpty());
    EXPECT_EQ(copy.m_outlineRect, QRectF());
    EXPECT_TRUE(QFileInfo::exists(LMFilePathManager::templatePath(QString()) + QStringLiteral("/")
        + LMVersion::productBrev() + QStringLiteral("_temp_for_icon_pdf.pdf")));
}

TEST(Hyperlink, ProbeFileNamesAreShortAlphanumerics)
{
    const QDir temp(LMFilePathManager::templatePath(QString()));
    const QStringList before = temp.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const char* suffix : { ".x/../../escape", ".a b", ".\xc3\xa9t\xc3\xa9", ".waytoolongextension", "." }) {
        SCOPED_TRACE(suffix);
        LMHyperlink::getLinkIconBySuffix(QString::fromUtf8(suffix));
    }
    EXPECT_EQ(temp.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(QFileInfo::exists(temp.absoluteFilePath(QStringLiteral("../escape"))));
}

TEST(HyperlinkSheet, IdsNamesAndListOperations)
{
    LMHyperlinkSheet sheet;
    LMHyperlink* first = sheet.autoAddHyperlink();
    EXPECT_EQ(first->m_id, 1);
    EXPECT_EQ(first->m_name, QStringLiteral("H1"));
    first->m_id = 7;
    LMHyperlink* second = sheet.autoAddHyperlink();
    EXPECT_EQ(second->m_id, 8);
    second->m_id = 2;
    second->m_name = QStringLiteral("H2");
    // The last link's ID plus one would repeat an earlier ID.
    LMHyperlink* third = sheet.autoAddHyperlink();
    EXPECT_EQ(third->m_id, 8);
    EXPECT_EQ(third->m_name, QStringLiteral("H8"));
    EXPECT_EQ(sheet.idToIndex(2), 1);
    EXPECT_EQ(sheet.getByID(8), third);
    EXPECT_EQ(sheet.getByName(QStringLiteral("h8"), false), third);
    EXPECT_EQ(sheet.getByName(QStringLiteral("h8"), true), nullptr);
    EXPECT_FALSE(sheet.reNameHyperlink(0, QStringLiteral("H8")));
    EXPECT_TRUE(sheet.reNameHyperlink(5, QStringLiteral("x")));
    EXPECT_TRUE(sheet.reNameHyperlink(0, QStringLiteral("Home")));
    EXPECT_EQ(sheet.getAt(-1), nullptr);
    EXPECT_FALSE(sheet.deleteHyperlink(3));
    EXPECT_TRUE(sheet.deleteHyperlink(1));
    EXPECT_EQ(sheet.count(), 2);

    QVector<LMHyperlink> values(2);
    values[0].m_id = 40;
    values[0].m_address = QStringLiteral("a");
    values[1].m_type = LMHyperlink::InternetAddress;
    sheet.assignFrom(values);
    ASSERT_EQ(sheet.count(), 2);
    EXPECT_EQ(sheet.getAt(0)->m_id, 1);
    EXPECT_EQ(sheet.getAt(0)->m_address, QStringLiteral("a"));
    EXPECT_EQ(sheet.getAt(1)->m_name, QStringLiteral("H2"));
    EXPECT_EQ(sheet.getAt(1)->m_type, int(LMHyperlink::InternetAddress));

    const LMHyperlinkSheet copy(sheet);
    EXPECT_NE(copy.getAt(0), sheet.getAt(0));
    EXPECT_EQ(copy.getAt(0)->m_address, QStringLiteral("a"));
}

TEST(HyperlinkSheet, BothXmlFormsReadBackWithResolvedAddresses)
{
    LMDocument document;
    document.m_filePath = QStringLiteral("/u/docs/m.lmtx");
    LMHyperlinkSheet sheet;
    sheet.m_iconPos = QPointF(1234567, 12.5);
    LMHyperlink* plain = sheet.autoAddHyperlink();
    LMHyperlink* file = sheet.autoAddHyperlink();
    file->m_type = LMHyperlink::FileOrApplication;
    file->m_address = QStringLiteral("/u/files/x.pdf");
    file->m_relaAddress = QStringLiteral("../");
    file->m_description = QStringLiteral("report \x01 & more");
    file->m_subAddress = QStringLiteral("3?17");
    file->m_extraInfo = QStringLiteral("extra");
    file->m_default = true;

    QDomDocument dom;
    QDomElement parent = dom.createElement(QStringLiteral("Shape"));
    dom.appendChild(parent);
    sheet.saveTo(parent, &document);
    EXPECT_EQ(file->m_relaAddress, QStringLiteral("../files/x.pdf"));
    const QDomElement element = parent.firstChildElement(QStringLiteral("HyperLinks"));
    EXPECT_EQ(element.attribute(QStringLiteral("ICX")), QStringLiteral("1.23457e+06"));
    const QDomElement first = element.firstChildElement();
    EXPECT_EQ(first.attributes().count(), 3);
    EXPECT_TRUE(first.firstChildElement().isNull());

    // The document moved with its files: the address follows the folder.
    LMDocument moved;
    moved.m_filePath = QStringLiteral("/w/docs/m.lmtx");
    LMHyperlinkSheet fromDom;
    fromDom.parse(element, &moved);
    ASSERT_EQ(fromDom.count(), 2);
    EXPECT_EQ(fromDom.getAt(1)->m_address, QStringLiteral("/w/files/x.pdf"));
    EXPECT_EQ(fromDom.getAt(1)->m_subAddress, QStringLiteral("3?17"));
    EXPECT_TRUE(fromDom.getAt(1)->m_default);
    EXPECT_EQ(fromDom.m_iconPos, QPointF(1234570, 12.5));

    const QString xml = streamSheet(sheet, &document);
    EXPECT_FALSE(xml.contains(QChar(0x01)));
    QXmlStreamReader reader(xml + QStringLiteral("<After/>"));
    reader.readNextStartElement();
    LMHyperlinkSheet fromStream;
    fromStream.parse(reader, &moved);
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("HyperLinks"));
    ASSERT_EQ(fromStream.count(), 2);
    EXPECT_EQ(fromStream.getAt(1)->m_address, QStringLiteral("/w/files/x.pdf"));
    EXPECT_EQ(fromStream.getAt(1)->m_description, QStringLiteral("report  & more"));
    EXPECT_EQ(fromStream.getAt(0)->m_name, plain->m_name);

    LMHyperlinkSheet empty;
    EXPECT_TRUE(streamSheet(empty, &document).isEmpty());
}

TEST(HyperlinkSheet, ReaderDifferences)
{
    const QString xml = QStringLiteral(
        "<HyperLinks><Other ID=\"3\"/><HyperLink ID=\"4\"><Address V=\"/a/x\"/>"
        "<RelaAddress V=\"y\"/></HyperLink></HyperLinks>");
    LMDocument document;
    document.m_filePath = QStringLiteral("/d/m.lmtx");
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(xml));
    LMHyperlinkSheet fromDom;
    fromDom.parse(dom.documentElement(), &document);
    ASSERT_EQ(fromDom.count(), 2);
    EXPECT_EQ(fromDom.getAt(0)->m_type, 0);
    // "Address" before "RelaAddress" stays as stored.
    EXPECT_EQ(fromDom.getAt(1)->m_address, QStringLiteral("/a/x"));

    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    LMHyperlinkSheet fromStream;
    fromStream.parse(reader, &document);
    ASSERT_EQ(fromStream.count(), 1);
    EXPECT_EQ(fromStream.getAt(0)->m_type, 1);
    EXPECT_EQ(fromStream.getAt(0)->m_id, 4);
}

TEST(HyperlinkSheet, OutlineChips)
{
    LMHyperlinkSheet sheet;
    LMHyperlink* a = sheet.autoAddHyperlink();
    a->m_description = QStringLiteral("12345678901234567890");
    LMHyperlink* b = sheet.autoAddHyperlink();
    b->m_description = QStringLiteral("123456789012345678901");
    LMHyperlink* cloud = sheet.autoAddHyperlink();
    cloud->m_type = LMHyperlink::CloudDocuments;
    double width = 0, height = 0;
    sheet.outlinerLayout(width, height, 100000);
    EXPECT_EQ(a->m_outlineText, a->m_description);
    EXPECT_EQ(b->m_outlineText, QStringLiteral("12345678901234567890..."));
    EXPECT_TRUE(cloud->m_outlineText.isEmpty());
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSizeF(12);
    const double wa = QFontMetricsF(font).horizontalAdvance(a->m_outlineText) + 31;
    const double wb = QFontMetricsF(font).horizontalAdvance(b->m_outlineText) + 31;
    EXPECT_EQ(a->m_outlineRect, QRectF(0, 0, wa, 24));
    EXPECT_EQ(b->m_outlineRect, QRectF(wa + 14, 0, wb, 24));
    EXPECT_DOUBLE_EQ(width, wa + wb + 28);
    EXPECT_DOUBLE_EQ(height, 24);

    // Chips wider than the room each start a row, the first one too.
    width = height = 0;
    sheet.outlinerLayout(width, height, 10);
    EXPECT_EQ(a->m_outlineRect.topLeft(), QPointF(0, 32));
    EXPECT_EQ(b->m_outlineRect.topLeft(), QPointF(0, 64));
    EXPECT_DOUBLE_EQ(height, 88);
}

TEST(HyperlinkSheet, TopicsCarryTheirLinksThroughXmlCopiesAndUndo)
{
    modeltest::PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    LMHyperlink* link = topic->m_hyperlinks.autoAddHyperlink();
    link->m_subAddress = QStringLiteral("1?2");
    topic->m_hyperlinks.m_iconPos = QPointF(3, 4);

    LMObject* copy = topic->clone(0);
    ASSERT_EQ(copy->objToTSShape()->m_hyperlinks.count(), 1);
    copy->release();

    const QVector<LMObject*> made = modeltest::readStream(
        page.page(), QStringLiteral("<Root>") + modeltest::streamXml(topic) + QStringLiteral("</Root>"));
    ASSERT_EQ(made.size(), 1);
    ASSERT_EQ(made[0]->objToTSShape()->m_hyperlinks.count(), 1);
    EXPECT_EQ(made[0]->objToTSShape()->m_hyperlinks.getAt(0)->m_subAddress, QStringLiteral("1?2"));

    UndoItemData record;
    record.mask = 0x2000 | 0x1000000;
    topic->getUndoVals(&record);
    link->m_subAddress = QStringLiteral("9?9");
    topic->m_hyperlinks.m_iconPos = QPointF(30, 40);
    ASSERT_TRUE(topic->setUndoVals2(&record));
    EXPECT_EQ(link->m_subAddress, QStringLiteral("1?2"));
    EXPECT_EQ(topic->m_hyperlinks.m_iconPos, QPointF(3, 4));

    // Hidden hyperlink buttons count as absent.
    LMDocument::s_config.m_showHyperlink = false;
    UndoItemData hidden;
    hidden.mask = 0x2000;
    topic->getUndoVals(&hidden);
    LMDocument::s_config.m_showHyperlink = true;
    UndoItemData shown;
    shown.mask = 0x2000;
    topic->getUndoVals(&shown);
    EXPECT_EQ(shown.reals.size(), hidden.reals.size() + 2);
}

TEST(HyperlinkFollowUtil, LinkSourceStrings)
{
    using Ids = QMap<quint32, QSet<quint32>>;
    EXPECT_EQ(LMHyperlinkFollowUtil::pageShapeIds2String(Ids { { 5, { 101 } }, { 7, { 200 } } }),
        QStringLiteral("5:101|7:200"));
    EXPECT_EQ(LMHyperlinkFollowUtil::pageShapeIds2String(Ids { { 5, {} }, { 7, { 1 } } }), QStringLiteral("|7:1"));
    EXPECT_TRUE(LMHyperlinkFollowUtil::pageShapeIds2String(Ids()).isEmpty());
    struct Case {
        const char* text;
        Ids ids;
    };
    const Case cases[] = {
        { "5:101,102|7:200", Ids { { 5, { 101, 102 } }, { 7, { 200 } } } },
        { "|7:1", Ids { { 7, { 1 } } } },
        { "5:", Ids { { 5, { 0 } } } },
        { "5:1:2", Ids() },
        { "5:1|5:2", Ids { { 5, { 2 } } } },
        { "", Ids() },
        { "x:y", Ids { { 0, { 0 } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LMHyperlinkFollowUtil::string2PageShapeIds(QLatin1String(c.text)), c.ids);
    }

    int value = 0;
    EXPECT_TRUE(LMHyperlinkFollowUtil::ptr2String(nullptr).isEmpty());
    EXPECT_EQ(LMHyperlinkFollowUtil::string2Ptr(QString()), 0u);
    EXPECT_EQ(LMHyperlinkFollowUtil::string2Ptr(QStringLiteral("zz")), 0u);
    const QString text = LMHyperlinkFollowUtil::ptr2String(&value);
    EXPECT_EQ(text, text.toLower());
    EXPECT_EQ(LMHyperlinkFollowUtil::string2Ptr(text), quint64(reinterpret_cast<quintptr>(&value)));
}

TEST(SlideIdSheet, MembershipOfASlideShow)
{
    LMSlideIDSheet sheet;
    EXPECT_FALSE(sheet.isExistSlide(nullptr));
    LMSlideShow show(nullptr);
    show.id = 3;
    EXPECT_FALSE(sheet.isExistSlide(&show));
    sheet.addSlideID(3);
    EXPECT_TRUE(sheet.isExistSlide(&show));
    sheet.delSlideID(3);
    EXPECT_FALSE(sheet.isExistSlide(&show));
}
