// A fill in the two XML forms and in undo records. Pictures travel inside
// the element (Base64 PNG) or, while a document is saved, as media files of
// the document named by a relationship id; a fill never names a file of its
// own, so a document cannot make the program read a file outside itself.
#include "lmpaint.h"

#include "lmdocument.h"
#include "lmimage.h"
#include "undoitemdata.h"

#include "xmlparser.h"

#include <QBuffer>
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {
const QString kTypeNames[]
    = { QString(), QStringLiteral("Solid"), QStringLiteral("Linear"), QStringLiteral("Radial"),
          QStringLiteral("Rectangle"), QString(), QStringLiteral("Hatch"), QStringLiteral("Texture") };

// Pictures of fills are kept within ten million pixels.
constexpr qint64 kPictureBudget = 10000000;

short typeFromName(const QString& name)
{
    for (short i = 1; i <= 7; ++i) {
        if (!kTypeNames[i].isEmpty() && kTypeNames[i] == name)
            return i;
    }
    return LMPaint::PT_None;
}

LMColor white()
{
    return LMColor(QColor(Qt::white));
}

// A stop's offset is stored as a whole percentage; files hold an int.
constexpr double kMaxStopPosition = std::numeric_limits<int>::max() / 100.0;

int offsetPercent(float position)
{
    const float percent = std::floor(position * 100.0f + 0.5f);
    // An offset read at the edge of the int range comes back a little
    // beyond it after the float round trip; it is written as the edge.
    if (percent >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (percent < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return std::isnan(percent) ? 0 : int(percent);
}

QPixmap pictureFromBase64(const QString& text)
{
    return LMImage::loadPixmapFromData(QByteArray::fromBase64(text.toUtf8()), kPictureBudget, 1.0);
}

QString pictureToBase64(const QPixmap& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

QPixmap pictureOfRelationship(const QString& id, const QPixmap& current)
{
    const QString path = LMDocument::relsImgPath(id);
    return path.isEmpty() ? current : LMImage::loadPixmapFromFile(path, kPictureBudget, 1.0);
}

// A picture is stored through the document's media folder while the
// document is saved, and inside the element at any other time.
bool savingMedia(const LMDocument* document)
{
    return document && !document->m_mediaFolder.isEmpty();
}

int predefineIndex(const LMPaint& paint)
{
    if (paint.bkgType == BkgPicture)
        return paint.pictureIndex;
    return paint.bkgType == BkgTexture ? paint.patternIndex : -1;
}
} // namespace

void LMPaint::resetForRead()
{
    stops.clear();
    fillType = PT_None;
    direction = 0;
    focusX = 50;
    focusY = 50;
    opacity = 255;
    fitTo = FitToNone;
    bkgType = BkgTexture;
}

void LMPaint::storePicture(const QPixmap& picture)
{
    QPixmap** slot = nullptr;
    if (bkgType == BkgTexture)
        slot = &texturePixmap;
    else if (bkgType == BkgPicture)
        slot = &picturePixmap;
    if (!slot)
        return;
    if (*slot)
        **slot = picture;
    else
        *slot = new QPixmap(picture);
}

QString LMPaint::savePictureResource(LMDocument* document, const QPixmap& picture)
{
    if (!savingMedia(document) || picture.isNull())
        return QString();
    const int number = document->m_relsCounter;
    const qint64 key = picture.cacheKey();
    QString name = document->m_savedPixmapNames.value(key);
    if (name.isEmpty()) {
        name = QStringLiteral("%1%2%3").arg(QStringLiteral("image")).arg(number).arg(QStringLiteral(".png"));
        // A failed write is not a failed save: the reference stays and the
        // picture is missing when the document is opened again.
        LMImage::savePixmapToFile(picture, document->m_mediaFolder + name);
        document->m_savedPixmapNames.insert(key, name);
    }
    const QString id = QStringLiteral("%1%2").arg(QStringLiteral("rId")).arg(number);
    if (!document->m_relsElement.isNull()) {
        QDomElement relationship
            = document->m_relsElement.ownerDocument().createElement(QStringLiteral("Relationship"));
        relationship.setAttribute(QStringLiteral("Id"), id);
        relationship.setAttribute(QStringLiteral("Target"), QStringLiteral("../media/") + name);
        document->m_relsElement.appendChild(relationship);
    }
    ++document->m_relsCounter;
    return id;
}

bool LMPaint::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    resetForRead();

    QString name = element.attribute(QStringLiteral("GradientType"));
    if (name == QLatin1String("Path"))
        name = QStringLiteral("Radial");
    if (name.isEmpty())
        name = element.attribute(QStringLiteral("Type"));
    const short type = typeFromName(name);

    auto colorOf = [](const QDomElement& holder, const QString& childName) {
        LMColor color = white();
        const QDomElement child = holder.firstChildElement(childName);
        if (!child.isNull())
            color.parse(child);
        return color;
    };

    switch (type) {
    case PT_Solid:
        fillType = PT_Solid;
        stops.append(ColorStop(0.0f, colorOf(element, QStringLiteral("Color"))));
        break;
    case PT_Hatch: {
        fillType = PT_Hatch;
        stops.append(ColorStop(0.0f, colorOf(element, QStringLiteral("ForeColor"))));
        stops.append(ColorStop(1.0f, colorOf(element, QStringLiteral("BackColor"))));
        const QString style = element.attribute(QStringLiteral("Style"));
        patternIndex = style.isEmpty() ? -1 : short(style.toInt());
        break;
    }
    case PT_Texture: {
        fillType = PT_Texture;
        patternIndex = -1;
        const QString opacityText = element.attribute(QStringLiteral("Opacity"));
        if (!opacityText.isEmpty())
            opacity = short(opacityText.toInt());
        const QString fitText = element.attribute(QStringLiteral("FitToFixed"));
        const int fit = fitText.isEmpty() ? 0 : fitText.toInt();
        fitTo = fit;
        bkgType = fit != 0 ? BkgPicture : BkgTexture;
        const QString predefine = element.attribute(QStringLiteral("Predefine"));
        if (!predefine.isEmpty()) {
            if (bkgType == BkgPicture)
                pictureIndex = short(predefine.toInt());
            else
                patternIndex = short(predefine.toInt());
        }
        // The attribute holds the picture itself, never a file to open.
        QPixmap picture;
        const QString data = element.attribute(QStringLiteral("Data"));
        if (!data.isEmpty())
            picture = pictureFromBase64(data);
        const QDomElement child = element.firstChildElement(QStringLiteral("Data"));
        if (!child.isNull()) {
            if (child.hasAttribute(QStringLiteral("Res")))
                picture = pictureOfRelationship(child.attribute(QStringLiteral("Res")), picture);
            else if (child.firstChild().isText())
                picture = pictureFromBase64(child.firstChild().nodeValue());
        }
        storePicture(picture);
        break;
    }
    case PT_Linear:
    case PT_Radial:
    case PT_Rectangle: {
        fillType = type;
        for (QDomElement stop = element.firstChildElement(); !stop.isNull();
             stop = stop.nextSiblingElement()) {
            const QString offset = stop.attribute(QStringLiteral("Offset"));
            const float position = offset.isEmpty() ? 0.0f : float(offset.toInt()) / 100.0f;
            stops.append(ColorStop(position, colorOf(stop, QStringLiteral("Color"))));
        }
        if (type == PT_Linear) {
            const QString value = element.attribute(QStringLiteral("Direction"));
            if (!value.isEmpty())
                direction = short(value.toInt());
        } else {
            const QString x = element.attribute(QStringLiteral("FocusX"));
            const QString y = element.attribute(QStringLiteral("FocusY"));
            if (!x.isEmpty())
                focusX = short(x.toInt());
            if (!y.isEmpty())
                focusY = short(y.toInt());
        }
        break;
    }
    default:
        break;
    }
    return true;
}

bool LMPaint::parse(QXmlStreamReader& reader)
{
    resetForRead();
    const QXmlStreamAttributes attributes = reader.attributes();

    QString name = attributes.value(QLatin1String("GradientType")).toString();
    if (name == QLatin1String("Path"))
        name = QStringLiteral("Radial");
    if (name.isEmpty())
        name = attributes.value(QLatin1String("Type")).toString();
    const short type = typeFromName(name);
    fillType = type;

    QPixmap picture;
    switch (type) {
    case PT_Hatch:
        patternIndex = attributes.hasAttribute(QLatin1String("Style"))
            ? short(attributes.value(QLatin1String("Style")).toInt())
            : short(-1);
        break;
    case PT_Texture: {
        const QString opacityText = attributes.value(QLatin1String("Opacity")).toString();
        if (!opacityText.isEmpty())
            opacity = short(opacityText.toInt());
        const QString fitText = attributes.value(QLatin1String("FitToFixed")).toString();
        const int fit = fitText.isEmpty() ? 0 : fitText.toInt();
        fitTo = fit;
        bkgType = fit != 0 ? BkgPicture : BkgTexture;
        const QString predefine = attributes.value(QLatin1String("Predefine")).toString();
        const short index = predefine.isEmpty() ? short(-1) : short(predefine.toInt());
        if (bkgType == BkgPicture)
            pictureIndex = index;
        else
            patternIndex = index;
        const QString data = attributes.value(QLatin1String("Data")).toString();
        if (!data.isEmpty())
            picture = pictureFromBase64(data);
        break;
    }
    case PT_Linear:
        if (attributes.hasAttribute(QLatin1String("Direction")))
            direction = short(attributes.value(QLatin1String("Direction")).toInt());
        break;
    case PT_Radial:
    case PT_Rectangle:
        if (attributes.hasAttribute(QLatin1String("FocusX")))
            focusX = short(attributes.value(QLatin1String("FocusX")).toInt());
        if (attributes.hasAttribute(QLatin1String("FocusY")))
            focusY = short(attributes.value(QLatin1String("FocusY")).toInt());
        break;
    default:
        break;
    }

    while (reader.readNextStartElement()) {
        const QStringRef child = reader.name();
        if (type == PT_Solid && child == QLatin1String("Color")) {
            LMColor color = white();
            color.parse(reader);
            stops.append(ColorStop(0.0f, color));
            reader.skipCurrentElement();
        } else if (type == PT_Hatch
            && (child == QLatin1String("ForeColor") || child == QLatin1String("BackColor"))) {
            LMColor color = white();
            color.parse(reader);
            stops.append(ColorStop(child == QLatin1String("ForeColor") ? 0.0f : 1.0f, color));
            reader.skipCurrentElement();
        } else if ((type == PT_Linear || type == PT_Radial || type == PT_Rectangle)
            && child == QLatin1String("Stop")) {
            const QStringRef offset = reader.attributes().value(QLatin1String("Offset"));
            const float position = reader.attributes().hasAttribute(QLatin1String("Offset"))
                ? float(offset.toInt()) / 100.0f
                : 0.0f;
            if (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("Color")) {
                    LMColor color = white();
                    color.parse(reader);
                    stops.append(ColorStop(position, color));
                }
                reader.skipCurrentElement(); // the colour element
                reader.skipCurrentElement(); // the rest of the stop
            }
        } else if (type == PT_Texture && child == QLatin1String("Data")) {
            if (reader.attributes().hasAttribute(QLatin1String("Res")))
                picture = pictureOfRelationship(
                    reader.attributes().value(QLatin1String("Res")).toString(), picture);
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    if (type == PT_Texture)
        storePicture(picture);
    return true;
}

void LMPaint::saveTo(QDomElement& parent, const QString& name, LMDocument* document) const
{
    QDomDocument owner = parent.ownerDocument();
    QDomElement element = owner.createElement(name);
    parent.appendChild(element);

    auto writeStops = [&]() {
        for (const ColorStop& stop : stops) {
            QDomElement stopElement = owner.createElement(QStringLiteral("Stop"));
            stopElement.setAttribute(QStringLiteral("Offset"), offsetPercent(stop.first));
            stop.second.saveTo(stopElement, QStringLiteral("Color"));
            element.appendChild(stopElement);
        }
    };

    switch (fillType) {
    case PT_Solid:
        element.setAttribute(QStringLiteral("Type"), kTypeNames[PT_Solid]);
        if (!stops.isEmpty())
            stops[0].second.saveTo(element, QStringLiteral("Color"));
        break;
    case PT_Linear:
        element.setAttribute(QStringLiteral("Type"), kTypeNames[PT_Linear]);
        element.setAttribute(QStringLiteral("Direction"), int(direction));
        writeStops();
        break;
    case PT_Radial:
    case PT_Rectangle:
        element.setAttribute(QStringLiteral("Type"), kTypeNames[fillType]);
        element.setAttribute(QStringLiteral("FocusX"), int(focusX));
        element.setAttribute(QStringLiteral("FocusY"), int(focusY));
        writeStops();
        break;
    case PT_Hatch:
        element.setAttribute(QStringLiteral("Type"), kTypeNames[PT_Hatch]);
        if (stops.size() >= 2) {
            stops[0].second.saveTo(element, QStringLiteral("ForeColor"));
            stops[1].second.saveTo(element, QStringLiteral("BackColor"));
        }
        element.setAttribute(QStringLiteral("Style"), int(patternIndex));
        break;
    case PT_Texture: {
        element.setAttribute(QStringLiteral("Type"), kTypeNames[PT_Texture]);
        element.setAttribute(QStringLiteral("Opacity"), int(opacity));
        element.setAttribute(QStringLiteral("Predefine"), predefineIndex(*this));
        element.setAttribute(
            QStringLiteral("Fitto"), fitTo == FitToView ? QStringLiteral("1") : QStringLiteral("0"));
        element.setAttribute(QStringLiteral("FitToFixed"), fitTo);
        const QPixmap* picture = activePicture();
        if (!picture || !document)
            break;
        QDomElement data = owner.createElement(QStringLiteral("Data"));
        if (savingMedia(document))
            data.setAttribute(QStringLiteral("Res"), savePictureResource(document, *picture));
        else
            data.appendChild(owner.createTextNode(pictureToBase64(*picture)));
        element.appendChild(data);
        break;
    }
    default:
        break;
    }
}

void LMPaint::saveTo(XmlStreamWriter& writer, const QString& name, LMDocument* document) const
{
    writer.writeStartElement(name);
    auto writeStops = [&]() {
        for (const ColorStop& stop : stops) {
            writer.writeStartElement(QStringLiteral("Stop"));
            writer.writeAttribute(QStringLiteral("Offset"), offsetPercent(stop.first));
            stop.second.saveTo(writer, QStringLiteral("Color"));
            writer.writeEndElement();
        }
    };
    switch (fillType) {
    case PT_Solid:
        writer.writeAttribute(QStringLiteral("Type"), kTypeNames[PT_Solid]);
        if (!stops.isEmpty())
            stops[0].second.saveTo(writer, QStringLiteral("Color"));
        break;
    case PT_Linear:
        writer.writeAttribute(QStringLiteral("Type"), kTypeNames[PT_Linear]);
        writer.writeAttribute(QStringLiteral("Direction"), int(direction));
        writeStops();
        break;
    case PT_Radial:
    case PT_Rectangle:
        writer.writeAttribute(QStringLiteral("Type"), kTypeNames[fillType]);
        writer.writeAttribute(QStringLiteral("FocusX"), int(focusX));
        writer.writeAttribute(QStringLiteral("FocusY"), int(focusY));
        writeStops();
        break;
    case PT_Hatch:
        writer.writeAttribute(QStringLiteral("Type"), kTypeNames[PT_Hatch]);
        writer.writeAttribute(QStringLiteral("Style"), int(patternIndex));
        if (stops.size() >= 2) {
            stops[0].second.saveTo(writer, QStringLiteral("ForeColor"));
            stops[1].second.saveTo(writer, QStringLiteral("BackColor"));
        }
        break;
    case PT_Texture: {
        writer.writeAttribute(QStringLiteral("Type"), kTypeNames[PT_Texture]);
        writer.writeAttribute(QStringLiteral("Opacity"), int(opacity));
        writer.writeAttribute(QStringLiteral("Predefine"), predefineIndex(*this));
        writer.writeAttribute(QStringLiteral("Fitto"), fitTo == FitToView ? "1" : "0");
        writer.writeAttribute(QStringLiteral("FitToFixed"), fitTo);
        const QPixmap* picture = activePicture();
        if (!picture || !document)
            break;
        if (savingMedia(document)) {
            writer.writeStartElement(QStringLiteral("Data"));
            writer.writeAttribute(QStringLiteral("Res"), savePictureResource(document, *picture));
            writer.writeEndElement();
        } else {
            writer.writeAttribute(QStringLiteral("Data"), pictureToBase64(*picture));
        }
        break;
    }
    default:
        break;
    }
    writer.writeEndElement();
}

// ---------------------------------------------------------------------------
// Undo values

void LMPaint::toUndoVals(UndoItemData* data) const
{
    if (!data)
        return;
    data->ints.append(fillType);
    if (fillType == PT_None)
        return;
    data->ints.append(stops.size());
    for (const ColorStop& stop : stops) {
        data->reals.append(stop.first);
        stop.second.toUndoValue(data->ints);
    }
    data->ints << direction << focusX << focusY << patternIndex << pictureIndex;
    const QPixmap* picture = activePicture();
    data->variants.append(picture ? QVariant::fromValue(*picture) : QVariant());
}

void LMPaint::fromUndoVals(UndoItemData* data, int& intIndex, int& realIndex, int& variantIndex)
{
    if (!data)
        return;
    const int type = data->takeInt(intIndex);
    if (data->isDamaged())
        return;
    fillType = short(type);
    stops.clear();
    if (fillType == PT_None)
        return;
    const int count = data->takeInt(intIndex);
    if (!data->needInts(intIndex, qint64(count) * 4 + 5) || !data->needReals(realIndex, count))
        return;
    stops.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Files give whole percentages; a position whose percentage has no
        // integer (not finite, or beyond the int range) only comes from a
        // damaged record, and the writers could not store it.
        const double value = data->takeReal(realIndex);
        if (!std::isfinite(value) || std::fabs(value) > kMaxStopPosition) {
            data->markDamaged();
            return;
        }
        const float position = float(value);
        LMColor color = white();
        color.fromUndoValue(data->ints, intIndex);
        stops.append(ColorStop(position, color));
    }
    direction = short(data->takeInt(intIndex));
    focusX = short(data->takeInt(intIndex));
    focusY = short(data->takeInt(intIndex));
    patternIndex = short(data->takeInt(intIndex));
    pictureIndex = short(data->takeInt(intIndex));
    // This fill's own slot; an empty slot keeps the picture the fill holds.
    if (variantIndex >= 0 && variantIndex < data->variants.size()) {
        const QVariant value = data->variants.at(variantIndex++);
        if (value.isValid() && value.canConvert<QPixmap>())
            storePicture(value.value<QPixmap>());
    }
}
