// The picture item: kinds, copying, the table it holds, the names and
// places of its files, and writing it to a file.
#include "picturetesting.h"

#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmmark.h"
#include "lmtable.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using drawtest::Scene;
using picturetest::pictureWithFile;
using picturetest::twoColour;

TEST(Picture, KindsFollowMarkFormulaAndTable)
{
    LMImage plain;
    EXPECT_TRUE(plain.isPurePicture());
    EXPECT_EQ(plain.width(), 24);
    EXPECT_EQ(plain.m_format, QStringLiteral("PNG"));

    LMMark mark;
    EXPECT_FALSE(mark.isPurePicture());

    LMImage formula;
    formula.m_mathMml = QStringLiteral("<math/>");
    EXPECT_FALSE(formula.isPurePicture());

    LMImage table;
    LMTable cells(nullptr);
    cells.resize(2, 3, 50, 20);
    table.setTableData(&cells);
    EXPECT_FALSE(table.isPurePicture());
    EXPECT_TRUE(table.isTable());
    EXPECT_EQ(table.getTable()->holder(), &table);
    EXPECT_EQ(table.width(), 150);
    EXPECT_EQ(table.height(), 40);

    // A table without rows is no table: it is dropped when asked for.
    LMTable empty(nullptr);
    LMImage emptied;
    emptied.setTableData(&empty);
    EXPECT_TRUE(emptied.isPurePicture());
    EXPECT_EQ(emptied.getTable(), nullptr);
    EXPECT_EQ(emptied.m_table, nullptr);
}

TEST(Picture, CopiesTakeTheTableAndTheFileButNotThePenData)
{
    Scene scene;
    LMImage* source = pictureWithFile(scene.page(), 40, 30);
    source->m_hdPencilDataPath = QStringLiteral("/pen");
    source->m_croppingRectRatio = QRectF(0.1, 0.1, 0.5, 0.5);
    LMTable cells(nullptr);
    cells.resize(1, 2);
    cells.setCellText(0, 1, QStringLiteral("Budget"));
    source->setTableData(&cells);

    std::unique_ptr<LMObject> copy(source->clone(0));
    LMImage* image = copy->objToImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_filePath, source->m_filePath);
    EXPECT_EQ(image->m_croppingRectRatio, source->m_croppingRectRatio);
    EXPECT_TRUE(image->m_hdPencilDataPath.isEmpty());
    ASSERT_NE(image->m_table, nullptr);
    EXPECT_NE(image->m_table, source->m_table);
    EXPECT_EQ(image->m_table->holder(), image);
    EXPECT_EQ(image->m_table->find(QStringLiteral("budget")).size(), 1);

    // Assigning a picture without a table removes the copy's table.
    LMImage plain;
    image->assign(plain, 0);
    EXPECT_EQ(image->m_table, nullptr);
}

TEST(Picture, SuffixAndFormatTables)
{
    struct Case
    {
        const char* suffix;
        bool normal;
        const char* format;
        const char* backToSuffix;
    };
    const Case cases[] = {
        { "png", true, "PNG", "png" },
        { "JPG", true, "JPG", "jpg" },
        { "jpeg", true, "JPEG", "jpeg" },
        { "pgm", false, "PPM", "ppm" },
        { "Tiff", true, "TIFF", "tiff" },
        { "gif", false, "PNG", "png" },
        { "", false, "PNG", "png" },
        { "webp", false, "PNG", "png" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(LMImage::isNormalImageSuffix(QString::fromLatin1(c.suffix)), c.normal);
        const QString format = LMImage::suffixToFormat(QString::fromLatin1(c.suffix));
        EXPECT_EQ(format, QString::fromLatin1(c.format));
        EXPECT_EQ(LMImage::formatToSuffix(format), QString::fromLatin1(c.backToSuffix));
    }
}

TEST(PictureFiles, NamesAreUniqueAndKeepOnlyTheSuffix)
{
    QSet<QString> names;
    for (int i = 0; i < 200; ++i)
        names.insert(LMImage::newImageBaseName(QString()));
    EXPECT_EQ(names.size(), 200);
    const QString name = LMImage::imageTempName(QStringLiteral("holiday.photo.JPG"), QString());
    EXPECT_TRUE(name.startsWith(QStringLiteral("img")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".JPG")));
    EXPECT_FALSE(name.contains(QStringLiteral("holiday")));
    EXPECT_TRUE(LMImage::imageTempName(QString(), QString()).endsWith(QLatin1Char('.')));
}

