// The mark catalogue: its files, the recent marks, group management and its
// part of documents, with the picture folders kept inside "MarkIcons".
#include "../object/modeltesting.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmimage.h"
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"
#include "lmtool.h"
#include "marktesting.h"
#include "resourcemgr.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using marktest::makeGroup;

namespace {

// Leaves the process-wide catalogue and the user's mark files empty.
class MarkSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        LMMarkSheet* sheet = LMMarkSheet::getInstance();
        sheet->clear(true);
        sheet->loadRecentUsedFromCache();
        LMMarkSheet::s_isLoaded = false;
        LMMarkSheet::s_isRealClear = false;
        LMDocument::s_resourceGroupName.clear();
        marktest::removeConfigFile(QStringLiteral("marksheet.xml"));
        marktest::removeConfigFile(QStringLiteral("recentUsedMarkCache.json"));
        marktest::removeConfigFile(QStringLiteral("MarkIcons"));
        const QDir config(LMFilePathManager::configPath());
        for (const QString& kept :
            config.entryList({ QStringLiteral("marksheet.xml.damaged-*") }, QDir::Files))
            QFile::remove(config.filePath(kept));
    }

    static LMMarkSheet* sheet() { return LMMarkSheet::getInstance(); }

    static QStringList markNames(const LMMarkGroup* group)
    {
        QStringList names;
        for (const LMMarkData* mark : group->m_marks)
            names << mark->m_name;
        return names;
    }

    static QByteArray pngBytes(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Reads a document's "MarkSheet" element into the catalogue.
    static void readDocumentSheet(const QByteArray& xml, const QString& media, LMDocument* document)
    {
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        sheet()->parseFromDoc(reader, media, document);
    }
};

TEST_F(MarkSheetTest, UserCatalogueMergesIntoTheDefaultOne)
{
    LMMarkSheet working;
    ASSERT_TRUE(working.loadFromConfig(modeltest::dataPath(QStringLiteral("attach/catalogue_default.xml"))));
    ASSERT_TRUE(working.loadFromConfig(modeltest::dataPath(QStringLiteral("attach/catalogue_user.xml"))));
    QStringList names;
    working.groupNames(names);
    EXPECT_EQ(names, (QStringList { "priority", "progress", "resource", "{custom-1}" }));

    const LMMarkGroup* resource = working.groupByName(QStringLiteral("resource"));
    EXPECT_TRUE(resource->m_text && resource->m_resource && resource->m_predefine) << "built-in flags stay";
    EXPECT_FALSE(resource->m_mutex);
    EXPECT_EQ(resource->m_displayName, QStringLiteral("Resources"));
    EXPECT_EQ(markNames(resource), (QStringList { "Zed", "Ann" }))
        << "new marks appended, known ones skipped";
    EXPECT_EQ(resource->markByName(QStringLiteral("Zed"))->m_displayName, QStringLiteral("Zed"));

    const LMMarkGroup* priority = working.groupByName(QStringLiteral("priority"));
    EXPECT_FALSE(priority->m_text);
    EXPECT_EQ(markNames(priority), (QStringList { "p1", "p2", "p9" }));
    EXPECT_EQ(
        priority->markAt(0)->m_imagePath, ResourceMgr::resourcePath(QStringLiteral("marks/priority/1.png")));
    EXPECT_EQ(working.groupByName(QStringLiteral("{custom-1}"))->markAt(0)->m_imagePath,
        LMFilePathManager::configPath() + QStringLiteral("/MarkIcons/{custom-1}/pic.png"));
    working.clear(true);
}

