#pragma once

#include "lmdocument.h"
#include "lmitem.h"
#include "lmpage.h"
#include "lmview.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QVector>

class LMPathSegList;
class LMShape;

namespace drawtest {

// A view that remembers the events the model raised.
class RecordingView : public LMView
{
public:
    bool viewEventsProc(eViewEventType event, int a, int b, bool flag) override
    {
        events.append({ event, a, b, flag });
        return true;
    }
    int count(eViewEventType event) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.event == event ? 1 : 0;
        return n;
    }

    struct Event
    {
        eViewEventType event;
        int a;
        int b;
        bool flag;
    };
    QVector<Event> events;
};

// A document with one page shown in a recording view; everything goes when
// the scene does.
class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    LMPage* page() const { return m_page; }
    LMDocument& document() { return m_document; }
    RecordingView& view() { return m_view; }

private:
    RecordingView m_view;
    LMDocument m_document;
    LMPage* m_page;
};

// An item that records its draw calls in a shared log.
class RecordingItem : public LMItem
{
public:
    RecordingItem(unsigned int type, QVector<unsigned int>* log)
        : LMItem(type)
        , m_log(log)
    {
    }
    void draw(QPainter& painter, unsigned int flags) override
    {
        m_log->append(getID());
        LMItem::draw(painter, flags);
    }

private:
    QVector<unsigned int>* m_log;
};

// Adds `item` to `parent` (the page when null) with a fresh ID.
void adopt(LMPage* page, LMObject* parent, LMItem* item);

// A closed rectangle geometry of w x h in the shape's own coordinates;
// with `proportional` its coordinates follow the shape's size.
LMPathSegList* rectangleGeometry(double w, double h, bool proportional = false);

// A transparent image of w x h, and the colour at a pixel.
QImage canvas(int w, int h);
QColor pixel(const QImage& image, int x, int y);
// How many pixels of a rectangle are not transparent.
int paintedPixels(const QImage& image, const QRect& area);

// A paint device that keeps the painter's transform at every pixmap drawn,
// for tests of how items place their pictures.
class TransformRecorder : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QVector<QTransform>& transforms() const { return m_engine.transforms; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine
    {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override
        {
            transforms.append(painter()->transform());
        }
        Type type() const override { return User; }
        QVector<QTransform> transforms;
    };
    mutable Engine m_engine;
};

} // namespace drawtest
