#include "../object/fuzztesting.h"
#include "../object/modeltesting.h"
#include "lmattachment.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmflags.h"
#include "lmtsshape.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDataStream>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The loaded document's media table, reset when the test ends.
struct MediaTable {
    explicit MediaTable(const QString& root) { LMDocument::s_relsImgRoot = root; }
    ~MediaTable()
    {
        LMDocument::s_relsImgMap.clear();
        LMDocument::s_relsImgRoot.clear();
    }
};

LMAttachmentSheet readDom(const QString& xml, unsigned int flags, const QString& folder)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml));
    LMAttachmentSheet sheet;
    sheet.parse(document.documentElement(), flags, folder);
    return sheet;
}

LMAttachmentSheet readStreamed(const QString& xml, unsigned int flags, const QString& folder)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    LMAttachmentSheet sheet;
    sheet.parse(reader, flags, folder);
    return sheet;
}

} // namespace

TEST(Attachment, CopiesTakeNumberedNames)
{
    QTemporaryDir source, folder;
    const QString origin = source.filePath(QStringLiteral("data.bin"));
    writeFile(origin, "payload");
    const QString dir = folder.path() + QLatin1Char('/');
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        { "a.txt", "a.txt" },
        { "a.txt", "a(1).txt" },
        { "a.txt", "a(2).txt" },
        { "a.tar.gz", "a.tar.gz" },
        { "a.tar.gz", "a.tar(1).tar.gz" },
        { "README", "README" },
        { "README", "README(1)." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString made = LMAttachment::newTempPathFromOrigin(origin, QLatin1String(c.name), dir);
        EXPECT_EQ(made, dir + QLatin1String(c.expected));
        EXPECT_EQ(readFile(made), QByteArray("payload"));
    }
    EXPECT_EQ(LMAttachment::newTempPathFromOrigin(origin, QString(), dir), origin);
    EXPECT_TRUE(LMAttachment::newTempPathFromOrigin(source.filePath(QStringLiteral("missing")),
        QStringLiteral("m.txt"), dir).isEmpty());
}

TEST(Attachment, ListOperationsCopiesAndDataStream)
{
    LMAttachmentSheet sheet;
    LMAttachment* first = sheet.autoAddAttachment();
    first->m_path = QStringLiteral("/p/a");
    first->m_name = QStringLiteral("a");
    first->m_size = 12;
    first->m_sha1 = QStringLiteral("digest");
    first->m_outlineText = QStringLiteral("chip");
    sheet.autoAddAttachment()->m_name = QStringLiteral("no path");
    sheet.m_iconPos = QPointF(3, 4);
    EXPECT_EQ(sheet.getAt(-1), nullptr);
    EXPECT_EQ(sheet.getAt(2), nullptr);
    EXPECT_FALSE(sheet.deleteAttachment(2));

    LMAttachmentSheet skipped;
    skipped.assign(sheet, true);
    ASSERT_EQ(skipped.count(), 1);
    EXPECT_EQ(skipped.getAt(0)->m_size, 12);
    EXPECT_TRUE(skipped.getAt(0)->m_sha1.isNull());
    EXPECT_TRUE(skipped.getAt(0)->m_outlineText.isEmpty());
    EXPECT_EQ(skipped.m_iconPos, QPointF(3, 4));
    const LMAttachmentSheet copy(sheet);
    EXPECT_EQ(copy.count(), 2);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        sheet.write(out, 0);
    }
    LMAttachmentSheet back;
    QDataStream in(bytes);
    back.read(in, 0);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.getAt(0)->m_path, QStringLiteral("/p/a"));
    // A count far beyond the data ends at the data.
    QByteArray huge;
    {
        QDataStream out(&huge, QIODevice::WriteOnly);
        out << qint32(0x7fffffff) << QStringLiteral("x") << QStringLiteral("y") << qint32(1);
    }
    LMAttachmentSheet bounded;
    QDataStream hugeIn(huge);
    bounded.read(hugeIn, 0);
    EXPECT_LE(bounded.count(), 2);
}

