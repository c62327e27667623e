// The picture in the document XML: temporary files outside a save, media
// entries during one, inline Base64, formulas, and what a document may not
// make the picture read.
#include "picturetesting.h"

#include "../object/fuzztesting.h"
#include "../object/modeltesting.h"
#include "kiwiadapter.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmflags.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using drawtest::Scene;
using picturetest::pictureWithFile;
using picturetest::twoColour;

namespace {

LMImage* readOne(LMPage* page, const QString& xml)
{
    const QVector<LMObject*> made = modeltest::readStream(page, xml);
    return made.isEmpty() ? nullptr : made.first()->objToImage();
}

LMImage* readOneDom(LMPage* page, const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    const int before = page->childCount();
    page->parseChildNode(document.documentElement().firstChildElement(), 0, kTypeShape);
    return page->childCount() > before ? page->children().last()->objToImage() : nullptr;
}

QString domXml(LMImage* picture)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    QDomElement shape = document.createElement(QStringLiteral("Shape"));
    root.appendChild(shape);
    picture->saveTo(shape, 0);
    return document.toString();
}

QString base64Png()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    twoColour(6, 4).save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

bool insideProcessFolder(const QString& path)
{
    const QString root = QFileInfo(LMFilePathManager::templatePath()).canonicalFilePath();
    return path.isEmpty() || QFileInfo(path).canonicalFilePath().startsWith(root + QLatin1Char('/'));
}

// A save under way: the media folder and the relationship list.
struct MediaSave
{
    explicit MediaSave(LMDocument& document)
        : document(document)
    {
        QDir().mkpath(dir.path() + QStringLiteral("/media"));
        document.m_mediaFolder = dir.path() + QStringLiteral("/media/");
        document.m_relsCounter = 1;
        rels.appendChild(rels.createElement(QStringLiteral("Relationships")));
        document.m_relsElement = rels.documentElement();
        // The streamed writer stores media only outside the binary codec's
        // save.
        KiwiAdapter::s_isKiwiSave = false;
    }
    ~MediaSave()
    {
        document.m_mediaFolder.clear();
        document.m_relsElement = QDomElement();
        document.m_mediaNames.clear();
        KiwiAdapter::s_isKiwiSave = kiwiSave;
    }
    QString relationshipTarget(const QString& id) const
    {
        for (QDomElement e = rels.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            if (e.attribute(QStringLiteral("Id")) == id)
                return e.attribute(QStringLiteral("Target"));
        }
        return QString();
    }

    LMDocument& document;
    const bool kiwiSave = KiwiAdapter::s_isKiwiSave;
    QTemporaryDir dir;
    QDomDocument rels;
};

} // namespace

TEST(PictureXml, OutsideASaveTheFileTravelsAsATemporaryCopy)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 40, 30);
    const QString xml = QStringLiteral("<Root>%1</Root>").arg(modeltest::streamXml(picture));
    ASSERT_TRUE(xml.contains(QStringLiteral("rId="))) << xml.toStdString();

    LMImage* copy = readOne(scene.page(), xml);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_filePath, picture->m_filePath);
    EXPECT_TRUE(insideProcessFolder(copy->m_filePath));
    EXPECT_EQ(QImageReader(copy->m_filePath).size(), QSize(40, 30));
    EXPECT_EQ(copy->m_format, QStringLiteral("png"));

    LMImage* domCopy = readOneDom(scene.page(), domXml(picture));
    ASSERT_NE(domCopy, nullptr);
    EXPECT_EQ(QImageReader(domCopy->m_filePath).size(), QSize(40, 30));
}

TEST(PictureXml, DuringASaveThePictureBecomesAMediaEntry)
{
    Scene scene;
    MediaSave save(scene.document());
    LMImage* noFile = new LMImage();
    drawtest::adopt(scene.page(), nullptr, noFile);
    noFile->m_pixmap = twoColour(8, 8);
    noFile->m_format = QStringLiteral("JPG");
    const QString xml = modeltest::streamXml(noFile);
    EXPECT_TRUE(xml.contains(QStringLiteral("Res=\"rId1\""))) << xml.toStdString();
    EXPECT_EQ(save.relationshipTarget(QStringLiteral("rId1")), QStringLiteral("../media/image1.png"));
    EXPECT_EQ(
        QImageReader(save.dir.filePath(QStringLiteral("media/image1.png"))).format(), QByteArray("jpeg"));
    EXPECT_EQ(scene.document().m_relsCounter, 2);

    QTemporaryDir source;
    QPixmap photo = twoColour(20, 10);
    const QString jpg = source.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(jpg, "JPG"));
    LMImage* withFile = new LMImage();
    drawtest::adopt(scene.page(), nullptr, withFile);
    withFile->setBitmap(photo, QStringLiteral("jpg"), jpg, false);
    QDomDocument document;
    QDomElement shape = document.createElement(QStringLiteral("Shape"));
    withFile->saveTo(shape, 0);
    EXPECT_EQ(shape.firstChildElement(QStringLiteral("Data")).attribute(QStringLiteral("Res")),
        QStringLiteral("rId2"));
    EXPECT_EQ(save.relationshipTarget(QStringLiteral("rId2")), QStringLiteral("../media/image2.jpg"));
    EXPECT_TRUE(QFileInfo::exists(save.dir.filePath(QStringLiteral("media/image2.jpg"))));
}