TEST_F(MarkSheetTest, LoadKeepsTheShippedOrderAndSortsResources)
{
    marktest::writeFile(marktest::configFile(QStringLiteral("marksheet.xml")),
        "<MarkSheet><MarkGroup Name=\"resource\"><Mark Name=\"Zoe\" Display=\"Zoe\"/>"
        "<Mark Name=\"Adam\" Display=\"Adam\"/></MarkGroup></MarkSheet>");
    ASSERT_TRUE(sheet()->load());
    const char* const expected[] = { "priority", "progress", "face", nullptr, "flag", "star", "symbol" };
    for (int i = 0; i < 7; ++i) {
        if (expected[i]) {
            EXPECT_EQ(sheet()->groupAt(i)->m_name, QLatin1String(expected[i])) << i;
        }
    }
    EXPECT_EQ(sheet()->groupAt(0)->markCount(), 9);
    EXPECT_EQ(sheet()->groupAt(1)->markCount(), 9);
    const LMMarkGroup* resource = sheet()->defaultTextMarkGroup();
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(resource->m_text && resource->m_resource);
    EXPECT_EQ(markNames(resource), (QStringList { "Adam", "Zoe" }));
    // The shipped pictures decode, at most 64 x 64.
    for (const LMMarkGroup* group : sheet()->groups()) {
        for (const LMMarkData* mark : group->m_marks) {
            if (group->m_text)
                continue;
            const QPixmap picture = mark->pixmap();
            EXPECT_FALSE(picture.isNull()) << qPrintable(mark->m_name);
            EXPECT_LE(picture.width() * picture.height(), 4096);
        }
    }
    EXPECT_TRUE(sheet()->load()) << "a second load returns at once";
}

