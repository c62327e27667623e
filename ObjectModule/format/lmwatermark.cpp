#include "lmwatermark.h"

#include "lmdocument.h"
#include "lmimage.h"
#include "lmpage.h"
#include "lmpaint.h"

#include "unitutil.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

constexpr unsigned int kDrawNoWatermark = 0x8;
// Watermark pictures are kept within ten million pixels.
constexpr qint64 kPictureBudget = 10000000;
// No page shows more tiles than this; past it the tiles are far below a
// pixel each, and a map stretched across huge distances would otherwise
// take minutes to paint.
constexpr qint64 kMaxTiles = 100000;

bool isTiled(short mode)
{
    return mode == 2 || mode == 3;
}

bool isTurned(short mode)
{
    return mode == 1 || mode == 3;
}

QColor textColor(const QColor& color, int alpha)
{
    QColor c = color;
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

int textWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(UnitUtil::pixelFont(font)).horizontalAdvance(text);
}

QPainterPath turned(const QPainterPath& path, const QPointF& centre)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(-45);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

// What of the painter's coordinates can show anything, or a null rectangle
// when that cannot be told.
QRectF visibleArea(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device)
        return QRectF();
    bool invertible = false;
    const QTransform back = painter.combinedTransform().inverted(&invertible);
    if (!invertible)
        return QRectF();
    QRectF area = back.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        area = area.intersected(painter.clipBoundingRect());
    return area;
}

// The tiles of a tiled watermark: tile (column, row) is `first` moved by
// (column, row) x pitch, for columns 0..columns and rows 0..rows. Only the
// tiles that can show are visited.
template <typename Visit>
void forEachTile(
    QPainter& painter, const QRectF& first, double pitch, double columns, double rows, Visit visit)
{
    if (!(pitch > 0) || !std::isfinite(columns) || !std::isfinite(rows) || columns < 0 || rows < 0)
        return;
    double c0 = 0, c1 = columns, r0 = 0, r1 = rows;
    const QRectF visible = visibleArea(painter);
    if (!visible.isNull()) {
        c0 = std::max(c0, std::floor((visible.left() - first.right()) / pitch));
        c1 = std::min(c1, std::ceil((visible.right() - first.left()) / pitch));
        r0 = std::max(r0, std::floor((visible.top() - first.bottom()) / pitch));
        r1 = std::min(r1, std::ceil((visible.bottom() - first.top()) / pitch));
    }
    if (c1 < c0 || r1 < r0 || (c1 - c0 + 1) * (r1 - r0 + 1) > double(kMaxTiles))
        return;
    for (qint64 row = qint64(r0); row <= qint64(r1); ++row) {
        for (qint64 column = qint64(c0); column <= qint64(c1); ++column)
            visit(QPointF(double(column) * pitch, double(row) * pitch));
    }
}

// The text tile at the origin of a tiled layout over `area`: the text at
// (90, 90), centred on that point, then moved to the pitch grid cell of the
// area's corner and turned for mode 3.
QPainterPath firstTextTile(
    const QFont& font, const QString& text, double pitch, const QRectF& area, short mode)
{
    QPainterPath path;
    path.addText(QPointF(90, 90), font, text);
    const QRectF box = path.boundingRect();
    path.translate(-box.width() / 2, -box.height() / 2);
    path.translate(pitch * std::trunc(area.x() / pitch), pitch * std::trunc(area.y() / pitch));
    if (mode == 3)
        path = turned(path, path.boundingRect().center());
    return path;
}

void drawPictureIn(QPainter& painter, const QPixmap& picture, const QRectF& cell, bool turn)
{
    if (turn) {
        painter.save();
        painter.translate(cell.center());
        painter.rotate(-45);
        painter.translate(-cell.center());
        painter.drawPixmap(cell, picture, QRectF(picture.rect()));
        painter.restore();
    } else {
        painter.drawPixmap(cell, picture, QRectF(picture.rect()));
    }
}

// The picture's size shrunk, keeping proportions, first to the width and
// then to the height of `area`; never enlarged.
QSizeF fittedInto(QSizeF size, const QRectF& area)
{
    if (size.width() > area.width() && size.width() > 0) {
        size = QSizeF(area.width(), size.height() * area.width() / size.width());
    }
    if (size.height() > area.height() && size.height() > 0) {
        size = QSizeF(size.width() * area.height() / size.height(), area.height());
    }
    return size;
}

} // namespace

