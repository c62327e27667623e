// Pictures an HTML text names are read only from the document's own folders.
#include "../object/drawtesting.h"
#include "../object/modeltesting.h"

#include "lmdocument.h"
#include "lmtext.h"
#include "lmtextdocument.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {
// A tall, narrow picture: a line holding it is as tall as the picture only
// when the picture is really read.
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 300;

QString writePicture(const QString& path)
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    return path;
}

QString imageHtml(const QString& source)
{
    return QStringLiteral("<p>x<img src=\"%1\"/></p>").arg(source.toHtmlEscaped());
}

// A document unpacked into a folder with a media folder, and a folder
// elsewhere that the document has no business reading.
struct Folders
{
    Folders()
    {
        previousRoot = LMDocument::s_relsImgRoot;
        LMDocument::s_relsImgRoot = unpacked.path();
        QDir(unpacked.path()).mkpath(QStringLiteral("media"));
        inside = writePicture(unpacked.path() + QStringLiteral("/media/inside.png"));
        outside = writePicture(elsewhere.path() + QStringLiteral("/outside.png"));
    }
    ~Folders() { LMDocument::s_relsImgRoot = previousRoot; }

    QTemporaryDir unpacked;
    QTemporaryDir elsewhere;
    QString previousRoot;
    QString inside;
    QString outside;
};

double laidOutHeight(const QString& html)
{
    LMTextDocument document;
    document.setHtml(html);
    return document.size().height();
}
} // namespace

TEST(TextResources, PicturesOutsideTheDocumentAreNotRead)
{
    Folders folders;
    ASSERT_TRUE(folders.unpacked.isValid() && folders.elsewhere.isValid());
    const QString link = folders.unpacked.path() + QStringLiteral("/media/link.png");
    ASSERT_TRUE(QFile::link(folders.outside, link));

    const struct
    {
        const char* what;
        QString source;
        bool shown;
    } cases[] = {
        { "picture in the media folder", folders.inside, true },
        { "same as a file URL", QUrl::fromLocalFile(folders.inside).toString(), true },
        { "picture in another folder", folders.outside, false },
        { "same as a file URL", QUrl::fromLocalFile(folders.outside).toString(), false },
        { "climbing out of the media folder", folders.unpacked.path() + QStringLiteral("/media/../../")
                + QDir(folders.unpacked.path()).relativeFilePath(folders.outside), false },
        { "link in the media folder to a file outside", link, false },
        { "remote picture", QStringLiteral("http://127.0.0.1:9/picture.png"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double height = laidOutHeight(imageHtml(c.source));
        if (c.shown)
            EXPECT_GE(height, kPictureHeight);
        else
            EXPECT_LT(height, kPictureHeight / 2);

        LMTextDocument document;
        const QImage answer = document.resource(QTextDocument::ImageResource, QUrl(c.source)).value<QImage>();
        EXPECT_EQ(answer.size() == QSize(kPictureWidth, kPictureHeight), c.shown);
    }
}

TEST(TextResources, AddedResourcesAndNonPictureResourcesOutside)
{
    Folders folders;
    ASSERT_TRUE(folders.unpacked.isValid() && folders.elsewhere.isValid());

    // A picture the program hands the document itself is used whatever its name.
    LMTextDocument document;
    QImage given(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    given.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl(folders.outside), given);
    document.setHtml(imageHtml(folders.outside));
    EXPECT_GE(document.size().height(), kPictureHeight);

    // A style sheet file the HTML links is not read either.
    const QString sheet = folders.elsewhere.path() + QStringLiteral("/style.css");
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("p { font-size: 90pt; }");
    file.close();
    LMTextDocument styled;
    EXPECT_FALSE(styled.resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(sheet)).isValid());
}

TEST(TextResources, TheWorkingDocumentOfATextRefusesOutsidePictures)
{
    Folders folders;
    ASSERT_TRUE(folders.unpacked.isValid() && folders.elsewhere.isValid());
    drawtest::Scene scene;
    LMTSShape* topic = modeltest::addTopic(scene.page(), nullptr, kTypeMainTopic);
    LMText* text = topic->text();

    text->setHtml(imageHtml(folders.outside));
    text->calcEditSize(true);
    EXPECT_LT(text->m_editSize.height(), kPictureHeight / 2);
    text->calcEditSize(false);
    EXPECT_LT(text->m_editSize.height(), kPictureHeight / 2);

    text->setHtml(imageHtml(folders.inside));
    text->calcEditSize(true);
    EXPECT_GE(text->m_editSize.height(), kPictureHeight);
}