TEST_F(MarkSheetTest, UnreadableUserCatalogueIsKeptAside)
{
    const QString path = marktest::configFile(QStringLiteral("marksheet.xml"));
    const QByteArray damaged = "<MarkSheet><MarkGroup Name=\"mine\"><Mark Name=\"x\"";
    marktest::writeFile(path, damaged);
    sheet()->load();
    EXPECT_FALSE(QFileInfo::exists(path));
    const QStringList kept = QDir(LMFilePathManager::configPath())
                                 .entryList({ QStringLiteral("marksheet.xml.damaged-*") }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(marktest::readFile(QDir(LMFilePathManager::configPath()).filePath(kept.first())), damaged);

    sheet()->defaultTextMarkGroup()->createMarkData(QStringLiteral("Ann"));
    sheet()->save(QStringLiteral("marksheet.xml"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(marktest::readFile(QDir(LMFilePathManager::configPath()).filePath(kept.first())), damaged);
}

TEST_F(MarkSheetTest, SavingGuardsTheUsersFile)
{
    const QString path = marktest::configFile(QStringLiteral("marksheet.xml"));
    marktest::writeFile(path, "<MarkSheet><MarkGroup Name=\"mine\"/></MarkSheet>");

    LMMarkGroup* resource = makeGroup(QStringLiteral("resource"), true, {});
    resource->m_resource = true;
    resource->m_predefine = true;
    sheet()->addMarkGroup(makeGroup(QStringLiteral("priority"), false, { QStringLiteral("p1") }));
    sheet()->groupAt(0)->m_predefine = true;
    sheet()->addMarkGroup(resource);
    sheet()->save(QStringLiteral("marksheet.xml"));
    EXPECT_EQ(marktest::readFile(path), QByteArray("<MarkSheet><MarkGroup Name=\"mine\"/></MarkSheet>"))
        << "only an empty resource group: the user's file stays";

    LMMarkSheet::s_isRealClear = true;
    sheet()->save(QStringLiteral("marksheet.xml"));
    QDomDocument written;
    ASSERT_TRUE(written.setContent(marktest::readFile(path)));
    EXPECT_EQ(written.documentElement().elementsByTagName(QStringLiteral("MarkGroup")).size(), 1);
    EXPECT_TRUE(marktest::readFile(path).contains("\n    <MarkGroup")) << "indented by four";

    sheet()->deleteMarkGroup(resource);
    sheet()->save(QStringLiteral("marksheet.xml"));
    ASSERT_TRUE(written.setContent(marktest::readFile(path)));
    EXPECT_EQ(written.documentElement().tagName(), QStringLiteral("MarkSheet"));
    EXPECT_TRUE(written.documentElement().firstChildElement().isNull()) << "built-in groups are not written";

    LMMarkSheet empty;
    empty.save(QStringLiteral("marksheet.xml"));
    EXPECT_TRUE(written.setContent(marktest::readFile(path))) << "an empty catalogue writes nothing";
}

TEST_F(MarkSheetTest, CustomIconGroupCopiesItsPictureIntoItsFolder)
{
    LMMarkGroup* custom = makeGroup(QStringLiteral("{c-1}"), false, { QStringLiteral("red") });
    custom->markAt(0)->m_imagePath = ResourceMgr::resourcePath(QStringLiteral("marks/star/red.png"));
    sheet()->addMarkGroup(custom);
    sheet()->save(QStringLiteral("marksheet.xml"));
    const QString copy = LMFilePathManager::configPath() + QStringLiteral("/MarkIcons/{c-1}/red.png");
    EXPECT_FALSE(LMImage::loadPixmapFromFile(copy, 4096, 1.0).isNull());
    QDomDocument written;
    ASSERT_TRUE(
        written.setContent(marktest::readFile(marktest::configFile(QStringLiteral("marksheet.xml")))));
    const QDomElement mark = written.documentElement().firstChildElement().firstChildElement();
    EXPECT_EQ(mark.attribute(QStringLiteral("Path")), QStringLiteral("/MarkIcons/{c-1}/red.png"));

    // Read back, the picture comes from the user's folder.
    LMMarkSheet reread;
    reread.loadFromConfig(marktest::configFile(QStringLiteral("marksheet.xml")));
    EXPECT_EQ(reread.groupAt(0)->markAt(0)->m_imagePath, copy);
    reread.clear(true);
}

TEST_F(MarkSheetTest, GroupsWithUnsafeNamesGetNoPictureFolder)
{
    const QString config = LMFilePathManager::configPath();
    for (const QString& name : { QStringLiteral(".."), QStringLiteral("../escape"),
             QStringLiteral("/tmp/abs"), QStringLiteral("a\\b"), QStringLiteral(""), QStringLiteral(".") }) {
        LMMarkGroup* group = makeGroup(name, false, { QStringLiteral("m") });
        group->markAt(0)->m_pixmap = QPixmap::fromImage(QImage::fromData(pngBytes(8, 8)));
        sheet()->addMarkGroup(group);
        EXPECT_TRUE(LMMarkGroup::userIconFolder(name).isEmpty()) << qPrintable(name);
    }
    sheet()->save(QStringLiteral("marksheet.xml"));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/m.png")));
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/escape")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/abs")));
    // The groups themselves stay in the catalogue file, without pictures.
    const QByteArray written = marktest::readFile(marktest::configFile(QStringLiteral("marksheet.xml")));
    EXPECT_TRUE(written.contains("Name=\"../escape\"")) << written.constData();
    EXPECT_FALSE(written.contains("Path="));
    // Marks named like paths never become file names either.
    EXPECT_TRUE(LMMarkGroup::fileNameToDoc(QString(), QStringLiteral("../up")).isEmpty());
    EXPECT_TRUE(LMMarkGroup::fileName(QString(), QStringLiteral("a/b")).isEmpty());
}