void LMWatermark::assign(const LMWatermark& other)
{
    if (this == &other)
        return;
    kind = other.kind;
    text = other.text;
    fontName = other.fontName;
    fontSize = other.fontSize;
    textAlpha = other.textAlpha;
    color = other.color;
    textMode = other.textMode;
    pictureMode = other.pictureMode;
    picture = other.picture;
    zoom = other.zoom;
    pictureTransparency = other.pictureTransparency;
}

void LMWatermark::setImage(const QString& path)
{
    kind = KindPicture;
    picture = LMImage::loadPixmapFromFile(path, kPictureBudget, 1.0);
}

void LMWatermark::setImage(const QPixmap& pixmap)
{
    kind = KindPicture;
    picture = pixmap;
}

void LMWatermark::setTextWatermark(const QString& watermarkText, bool turnedText)
{
    kind = KindText;
    text = watermarkText;
    textMode = turnedText ? 1 : 0;
    fontSize = -1;
    textAlpha = 128;
    color = QColor(Qt::lightGray);
    picture = QPixmap();
}

void LMWatermark::setTextWatermark(const QString& watermarkText, bool turnedText, bool tiled)
{
    setTextWatermark(watermarkText, turnedText);
    textMode = short((tiled ? 2 : 0) + (turnedText ? 1 : 0));
    fontName = QStringLiteral("Arial");
}

bool LMWatermark::isOverspreadMode() const
{
    return (kind == KindText && isTiled(textMode)) || (kind == KindPicture && isTiled(pictureMode));
}

// ---------------------------------------------------------------------------
// Drawing

void LMWatermark::draw(QPainter& painter, LMPage* page, unsigned int drawFlags, QRectF area)
{
    if ((drawFlags & kDrawNoWatermark) || kind == KindNone || !document)
        return;
    if (!page)
        page = document->page();
    if (!page)
        return;
    const QRectF exportArea = page->exportArea(true);
    painter.save();
    if (!page->deviceTransform.isIdentity())
        painter.setTransform(page->deviceTransform, true);
    if (kind == KindText)
        drawText(painter, area, exportArea);
    else if (kind == KindPicture)
        drawPicture(painter, area.width() > 0 && area.height() > 0 ? area : exportArea, &exportArea);
    painter.restore();
}

void LMWatermark::drawText(QPainter& painter, const QRectF& given, const QRectF& exportArea)
{
    if (text.isEmpty())
        return;
    QRectF area = given;
    if (!(area.width() > 0 && area.height() > 0) || area.contains(exportArea))
        area = exportArea;
    QFont font(fontName);
    font.setPointSize(fontSize > 0 ? fontSize : 12);
    const QBrush brush(textColor(color, textAlpha));
    painter.setBrush(brush);

    if (isTiled(textMode)) {
        font.setWeight(QFont::Bold);
        const double pitch = textWidth(font, text) + 180;
        const QPainterPath first = firstTextTile(font, text, pitch, area, textMode);
        const QRectF firstBox = first.boundingRect();
        forEachTile(painter, firstBox, pitch, std::ceil(area.width() / pitch),
            std::ceil(area.height() / pitch), [&](const QPointF& offset) {
                if (firstBox.translated(offset).intersects(exportArea))
                    painter.fillPath(first.translated(offset), brush);
            });
        return;
    }

    area = exportArea;
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    path.translate(area.center() - path.boundingRect().center());
    if (isTurned(textMode))
        path = turned(path, area.center());
    const QRectF box = path.boundingRect();
    if (fontSize <= 0 && box.width() > 0 && box.height() > 0) {
        // An automatic size fills the export area.
        const double s = std::min(area.width() / box.width(), area.height() / box.height());
        QTransform t;
        t.translate(area.center().x(), area.center().y());
        t.scale(s, s);
        t.translate(-area.center().x(), -area.center().y());
        path = t.map(path);
    }
    painter.fillPath(path, brush);
}

QPixmap LMWatermark::preparedPicture(QSize& size)
{
    zoom = std::clamp(zoom, 10, 100);
    size = QSize(
        int(std::lround(picture.width() * zoom * 0.01)), int(std::lround(picture.height() * zoom * 0.01)));
    QPixmap scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (pictureTransparency > 0 && !scaled.isNull()) {
        QPixmap faded(scaled.size());
        faded.fill(Qt::transparent);
        QPainter fader(&faded);
        fader.setOpacity((100 - pictureTransparency) / 100.0);
        fader.drawPixmap(0, 0, scaled);
        fader.end();
        scaled = faded;
    }
    return scaled;
}