TEST(PictureFiles, TemporaryPathsLiveInThePagesFolder)
{
    QString key;
    const QString path = LMImage::imageTempPath(QStringLiteral("/elsewhere/shot.gif"), key);
    EXPECT_FALSE(key.isEmpty());
    const QString root
        = LMFilePathManager::templatePath() + QStringLiteral("/ImgPath/") + key + QLatin1Char('/');
    // A suffix the pictures are not kept in becomes PNG.
    EXPECT_EQ(path, root + QStringLiteral("shot.png"));

    const QString again = LMImage::imageTempPath(QStringLiteral("a.png"), key);
    EXPECT_EQ(again, root + QStringLiteral("a.png"));

    const QString longName = QString(50, QLatin1Char('n')) + QStringLiteral(".jpg");
    const QString shortened = QFileInfo(LMImage::imageTempPath(longName, key)).fileName();
    EXPECT_EQ(shortened.size(), 30 + 4 + 4);
    EXPECT_TRUE(shortened.startsWith(QString(30, QLatin1Char('n'))));
    EXPECT_TRUE(shortened.endsWith(QStringLiteral(".jpg")));
}

TEST(PictureFiles, NewFilesAreUniqueWithinThePageAndCopiedByteForByte)
{
    Scene scene;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("photo.jpg"));
    QPixmap pixmap = twoColour(40, 20);
    ASSERT_TRUE(pixmap.save(source, "JPG", 80));
    QFile sourceFile(source);
    ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = sourceFile.readAll();

    const QString first = LMImage::newImagePathAndSave(scene.page(), pixmap, source);
    const QString second = LMImage::newImagePathAndSave(scene.page(), pixmap, source);
    EXPECT_NE(first, second);
    EXPECT_EQ(scene.page()->m_imageNames.size(), 2);
    QFile copy(first);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // A source whose size differs from the pixmap is not copied: the pixmap
    // is what the picture shows.
    QPixmap other = twoColour(10, 10);
    const QString written = LMImage::newImagePathAndSave(scene.page(), other, source);
    EXPECT_EQ(QImageReader(written).size(), QSize(10, 10));

    EXPECT_TRUE(LMImage::newImagePathAndSave(nullptr, pixmap, source).isEmpty());
}

TEST(PictureFiles, RenamingKeepsTheOldNameWhenTheCopyFails)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 20, 20);
    const QString old = picture->m_filePath;
    const QString oldName = QFileInfo(old).fileName();

    EXPECT_TRUE(picture->changeImageName(QStringLiteral("renamed.png")));
    EXPECT_EQ(QFileInfo(picture->m_filePath).fileName(), QStringLiteral("renamed.png"));
    EXPECT_TRUE(QFileInfo::exists(picture->m_filePath));
    EXPECT_FALSE(scene.page()->m_imageNames.contains(oldName));
    EXPECT_TRUE(scene.page()->m_imageNames.contains(QStringLiteral("renamed.png")));

    // The file is gone: pointing the picture at a copy that was never made
    // would lose the picture.
    const QString current = picture->m_filePath;
    QFile::remove(current);
    EXPECT_FALSE(picture->changeImageName(QStringLiteral("again.png")));
    EXPECT_EQ(picture->m_filePath, current);
    EXPECT_TRUE(scene.page()->m_imageNames.contains(QStringLiteral("renamed.png")));
}

TEST(PictureFiles, SavingReusesTheFileAndReportsTheSuffix)
{
    Scene scene;
    QTemporaryDir dir;
    LMImage* picture = new LMImage();
    drawtest::adopt(scene.page(), nullptr, picture);
    QPixmap jpeg = twoColour(30, 20);
    const QString source = dir.filePath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(jpeg.save(source, "JPG"));
    picture->setBitmap(jpeg, QStringLiteral("jpg"), source, false);
    ASSERT_TRUE(picture->m_filePath.endsWith(QStringLiteral(".jpg")));

    // Without a suffix on the path: the file's own suffix wins.
    QString suffix = QStringLiteral("png");
    EXPECT_TRUE(picture->saveToFile(dir.filePath(QStringLiteral("media1")), suffix));
    EXPECT_EQ(suffix, QStringLiteral("jpg"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("media1.jpg"))));

    // With a suffix (an export): the path's format decides.
    suffix.clear();
    LMImage* noFile = new LMImage();
    drawtest::adopt(scene.page(), nullptr, noFile);
    noFile->m_pixmap = twoColour(8, 8);
    noFile->m_format = QStringLiteral("JPG");
    EXPECT_TRUE(noFile->saveToFile(dir.filePath(QStringLiteral("out.BMP")), suffix));
    EXPECT_EQ(suffix, QStringLiteral("bmp"));
    EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("out.bmp"))).format(), QByteArray("bmp"));

    // Nothing to write: no file and no pixmap.
    LMImage empty;
    QString any = QStringLiteral("png");
    EXPECT_FALSE(empty.saveToFile(dir.filePath(QStringLiteral("none")), any));
}

