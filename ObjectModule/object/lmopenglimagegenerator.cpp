#include "lmopenglimagegenerator.h"

#include "lmdocument.h"
#include "lmpage.h"

#include "unitutil.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QSvgRenderer>

#include <memory>

namespace {
// One framebuffer for one render: bound, cleared to transparent, with the
// shared paint device sized to it.
class FrameBuffer
{
public:
    FrameBuffer(
        QOpenGLContext* context, QOpenGLPaintDevice* device, QSize size, int samples, bool depthStencil)
    {
        QOpenGLFramebufferObjectFormat format;
        format.setSamples(samples);
        if (depthStencil)
            format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        m_fbo.reset(new QOpenGLFramebufferObject(size, format));
        QOpenGLFunctions* functions = context->functions();
        const GLuint handle = m_fbo->handle();
        functions->glBindFramebuffer(
            GL_FRAMEBUFFER, handle != 0 ? handle : context->defaultFramebufferObject());
        functions->glViewport(0, 0, size.width(), size.height());
        functions->glClearColor(0, 0, 0, 0);
        functions->glClear(GL_COLOR_BUFFER_BIT);
        device->setSize(size);
    }

    bool isValid() const { return m_fbo && m_fbo->isValid(); }
    QImage image() const { return m_fbo->toImage(); }
    void release() { m_fbo->release(); }

private:
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

class BusyGuard
{
public:
    explicit BusyGuard(bool& busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~BusyGuard() { m_busy = false; }

private:
    bool& m_busy;
};
} // namespace

LMOpenglImageGenerator* LMOpenglImageGenerator::instance()
{
    static LMOpenglImageGenerator m_instance;
    return &m_instance;
}

LMOpenglImageGenerator::LMOpenglImageGenerator()
{
    valid = true;
    m_context = new QOpenGLContext();
    if (!m_context->create()) {
        valid = false;
        delete m_context;
        m_context = nullptr;
        return;
    }
    m_surface = new QOffscreenSurface();
    m_surface->setFormat(m_context->format());
    m_surface->create();
    if (!m_context->makeCurrent(m_surface)) {
        valid = false;
        delete m_context;
        m_context = nullptr;
        delete m_surface;
        m_surface = nullptr;
        return;
    }
    m_device = new QOpenGLPaintDevice();
    qAddPostRoutine(&LMOpenglImageGenerator::releaseAtExit);
}

LMOpenglImageGenerator::~LMOpenglImageGenerator()
{
    releaseGL();
}

void LMOpenglImageGenerator::releaseGL()
{
    valid = false;
    delete m_context;
    m_context = nullptr;
    delete m_device;
    m_device = nullptr;
    delete m_surface;
    m_surface = nullptr;
}

void LMOpenglImageGenerator::releaseAtExit()
{
    instance()->releaseGL();
}

bool LMOpenglImageGenerator::ready() const
{
    return m_context && m_context->isValid() && m_surface && m_surface->isValid() && m_device
        && QOpenGLContext::currentContext() == m_context;
}

QImage LMOpenglImageGenerator::generatorImage(
    QPainterPath& path, QPen& pen, QSize size, QTransform& transform)
{
    if (!ready() || m_busy || size.width() < 5 || size.height() < 5)
        return QImage();
    m_lastSamples = 100;
    m_lastDepthStencil = !pen.brush().isOpaque();
    FrameBuffer buffer(m_context, m_device, size, m_lastSamples, m_lastDepthStencil);
    if (!buffer.isValid())
        return QImage();
    {
        QPainter painter(m_device);
        const double m11 = transform.m11();
        painter.setRenderHint(QPainter::Antialiasing, m11 > 0.6);
        painter.setPen(pen);
        painter.translate(30 * m11, 30 * m11);
        painter.drawPath(path);
    }
    return buffer.image();
}

QImage LMOpenglImageGenerator::generatorImageFromSvg(QSvgRenderer* renderer, const QRect& rect)
{
    if (!renderer || !ready() || m_busy || rect.width() <= 0 || rect.height() <= 0)
        return QImage();
    m_lastSamples = 4;
    m_lastDepthStencil = true;
    FrameBuffer buffer(m_context, m_device, rect.size(), 4, true);
    if (!buffer.isValid())
        return QImage();
    {
        QPainter painter(m_device);
        painter.setRenderHint(QPainter::Antialiasing, true);
        renderer->render(&painter, QRectF(rect));
    }
    QImage image = buffer.image();
    buffer.release();
    return image;
}

QImage LMOpenglImageGenerator::generatorImageFromViewPage(LMView*, LMPage* page, QPixmap& pixmap,
    QRectF& pixmapRect, double& scale, QTransform& transform, QRectF& repaintRect, QRectF& outerRect,
    QRectF& skipRect, unsigned int flags, QRectF& innerRect)
{
    if (!page || !ready() || m_busy || pixmap.isNull())
        return QImage();
    BusyGuard busy(m_busy);
    m_lastSamples = 4;
    m_lastDepthStencil = true;
    FrameBuffer buffer(m_context, m_device, pixmap.size(), 4, true);
    if (!buffer.isValid())
        return QImage();
    {
        QPainter painter(m_device);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setRenderHint(QPainter::Antialiasing, LMDocument::s_config.m_antiAlias);
        const QPoint topLeft = page->topLeft2();
        painter.save();
        QTransform world = transform;
        world.translate(topLeft.x(), topLeft.y());
        world.scale(scale, scale);
        painter.setWorldTransform(world);
        painter.drawPixmap(QPointF(int(pixmapRect.x()), int(pixmapRect.y())), pixmap);
        painter.restore();
        if (scale < 1) {
            QTransform pageWorld = transform;
            pageWorld.translate(topLeft.x(), topLeft.y());
            painter.setWorldTransform(pageWorld);
            QRectF inner = innerRect;
            QRectF outer = outerRect;
            const QRegion band
                = QRegion(UnitUtil::floorRect(inner).toRect()) ^ QRegion(UnitUtil::ceilRect(outer).toRect());
            painter.setClipRegion(band, Qt::ReplaceClip);
            page->m_dirtyRect = repaintRect;
            page->coveredRect = skipRect;
            page->draw(painter, flags | kDrawNoAntialias);
        }
    }
    return buffer.image();
}

QImage LMOpenglImageGenerator::generatorImageFromPage(
    LMPage* page, QSize size, QRectF rect, unsigned int flags, QTransform& transform)
{
    if (!page || !ready() || m_busy || size.isEmpty())
        return QImage();
    BusyGuard busy(m_busy);
    m_lastSamples = 4;
    m_lastDepthStencil = true;
    FrameBuffer buffer(m_context, m_device, size, 4, true);
    if (!buffer.isValid())
        return QImage();
    {
        QPainter painter(m_device);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setRenderHint(QPainter::Antialiasing, LMDocument::s_config.m_antiAlias);
        QTransform world = transform;
        const QPoint topLeft = page->topLeft2();
        world.translate(topLeft.x(), topLeft.y());
        painter.setWorldTransform(world);
        page->m_dirtyRect = rect;
        page->draw(painter, flags);
    }
    return buffer.image();
}