void LMWatermark::drawPicture(QPainter& painter, const QRectF& area, const QRectF* exportArea)
{
    if (picture.isNull() || pictureTransparency > 99)
        return;
    QSize size;
    const QPixmap scaled = preparedPicture(size);
    if (scaled.isNull())
        return;
    const double w = size.width();
    const double h = size.height();
    if (isTiled(pictureMode)) {
        double pitch = std::max(w, h) + 20;
        if (pictureMode == 3)
            pitch = double(std::lround(pitch * 1.4));
        const QPointF origin(pitch * std::trunc(area.x() / pitch), pitch * std::trunc(area.y() / pitch));
        const QRectF first(origin, QSizeF(w, h));
        forEachTile(painter, first, pitch, std::ceil(area.width() / pitch), std::ceil(area.height() / pitch),
            [&](const QPointF& offset) {
                const QRectF cell = first.translated(offset);
                if (!exportArea || cell.intersects(*exportArea))
                    drawPictureIn(painter, scaled, cell, pictureMode == 3);
            });
        return;
    }
    // One picture in the middle; the export area when drawing on a page,
    // the given area for print.
    const QRectF& frame = exportArea ? *exportArea : area;
    QRectF cell(QPointF(), fittedInto(QSizeF(w, h), frame));
    cell.moveCenter(frame.center());
    if (!exportArea || cell.intersects(*exportArea))
        drawPictureIn(painter, scaled, cell, pictureMode == 1);
}

void LMWatermark::paintPdf(QPainter& painter, LMPage* page)
{
    if (!page || (kind != KindText && kind != KindPicture))
        return;
    if (!isTiled(kind == KindText ? textMode : pictureMode))
        return;
    const QRectF area = page->exportArea(true);
    painter.save();
    if (kind == KindPicture) {
        paintPdfImageWatermark(painter, area);
        painter.restore();
        return;
    }
    if (!text.isEmpty()) {
        const bool large = area.width() > 10000 || area.height() > 10000;
        QFont font(fontName);
        font.setPointSize(fontSize > 0 ? fontSize : (large ? 48 : 12));
        font.setWeight(QFont::Bold);
        const QBrush brush(textColor(color, textAlpha));
        painter.setBrush(brush);
        const double pitch = std::max(double(textWidth(font, text) + 180),
            std::max(std::trunc(area.width() / 100), std::trunc(area.height() / 100)));
        const QPainterPath first = firstTextTile(font, text, pitch, area, textMode);
        forEachTile(painter, first.boundingRect(), pitch, std::ceil(area.width() / pitch),
            std::ceil(area.height() / pitch),
            [&](const QPointF& offset) { painter.fillPath(first.translated(offset), brush); });
    }
    painter.restore();
}

void LMWatermark::paintPdfImageWatermark(QPainter& painter, const QRectF& area)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawPicture(painter, area, nullptr);
}

// ---------------------------------------------------------------------------
// XML

QString LMWatermark::pictureResource()
{
    if (picture.isNull() || !document)
        return QString();
    return LMPaint::savePictureResource(document, picture);
}