TEST_F(MarkSheetTest, DocumentGroupsReadTraversalNamesWithoutLeavingTheirFolder)
{
    QTemporaryDir media;
    marktest::writeFile(media.filePath(QStringLiteral("g1-good.png")), pngBytes(16, 16));
    marktest::writeFile(media.filePath(QStringLiteral("g1-text.png")), "not a picture");
    marktest::writeFile(media.path() + QStringLiteral("/../secret.png"), pngBytes(16, 16));
    LMDocument document;
    document.m_mediaFolder = media.path() + QLatin1Char('/');
    readDocumentSheet(
        "<MarkSheet>"
        "<MarkGroup Name=\"{doc-1}\" Display=\"D\" Mutex=\"1\" Text=\"0\" Predefine=\"0\" Resource=\"0\">"
        "<Mark Name=\"good\" Display=\"good\" Shapes=\"101\" Path=\"/media/g1-good.png\"/>"
        "<Mark Name=\"text\" Display=\"text\" Shapes=\"\" Path=\"g1-text.png\"/>"
        "<Mark Name=\"out\" Display=\"out\" Shapes=\"\" Path=\"../secret.png\"/>"
        "<Mark Name=\"dots\" Display=\"dots\" Shapes=\"\" Path=\"..\"/>"
        "</MarkGroup>"
        "<MarkGroup Name=\"../../evil\" Display=\"E\" Text=\"0\">"
        "<Mark Name=\"x\" Display=\"x\" Shapes=\"\" Path=\"g1-good.png\"/></MarkGroup>"
        "</MarkSheet>",
        media.path(), &document);
    const QString icons = LMFilePathManager::configPath() + QStringLiteral("/MarkIcons");
    EXPECT_EQ(QDir(icons + QStringLiteral("/{doc-1}")).entryList(QDir::Files), QStringList { "good.png" })
        << "only the decodable picture of the media folder is copied";
    const LMMarkGroup* group = sheet()->groupByName(QStringLiteral("{doc-1}"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->m_isDocGroup);
    EXPECT_EQ(group->m_docKey, document.m_docGuid);
    EXPECT_TRUE(group->markByName(QStringLiteral("text"))->m_imagePath.isEmpty());
    EXPECT_TRUE(group->markByName(QStringLiteral("out"))->m_imagePath.isEmpty());
    ASSERT_NE(sheet()->groupByName(QStringLiteral("../../evil")), nullptr);
    EXPECT_EQ(QDir(icons).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList { "{doc-1}" });
    EXPECT_FALSE(QFileInfo::exists(LMFilePathManager::configPath() + QStringLiteral("/../evil")));

    // At shutdown the fresh document folder goes; the configuration folder
    // and everything outside "MarkIcons" stay.
    marktest::writeFile(marktest::configFile(QStringLiteral("keep.txt")), "keep");
    LMMarkGroup* dots = makeGroup(QStringLiteral(".."), false, {});
    dots->addReferDocument(&document);
    sheet()->addMarkGroup(dots);
    sheet()->clearUserFolder();
    EXPECT_FALSE(QFileInfo::exists(icons + QStringLiteral("/{doc-1}")));
    EXPECT_TRUE(QFileInfo::exists(icons));
    EXPECT_TRUE(QFileInfo::exists(marktest::configFile(QStringLiteral("keep.txt"))));
    marktest::removeConfigFile(QStringLiteral("keep.txt"));
}

TEST_F(MarkSheetTest, ClearUserFolderKeepsCatalogueGroups)
{
    const QString icons = LMFilePathManager::configPath() + QStringLiteral("/MarkIcons/");
    marktest::writeFile(icons + QStringLiteral("{mine}/a.png"), pngBytes(4, 4));
    marktest::writeFile(icons + QStringLiteral("{doc}/a.png"), pngBytes(4, 4));
    sheet()->addMarkGroup(makeGroup(QStringLiteral("{mine}"), false, {}));
    LMMarkGroup* fromDocument = makeGroup(QStringLiteral("{doc}"), false, {});
    fromDocument->addReferDocument(nullptr);
    sheet()->addMarkGroup(fromDocument);
    sheet()->clearUserFolder();
    EXPECT_TRUE(QFileInfo::exists(icons + QStringLiteral("{mine}/a.png")));
    EXPECT_FALSE(QFileInfo::exists(icons + QStringLiteral("{doc}")));
}

TEST_F(MarkSheetTest, DocumentSheetsMatchTheCatalogue)
{
    marktest::CatalogueFixture catalogue;
    LMDocument document;
    readDocumentSheet(
        "<MarkSheet>"
        "<MarkGroup Name=\"priority\" Display=\"Hacked\" Text=\"1\"><Mark Name=\"new\"/></MarkGroup>"
        "<MarkGroup Name=\"resource\" Display=\"R\" Mutex=\"0\" Text=\"1\" Predefine=\"0\" "
        "Resource=\"1\"><Mark Name=\"Carl\" Display=\"Carl\" Shapes=\"5\"/></MarkGroup>"
        "<MarkGroup Name=\"team\" Display=\"T\" Text=\"1\" Resource=\"1\">"
        "<Mark Name=\"Ann\" Display=\"Ann\" Shapes=\"6\"/></MarkGroup>"
        "</MarkSheet>",
        QString(), &document);
    const LMMarkGroup* priority = catalogue.group(QStringLiteral("priority"));
    EXPECT_EQ(priority->m_displayName, QStringLiteral("priority")) << "the catalogue's definition stands";
    EXPECT_FALSE(priority->isExistMark(QStringLiteral("new")));

    // The document's "resource" group is not covered by the catalogue's: it
    // comes in under a fresh name, and the document's marks follow the map.
    const QString renamed = LMDocument::s_resourceGroupName.value(QStringLiteral("resource"));
    ASSERT_FALSE(renamed.isEmpty());
    EXPECT_NE(renamed, QStringLiteral("resource"));
    const LMMarkGroup* taken = sheet()->groupByName(renamed);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->m_isDocGroup);
    EXPECT_TRUE(taken->isExistMark(QStringLiteral("Carl")));
    // "team" holds only marks the catalogue's resource group has.
    EXPECT_EQ(LMDocument::s_resourceGroupName.value(QStringLiteral("team")), QStringLiteral("resource"));
    EXPECT_EQ(sheet()->groupByName(QStringLiteral("team")), nullptr);

    sheet()->notifyDocDel(&document);
    EXPECT_TRUE(taken->m_referDocs.isEmpty());
    EXPECT_NE(sheet()->groupByName(renamed), nullptr) << "the group stays";
}