TEST(PictureXml, MediaNamesDoNotCollideWithinASave)
{
    Scene scene;
    MediaSave save(scene.document());
    // Another writer of this save took the name the picture would get.
    EXPECT_EQ(scene.document().takeMediaName(QStringLiteral("image1.png")), QStringLiteral("image1.png"));
    LMImage* picture = pictureWithFile(scene.page(), 10, 10);
    modeltest::streamXml(picture);
    EXPECT_EQ(save.relationshipTarget(QStringLiteral("rId1")), QStringLiteral("../media/image1-1.png"));
}

TEST(PictureXml, RelationshipsComeFromTheDocumentsMedia)
{
    Scene scene;
    QTemporaryDir unpacked;
    QDir().mkpath(unpacked.filePath(QStringLiteral("media")));
    ASSERT_TRUE(twoColour(12, 6).save(unpacked.filePath(QStringLiteral("media/image7.png"))));
    LMDocument::s_relsImgRoot = unpacked.path();
    LMDocument::s_relsImgMap
        = { { QStringLiteral("rId7"), unpacked.filePath(QStringLiteral("media/image7.png")) },
              { QStringLiteral("rId8"), unpacked.filePath(QStringLiteral("media/../../outside.png")) } };

    LMImage* picture = readOne(
        scene.page(), QStringLiteral("<Root><Shape Type=\"Image\"><Data Res=\"rId7\"/></Shape></Root>"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(insideProcessFolder(picture->m_filePath));
    EXPECT_EQ(QImageReader(picture->m_filePath).size(), QSize(12, 6));
    EXPECT_TRUE(scene.page()->m_imageNames.contains(QStringLiteral("image7.png")));

    for (const char* id : { "rId8", "rId99" }) {
        SCOPED_TRACE(id);
        LMImage* missing = readOneDom(scene.page(),
            QStringLiteral("<Root><Shape Type=\"Image\"><Data Res=\"%1\"/></Shape></Root>")
                .arg(QLatin1String(id)));
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->m_filePath.isEmpty());
        EXPECT_TRUE(missing->m_pixmap.isNull());
    }
    LMDocument::s_relsImgMap.clear();
    LMDocument::s_relsImgRoot.clear();
}

TEST(PictureXml, AFilePathOutsideThisProgramsFolderIsRefused)
{
    Scene scene;
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath(QStringLiteral("private.png"));
    ASSERT_TRUE(twoColour(5, 5).save(secret));
    // A link inside our own folder that leads out of it is refused too.
    const QString link = LMFilePathManager::templatePath(QStringLiteral("link.png"));
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(secret, link));

    for (const QString& path : { secret, link, QStringLiteral("/etc/passwd"),
             LMFilePathManager::templatePath() + QStringLiteral("/../../private.png") }) {
        SCOPED_TRACE(path.toStdString());
        const QString xml
            = QStringLiteral("<Root><Shape Type=\"Image\"><Data rId=\"%1\"/></Shape></Root>").arg(path);
        for (LMImage* picture : { readOne(scene.page(), xml), readOneDom(scene.page(), xml) }) {
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->m_filePath.isEmpty());
            EXPECT_TRUE(picture->m_pixmap.isNull());
        }
    }
    QFile::remove(link);
}

TEST(PictureXml, InlineBase64)
{
    Scene scene;
    const QString data = base64Png();
    LMImage* streamed = readOne(
        scene.page(), QStringLiteral("<Root><Shape Type=\"Image\"><Data>%1</Data></Shape></Root>").arg(data));
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(streamed->m_pixmap.size(), QSize(6, 4));

    LMImage* dom = readOneDom(scene.page(),
        QStringLiteral("<Root><Shape Type=\"Image\"><Data><![CDATA[%1]]></Data></Shape></Root>").arg(data));
    ASSERT_NE(dom, nullptr);
    EXPECT_EQ(dom->m_pixmap.size(), QSize(6, 4));

    LMImage* garbage = readOne(scene.page(),
        QStringLiteral("<Root><Shape Type=\"Image\"><Data>bm90IGEgcGljdHVyZQ==</Data></Shape></Root>"));
    ASSERT_NE(garbage, nullptr);
    EXPECT_TRUE(garbage->m_pixmap.isNull());
}

