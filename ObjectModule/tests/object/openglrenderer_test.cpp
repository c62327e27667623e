// The offscreen OpenGL renderer. Under the offscreen platform no OpenGL
// context exists and hand-drawn fills are drawn directly; the GL path runs
// in a child process of this test binary on the X server that the test
// command provides (xvfb-run), where Mesa renders in software.
#include "drawtesting.h"

#include "lmopenglimagegenerator.h"
#include "lmshape.h"
#include "lmtsshape.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {
const char* const kChildVariable = "TESSALY_GL_CHILD";

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

int transparentPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
    }
    return n;
}
} // namespace

TEST(OpenGLRenderer, WithoutAContextEveryRenderIsNull)
{
    LMOpenglImageGenerator* generator = LMOpenglImageGenerator::instance();
    if (generator->isValid())
        GTEST_SKIP() << "this platform gives an OpenGL context";
    QPainterPath path;
    path.addRect(QRectF(0, 0, 10, 10));
    QPen pen(Qt::red);
    QTransform transform;
    EXPECT_TRUE(generator->generatorImage(path, pen, QSize(50, 50), transform).isNull());
    EXPECT_TRUE(generator->generatorImageFromSvg(nullptr, QRect(0, 0, 10, 10)).isNull());
}

// The GL path. The parent runs this test binary again on the X server with
// the xcb platform; the child does the checks below.
TEST(OpenGLRendererXvfb, RendersThroughAFramebuffer)
{
    if (inChild())
        GTEST_SKIP() << "the child runs the checks";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=OpenGLRendererXvfb.Child*") });
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 3 tests")) << output.toStdString();
}

TEST(OpenGLRendererXvfb, ChildGeneratorImages)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of RendersThroughAFramebuffer";
    LMOpenglImageGenerator* generator = LMOpenglImageGenerator::instance();
    ASSERT_TRUE(generator->isValid());

    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(40, 0);
    QPen pen(QColor(255, 0, 0), 4);
    QTransform unit;
    EXPECT_TRUE(generator->generatorImage(path, pen, QSize(4, 100), unit).isNull());

    const QImage small = generator->generatorImage(path, pen, QSize(5, 5), unit);
    ASSERT_EQ(small.size(), QSize(5, 5));
    EXPECT_EQ(transparentPixels(small), 25); // the path lies 30 units in, beyond the picture

    // At m11 = 0.5 the path moves by 15 on both axes and has no antialiasing.
    QTransform half = QTransform::fromScale(0.5, 0.5);
    const QImage moved = generator->generatorImage(path, pen, QSize(60, 30), half);
    ASSERT_EQ(moved.size(), QSize(60, 30));
    EXPECT_EQ(QColor::fromRgba(moved.pixel(30, 15)).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(qAlpha(moved.pixel(30, 25)), 0);
    EXPECT_EQ(qAlpha(moved.pixel(5, 15)), 0);

    EXPECT_FALSE(generator->lastDepthStencil()); // an opaque pen
    QPen translucent(QColor(255, 0, 0, 128), 4);
    generator->generatorImage(path, translucent, QSize(60, 30), half);
    EXPECT_TRUE(generator->lastDepthStencil());
}

TEST(OpenGLRendererXvfb, ChildHandDrawnFillThroughThePictureCache)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of RendersThroughAFramebuffer";
    ASSERT_TRUE(LMOpenglImageGenerator::instance()->isValid());
    drawtest::Scene scene;
    LMShape* topic = scene.page()->createObjectByType(kTypeMainTopic, -1, true)->objToShape();
    scene.page()->addShape(topic);
    topic->setWidth(100);
    topic->setHeight(50);
    topic->setLocPin(QPointF(100, 80));
    topic->updateTransform();
    topic->appendGeometry(drawtest::rectangleGeometry(100, 50));
    topic->updateOutline(false);
    topic->text()->setHtml(QString());
    topic->m_format.fill.setSolidColor(LMColor(QColor(255, 0, 0)));
    topic->m_format.line.lineFill.clear();
    topic->m_format.handDrawn.m_style = 1;
    topic->m_format.handDrawn.m_gap = 8;
    topic->m_format.handDrawn.m_width = 2;
    topic->m_format.handDrawn.m_angle = 45;
    topic->getHandDrawnPathRealTime();
    scene.page()->updateDZMat(0);
    QImage image = drawtest::canvas(240, 200);
    {
        QPainter painter(&image);
        topic->draw(painter, 0);
    }
    EXPECT_EQ(scene.page()->topicPixmaps[0].size(), 1);
    const int painted = drawtest::paintedPixels(image, QRect(52, 57, 96, 46));
    EXPECT_GT(painted, 200);
    EXPECT_LT(painted, 96 * 46);
}

TEST(OpenGLRendererXvfb, ChildSvgIntoARectangleOfItsOwnSize)
{
    if (!inChild())
        GTEST_SKIP() << "runs in the child of RendersThroughAFramebuffer";
    LMOpenglImageGenerator* generator = LMOpenglImageGenerator::instance();
    ASSERT_TRUE(generator->isValid());
    QSvgRenderer renderer(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
                                     "<rect width='100' height='50' fill='#0000ff'/></svg>"));
    ASSERT_TRUE(renderer.isValid());

    // The picture has the rectangle's size and the drawing its place: the
    // SVG begins 10 pixels in on both axes and runs past the far edges.
    const QImage image = generator->generatorImageFromSvg(&renderer, QRect(10, 10, 100, 50));
    ASSERT_EQ(image.size(), QSize(100, 50));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(image.pixel(50, 5)), 0);
    EXPECT_EQ(QColor::fromRgba(image.pixel(50, 30)).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(QColor::fromRgba(image.pixel(99, 49)).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_TRUE(generator->lastDepthStencil());
}