TEST(PictureFiles, StandAloneSavesNeedAPictureAndNameTheFormat)
{
    QTemporaryDir dir;
    EXPECT_FALSE(LMImage::savePixmapToFile(QPixmap(), dir.filePath(QStringLiteral("a.png"))));
    EXPECT_FALSE(LMImage::saveImageToFile(QImage(), dir.filePath(QStringLiteral("a.png"))));
    EXPECT_TRUE(LMImage::savePixmapToFile(twoColour(4, 4), dir.filePath(QStringLiteral("plain"))));
    EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("plain.png"))).format(), QByteArray("png"));
    EXPECT_TRUE(LMImage::saveImageToFile(twoColour(4, 4).toImage(), dir.filePath(QStringLiteral("p.pgm"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("p.ppm"))));
}

TEST(PictureFiles, OneMediaNameAllocatorPerSave)
{
    QTemporaryDir dir;
    LMDocument document;
    document.m_mediaFolder = dir.path() + QStringLiteral("/");
    QFile existing(dir.filePath(QStringLiteral("image3.png")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    EXPECT_EQ(document.takeMediaName(QStringLiteral("pen.dat")), QStringLiteral("pen.dat"));
    EXPECT_EQ(document.takeMediaName(QStringLiteral("pen.dat")), QStringLiteral("pen-1.dat"));
    EXPECT_EQ(document.takeMediaName(QStringLiteral("PEN.dat")), QStringLiteral("PEN-2.dat"));
    EXPECT_EQ(document.takeMediaName(QStringLiteral("image3.png")), QStringLiteral("image3-1.png"));
}

TEST(PictureFiles, AMissingFileFallsBackToThePixmapAndTablesAreRendered)
{
    Scene scene;
    QTemporaryDir dir;
    LMImage* picture = new LMImage();
    drawtest::adopt(scene.page(), nullptr, picture);
    picture->m_filePath = dir.filePath(QStringLiteral("gone.jpg"));
    picture->m_pixmap = twoColour(6, 6);
    QString suffix = QStringLiteral("png");
    EXPECT_TRUE(picture->saveToFile(dir.filePath(QStringLiteral("out")), suffix));
    EXPECT_EQ(suffix, QStringLiteral("jpg"));
    EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("out.jpg"))).size(), QSize(6, 6));

    // A table picture writes its rendered table even when it names a file.
    LMImage* table = new LMImage();
    drawtest::adopt(scene.page(), nullptr, table);
    LMTable cells(nullptr);
    cells.resize(2, 2, 30, 10);
    table->setTableData(&cells);
    QPixmap other = twoColour(90, 90);
    table->m_filePath = LMImage::newImagePathAndSave(scene.page(), other, QString());
    suffix = QStringLiteral("png");
    EXPECT_TRUE(table->saveToFile(dir.filePath(QStringLiteral("table")), suffix));
    EXPECT_EQ(suffix, QStringLiteral("png"));
    EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("table.png"))).size(), cells.toPixmap().size());
}

TEST(Picture, AssignCopiesThePixmapOnlyWithoutAFileAndDestroyingRegistersTheFile)
{
    Scene scene;
    LMImage* withFile = picturetest::pictureWithFile(scene.page(), 20, 10);
    LMImage* copy = new LMImage();
    drawtest::adopt(scene.page(), nullptr, copy);
    copy->assign(*withFile, 0);
    EXPECT_TRUE(copy->m_pixmap.isNull());

    LMImage* noFile = new LMImage();
    drawtest::adopt(scene.page(), nullptr, noFile);
    noFile->m_pixmap = twoColour(20, 10);
    copy->assign(*noFile, 0);
    EXPECT_EQ(copy->m_pixmap.size(), QSize(20, 10));
    EXPECT_TRUE(scene.page()->m_loadedImages.contains(copy));

    const QString path = QStringLiteral("/tmp/picture-that-went-away.png");
    {
        LMImage gone;
        gone.m_filePath = path;
    }
    EXPECT_TRUE(LMDocument::templateFileNames().contains(path));
}
