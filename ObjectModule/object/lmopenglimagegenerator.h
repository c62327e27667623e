#pragma once

#include "lmobjectmodule_global.h"

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLPaintDevice;
class QPixmap;
class QSvgRenderer;
class LMPage;
class LMView;

// Renders into images through an offscreen OpenGL context: a multisampled
// framebuffer is drawn and read back. One per process, built on the GUI
// thread by its first user; without an OpenGL context it is not valid and
// every operation yields a null image, so that callers draw directly.
class LMOBJECTMODULE_EXPORT LMOpenglImageGenerator
{
public:
    static LMOpenglImageGenerator* instance();

    bool isValid() const { return valid; }

    // `path` is in device coordinates already; the image leaves 30 scaled
    // units of room on every side (the painter is moved by 30 × m11).
    QImage generatorImage(QPainterPath& path, QPen& pen, QSize size, QTransform& transform);
    QImage generatorImageFromSvg(QSvgRenderer* renderer, const QRect& rect);
    QImage generatorImageFromViewPage(LMView* view, LMPage* page, QPixmap& pixmap, QRectF& pixmapRect,
        double& scale, QTransform& transform, QRectF& repaintRect, QRectF& outerRect, QRectF& skipRect,
        unsigned int flags, QRectF& innerRect);
    QImage generatorImageFromPage(
        LMPage* page, QSize size, QRectF rect, unsigned int flags, QTransform& transform);

    // The framebuffer format of the last render, for tests.
    int lastSamples() const { return m_lastSamples; }
    bool lastDepthStencil() const { return m_lastDepthStencil; }

    LMOpenglImageGenerator(const LMOpenglImageGenerator&) = delete;
    LMOpenglImageGenerator& operator=(const LMOpenglImageGenerator&) = delete;
    ~LMOpenglImageGenerator();

private:
    LMOpenglImageGenerator();
    bool ready() const;
    // Releases the OpenGL objects while the application still exists: the
    // context cannot outlive the windowing system it was made on.
    void releaseGL();
    static void releaseAtExit();

    QOpenGLContext* m_context = nullptr;
    QOpenGLPaintDevice* m_device = nullptr;
    QOffscreenSurface* m_surface = nullptr;
    bool valid = false;
    // True while a page operation holds the paint device; an inner request
    // (a hand-drawn fill drawn by that page) is then refused and drawn
    // directly by its caller.
    bool m_busy = false;
    int m_lastSamples = 0;
    bool m_lastDepthStencil = false;
};