TEST_F(MarkSheetTest, DomDocumentSheetReadsTheSameWay)
{
    marktest::CatalogueFixture catalogue;
    LMDocument document;
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(QByteArray("<MarkSheet>"
                                          "<MarkGroup Name=\"priority\" Display=\"Hacked\"/>"
                                          "<MarkGroup Name=\"{doc}\" Display=\"D\" Text=\"0\">"
                                          "<Mark Name=\"a\" Display=\"a\" Shapes=\"4;5\"/></MarkGroup>"
                                          "<MarkGroup Name=\"team\" Text=\"1\" Resource=\"1\">"
                                          "<Mark Name=\"Bob\" Shapes=\"6\"/></MarkGroup></MarkSheet>")));
    sheet()->parseFromDoc(dom.documentElement(), &document);
    EXPECT_EQ(catalogue.group(QStringLiteral("priority"))->m_displayName, QStringLiteral("priority"));
    const LMMarkGroup* taken = sheet()->groupByName(QStringLiteral("{doc}"));
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->m_isDocGroup);
    EXPECT_EQ(taken->m_docKey, document.m_docGuid);
    EXPECT_EQ(taken->markAt(0)->m_shapeIDs, (QList<unsigned int> { 4, 5 }));
    EXPECT_EQ(LMDocument::s_resourceGroupName.value(QStringLiteral("team")), QStringLiteral("resource"));
    // A document group is written only by the document that read it.
    EXPECT_TRUE(taken->isUsed(document.m_docGuid, {}));
    EXPECT_FALSE(taken->isUsed(QStringLiteral("{other}"), { 4, 5 }));
}

