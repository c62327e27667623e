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
//
// The head's frame has its tip at (0, 0) with the line arriving from
// negative x; the line code turns the frame so that +x points from the line
// towards the tip. Lengths grow with the square root of line weights above
// 1 and with the head scale the caller draws at.
class LMOBJECTMODULE_EXPORT LMArrowHead
{
public:
    LMArrowHead() = default;
    bool operator==(const LMArrowHead& other) const { return type == other.type && size == other.size; }
    bool operator!=(const LMArrowHead& other) const { return !(*this == other); }

    void clear() { *this = LMArrowHead(); }
    // Type -1 and negative sizes leave the field as it is.
    void set(int headType, double headSize);

    // The head's outline in its frame; `stroked` tells whether it is drawn
    // as an outline only (true) or filled. Unknown styles give nothing.
    void headPath(QPainterPath& outline, bool& stroked, double weight, double headScale) const;
    // How far the line is pulled back behind the tip.
    double headMiter(double weight, double headScale) const;
    // The set-back for curved lines, and the styles it treats specially.
    double curveMiter(double weight, double headScale) const;
    bool curveSpecial() const;
    // How far the head reaches beyond the line for a line of `weight`.
    double updateSize(double weight) const;

    // The position of a head size in the size gallery (7: not in it).
    static int sizeIndex(int size);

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
    // The pen of the plain line, without heads.
    void getPenNoHead(QPen& pen, QRectF area, QTransform* transform) const;

    // Strokes `path` (left unchanged) with this format: the width times
    // `widthScale`, the line's paint over `area` under `brushTransform`,
    // lines snapped to the pixel grid so that they stay sharp, and the heads
    // at every open end (sized by `headScale`) with the line pulled back
    // behind them.
    void drawPath(LMPath& path, QPainter& painter, QRectF area, double widthScale, double headScale,
        QTransform* brushTransform, bool handDrawnPath, unsigned int drawFlags);
    // The light stroke of the fast drawing, without pixel snapping; it
    // shortens `path` itself behind the heads.
    void drawSimplifiedPath(LMPath& path, QPainter& painter, const QRectF& area, double widthScale,
        double headScale, QTransform* brushTransform);
    // Appends the outlines of the heads, placed as drawPath places them.
    void addHeadPath(LMPath& path, double headScale);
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
    void drawHeads(const LMPath& shortened, QPainter& painter, QPen& pen, const QBrush& headBrush,
        double widthScale, double headScale, double beginSetBack, double endSetBack);
};