void LMWatermark::saveTo(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(QStringLiteral("Watermark"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("WMReadOnly"), readOnly ? QStringLiteral("1") : QStringLiteral("0"));
    if (kind == KindText) {
        element.setAttribute(QStringLiteral("Type"), QStringLiteral("Text"));
        element.setAttribute(QStringLiteral("FontName"), XmlSanitizer::clean(fontName));
        element.setAttribute(QStringLiteral("Text"), XmlSanitizer::clean(text));
        element.setAttribute(QStringLiteral("FontSize"), fontSize);
        element.setAttribute(QStringLiteral("Mode"), int(textMode));
        element.setAttribute(QStringLiteral("Transparency"), textAlpha);
        element.setAttribute(QStringLiteral("Color"), color.name());
    } else if (kind == KindPicture) {
        element.setAttribute(QStringLiteral("Type"), QStringLiteral("Image"));
        element.setAttribute(QStringLiteral("Zoom"), zoom);
        element.setAttribute(QStringLiteral("ImageMode"), int(pictureMode));
        element.setAttribute(QStringLiteral("ImgTransparency"), pictureTransparency);
        const QString id = pictureResource();
        if (!id.isEmpty())
            element.setAttribute(QStringLiteral("Res"), id);
    } else {
        element.setAttribute(QStringLiteral("Type"), QStringLiteral("None"));
    }
}

void LMWatermark::saveTo(XmlStreamWriter& writer)
{
    writer.writeStartElement(QStringLiteral("Watermark"));
    writer.writeAttribute(QStringLiteral("WMReadOnly"), readOnly ? "1" : "0");
    if (kind == KindText) {
        writer.writeAttribute(QStringLiteral("Type"), "Text");
        writer.writeAttribute(QStringLiteral("FontName"), fontName);
        writer.writeAttribute(QStringLiteral("Text"), text);
        writer.writeAttribute(QStringLiteral("FontSize"), fontSize);
        writer.writeAttribute(QStringLiteral("Mode"), int(textMode));
        writer.writeAttribute(QStringLiteral("Transparency"), textAlpha);
        writer.writeAttribute(QStringLiteral("Color"), color.name());
    } else if (kind == KindPicture) {
        writer.writeAttribute(QStringLiteral("Type"), "Image");
        writer.writeAttribute(QStringLiteral("Zoom"), zoom);
        writer.writeAttribute(QStringLiteral("ImageMode"), int(pictureMode));
        writer.writeAttribute(QStringLiteral("ImgTransparency"), pictureTransparency);
        const QString id = pictureResource();
        if (!id.isEmpty())
            writer.writeAttribute(QStringLiteral("Res"), id);
    } else if (kind == KindNone) {
        writer.writeAttribute(QStringLiteral("Type"), "None");
    }
    writer.writeEndElement();
}

bool LMWatermark::parse(const QDomElement& element, unsigned int)
{
    if (element.isNull())
        return false;
    readOnly = element.attribute(QStringLiteral("WMReadOnly")) == QLatin1String("1");
    const QString type = element.attribute(QStringLiteral("Type"));
    auto readInt = [&element](const QString& name, auto& field) {
        const QString value = element.attribute(name);
        if (!value.isEmpty())
            field = std::remove_reference_t<decltype(field)>(value.toInt());
    };
    if (type == QLatin1String("Image")) {
        kind = KindPicture;
        readInt(QStringLiteral("ImageMode"), pictureMode);
        readInt(QStringLiteral("ImgTransparency"), pictureTransparency);
        readInt(QStringLiteral("Zoom"), zoom);
        if (element.hasAttribute(QStringLiteral("Res"))) {
            const QString path = LMDocument::relsImgPath(element.attribute(QStringLiteral("Res")));
            if (!path.isEmpty())
                picture = LMImage::loadPixmapFromFile(path, kPictureBudget, 1.0);
        }
    } else if (type == QLatin1String("None")) {
        kind = KindNone;
    } else if (type == QLatin1String("Text")) {
        kind = KindText;
        readInt(QStringLiteral("FontSize"), fontSize);
        readInt(QStringLiteral("Mode"), textMode);
        readInt(QStringLiteral("Transparency"), textAlpha);
        if (element.hasAttribute(QStringLiteral("Color")))
            color = QColor(element.attribute(QStringLiteral("Color")));
        fontName = element.attribute(QStringLiteral("FontName"));
        text = element.attribute(QStringLiteral("Text"));
    }
    return true;
}

bool LMWatermark::parse(QXmlStreamReader& reader, unsigned int)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    readOnly = attributes.value(QLatin1String("WMReadOnly")) == QLatin1String("1");
    const QStringRef type = attributes.value(QLatin1String("Type"));
    auto readInt = [&attributes](const char* name, auto& field) {
        if (attributes.hasAttribute(QLatin1String(name)))
            field = std::remove_reference_t<decltype(field)>(attributes.value(QLatin1String(name)).toInt());
    };
    if (type == QLatin1String("Image")) {
        kind = KindPicture;
        readInt("ImageMode", pictureMode);
        readInt("ImgTransparency", pictureTransparency);
        readInt("Zoom", zoom);
        if (attributes.hasAttribute(QLatin1String("Res"))) {
            const QString path = LMDocument::relsImgPath(attributes.value(QLatin1String("Res")).toString());
            if (!path.isEmpty())
                picture = LMImage::loadPixmapFromFile(path, kPictureBudget, 1.0);
        }
    } else if (type == QLatin1String("None")) {
        kind = KindNone;
    } else if (type == QLatin1String("Text")) {
        kind = KindText;
        readInt("FontSize", fontSize);
        readInt("Mode", textMode);
        readInt("Transparency", textAlpha);
        if (attributes.hasAttribute(QLatin1String("Color")))
            color = QColor(attributes.value(QLatin1String("Color")).toString());
        if (attributes.hasAttribute(QLatin1String("FontName")))
            fontName = attributes.value(QLatin1String("FontName")).toString();
        if (attributes.hasAttribute(QLatin1String("Text")))
            text = attributes.value(QLatin1String("Text")).toString();
    }
    return true;
}
