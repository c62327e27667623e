#pragma once

#include "lmshape.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

// A pen stroke drawn on the page with the canvas's pen tools (type 41): a
// free line, an eraser stroke, or a quickly drawn rectangle, ellipse, arrow
// or straight line. Its points lie in the central topic's coordinates, so
// it follows that topic; it draws and hit-tests through one cached outline.
class LMOBJECTMODULE_EXPORT LMHandDrawStroke : public LMShape
{
public:
    // The kinds; the numbers are stored in files.
    enum GraffitiType : int {
        GraffitiHandDrawTrace = 1,
        GraffitiEraser = 2,
        GraffitiDrawRect = 4,
        GraffitiDrawEllipse = 5,
        GraffitiDrawArrow = 6,
        GraffitiDrawStraightLine = 9,
    };

    LMHandDrawStroke();
    ~LMHandDrawStroke() override;

    using LMShape::parseChildNode;
    using LMShape::saveTo;

    LMHandDrawStroke* objToHandDrawStroke() override { return this; }
    const LMHandDrawStroke* objToHandDrawStroke() const override { return this; }

    LMObject* clone(int flags) override;
    void saveTo(QDomElement& element, unsigned int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;
    void draw(QPainter& painter, unsigned int flags) override;
    QRectF getOutline2(unsigned int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;
    void updateOutline(bool recursive) override;
    bool isPtOnObj(QPointF pagePoint) override;

    // Adds a point given in page coordinates; the figure kinds keep only
    // their first and latest point.
    void appendPoint(const QPointF& pagePoint);
    void updateTracePath();
    void updateLinePath();
    void updateEraserPath() { updateLinePath(); }
    void updateRectPath();
    void updateEllipsePath();
    void updateArrowPath();
    void updateStraightLine();

    void drawHandDrawLine(QPainter& painter);
    void drawEraser(QPainter& painter);
    void drawRect(QPainter& painter);
    void drawEllipse(QPainter& painter);
    void drawArrow(QPainter& painter);
    void drawStraightLine(QPainter& painter);

    QRectF getDirtyRect() { return getOutline2(15); }
    QPainterPath cachedPath() const { return m_cachedPath; }

    // The most points one stroke keeps when it is read; a longer list in a
    // file or on the clipboard is refused.
    static constexpr int kMaxPoints = 1000000;

    QVector<QPointF> m_graffitiPoints;
    QColor m_graffitiColor = QColor(Qt::black);
    double m_graffitiWidth = 1.0;
    QPainterPath m_cachedPath;
    int m_graffitiType = GraffitiHandDrawTrace;

private:
    bool readGraffiti(const QString& type, const QString& width, const QString& color, const QString& points);
    void fillCachedPath(QPainter& painter);
    void updateBoxPath(bool ellipse);
};