TEST(Attachment, PathsFromOutsideDataAreRefused)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "private");
    const QString own = LMFilePathManager::templatePath(QStringLiteral("attachment_test_own.txt"));
    writeFile(own, "mine");
    const QString link = LMFilePathManager::templatePath(QStringLiteral("attachment_test_link.txt"));
    QFile::remove(link);
    QFile::link(secret, link);

    struct Case {
        QString path;
        unsigned int flags;
        bool accepted;
    };
    const Case cases[] = {
        { secret, kBuildFromClipboard, false },
        { QStringLiteral("/etc/passwd"), kBuildFromClipboard, false },
        { own + QStringLiteral("/../") + QFileInfo(own).fileName(), 0, false },
        { own, 0, false },
        { link, kBuildFromClipboard, false },
        { LMFilePathManager::templatePath(QStringLiteral("../")) + QStringLiteral("x"), kBuildFromClipboard, false },
        { own, kBuildFromClipboard, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString xml = QStringLiteral("<Attachments><Attachment Name=\"n\" Path=\"%1\"/></Attachments>")
                                .arg(c.path.toHtmlEscaped());
        for (const LMAttachmentSheet& sheet :
            { readDom(xml, c.flags, outside.path()), readStreamed(xml, c.flags, outside.path()) }) {
            ASSERT_EQ(sheet.count(), 1);
            EXPECT_EQ(sheet.getAt(0)->m_path, c.accepted ? c.path : QString());
        }
    }

    // A refused path is never copied into a saved container.
    LMAttachmentSheet sheet = readDom(
        QStringLiteral("<Attachments><Attachment Name=\"n\" Path=\"%1\"/></Attachments>").arg(secret), 0, QString());
    QTemporaryDir container;
    LMDocument document;
    document.m_mediaFolder = container.path() + QStringLiteral("/media/");
    QDir().mkpath(document.m_mediaFolder);
    QDomDocument dom;
    QDomElement parent = dom.createElement(QStringLiteral("Shape"));
    sheet.saveTo(parent, 0, &document);
    EXPECT_TRUE(QDir(document.m_mediaFolder).entryList(QDir::Files).isEmpty());
    QFile::remove(own);
    QFile::remove(link);
}

TEST(Attachment, MediaFormWritesRelationshipsAndReadsBack)
{
    QTemporaryDir files, container, unpacked;
    const QString a = files.filePath(QStringLiteral("report.pdf"));
    writeFile(a, "A");
    QDir().mkpath(files.filePath(QStringLiteral("other")));
    const QString b = files.filePath(QStringLiteral("other/report.pdf"));
    writeFile(b, "B");

    LMAttachmentSheet sheet;
    sheet.m_iconPos = QPointF(1.5, 2);
    for (const QString& path : { a, a, b }) {
        LMAttachment* record = sheet.autoAddAttachment();
        record->m_path = path;
        record->m_name = QStringLiteral("report.pdf");
    }

    LMDocument document;
    document.m_mediaFolder = container.path() + QStringLiteral("/media/");
    QDir().mkpath(document.m_mediaFolder);
    document.m_relsCounter = 1;
    QDomDocument rels;
    document.m_relsElement = rels.createElement(QStringLiteral("Relationships"));
    rels.appendChild(document.m_relsElement);

    QString xml;
    {
        XmlStreamWriter writer(&xml);
        sheet.saveTo(writer, 0, &document);
    }
    EXPECT_TRUE(xml.contains(QLatin1String("Res=\"rId1\"")));
    EXPECT_TRUE(xml.contains(QLatin1String("Res=\"rId3\"")));
    EXPECT_FALSE(xml.contains(QLatin1String("Path=")));
    EXPECT_EQ(document.m_relsCounter, 4);
    // Two files of one name stay apart; the same file is stored once.
    QStringList targets;
    for (QDomElement e = rels.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        targets << e.attribute(QStringLiteral("Target"));
    EXPECT_EQ(targets,
        (QStringList { QStringLiteral("../media/report.pdf"), QStringLiteral("../media/report.pdf"),
            QStringLiteral("../media/report(1).pdf") }));
    EXPECT_EQ(readFile(document.m_mediaFolder + QStringLiteral("report(1).pdf")), QByteArray("B"));

    // Loading: the media table maps the IDs to the unpacked files.
    MediaTable table(container.path());
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId1"), document.m_mediaFolder + QStringLiteral("report.pdf"));
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId3"), document.m_mediaFolder + QStringLiteral("report(1).pdf"));
    const QString folder = unpacked.path() + QLatin1Char('/');
    const LMAttachmentSheet back = readStreamed(xml, 0, folder);
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back.m_iconPos, QPointF(1.5, 2));
    EXPECT_EQ(back.getAt(0)->m_path, folder + QStringLiteral("report.pdf"));
    EXPECT_TRUE(back.getAt(1)->m_path.isEmpty());
    EXPECT_EQ(readFile(back.getAt(2)->m_path), QByteArray("B"));

    // The clipboard copy and a save without a container write paths.
    QString clip;
    {
        XmlStreamWriter writer(&clip);
        sheet.saveTo(writer, kSaveForClipboard, &document);
    }
    EXPECT_TRUE(clip.contains(QLatin1String("Path=")));
    EXPECT_EQ(document.m_relsCounter, 4);
    QString none;
    {
        XmlStreamWriter writer(&none);
        sheet.saveTo(writer, 0, nullptr);
        LMAttachmentSheet().saveTo(writer, 0, &document);
    }
    EXPECT_TRUE(none.isEmpty());
}

