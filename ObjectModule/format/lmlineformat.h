#pragma once

#include "lmobjectmodule_global.h"

#include "lmpaint.h"

#include <QPen>
#include <QVector>

class QDomElement;
class QPainter;
class QTransform;
class QXmlStreamReader;
class XmlStreamWriter;
class LMDocument;
class LMPath;

// The dash pattern of a line: 0 and 1 solid, 2 to 23 a row of the dash table.
class LMOBJECTMODULE_EXPORT LMLineDash
{
public:
    LMLineDash() = default;
    bool operator==(const LMLineDash& other) const { return pattern == other.pattern; }
    bool operator!=(const LMLineDash& other) const { return pattern != other.pattern; }

    void applyToPen(QPen& pen) const;
    void getDashArray(QVector<double>& out) const;

    int pattern = 1;
};

// One end of a line: a head style (0 none, 1 to 49) and a size.
class LMOBJECTMODULE_EXPORT LMArrowHead
{
public:
    LMArrowHead() = default;
    // How far the head reaches beyond the line for a line of `weight`.
    double updateSize(double weight) const;

    short type = 0;
    double size = 2.5;
};

// How an outline or a connector line is stroked.
class LMOBJECTMODULE_EXPORT LMLineFormat
{
public:
    LMLineFormat();
    LMLineFormat(const LMLineFormat& other);
    LMLineFormat& operator=(const LMLineFormat& other);
    ~LMLineFormat() = default;

    void clear();
    void assign(const LMLineFormat& other);
    void assignLineFromMask(const LMLineFormat& from, unsigned int mask);

    bool operator==(const LMLineFormat& other) const;
    bool operator!=(const LMLineFormat& other) const { return !(*this == other); }
    bool isSameInTheme(const LMLineFormat& other) const;

    double lineFormatWidth() const;

    // Strokes `path` (left unchanged) with this format: the width times
    // `widthScale`, the line's paint over `area` under `brushTransform`, and
    // odd widths snapped to the pixel grid so that thin lines stay sharp.
    void drawPath(LMPath& path, QPainter& painter, QRectF area, double widthScale, double headScale,
        QTransform* brushTransform, bool handDrawnPath, unsigned int drawFlags);
    // The plain stroke of the fast drawing, without pixel snapping.
    void drawSimplifiedPath(LMPath& path, QPainter& painter, const QRectF& area, double widthScale,
        double headScale, QTransform* brushTransform);
    void drawLine(
        QPainter& painter, QPointF from, QPointF to, QRectF area, double scale, QTransform* brushTransform);
    void drawRect(QRectF rect, QPainter& painter, double scale, QTransform* brushTransform);

    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);
    void saveTo(QDomElement& parent, LMDocument* document) const;
    void saveTo(XmlStreamWriter& writer, LMDocument* document) const;

    LMPaint lineFill;
    float weight = 1.0f;
    float rounding = 0.0f;
    int cap = 0x20;
    LMLineDash dash;
    LMArrowHead beginArrow;
    LMArrowHead endArrow;
    QPen workPen;

private:
    bool compare(const LMLineFormat& other, bool inTheme) const;
};
