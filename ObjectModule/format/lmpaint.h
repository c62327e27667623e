#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"

#include <QPair>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QVector>

class QBrush;
class QDomElement;
class QPainter;
class QPainterPath;
class QTransform;
class QXmlStreamReader;
class LMPath;
class XmlStreamWriter;
class LMDocument;
class UndoItemData;

enum EFitToType : int { FitToNone = 0, FitToView = 1 };
enum EBkgType : int { BkgTexture = 0, BkgPicture = 1 };

// How an area is painted: not at all, one solid colour, a linear, radial or
// rectangle gradient, a hatch over a background colour, or a picture. Shapes
// hold one as their fill, line formats as the colour of the stroke, pages as
// their background.
class LMOBJECTMODULE_EXPORT LMPaint
{
public:
    enum FillType : short {
        PT_None = 0,
        PT_Solid = 1,
        PT_Linear = 2,
        PT_Radial = 3,
        PT_Rectangle = 4,
        PT_Reserved = 5,
        PT_Hatch = 6,
        PT_Texture = 7
    };

    using ColorStop = QPair<float, LMColor>;

    LMPaint();
    LMPaint(const LMPaint& other);
    LMPaint& operator=(const LMPaint& other);
    ~LMPaint();

    void assign(const LMPaint& other);
    void assignFillFromMask(const LMPaint& other, unsigned int mask);
    void assignLineFillFromMask(const LMPaint& other, unsigned int mask);
    void clear();
    void setNone() { clear(); }

    bool operator==(const LMPaint& other) const;
    bool operator!=(const LMPaint& other) const { return !(*this == other); }
    bool isSameInTheme(const LMPaint& other) const;

    void setColors(QVector<ColorStop> colors);
    void assignColors(const LMPaint& other);
    bool removeColorAt(int index);
    bool insertColorAt(int index, const LMColor& color, const double& position);
    QColor refColor(int index) const;
    bool isSingleColor() const;
    void setSingleRefColor(LMColor color);

    void setSolidColor(const LMColor& color);
    void convertToSolid();
    void getSolidColor(LMColor& color) const;

    bool isFitToView() const { return fitTo == FitToView; }
    bool isPicFitToView() const { return fitTo == FitToView; }
    void setFitToShapeFixed(EFitToType fit) { fitTo = fit; }
    void setBkgType(EBkgType type);
    void setPicFitToType(EFitToType fit);

    int setHatch(int style, const LMColor& foreground, const LMColor& background);

    void setGradient(unsigned int type, QVector<ColorStop> colors, short value, short index);
    void setRadialIndex(int index);
    short radialIndex() const;

    // The picture of the active slot, or null.
    const QPixmap* activePicture() const;

    // Painting (the brushes of the fill, filling a path or rectangle, and
    // a fitted background picture). `rect` is the box of the filled object
    // in its own coordinates, `transform` maps those to the painter's.
    void getBrush(QBrush& brush, QRectF rect, const QTransform* transform) const;
    static void toGradientStops(const QVector<ColorStop>& stops, QVector<QPair<double, QColor>>& out);
    void getRadialGradientBrush(QBrush& brush, QRectF rect, const QTransform* transform) const;
    void fillPath(QPainterPath& path, QPainter& painter, QRectF rect, QTransform* transform,
        unsigned int drawFlags) const;
    void fillPath(
        LMPath& path, QPainter& painter, QRectF rect, QTransform* transform, unsigned int drawFlags) const;
    void fillRect(QRectF rect, QPainter& painter, QTransform* transform) const;
    void rectFillPath(QPainterPath& path, QPainter& painter, QRectF rect, QTransform* transform,
        unsigned int drawFlags) const;
    void drawBg(const QRectF& rect, QPainter& painter);

    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);
    void saveTo(QDomElement& parent, const QString& name, LMDocument* document) const;
    void saveTo(XmlStreamWriter& writer, const QString& name, LMDocument* document) const;

    void toUndoVals(UndoItemData* data) const;
    void fromUndoVals(UndoItemData* data, int& intIndex, int& realIndex, int& variantIndex);

    bool holderFlag = false;
    short fillType = PT_None;
    short direction = 0;
    short focusX = 50;
    short focusY = 50;
    short patternIndex = -1;
    short pictureIndex = -1;
    short opacity = 255;
    QPixmap* texturePixmap = nullptr;
    QPixmap* picturePixmap = nullptr;
    QVector<ColorStop> stops;
    QString extraText;
    int fitTo = FitToNone;
    int lastFitTo = FitToView;
    int bkgType = BkgTexture;
    QRectF lastBgRect;

private:
    void resetForRead();
    void storePicture(const QPixmap& picture);
    static void copyPicture(QPixmap*& target, const QPixmap* source);
};