TEST(Attachment, ReadersOfTheMediaTableStayInTheirFolder)
{
    QTemporaryDir root, unpacked;
    const QString media = root.filePath(QStringLiteral("x:y.pdf"));
    writeFile(media, "M");
    MediaTable table(root.path());
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId1"), media);
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId2"), QStringLiteral("/etc/passwd"));
    const QString folder = unpacked.path() + QLatin1Char('/');
    const QString xml = QStringLiteral(
        "<Attachments><Other Res=\"rId1\"/><Attachment Name=\"a\" Res=\"rId1\"/>"
        "<Attachment Name=\"b\" Res=\"rId2\"/><Attachment Res=\"rId9\"/></Attachments>");
    const LMAttachmentSheet dom = readDom(xml, 0, folder);
    ASSERT_EQ(dom.count(), 4);
    EXPECT_EQ(dom.getAt(0)->m_path, folder + QStringLiteral("x:y.pdf"));
    EXPECT_TRUE(dom.getAt(2)->m_path.isEmpty());
    EXPECT_TRUE(dom.getAt(3)->m_path.isEmpty());
    const LMAttachmentSheet streamed = readStreamed(xml, 0, folder);
    ASSERT_EQ(streamed.count(), 3);
    EXPECT_EQ(streamed.getAt(0)->m_path, folder + QStringLiteral("y.pdf"));
    EXPECT_EQ(readFile(streamed.getAt(0)->m_path), QByteArray("M"));
    EXPECT_TRUE(streamed.getAt(1)->m_path.isEmpty());
}

TEST(Attachment, OutlineChipsAndTopics)
{
    LMAttachmentSheet sheet;
    double right = 0, bottom = 0;
    sheet.outlinerLayout(right, bottom, 100);
    EXPECT_DOUBLE_EQ(bottom, 24);
    sheet.autoAddAttachment()->m_name = QStringLiteral("12345678901234567890");
    sheet.autoAddAttachment()->m_name = QStringLiteral("123456789012345678901");
    right = bottom = 0;
    sheet.outlinerLayout(right, bottom, 5);
    EXPECT_EQ(sheet.getAt(0)->m_outlineText, sheet.getAt(0)->m_name);
    EXPECT_EQ(sheet.getAt(1)->m_outlineText, QStringLiteral("12345678901234567890..."));
    EXPECT_EQ(sheet.getAt(0)->m_outlineRect.topLeft(), QPointF(0, 32));
    EXPECT_EQ(sheet.getAt(1)->m_outlineRect.topLeft(), QPointF(0, 64));
    EXPECT_DOUBLE_EQ(bottom, 88);

    modeltest::PageHolder page;
    LMTSShape* topic = modeltest::addTopic(page.page(), nullptr, kTypeMainTopic);
    topic->m_attachments.autoAddAttachment()->m_name = QStringLiteral("a");
    topic->m_attachments.m_iconPos = QPointF(8, 9);
    LMObject* copy = topic->clone(0);
    EXPECT_EQ(copy->objToTSShape()->m_attachments.count(), 1);
    copy->release();
    UndoItemData record;
    record.mask = 0x2000;
    topic->getUndoVals(&record);
    topic->m_attachments.m_iconPos = QPointF(80, 90);
    ASSERT_TRUE(topic->setUndoVals2(&record));
    EXPECT_EQ(topic->m_attachments.m_iconPos, QPointF(8, 9));
}

TEST(AttachmentFuzz, HostileSheets)
{
    QTemporaryDir root, unpacked;
    writeFile(root.filePath(QStringLiteral("m.pdf")), "M");
    MediaTable table(root.path());
    LMDocument::s_relsImgMap.insert(QStringLiteral("rId1"), root.filePath(QStringLiteral("m.pdf")));
    const QString folder = unpacked.path() + QLatin1Char('/');
    const QByteArray seed = "<Attachments ICX=\"1\" ICY=\"2\"><Attachment Name=\"a.txt\" Res=\"rId1\"/>"
                            "<Attachment Name=\"b\" Path=\"/etc/passwd\"/><Attachment Name=\"c\" Res=\"rId1\"/>"
                            "</Attachments>";
    const int rounds = fuzztest::rounds(300);
    for (int round = 0; round < rounds; ++round) {
        fuzztest::Mutator mutator(fuzztest::firstSeed() + quint32(round));
        const QByteArray input = mutator.mutate(seed);
        fuzztest::Watch watch("attachments", input);
        for (bool streamed : { false, true }) {
            LMAttachmentSheet sheet;
            if (streamed) {
                QXmlStreamReader reader(input);
                if (reader.readNextStartElement())
                    sheet.parse(reader, kBuildFromClipboard, folder);
            } else {
                QDomDocument document;
                if (document.setContent(input))
                    sheet.parse(document.documentElement(), kBuildFromClipboard, folder);
            }
            for (const LMAttachment* record : sheet.m_attachments) {
                // Only copies inside the folder of unpacked files survive.
                if (!record->m_path.isEmpty()) {
                    EXPECT_TRUE(record->m_path.startsWith(folder)) << mutator.description().toStdString();
                }
            }
        }
    }
    EXPECT_LE(QDir(unpacked.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}
