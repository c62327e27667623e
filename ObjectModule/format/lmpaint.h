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

    // Colour stops.
    void setColors(QVector<ColorStop> colors);
    void assignColors(const LMPaint& other);
    bool removeColorAt(int index);
    bool insertColorAt(int index, const LMColor& color, const double& position);
    QColor refColor(int index) const;
    bool isSingleColor() const;
    void setSingleRefColor(LMColor color);
    void toGray();

    void setSolidColor(const LMColor& color);
    void convertToSolid();
    void getSolidColor(LMColor& color) const;

    // Pictures. setBackground makes a picture fill of the file at `path`
    // (decoded within ten million pixels; null when it cannot be read) in
    // the given slot.
    void setBackground(const QString& path, EBkgType slot, int opacity, EFitToType fit, int index);
    bool isFitToView() const { return fitTo == FitToView; }
    bool isPicFitToView() const { return fitTo == FitToView; }
    void setFitToShapeFixed(EFitToType fit) { fitTo = fit; }
    void setBkgType(EBkgType type);
    void setPicFitToType(EFitToType fit);

    int setHatch(int style, const LMColor& foreground, const LMColor& background);
    // With fewer than two stops, white and black stops are added and the
    // colours are left as they were.
    void getHatch(int& style, LMColor& foreground, LMColor& background);
    // The hatch style of pattern n of the pattern gallery; 1 for any other n.
    static int convertHatchStyle(int n);

    void setGradient(unsigned int type, QVector<ColorStop> colors, short value, short index);
    void setGradient(
        unsigned int type, LMColor* colors, float* positions, int count, short value, short index);
    // Appends the stops to `colors`; the index is the hatch style of a
    // hatch fill and the radial preset of any other.
    short getGradient(QVector<ColorStop>& colors, short& dir, short& index) const;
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
    // Remaps the stops of a radial gradient for a box of width x height.
    void updateRadOffsets(double width, double height);

    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);
    void saveTo(QDomElement& parent, const QString& name, LMDocument* document) const;
    void saveTo(XmlStreamWriter& writer, const QString& name, LMDocument* document) const;

    // Writes `picture` into the media folder of the document being saved
    // (once per picture and save) and records a relationship for it; gives
    // the relationship id, empty when no save is under way. The watermark
    // stores its picture the same way.
    static QString savePictureResource(LMDocument* document, const QPixmap& picture);

    // A fill of any type but none keeps one variant slot for its picture,
    // null when it has none, so that the fills of one record keep their
    // own pictures.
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
    QBrush pictureBrush(const QPixmap& picture, double w, double h, const QTransform* transform) const;
    static void copyPicture(QPixmap*& target, const QPixmap* source);
};