TEST_F(MarkSheetTest, DocumentSheetWritesTheGroupsItUses)
{
    marktest::CatalogueFixture catalogue;
    catalogue.group(QStringLiteral("priority"))->markAt(2)->addShapeID(7);
    catalogue.group(QStringLiteral("resource"))->markAt(0)->m_color = QColor(QStringLiteral("#ebebeb"));
    catalogue.group(QStringLiteral("resource"))->markAt(1)->m_color = QColor(QStringLiteral("#123456"));
    catalogue.group(QStringLiteral("resource"))->markAt(1)->addShapeID(9);
    QByteArray bytes;
    {
        XmlStreamWriter writer(&bytes);
        sheet()->saveTo(writer, QString(), QStringLiteral("{key}"), { 7, 9 });
    }
    EXPECT_TRUE(bytes.contains("<MarkGroup Name=\"priority\" Display=\"priority\" Mutex=\"1\" Text=\"0\" "
                               "Predefine=\"1\" Resource=\"0\"><Mark Name=\"level3\" Display=\"level3\" "
                               "Shapes=\"7\"/></MarkGroup>"))
        << bytes.constData();
    EXPECT_FALSE(bytes.contains("\"progress\"")) << "a group no topic uses stays out";
    EXPECT_TRUE(bytes.contains("<Mark Name=\"Ann\" Display=\"Ann\" Shapes=\"\"/>"))
        << "text groups write all";
    EXPECT_TRUE(bytes.contains("Shapes=\"9\" Color=\"#123456\""));

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Document"));
    document.appendChild(root);
    sheet()->saveTo(root, QStringLiteral("{key}"), { 7 });
    EXPECT_EQ(root.firstChildElement(QStringLiteral("MarkSheet"))
                  .elementsByTagName(QStringLiteral("MarkGroup"))
                  .size(),
        1);
    EXPECT_FALSE(document.toByteArray().contains("Color="));
}

TEST_F(MarkSheetTest, RecentMarksTrimAndMove)
{
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("m%1").arg(i);
    sheet()->addMarkGroup(makeGroup(QStringLiteral("icons"), false, names));
    sheet()->addMarkGroup(makeGroup(QStringLiteral("tags"), true, { QStringLiteral("t") }));

    QJsonArray entries;
    for (const QString& name : names)
        entries.append(QJsonObject { { "group", "icons" }, { "mark", name } });
    const QString cache = marktest::configFile(QStringLiteral("recentUsedMarkCache.json"));
    marktest::writeFile(cache, QJsonDocument(QJsonObject { { "recentMarks", entries } }).toJson());
    sheet()->loadRecentUsedFromCache();
    QList<LMMarkSheet::RecentMark> recent = sheet()->recentUsedMarkDatas();
    ASSERT_EQ(recent.size(), 50);
    EXPECT_EQ(recent.first().second, QStringLiteral("m0"));
    EXPECT_EQ(recent.last().second, QStringLiteral("m49"));

    // A repeated pair, a text mark and a missing mark are dropped, and the
    // file is rewritten without them (a bare array is read too).
    QJsonArray messy { QJsonObject { { "group", "icons" }, { "mark", "m1" } },
        QJsonObject { { "group", "icons" }, { "mark", "m1" } },
        QJsonObject { { "group", "tags" }, { "mark", "t" } },
        QJsonObject { { "group", "icons" }, { "mark", "gone" } }, 5,
        QJsonObject { { "group", "icons" }, { "mark", "m2" } } };
    marktest::writeFile(cache, QJsonDocument(messy).toJson());
    sheet()->loadRecentUsedFromCache();
    EXPECT_EQ(sheet()->recentUsedMarkDatas().size(), 2);
    const QJsonArray rewritten = QJsonDocument::fromJson(marktest::readFile(cache))
                                     .object()
                                     .value(QStringLiteral("recentMarks"))
                                     .toArray();
    EXPECT_EQ(rewritten.size(), 2);

    // Using a mark already in the list moves it to the front.
    LMMarkGroup* icons = sheet()->groupByName(QStringLiteral("icons"));
    sheet()->updateNewUsedMark(icons->markByName(QStringLiteral("m2")));
    EXPECT_EQ(sheet()->recentUsedMarkDatas().first().second, QStringLiteral("m2"));
    EXPECT_EQ(sheet()->recentUsedMarkDatas().size(), 2);
    for (const QString& name : names)
        sheet()->updateNewUsedMark(icons->markByName(name));
    recent = sheet()->recentUsedMarkDatas();
    EXPECT_EQ(recent.size(), 50);
    EXPECT_EQ(recent.first().second, QStringLiteral("m59"));
    EXPECT_EQ(recent.last().second, QStringLiteral("m10")) << "the oldest drop out";
    sheet()->updateNewUsedMark(sheet()->groupByName(QStringLiteral("tags"))->markAt(0));
    EXPECT_EQ(sheet()->recentUsedMarkDatas().first().second, QStringLiteral("m59")) << "text marks never";
}