TEST(PictureXml, FormulaTextAndSuffix)
{
    Scene scene;
    LMImage* formula = pictureWithFile(scene.page(), 10, 10);
    formula->m_mathMml = QStringLiteral("<math>\\frac{a}{b} \\\\ x\x0b</math>");
    formula->m_format = QStringLiteral("JPG");
    const QString expected = QStringLiteral("<math>\\frac{a}{b} \\\\ x</math>");

    LMImage* streamed
        = readOne(scene.page(), QStringLiteral("<Root>%1</Root>").arg(modeltest::streamXml(formula)));
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(streamed->m_mathMml, expected);
    EXPECT_EQ(streamed->m_format, QStringLiteral("JPG"));

    LMImage* dom = readOneDom(scene.page(), domXml(formula));
    ASSERT_NE(dom, nullptr);
    EXPECT_EQ(dom->m_mathMml, expected);
    EXPECT_EQ(dom->m_format, QStringLiteral("JPG"));

    LMImage* noSuffix = readOne(
        scene.page(), QStringLiteral("<Root><Shape Type=\"Image\"><MathMml>x</MathMml></Shape></Root>"));
    ASSERT_NE(noSuffix, nullptr);
    EXPECT_EQ(noSuffix->m_mathMml, QStringLiteral("x"));
    EXPECT_EQ(noSuffix->m_format, QStringLiteral("PNG"));
}

TEST(PictureXml, PenDataOnlyFromTheMediaMap)
{
    Scene scene;
    LMImage* picture = readOne(scene.page(),
        QStringLiteral("<Root><Shape Type=\"Image\"><HDPencilData Res=\"rId404\"/></Shape></Root>"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->m_hdPencilDataPath.isEmpty());
}

// Damaged and hostile picture elements, both encodings: no crash, no hang,
// and no picture file taken from outside this program's own folder.
TEST(PictureXmlFuzz, HostileElements)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 16, 12);
    picture->m_mathMml = QStringLiteral("<math/>");
    const QString data = base64Png();
    const QByteArray streamedBase = (QStringLiteral("<Root>") + modeltest::streamXml(picture)
        + QStringLiteral("<Shape Type=\"Image\"><Data>%1</Data><HDPencilData Res=\"rId1\"/></Shape></Root>")
              .arg(data))
                                        .toUtf8();
    const QByteArray domBase = domXml(picture).toUtf8();

    const QByteArray replay = fuzztest::replayInput();
    const int rounds = replay.isEmpty() ? fuzztest::rounds(60) : 1;
    const quint32 seed = fuzztest::firstSeed();
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        fuzztest::Mutator mutator(seed + quint32(round));
        const bool streamed = round % 2 == 0;
        const QByteArray input
            = replay.isEmpty() ? mutator.mutate(streamed ? streamedBase : domBase) : replay;
        SCOPED_TRACE(QStringLiteral("seed %1: %2")
                         .arg(seed + quint32(round))
                         .arg(mutator.description())
                         .toStdString());
        Scene target;
        {
            fuzztest::Watch watch("picture read", input);
            if (streamed)
                modeltest::readStream(target.page(), QString::fromUtf8(input));
            else
                readOneDom(target.page(), QString::fromUtf8(input));
        }
        for (LMObject* child : target.page()->children()) {
            LMImage* image = child ? child->objToImage() : nullptr;
            if (!image)
                continue;
            EXPECT_TRUE(insideProcessFolder(image->m_filePath)) << image->m_filePath.toStdString();
            QImage canvas = drawtest::canvas(64, 64);
            QPainter painter(&canvas);
            image->draw(painter, 0x40000);
        }
    }
}

TEST(PictureXml, PenDataTravelsAsItsOwnMediaEntry)
{
    Scene scene;
    MediaSave save(scene.document());
    QTemporaryDir pens;
    const QString pen = pens.filePath(QStringLiteral("image2.png"));
    QFile file(pen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("strokes");
    file.close();
    LMImage* picture = pictureWithFile(scene.page(), 10, 10);
    picture->m_hdPencilDataPath = pen;
    picture->m_iosPencilDataPath = pens.filePath(QStringLiteral("missing.dat"));
    const QString xml = modeltest::streamXml(picture);
    EXPECT_TRUE(xml.contains(QStringLiteral("<HDPencilData Res=\"rId1\"/>"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("iOSPencilData")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Data Res=\"rId2\"/>"))) << xml.toStdString();
    // The pen file took "image2.png" first; the picture's own entry gets a
    // name of its own instead of overwriting it.
    EXPECT_EQ(save.relationshipTarget(QStringLiteral("rId1")), QStringLiteral("../media/image2.png"));
    EXPECT_EQ(save.relationshipTarget(QStringLiteral("rId2")), QStringLiteral("../media/image2-1.png"));
    QFile copied(save.dir.filePath(QStringLiteral("media/image2.png")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("strokes"));
}
