#pragma once

#include "lmcover.h"
#include "lmopeobject.h"
#include "themeshape.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>

class QPixmap;
class QTextDocument;
class LMPath;
class Theme;
class ThemeColor;
class ThemeEffect;
class ThemeText;
class ThemeShape;

// A drawable item of a page: the common base of shapes, groups, pictures and
// the multi-selection. Adds the owned rich text, the lock, the position kept
// by the layouts, the spatial-index mask and the covers; the kind queries by
// which the whole program tells items apart; and the operations through which
// the page, the layouts, the view and the tools treat every item alike.
class LMOBJECTMODULE_EXPORT LMItem : public LMOpeObject
{
public:
    LMItem();
    explicit LMItem(unsigned int type);
    ~LMItem() override;

    using LMObject::build;
    using LMObject::onPostBuild;
    using LMObject::parseAttribute;
    using LMObject::parseChildNode;
    using LMObject::saveTo;

    LMItem* objToItem() override { return this; }
    const LMItem* objToItem() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    void saveTo(QDomElement& element, unsigned int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    bool onPostPageBuild(unsigned int flags) override;
    void onPostBuild(const QDomElement& element, unsigned int flags) override;
    void onPostBuild(QXmlStreamReader& reader, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;
    void parseAttribute(const QDomElement& element, unsigned int flags) override;
    void parseAttribute(QXmlStreamReader& reader, unsigned int flags, const QString& context) override;

    QRectF getOutline2(unsigned int flags) override;
    void getUndoVals(UndoItemData* data) override;
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex) override;

    // Drawing.
    void draw(QPainter& painter, unsigned int flags) override;
    virtual void drawText(QPainter& painter, unsigned int flags);
    virtual void drawSimplified(QPainter& painter);
    virtual double pageMaxDrawingScale() const;
    virtual void calcHandwriteParam(double& a, double& b);

    // Themes and format setters.
    virtual void applyTheme(const Theme& theme, bool reset);
    virtual void applyThemeStyle(ThemeShape::ShapeStyle& style, bool reset, bool& handled);
    virtual LMTextFormat* getTextFormat();
    void setFormat(const LMShapeFormat& format, unsigned int flag) override;
    void setLineFormat(const LMLineFormat& line, unsigned int flag) override;
    void setFillFormat(const LMPaint& paint, unsigned int flag) override;
    void setShadowFormat(const LMShadow& shadow, unsigned int flag) override;
    void setHdStyleFormat(const LMHandDrawnStyle& style, unsigned int flag) override;
    virtual void setTextFormat(const LMTextFormat& format, unsigned int mask);

    // Text.
    virtual LMText* textAt(QPointF point);
    virtual void updateTextPreviewOutline();
    void getSpellCheckTexts(QVector<LMText::SpellCheckItem>& entries) override;
    using LMOpeObject::replaceTextStr;
    void replaceTextStr(const QString& find, const QString& replacement, QVector<LMItem*>& changed,
        unsigned int flags) override;
    bool findFromRichTexts(
        const QString& find, QVector<TextFindResult>& results, unsigned int flags) override;
    bool findFromPlainTexts(
        const QString& find, QVector<TextFindResult>& results, unsigned int flags) override;

    // Pictures.
    virtual bool hasPicture();

    virtual void initData(QRectF rect);
    virtual bool isCanAddTopic();
    virtual bool isCanAddBoundary() { return false; }
    virtual bool aviableToAddBoundary() { return false; }
    virtual bool aviableToAddSummary() { return false; }
    virtual bool isCanResetStyle() { return false; }
    virtual bool canDeleteOnlyTopic() { return false; }
    virtual bool isConnector() const;
    virtual bool isTSConnector() const;
    virtual bool isRelatConnector() const;
    virtual bool isSummary() const;
    virtual bool isSummaryTopic() const { return false; }
    virtual bool isBoundary() const;
    virtual bool isFloating() const;
    virtual bool isCallout() const;
    virtual bool isClipart() const;
    virtual bool isImage() const;
    virtual bool isPicture() const;
    virtual bool isTSTopic() const;
    virtual bool isGif() const;
    virtual bool isTextBox() const;
    virtual bool isFish() const;
    virtual bool isFishHead() { return false; }
    virtual bool isTimelineTop() { return false; }
    virtual bool isExistMainIdea() { return m_type == kTypeMainIdea; }
    virtual bool isHidden(bool slide) const;
    virtual bool isSlideHidden() const;
    virtual unsigned int themeLayout() { return 0; }
    virtual bool canMove() const { return true; }
    virtual bool isImageBackMode() { return false; }
    virtual void getObjectVector(QVector<LMItem*>& out, bool);
    virtual void tsBranchFormatShapes(QVector<LMItem*>&, unsigned int, bool) { }
    virtual void tsSubConnectors(QVector<LMItem*>&, bool) { }
    virtual void allBranchShapes(QVector<LMShape*>& out, bool withParentConnectorForFish, bool keepMarks);
    virtual LMItem* allBranchShapesForCopy();
    virtual void allBranchShapesForDelete(QVector<LMItem*>& out);
    virtual void getPathWithoutRotation(LMPath& path, bool toPage);
    virtual void getPath(LMPath& path, bool toPage);
    virtual void getSelectedPathForTools(QPainterPath& path, bool unused, double margin);
    virtual QRectF getSelectedRectForTools();
    virtual void alignValuesSheet(QVector<double>& values);
    virtual void updateOutline(bool recursive);
    virtual QRectF getOperateOutline(bool unused);
    virtual bool isEnterNotEndEditing() const { return false; }
    virtual void move(double dx, double dy, bool flag);
    virtual void moveForDisplay(double dx, double dy, bool, bool);
    virtual void moveTo(QPointF point);
    virtual void extendMove(double dx, double dy);
    virtual void scaleOffset(double dw, double dh, unsigned int handle);
    virtual void setTempTrans(bool on, bool recursive);
    virtual void updateValue(double w, double h, bool own);
    virtual void updateRate(double w, double h);
    virtual double operateWidth() const { return width(); }
    virtual void setOperateWidth(double value) { setWidth(value); }
    virtual double operateHeight() const { return height(); }
    virtual void setOperateHeight(double value) { setHeight(value); }
    virtual void selectOperation(bool) { }
    virtual void changeDependents(bool) { }
    virtual LMText* text() { return m_text; }
    virtual unsigned int setLayoutMode(unsigned int) { return 0; }
    virtual LMItem* replaceShape(unsigned int, bool) { return nullptr; }
    virtual void updateShapeForParse() { }
    virtual bool isInSelectRect(QRectF rect);
    virtual bool isInSelectPath(const QPainterPath& path);
    virtual bool isPtOnObj(QPointF point);
    virtual LMItem* getChildAt(QPointF) { return nullptr; }
    virtual void layoutForShapeChanged();
    virtual void dragUpEvent(QPointF) { }
    virtual void postMoveEvent(QPointF point, QPointF delta);
    virtual void setLocked(bool locked) { m_locked = locked; }

    // Themes applied to one item; they do nothing for an item that is not a
    // shape.
    void applyThemeColor(const ThemeColor* colors, bool reset);
    void applyRainbow(const ThemeEffect* effect, const ThemeColor* colors, bool reset);
    void applyThemeEffect(const ThemeEffect* effect, const ThemeColor* colors, bool reset);
    void applyThemeText(const ThemeText* texts, bool reset);
    void applyThemeShape(ThemeShape* shapes, bool reset);

    // Widens a running bounding box by the item's box in view coordinates.
    void simplifiedOutline(QPointF& topLeft, QPointF& bottomRight);
    // The item's outline in view coordinates, rounded as the simplified
    // drawing shows it; false (and out untouched) without an outline.
    bool simplifiedViewPath(QPainterPath& out);
    // Adapts the two hand-drawn parameters to the export resolution.
    static void changeManualEffect(double& a, double& b, unsigned int flags, bool strong);

    LMText* createText(const QString& plain, LMItem* owner);
    LMText* createTextFromHtml(const QString& html);

    LMItem* lastChildPicture() const;
    void removePictures();
    bool removeImageData(bool flag, bool force);
    bool updatePixmapFromPath(bool flag);
    bool changePicturePos(QPointF point, QPointF grabOffset);

    static LMItem* fromSvgPath(LMPage* page, const QString& path, unsigned int flags, bool, QString typeName);

    bool isSector() const;
    bool isCanTextScale();
    bool isMatrixItem();
    bool isLayoutTop(bool slide);
    void offsetOutline(double dx, double dy);
    void scaleToSize(double w, double h, unsigned int handle);
    void moveToHorizontalCenter();
    void moveToVerticalMiddle();
    void buildOutline();
    QString tempResourceDir() const;
    QString latinFontFamily() const;
    void setLatinFontFamily(const QString& family);
    const LMText* text() const { return m_text; }
    // Gives the item a text when it has none yet and answers it.
    LMText* ensureText();

    static LMItem* fromString(LMPage* page, const QString& xml, unsigned int flags);
    QString toString();

    QPointF m_relativePos;
    bool m_tempTrans = false;
    int m_bspAreaMask = 0;
    LMText* m_text = nullptr;
    bool m_showSelectFrame = true;
    QPixmap* m_shadowPixmap = nullptr;
    bool m_locked = false;
    QList<LMCover> m_covers;

protected:
    // The drawing scale of the page's drawing transform (1 without page).
    double pageDrawingScale() const;
};
