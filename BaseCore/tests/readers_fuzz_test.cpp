// Fuzz drivers of the base library's readers: archives packed by our own
// writers, XML written by the helpers and version texts, mutated and fed
// back. See fuzzing.h for the round count and the time watch.

#include "fuzzing.h"
#include "hostilearchives.h"
#include "lmfilepathmanager.h"
#include "lmfileutil.h"
#include "lmversion.h"
#include "lmzip.h"
#include "safeextract.h"
#include "testfiles.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"
#include "zipdirectory.h"
#include "zipforge.h"

#include <KZip>

#include <QBuffer>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using tessaly::fuzz::everythingBelow;
using tessaly::fuzz::HangWatch;
using tessaly::fuzz::insideExtraction;
using tessaly::fuzz::Mutator;
using tessaly::test::ForgedEntry;
using tessaly::test::forgeZip;
using tessaly::test::readFile;
using tessaly::test::writeFile;

namespace {

// Archives as our writers make them, and forged ones with the entry kinds
// no honest writer makes.
QVector<QByteArray> zipSeeds(const QString& work)
{
    const QString folder = work + QStringLiteral("/seedsource");
    QDir().mkpath(folder + QStringLiteral("/pages/deeper"));
    QDir().mkpath(folder + QStringLiteral("/empty"));
    writeFile(folder + QStringLiteral("/document.xml"), "<Document V=\"1\"/>");
    writeFile(folder + QStringLiteral("/pages/page1.bin"), QByteArray(3000, '\x07'));
    writeFile(folder + QStringLiteral("/pages/deeper/\u00e4.txt"), "text text text");
    QVector<QByteArray> seeds;
    const QString packed = work + QStringLiteral("/seed.zip");
    LMZip zip;
    if (zip.zipOldWay(packed, QDir(folder)))
        seeds << readFile(packed);
    QDir(folder).removeRecursively();
    QFile::remove(packed);
    seeds << forgeZip({ { "a.txt", "alpha", false }, { "dir/", "", false, 040755 },
        { "dir/b.txt", QByteArray(500, 'b'), true } });
    seeds << forgeZip({ { "a.txt", "alpha", true }, { "link", "../outside", false, 0120777 } }, "comment");
    seeds << forgeZip({ { "x/y/z.txt", QByteArray(2000, 'z'), true } }, QByteArray(), true);
    return seeds;
}

} // namespace

// Unpacking a damaged or hostile archive never writes outside the
// destination, never leaves a link, and ends in time.
TEST(ReadersFuzz, UnZipStaysInsideTheDestination)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QVector<QByteArray> seeds = zipSeeds(work.path());
    ASSERT_EQ(seeds.size(), 4);
    const zipex::ExtractLimits saved = zipex::extractLimits();
    zipex::ExtractLimits small;
    small.maxTotalBytes = 64ull << 20;
    small.ratioFloorBytes = 1 << 20;
    small.maxEntries = 1000;
    zipex::setExtractLimits(small);

    const QString sandbox = work.path() + QStringLiteral("/sandbox");
    const QString archive = sandbox + QStringLiteral("/in.zip");
    const QString destination = sandbox + QStringLiteral("/out/dest");
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(300);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = tessaly::fuzz::mutateZip(m, m.pick(seeds));
        QDir(sandbox).removeRecursively();
        QDir().mkpath(sandbox + QStringLiteral("/out"));
        writeFile(archive, input);
        watch.watch("unzip", round, input, [&] { LMZip().unZip(archive, destination); });
        watch.watch("comment", round, input, [&] { LMZip::readZipComment(archive); });
        watch.watch("mtime", round, input,
            [&] { LMZip::getFileModificationTime(archive, QStringLiteral("a.txt")); });
        for (const QString& name : everythingBelow(sandbox)) {
            ASSERT_TRUE(insideExtraction(name)) << "round " << round << " wrote " << name.toStdString() << "; input saved as "
                                << HangWatch::save("unzip", round, input).toStdString();
            ASSERT_FALSE(QFileInfo(sandbox + QLatin1Char('/') + name).isSymLink())
                << "round " << round << " left the link " << name.toStdString();
        }
        if (m.chance(30)) {
            watch.watch("setcomment", round, input,
                [&] { LMZip::writeZipComment(archive, QByteArray(1 + m.below(300), 'c')); });
        }
    }
    zipex::setExtractLimits(saved);
}

// The end record and directory readers take any bytes, including the ones
// that state more than the file holds.
TEST(ReadersFuzz, ZipDirectoryReadsAnyBytes)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QVector<QByteArray> seeds = zipSeeds(work.path());
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(2000);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QByteArray input = tessaly::fuzz::mutateZip(m, m.pick(seeds));
        watch.watch("directory", round, input, [&] {
            QBuffer buffer(&input);
            buffer.open(QIODevice::ReadOnly);
            ZipEndRecord end;
            if (!ZipDirectory::findEndRecord(buffer, &end))
                return;
            EXPECT_GE(end.offset, 0);
            EXPECT_LE(end.offset + 22, qint64(input.size()));
            QVector<ZipDirectoryEntry> entries;
            QString error;
            if (ZipDirectory::readEntries(buffer, end, 1000, &entries, &error)) {
                for (const ZipDirectoryEntry& entry : entries) {
                    entry.decodedName();
                    entry.isDir();
                }
            }
        });
    }
}

