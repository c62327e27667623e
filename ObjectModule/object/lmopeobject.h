#pragma once

#include "lmobject.h"

#include "lmshapeformat.h"
#include "lmtext.h"

#include "lmpoint.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QPainter;
class LMView;
class UndoItemData;

// Selects one field of a format for the format setters: 20 to 99 shadow,
// 100 to 499 line, 500 to 899 fill.
using FormatSetFlag = unsigned int;

// What every object shown and operated on the canvas has: size and pin as
// formula-bearing reals, a rotation, the transform built from them, the
// outline, the operation flags and the shape format. Base of the page and of
// every item.
class LMOBJECTMODULE_EXPORT LMOpeObject : public LMObject
{
public:
    explicit LMOpeObject(unsigned int type);
    ~LMOpeObject() override;

    LMOpeObject* objToOpeObj() override { return this; }
    const LMOpeObject* objToOpeObj() const override { return this; }

    void assign(const LMObject& source, unsigned int flags) override;

    virtual LMView* getView() const;
    virtual void draw(QPainter& painter, unsigned int flags);
    virtual void updateRect(const QRectF& rect);
    virtual void updateMyRect(bool unused);
    virtual void mouseDownEvent(QPointF point);
    virtual void mouseMoveEvent(QPointF point);
    virtual void mouseUpEvent(QPointF point);
    virtual QPointF centerPt() const;
    virtual QPointF topLeft() const;
    virtual void updateTransform();
    virtual QTransform transformForOpeBox();
    virtual QRectF getOutline(bool computed, bool ignoreRotation) const;
    virtual QRectF getOutline2(unsigned int flags);
    virtual void replaceTextStr(
        const QString& find, const QString& replacement, LMItem* item, unsigned int flags);
    virtual void replaceTextStr(
        const QString& find, const QString& replacement, QVector<LMItem*>& items, unsigned int flags);
    virtual bool findFromRichTexts(const QString& text, QVector<TextFindResult>& results, unsigned int flags);
    virtual bool findFromPlainTexts(
        const QString& text, QVector<TextFindResult>& results, unsigned int flags);
    virtual void getSpellCheckTexts(QVector<LMText::SpellCheckItem>& out);
    virtual QPointF locPin() const;
    virtual void addOpeFlag(unsigned int flags, bool unused);
    virtual void removeOpeFlag(unsigned int flags, bool unused);
    virtual LMShapeFormat* getFormat();
    virtual LMLineFormat* getLineFormat();
    virtual LMPaint* getFillFormat();
    virtual LMShadow* getShadowFormat();
    virtual LMHandDrawnStyle* getHandDrawnFormat();
    virtual void setFormat(const LMShapeFormat& source, unsigned int flag);
    virtual void setLineFormat(const LMLineFormat& source, unsigned int flag);
    virtual void setFillFormat(const LMPaint& source, unsigned int flag);
    virtual void setShadowFormat(const LMShadow& source, unsigned int flag);
    virtual void setHdStyleFormat(const LMHandDrawnStyle& source, unsigned int flag);
    virtual bool isPreviousFormatVaild(FormatSetFlag flag);
    virtual LMShapeFormat* getPreviousFormat();
    virtual void setPreviousFormat(const LMShapeFormat& format, FormatSetFlag flag);
    virtual void getUndoVals(UndoItemData* data);
    virtual void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex);

    // Pictures of the object: the content area scaled to fit a size, within
    // a pixel budget, on a background, drawn by the page with `flags`.
    virtual QPixmap toBitmap(
        const QColor& background, double scaleX, double scaleY, unsigned int flags, int margin, bool frame);
    QPixmap toBitmap(
        const QColor& background, const QSizeF& size, unsigned int flags, int margin, bool frame);
    QImage toImage(const QColor& background, double scaleX, double scaleY, unsigned int flags, int dpiX,
        int dpiY, int margin);
    QImage toImage(
        const QColor& background, const QSizeF& size, unsigned int flags, int dpiX, int dpiY, int margin);

    // The most bytes one picture made by toImage may hold (512 MiB); a
    // larger one is scaled down to fit.
    static qint64 s_imageByteBudget;

    static void setLineFormat(LMShapeFormat& target, const LMLineFormat& source, unsigned int flag);
    static void setFillFormat(LMShapeFormat& target, const LMPaint& source, unsigned int flag);

    // Restores the object from a record read from its beginning. A record
    // that turns out shorter than its mask asks for leaves the object as it
    // was and answers false.
    bool setUndoVals2(UndoItemData* data);

    bool isGrouped() const;
    void globalTransformWithoutScale(QTransform& out) const;
    QTransform globalTransformWithoutScale() const;
    void toWorld(QPointF& point) const;
    void toWorld(QPointF* points, int count) const;
    void toLocal(QPointF& point) const;
    void toLocal(QPointF* points, int count) const;
    QPointF bottomLeft() const;
    QPointF bottomRight() const;
    void globalTransformForOpeBox(QTransform& out);
    void updateTempTransform(QTransform& transform, double angle) const;
    void gloabalTempTransformIncludeRotate(QTransform& out) const;
    void absBoundingBoxPts(QPointF points[4]) const;

    // The pin in the parent's coordinates; refuses a point that is not
    // finite (a damaged file must not spread NaN through the map).
    bool setLocPin(QPointF point);
    // The pin from a point in page coordinates, with the same refusal.
    bool setPin(QPointF point);
    bool setPin(double x, double y) { return setPin(QPointF(x, y)); }
    QPointF opePin();

    QString typeName() const;
    QString typeNameU() const;

    void saveTransformSheet(QDomElement& parent);
    void saveTransformSheet(XmlStreamWriter& writer);
    void parseTransformSheet(const QDomElement& transform);
    void parseTransformSheet(QXmlStreamReader& reader);

    unsigned int opeFlags() const { return m_opeFlags; }
    bool hasOpeFlag(unsigned int flags) const { return (m_opeFlags & flags) != 0; }
    const QTransform& transform() const { return m_transform; }
    double width() const { return m_width.m_value; }
    double height() const { return m_height.m_value; }
    void setWidth(double value) { m_width.m_value = value; }
    void setHeight(double value) { m_height.m_value = value; }
    QPointF pin() const { return QPointF(m_pinX.m_value, m_pinY.m_value); }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    const QRectF& outlineRect() const { return m_outline; }
    void setOutlineRect(const QRectF& rect) { m_outline = rect; }

    unsigned int m_opeFlags = 0;
    QTransform m_transform;
    QRectF m_outline;
    double m_angle = 0;
    LMReal m_width;
    LMReal m_height;
    LMReal m_pinX;
    LMReal m_pinY;
    LMShapeFormat m_format;
    LMShapeFormat m_previousFormat;
    unsigned int m_isPreFmtVaildMask = 0;
    double m_rotateOffsetAngle = 0;
    bool m_beingRotating = false;

protected:
    // Accepts a pin read from a file or record only when it is finite.
    bool acceptPin(double x, double y);

private:
    QRectF pictureArea(unsigned int flags, bool forImage);
    void drawPictureContent(QPainter& painter, LMPage* page, QPaintDevice& device, unsigned int flags,
        unsigned int drawFlags, double scale, int margin, bool forImage);
};
