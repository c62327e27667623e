// Clip art: loading from its file or its stored text, the clipboard form,
// drawing, hit testing, and paths that a pasted fragment names.
#include "drawtesting.h"
#include "modeltesting.h"

#include "lmgroup.h"

#include "lmquarkmanager.h"
#include "xmlparser.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
const char* const kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
                         "<rect width='40' height='20' fill='#00ff00'/></svg>";

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The clipboard form of a clip art loaded from `path`.
QString clipboardXml(LMPage* page, const QString& path)
{
    LMGroup* source = new LMGroup();
    drawtest::adopt(page, nullptr, source);
    source->m_clipArtPath = path;
    source->initSvg();
    const QString xml = modeltest::streamXml(source, kSaveForClipboard);
    page->removeChild(source, true);
    return QStringLiteral("<Root>") + xml + QStringLiteral("</Root>");
}

LMGroup* readOne(LMPage* page, const QString& xml, unsigned int flags)
{
    const QVector<LMObject*> made = modeltest::readStream(page, xml, flags);
    return made.size() == 1 ? made.first()->objToGroup() : nullptr;
}

struct ClipArtScene : Scene
{
    ClipArtScene() { document().setTempResourceDir(resources.path()); }
    // A new clip-art group on the page whose picture is `file` in the
    // document's resources, holding `content`.
    LMGroup* groupFromFile(const QString& file, const QByteArray& content)
    {
        const QString path = writeFile(resources.path(), file, content);
        LMGroup* group = new LMGroup();
        drawtest::adopt(page(), nullptr, group);
        group->m_clipArtPath = path;
        return group;
    }
    QTemporaryDir resources;
    QTemporaryDir outside;
};
} // namespace

TEST(ClipArt, LoadsFromTheFileAndTakesItsSize)
{
    ClipArtScene scene;
    LMGroup* group = scene.groupFromFile(QStringLiteral("a.svg"), kSvg);
    group->setHeight(50);
    EXPECT_TRUE(group->initSvg());
    EXPECT_EQ(group->width(), 40.0);
    EXPECT_EQ(group->height(), 50.0);
    EXPECT_EQ(group->m_clipArtBuffer, QString::fromUtf8(kSvg));
    EXPECT_EQ(scene.document().m_clipArtIDs.count(group->getID()), 0); // made outside the factory
}

TEST(ClipArt, MissingFileFallsBackToTheStoredText)
{
    ClipArtScene scene;
    const QString path = writeFile(scene.outside.path(), QStringLiteral("gone.svg"), kSvg);
    const QString xml = clipboardXml(scene.page(), path);
    ASSERT_TRUE(xml.contains(QStringLiteral("ClipArtBuffer")));
    QFile::remove(path);

    LMGroup* group = readOne(scene.page(), xml, kBuildFromClipboard);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->renderer(), nullptr);
    EXPECT_TRUE(group->renderer()->isValid());
    EXPECT_EQ(group->m_clipArtBuffer, QString::fromUtf8(kSvg));
    EXPECT_FALSE(QFile::exists(path)); // nothing written where the data pointed
    EXPECT_TRUE(group->m_clipArtPath.startsWith(scene.resources.path()));
}

TEST(ClipArt, PathsOutsideTheDocumentAreNeverUsed)
{
    ClipArtScene scene;
    // A real SVG outside the document: a pasted fragment must not make the
    // program read it, nor later write over it.
    const QString outsidePath = writeFile(scene.outside.path(), QStringLiteral("x.svg"), kSvg);
    QString xml = clipboardXml(scene.page(), outsidePath);
    xml.replace(QString::fromUtf8(kSvg).toHtmlEscaped(), QString());
    xml.replace(QStringLiteral("<ClipArtBuffer V=\"\"/>"), QString());
    LMGroup* group = readOne(scene.page(), xml, kBuildFromFragment);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->m_clipArtPath.isEmpty());
    EXPECT_EQ(group->renderer(), nullptr);

    // A climb out of the document's folder is refused as well.
    const QString climbing = QDir(scene.resources.path()).filePath(QStringLiteral("../x.svg"));
    QString climb = clipboardXml(scene.page(), outsidePath);
    climb.replace(outsidePath, climbing);
    LMGroup* climbed = readOne(scene.page(), climb, 0);
    ASSERT_NE(climbed, nullptr);
    EXPECT_FALSE(climbed->m_clipArtPath.contains(QStringLiteral("..")));
    EXPECT_TRUE(climbed->m_clipArtPath.startsWith(scene.resources.path()));

    // A path inside the document's folder is kept.
    const QString inside = writeFile(scene.resources.path(), QStringLiteral("in.svg"), kSvg);
    LMGroup* kept = readOne(scene.page(), clipboardXml(scene.page(), inside), kBuildFromClipboard);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_clipArtPath, inside);
}

TEST(ClipArt, NoPathLoadsNothingEvenWithText)
{
    ClipArtScene scene;
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral("<ClipArtSVG><ClipArtBuffer V=\"%1\"/></ClipArtSVG>")
                                        .arg(QString::fromUtf8(kSvg).toHtmlEscaped())));
    LMGroup* group = new LMGroup();
    drawtest::adopt(scene.page(), nullptr, group);
    group->parseChildNode(
        document.documentElement(), 0, QuarkManager::quarkFromString(QStringLiteral("ClipArtSVG")));
    EXPECT_EQ(group->renderer(), nullptr);
    EXPECT_FALSE(group->initSvg());
}