namespace {

QByteArray xmlSeed()
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
        QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Document"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("13.0.16"));
    doc.appendChild(root);
    for (int i = 0; i < 4; ++i) {
        QDomElement topic = doc.createElement(QStringLiteral("Topic"));
        topic.setAttribute(QStringLiteral("ID"), i);
        topic.setAttribute(QStringLiteral("Width"), 12.5 * i);
        QDomElement text = doc.createElement(QStringLiteral("Text"));
        text.appendChild(doc.createTextNode(QStringLiteral("Topic \u00e9 & <%1>").arg(i)));
        topic.appendChild(text);
        QDomElement color = doc.createElement(QStringLiteral("Color"));
        color.setAttribute(QStringLiteral("V"), QStringLiteral("#ff112233"));
        topic.appendChild(color);
        root.appendChild(topic);
    }
    return XmlParser::toBytes(doc, 2);
}

} // namespace

// Loading damaged XML (cut, nested deeply, entity bombs, duplicated parts)
// fails or succeeds in time, and what loads can be written again.
TEST(ReadersFuzz, XmlLoadTakesAnyFile)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QByteArray seed = xmlSeed();
    const QString path = work.filePath(QStringLiteral("doc.xml"));
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(300);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QByteArray input = tessaly::fuzz::mutateXml(m, seed);
        writeFile(path, input);
        watch.watch("xmlload", round, input, [&] {
            QDomDocument doc;
            if (XmlParser::loadFile(path, doc))
                XmlParser::toBytes(doc, m.chance(50) ? 2 : -1);
        });
        watch.watch("xmlloadpath", round, input, [&] {
            QDomDocument doc;
            LMFilePathManager::loadXmlFile(doc, path);
        });
    }
}

// Whatever text a writer is handed, what it writes reads back as XML.
TEST(ReadersFuzz, WrittenXmlAlwaysReadsBack)
{
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(500);
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QString text;
        const int length = m.below(40);
        for (int i = 0; i < length; ++i) {
            static const QVector<ushort> odd = { 0, 1, 8, 9, 10, 11, 13, 0x1f, '<', '&', '"', '>', 0xd800, 0xdbff,
                0xdc00, 0xdfff, 0xfffe, 0xffff, 0xfeff, 0x85, 0x2028, ']', 'a', 0xe9, 0x4e2d };
            text.append(QChar(m.chance(70) ? m.pick(odd) : ushort(m.rng()())));
        }
        QByteArray out;
        watch.watch("xmlwrite", round, text.toUtf8(), [&] {
            QBuffer buffer(&out);
            buffer.open(QIODevice::WriteOnly);
            XmlStreamWriter writer(&buffer);
            writer.writeStartDocument();
            writer.writeStartElement(QStringLiteral("R"));
            writer.writeAttribute(QStringLiteral("A"), text);
            writer.writeSimNodeAttribute(QStringLiteral("S"), text);
            writer.writeTextElement(QStringLiteral("T"), text);
            writer.writeCDATA(text);
            writer.writeComment(text);
            writer.writeEndElement();
            writer.writeEndDocument();
        });
        QXmlStreamReader reader(out);
        while (!reader.atEnd())
            reader.readNext();
        ASSERT_FALSE(reader.hasError()) << "round " << round << ": " << reader.errorString().toStdString()
                                        << "\n" << out.toStdString();
        ASSERT_TRUE(XmlSanitizer::isClean(XmlSanitizer::clean(text))) << "round " << round;

        // The same texts in a DOM tree, written by the file helpers.
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("R"));
        root.setAttribute(QStringLiteral("A"), text);
        root.appendChild(doc.createTextNode(text));
        root.appendChild(doc.createCDATASection(text));
        root.appendChild(doc.createComment(text));
        doc.appendChild(root);
        const QByteArray bytes = XmlParser::toBytes(doc, m.chance(50) ? 2 : -1);
        QDomDocument reread;
        QString message;
        ASSERT_TRUE(reread.setContent(bytes, &message)) << "round " << round << ": " << message.toStdString();
    }
}

// Version texts from files and servers: any text gives a version, in time.
TEST(ReadersFuzz, VersionTextsParse)
{
    HangWatch watch;
    const int total = tessaly::fuzz::rounds(3000);
    const QVector<QByteArray> seeds = { "13.0.16", "1.2", "10.3.0.4", "0.0.0", "v13.1", "13..2" };
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        QByteArray input = m.mutate(m.pick(seeds));
        if (m.chance(20))
            input = m.oddNumberText() + '.' + m.oddNumberText() + '.' + m.oddNumberText();
        watch.watch("version", round, input, [&] {
            const LMVersion version(QString::fromUtf8(input));
            version.isNewerThan(LMVersion());
            version.npsCheckVersion(LMVersion(QStringLiteral("13.0.1")));
            LMVersion::strToVal(QString::fromUtf8(input));
        });
    }
}

// A file name made valid for this system is one name, never a path.
TEST(ReadersFuzz, FileNamesMadeValidStayOneName)
{
    const int total = tessaly::fuzz::rounds(3000);
    const QVector<QByteArray> seeds = { "doc.lmtx", "../x", "a/b", "..", ".", "", "con", "\xe4\xb8\xad.png" };
    for (int round = 0; round < total; ++round) {
        Mutator m(tessaly::fuzz::baseSeed(), round);
        const QString name = QString::fromUtf8(m.mutate(m.pick(seeds)));
        const QString valid = LMFileUtil::ensureFileNameValid(name);
        if (name.isEmpty() || valid.isEmpty())
            continue;
        EXPECT_FALSE(valid.contains(QLatin1Char('/'))) << name.toStdString() << " -> " << valid.toStdString();
    }
}

// The shared table of hostile archives, through the program's unpacking
// and its entry-time lookup.
TEST(ReadersFuzz, HostileArchiveShapes)
{
    const QString deepName = QString::fromLatin1(tessaly::test::hostileDeepName());
    tessaly::test::runHostileArchives("shape", [&](const QString& archive, const QString& destination) {
        LMZip().unZip(archive, destination);
        LMZip::getFileModificationTime(archive, deepName);
    });
}
