#pragma once

#include "lmobjectmodule_global.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QDomElement;
class QPainter;
class QXmlStreamReader;
class XmlStreamWriter;
class LMDocument;
class LMPage;

// The user's watermark of a document: a text or a picture drawn over (or
// under) every page, once in the middle of the page or repeated as tiles
// across it, optionally turned by 45 degrees.
//
// Layout modes (`textMode`, `pictureMode`): bit 0 turns the watermark,
// bit 1 tiles it; 0 single and level, 1 single and turned, 2 tiled and
// level, 3 tiled and turned.
class LMOBJECTMODULE_EXPORT LMWatermark
{
public:
    enum Kind : unsigned int { KindNone = 0, KindText = 1, KindPicture = 2 };

    LMWatermark() = default;

    // Copies everything but the owning document and the read-only flag.
    void assign(const LMWatermark& other);

    // A picture watermark from a file (read within ten million pixels) or
    // from a pixmap.
    void setImage(const QString& path);
    void setImage(const QPixmap& pixmap);
    void setTextWatermark(const QString& watermarkText, bool turned);
    void setTextWatermark(const QString& watermarkText, bool turned, bool tiled);

    // Whether the watermark is repeated across the page.
    bool isOverspreadMode() const;

    // Draws on the page (the document's current page when null) on screen,
    // into images, slides and print. Draw flag 0x8 suppresses it. A text is
    // laid out over `area` when given, else over the page's export area.
    void draw(QPainter& painter, LMPage* page, unsigned int drawFlags, QRectF area);
    // The tiled watermark for PDF and print output; single watermarks are
    // drawn by draw().
    void paintPdf(QPainter& painter, LMPage* page);
    void paintPdfImageWatermark(QPainter& painter, const QRectF& area);

    // The "Watermark" element. A picture is stored as a media file of the
    // document being saved; readers take it back from the loaded document's
    // media files.
    void saveTo(QDomElement& parent);
    void saveTo(XmlStreamWriter& writer);
    bool parse(const QDomElement& element, unsigned int flags);
    bool parse(QXmlStreamReader& reader, unsigned int flags);

    unsigned int kind = KindNone;
    LMDocument* document = nullptr;
    QString text;
    QString fontName = QStringLiteral("Arial");
    int zoom = 100;
    int pictureTransparency = 0;
    int fontSize = -1;
    int textAlpha = 128;
    QColor color = QColor(Qt::gray);
    short textMode = 1;
    short pictureMode = 0;
    QPixmap picture;
    bool readOnly = false;

private:
    void drawText(QPainter& painter, const QRectF& area, const QRectF& exportArea);
    void drawPicture(QPainter& painter, const QRectF& area, const QRectF* exportArea);
    // The picture at its zoom, faded by its transparency; its size is the
    // cell size of the layout.
    QPixmap preparedPicture(QSize& size);
    QString pictureResource();
};
