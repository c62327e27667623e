#pragma once

#include "lmitem.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

class LMTable;

// A picture item (type 25); the animated picture and the mark derive from it.
class LMOBJECTMODULE_EXPORT LMImage : public LMItem
{
public:
    LMImage();
    explicit LMImage(unsigned int type);
    ~LMImage() override;

    LMImage* objToImage() override { return this; }
    const LMImage* objToImage() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    // The table the picture holds; an ordinary picture holds none.
    virtual LMTable* getTable() { return nullptr; }

    // Sets the displayed bitmap, its format from `suffix` and, when `path`
    // is not empty, its file.
    virtual void setBitmap(QPixmap& pixmap, const QString& suffix, const QString& path, bool flag);
    // Replaces the displayed bitmap and keeps the file.
    void setBitmapOnly(QPixmap& pixmap, bool flag);
    // Reloads the displayed bitmap from the file.
    void updatePixmap(bool flag);

    // Picture files. Pictures come from documents, the clipboard and the
    // user's own files, so decoding is bounded twice: a picture whose header
    // declares more than kMaxDecodePixels is refused before anything is
    // allocated, and a picture above `maxPixels` x scale² is decoded scaled
    // down to that budget, keeping its proportions. The result carries the
    // screen's pixel ratio; a null pixmap when nothing could be decoded.
    static constexpr qint64 kMaxDecodePixels = qint64(1) << 26;
    static QPixmap loadPixmapFromFile(const QString& path, qint64 maxPixels, double scale);
    // The same for picture bytes that travel inside a document or the
    // clipboard; the format is taken from the content.
    static QPixmap loadPixmapFromData(const QByteArray& bytes, qint64 maxPixels, double scale);
    // Writes a non-null pixmap in the format named by the path's suffix,
    // replacing the file only after a complete write.
    static bool savePixmapToFile(const QPixmap& pixmap, const QString& path);
    // Scales a picture whose area exceeds `maxArea` down to that area,
    // keeping its proportions; smaller pictures come back unchanged.
    static QPixmap scalePixmap(const QPixmap& pixmap, qint64 maxArea);
    // The image format name of a file suffix ("jpg" and "jpeg" give "JPG",
    // an empty suffix "PNG").
    static QString suffixToFormat(const QString& suffix);

    QString m_imagePath;
    QString m_pixFormat;
    QPixmap m_bitmap;
};