TEST_F(MarkSheetTest, GroupNamesAndDisplayOrder)
{
    const QVector<QString> oldWords = LMTool::s_localString;
    LMTool::s_localString.resize(21);
    LMTool::s_localString[16] = QStringLiteral("Group");
    sheet()->addMarkGroup(makeGroup(QStringLiteral("priority"), false, {}));
    LMMarkGroup* a = makeGroup(QStringLiteral("A"), false, {});
    a->m_displayName = QStringLiteral("Group 1");
    sheet()->addMarkGroup(a);
    LMMarkGroup* tags = makeGroup(QStringLiteral("tags"), true, {});
    tags->m_displayName = QStringLiteral("Group 2");
    sheet()->addMarkGroup(tags);
    LMMarkGroup* b = makeGroup(QStringLiteral("B"), false, {});
    b->m_displayName = QStringLiteral("Group 3");
    b->addReferDocument(nullptr);
    sheet()->addMarkGroup(b);
    EXPECT_EQ(sheet()->validGroupDisplayName(), QStringLiteral("Group 3")) << "document groups do not count";

    b->m_isDocGroup = false;
    const QList<LMMarkGroup*> offered = sheet()->docMarkGroupSheet(nullptr);
    QStringList order;
    for (const LMMarkGroup* group : offered)
        order << group->m_name;
    EXPECT_EQ(order, (QStringList { "B", "A", "priority", "tags" }));

    sheet()->order();
    EXPECT_EQ(sheet()->groupAt(3)->m_name, QStringLiteral("tags"));
    LMTool::s_localString = oldWords;
}

TEST_F(MarkSheetTest, DialogWorkingCopyMergesBack)
{
    sheet()->addMarkGroup(makeGroup(QStringLiteral("keep"), false, { QStringLiteral("a") }));
    sheet()->addMarkGroup(makeGroup(QStringLiteral("drop"), false, { QStringLiteral("b") }));
    LMMarkSheet working;
    working.assignCustomGroup(sheet(), nullptr, false);
    QStringList names;
    working.groupNames(names);
    EXPECT_EQ(names, (QStringList { "keep", "drop" }));
    working.groupByName(QStringLiteral("keep"))->createMarkData(QStringLiteral("c"));
    working.deleteMarkGroup(working.groupByName(QStringLiteral("drop")));
    working.addMarkGroup(makeGroup(QStringLiteral("new"), false, {}));
    sheet()->modifyGroup(&working, names);
    QStringList after;
    sheet()->groupNames(after);
    EXPECT_EQ(after, (QStringList { "keep", "new" }));
    EXPECT_EQ(sheet()->groupByName(QStringLiteral("keep"))->markCount(), 2);
    EXPECT_EQ(working.groupCount(), 0);
}

} // namespace