TEST(ClipArt, InvalidSvgResetsTheItem)
{
    ClipArtScene scene;
    const QString path = writeFile(scene.resources.path(), QStringLiteral("bad.svg"), "not svg at all");
    LMGroup* group = new LMGroup();
    drawtest::adopt(scene.page(), nullptr, group);
    group->setWidth(10);
    group->setHeight(10);
    group->m_clipArtPath = path;
    group->m_clipArtBuffer = QStringLiteral("also not svg");
    EXPECT_FALSE(group->initSvg());
    EXPECT_EQ(group->renderer(), nullptr);
    EXPECT_TRUE(group->m_clipArtBuffer.isEmpty());
    EXPECT_EQ(group->width(), 0.0);
    EXPECT_EQ(group->height(), 0.0);
    EXPECT_FALSE(modeltest::streamXml(group, kSaveForClipboard).contains(QStringLiteral("ClipArtSVG")));
}

TEST(ClipArt, OnlyTheClipboardFormCarriesTheSvg)
{
    ClipArtScene scene;
    LMGroup* group = scene.groupFromFile(QStringLiteral("a.svg"), kSvg);
    ASSERT_TRUE(group->initSvg());
    EXPECT_TRUE(modeltest::streamXml(group, kSaveForClipboard).contains(QStringLiteral("<ClipArtSVG>")));
    EXPECT_FALSE(modeltest::streamXml(group, 0).contains(QStringLiteral("ClipArtSVG")));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Shape"));
    group->saveTo(element, kSaveForClipboard);
    EXPECT_TRUE(element.firstChildElement(QStringLiteral("ClipArtSVG")).isNull());
}

TEST(ClipArt, AssignFromAnotherKindChangesNothing)
{
    LMGroup group;
    group.setWidth(12);
    group.m_clipArtBuffer = QStringLiteral("keep");
    LMItem other(kTypeShape);
    other.setWidth(99);
    group.assign(other, kCloneTransform);
    EXPECT_EQ(group.width(), 12.0);
    EXPECT_EQ(group.m_clipArtBuffer, QStringLiteral("keep"));
}

TEST(ClipArt, DrawingAndHitTesting)
{
    ClipArtScene scene;
    LMGroup* group = scene.groupFromFile(QStringLiteral("a.svg"), kSvg);
    ASSERT_TRUE(group->initSvg());
    group->setLocPin(QPointF(50, 50)); // 40 x 20: 30 .. 70 by 40 .. 60
    group->updateTransform();
    group->updateOutline(false);
    scene.page()->updateDZMat(0);

    QImage image = drawtest::canvas(100, 100);
    {
        QPainter painter(&image);
        group->draw(painter, 0);
    }
    EXPECT_EQ(drawtest::pixel(image, 50, 50).rgb(), QColor(0, 255, 0).rgb());
    EXPECT_EQ(drawtest::pixel(image, 20, 50).alpha(), 0);

    QImage nothing = drawtest::canvas(100, 100);
    {
        QPainter painter(&nothing);
        group->draw(painter, kDrawNothing);
    }
    EXPECT_EQ(drawtest::paintedPixels(nothing, nothing.rect()), 0);

    EXPECT_TRUE(group->isPtOnObj(QPointF(75, 50))); // 5 outside
    EXPECT_FALSE(group->isPtOnObj(QPointF(77, 50))); // 7 outside

    LMDocument::s_config.m_showImage = false;
    EXPECT_FALSE(group->isPtOnObj(QPointF(50, 50)));
    QImage hidden = drawtest::canvas(100, 100);
    {
        QPainter painter(&hidden);
        group->draw(painter, 0);
    }
    LMDocument::s_config.m_showImage = true;
    EXPECT_EQ(drawtest::paintedPixels(hidden, hidden.rect()), 0);

    QImage simplified = drawtest::canvas(100, 100);
    {
        QPainter painter(&simplified);
        group->drawSimplified(painter);
    }
    EXPECT_EQ(drawtest::pixel(simplified, 50, 50).rgb(), QColor(226, 226, 226).rgb());
}

TEST(ClipArt, DestructionRemovesEveryListedID)
{
    Scene scene;
    LMObject* object = scene.page()->createObjectByType(kTypeClipArt, -1, true);
    const unsigned int id = object->getID();
    scene.document().m_clipArtIDs.append(id);
    EXPECT_EQ(scene.document().m_clipArtIDs.count(id), 2);
    object->release();
    EXPECT_EQ(scene.document().m_clipArtIDs.count(id), 0);
}

TEST(ClipArt, FromAnSvgFile)
{
    ClipArtScene scene;
    const QString path = writeFile(scene.resources.path(), QStringLiteral("a.svg"), kSvg);
    LMItem* item = LMItem::fromSvgPath(scene.page(), path, 0, false, QStringLiteral("ClipArt"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type(), kTypeClipArt);
    EXPECT_EQ(item->width(), 40.0);
    EXPECT_EQ(item->m_format.quickMask, 0u);
    item->release();
    EXPECT_EQ(LMItem::fromSvgPath(
                  scene.page(), path + QStringLiteral(".missing"), 0, false, QStringLiteral("ClipArt")),
        nullptr);
    const QString bad = writeFile(scene.resources.path(), QStringLiteral("bad.svg"), "<nope/>");
    EXPECT_EQ(LMItem::fromSvgPath(scene.page(), bad, 0, false, QStringLiteral("ClipArt")), nullptr);
}
