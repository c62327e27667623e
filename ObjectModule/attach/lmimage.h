#pragma once

#include "lmitem.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class LMTable;
class LMPage;

// One pen stroke that other clients of the document format draw on a
// picture; kept as data and handed on, never drawn here.
struct GraffitiStroke
{
    qint32 pathType = 0;
    QColor color;
    float strokeWidth = 0;
    QList<QPointF> points;
};

struct ImageGraffiti
{
    QList<GraffitiStroke> strokes;
    qint32 graffitiType = 0;
};

// A picture item (type 25): a plain picture, a formula picture (with its
// MathML) or a table picture (holding a table). It draws a display copy
// reduced to what the screen needs; the full image stays in a private file
// in the page's temporary picture folder, from which the copy is reloaded
// when the zoom asks for more detail. The mark and the animated picture
// derive from it.
class LMOBJECTMODULE_EXPORT LMImage : public LMItem
{
public:
    LMImage();
    explicit LMImage(unsigned int type);
    ~LMImage() override;

    using LMItem::parseChildNode;
    using LMItem::saveTo;

    LMImage* objToImage() override { return this; }
    const LMImage* objToImage() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;
    void getUndoVals(UndoItemData* data) override;
    void setUndoVals(
        UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex) override;

    // XML: the image as a media entry or a temporary file, the formula and
    // the table.
    void saveTo(QDomElement& element, unsigned int flags) override;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) override;
    void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number) override;
    void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number) override;

    // Kinds and the table holder.
    bool isPurePicture() const;
    bool isTable() const;
    LMTable* getTable();
    void setTableData(LMTable* table);
    void clearTable();

    // Crop state.
    bool isCropped() const { return !m_croppingOriginalBitmap.isNull(); }
    QPixmap& getCroppingOriginalBitmap() { return m_croppingOriginalBitmap; }
    QRectF& getCroppingRectRatio() { return m_croppingRectRatio; }
    void clearCroppingContext();

    void setDuplicateNameFlag(bool flag) { m_duplicateNameFlag = flag; }
    bool duplicateNameFlag() const { return m_duplicateNameFlag; }

    // Picture files.
    static QString newImageBaseName(const QString& tail);
    static QString imageTempName(const QString& name, const QString& suffix);
    static QString imageTempPath(const QString& name, QString& folderKey);
    static QString newImagePathAndSave(LMPage* page, QPixmap& pixmap, const QString& sourcePath);
    // Renames the picture's file by copying it; false (and the old name
    // kept) when the copy fails.
    bool changeImageName(const QString& name);
    bool saveToFile(const QString& path, QString& suffix);
    // Writes a non-null pixmap (image) in the format named by the path's
    // suffix, PNG under path + ".png" when it has none, replacing the file
    // only after a complete write.
    static bool savePixmapToFile(const QPixmap& pixmap, const QString& path);
    static bool saveImageToFile(const QImage& image, const QString& path);
    static bool isNormalImageSuffix(const QString& suffix);
    static QString suffixToFormat(const QString& suffix);
    static QString formatToSuffix(const QString& format);

    // Size rules of the display copy.
    static QSize fitToMaxDimensions(const QSize& size, qint64 budget, double scale);
    static QSize calculateDisplaySize(const QSize& size, qint64 budget);
    static QSize calibrateBigImageSize(const QSize& size, int bigCount, bool* big = nullptr);
    static QSize calculateOptimalDisplayPixmapSize(const QSize& fileSize, const QSize& displaySize);
    static QSize calculateDisplayPixmapSize(
        LMPage* page, const QSize& displaySize, const QString& path, bool* big = nullptr);

    // Loading. Pictures come from documents, the clipboard and the user's
    // own files, so decoding is bounded twice: a picture whose header
    // declares more than kMaxDecodePixels is refused before anything is
    // allocated, and a picture above `maxPixels` x scale² is decoded scaled
    // down to that budget, keeping its proportions. The result carries the
    // screen's pixel ratio; a null pixmap when nothing could be decoded.
    static constexpr qint64 kMaxDecodePixels = qint64(1) << 26;
    static QPixmap loadPixmapFromFile(const QString& path, qint64 maxPixels, double scale);
    static QPixmap loadPixmapFromFile(const QString& path, const QSize& size);
    static QImage loadImageFromFile(const QString& path, qint64 maxPixels, double scale);
    // The same for picture bytes that travel inside a document or the
    // clipboard; the format is taken from the content.
    static QPixmap loadPixmapFromData(const QByteArray& bytes, qint64 maxPixels, double scale);
    static QPixmap parseErrorSuffixImage(const QString& path);
    static QSize getImageOriginalSize(const QString& path);
    QPixmap bitmapOriginal(int budget, double scale) const;

    // Giving the picture an image.
    virtual void setBitmap(QPixmap& pixmap, const QString& suffix, const QString& sourcePath, bool keepArea);
    void changeBitmap(QPixmap& pixmap, const QString& suffix, const QString& sourcePath, bool force);
    void setBitmapOnly(QPixmap& pixmap, bool forget);
    void setBitmapSimply(QPixmap& pixmap, const QString& suffix);
    void compressImageForced();
    void updatePixmap(bool registerLoaded);
    void reload(bool full);

    // Drawing.
    void draw(QPainter& painter, unsigned int flags) override;
    void drawReal(QPainter& painter, unsigned int flags);
    void drawSimplified(QPainter& painter) override;
    static QPixmap pixmapToTranslucent(const QPixmap& pixmap);
    static QPixmap scalePixmap(QPixmap& pixmap, int width, int height, bool keepRatio);
    static QPixmap scalePixmap(QPixmap& pixmap, qint64 budget);

    // On the canvas.
    QPointF position() const;
    QRectF getOutline2(unsigned int flags) override;
    bool isPtOnObj(QPointF point) override;
    void scaleOffset(double dx, double dy, unsigned int handle) override;
    void postMoveEvent(QPointF point, QPointF delta) override;
    void setLocked(bool locked) override;
    bool findFromRichTexts(
        const QString& text, QVector<TextFindResult>& results, unsigned int flags) override;

    // Crop, quarter turns and mirroring of a pure picture.
    void crop(const QRectF& ratio);
    void resetCrop();
    void rotate90(bool clockwise);
    void horMirror();
    void updateCroppingDataWhenRotate90(double angle);
    void updateCroppingDataWhenHorMirror();
    QPixmap pixmapForCropping() const;
    QSize getResetSize() const;
    bool isAspectRatioChanged() const;
    double getRealWhRatio() const;

    QString m_mathMml;
    LMTable* m_table = nullptr;
    QString m_format = QStringLiteral("PNG");
    QPixmap m_pixmap;
    QString m_filePath;
    QRectF m_croppingRectRatio = QRectF(0, 0, 1, 1);
    QPixmap m_croppingOriginalBitmap;
    QString m_croppingOriginalPath;
    QSizeF m_croppingOriginalSize = QSizeF(-1, -1);
    QString m_hdPencilDataPath;
    QString m_iosPencilDataPath;
    qint16 m_reloadFailures = 0;
    ImageGraffiti m_graffiti;
    double m_loadScale = 1.0;
    QString m_coopImageId;
    bool m_duplicateNameFlag = false;

private:
    // Where a picture named by a document's "rId" may come from: this
    // process's own temporary folder (its picture folders and clip folder).
    static bool isProcessTempFile(const QString& path);
    void writeData(LMDocument* document, QString& dataAttribute, QString& dataValue, QString& relsTarget);
    void readData(const QString& res, const QString& rid, bool setFormatFromRes);
    QString writeTempCopy();
    void noteLoaded(bool big);
};
