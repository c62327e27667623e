#include "lmpaint.h"

#include "undoitemdata.h"

#include "runinglog.h"
#include "xmlparser.h"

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

const short kRadialPresets[5][2] = { { 100, 100 }, { 0, 100 }, { 50, 50 }, { 100, 0 }, { 0, 0 } };

short typeFromName(const QString& name)
{
    for (short i = 1; i <= 7; ++i) {
        if (!kTypeNames[i].isEmpty() && kTypeNames[i] == name)
            return i;
    }
    return LMPaint::PT_None;
}

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) * 100000.0 <= std::min(std::fabs(a), std::fabs(b));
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
    QPixmap picture;
    const QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    return picture;
}
} // namespace

LMPaint::LMPaint() = default;

LMPaint::LMPaint(const LMPaint& other)
{
    assign(other);
}

LMPaint& LMPaint::operator=(const LMPaint& other)
{
    assign(other);
    return *this;
}

LMPaint::~LMPaint()
{
    delete picturePixmap;
    delete texturePixmap;
}

void LMPaint::copyPicture(QPixmap*& target, const QPixmap* source)
{
    if (!source || source->isNull())
        return;
    if (target)
        *target = *source;
    else
        target = new QPixmap(*source);
}

void LMPaint::assign(const LMPaint& other)
{
    if (this == &other)
        return;
    fillType = other.fillType;
    direction = other.direction;
    focusX = other.focusX;
    focusY = other.focusY;
    stops = other.stops;
    opacity = other.opacity;
    patternIndex = other.patternIndex;
    copyPicture(texturePixmap, other.texturePixmap);
    if (fillType == PT_Texture) {
        bkgType = other.bkgType;
        pictureIndex = other.pictureIndex;
        copyPicture(picturePixmap, other.picturePixmap);
        fitTo = other.fitTo;
    }
}

void LMPaint::assignFillFromMask(const LMPaint& other, unsigned int mask)
{
    if (!(mask & (0x1 | 0x4000)))
        assign(other);
}

void LMPaint::assignLineFillFromMask(const LMPaint& other, unsigned int mask)
{
    if (!(mask & (0x10 | 0x2000)))
        assign(other);
}

void LMPaint::clear()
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

const QPixmap* LMPaint::activePicture() const
{
    const QPixmap* picture = nullptr;
    if (bkgType == BkgTexture)
        picture = texturePixmap;
    else if (bkgType == BkgPicture)
        picture = picturePixmap;
    return picture && !picture->isNull() ? picture : nullptr;
}

bool LMPaint::operator==(const LMPaint& other) const
{
    if (fillType != other.fillType)
        return false;
    switch (fillType) {
    case PT_Solid:
        if (stops.isEmpty())
            return true;
        if (other.stops.isEmpty())
            return false;
        return std::fabs(double(stops[0].first) - double(other.stops[0].first)) <= 1e-10
            && stops[0].second == other.stops[0].second;
    case PT_Linear:
    case PT_Radial:
    case PT_Rectangle:
        if (stops.size() != other.stops.size())
            return false;
        for (int i = 0; i < stops.size(); ++i) {
            if (std::fabs(double(stops[i].first) - double(other.stops[i].first)) > 1e-10
                || stops[i].second != other.stops[i].second)
                return false;
        }
        if (fillType == PT_Linear)
            return direction == other.direction;
        return focusX == other.focusX && focusY == other.focusY;
    case PT_Hatch:
        if (stops.size() < 2)
            return true;
        if (other.stops.size() < 2)
            return false;
        return patternIndex == other.patternIndex && stops[0].second == other.stops[0].second
            && stops[1].second == other.stops[1].second;
    case PT_Texture: {
        if (opacity != other.opacity || fitTo != other.fitTo || bkgType != other.bkgType)
            return false;
        if (bkgType == BkgPicture && pictureIndex != other.pictureIndex)
            return false;
        if (bkgType == BkgTexture && patternIndex != other.patternIndex)
            return false;
        const QPixmap* mine = activePicture();
        const QPixmap* theirs = other.activePicture();
        return (mine ? mine->cacheKey() : QPixmap().cacheKey())
            == (theirs ? theirs->cacheKey() : QPixmap().cacheKey());
    }
    default:
        return true;
    }
}

bool LMPaint::isSameInTheme(const LMPaint& other) const
{
    if (fillType != other.fillType)
        return false;
    switch (fillType) {
    case PT_Linear:
    case PT_Radial:
    case PT_Rectangle:
        if (stops.size() != other.stops.size())
            return false;
        for (int i = 0; i < stops.size(); ++i) {
            if (!nearlyEqual(stops[i].first, other.stops[i].first)
                || !stops[i].second.isSameInTheme(other.stops[i].second))
                return false;
        }
        if (fillType == PT_Linear)
            return direction == other.direction;
        return focusX == other.focusX && focusY == other.focusY;
    case PT_Solid:
        if (stops.isEmpty())
            return true;
        if (other.stops.isEmpty())
            return false;
        return nearlyEqual(stops[0].first, other.stops[0].first)
            && stops[0].second.isSameInTheme(other.stops[0].second);
    case PT_Hatch:
        if (stops.size() < 2)
            return true;
        if (other.stops.size() < 2)
            return false;
        return patternIndex == other.patternIndex && stops[0].second.isSameInTheme(other.stops[0].second)
            && stops[1].second.isSameInTheme(other.stops[1].second);
    default:
        return true;
    }
}

void LMPaint::setColors(QVector<ColorStop> colors)
{
    stops = std::move(colors);
}

void LMPaint::assignColors(const LMPaint& other)
{
    stops = other.stops;
}

bool LMPaint::removeColorAt(int index)
{
    if (index < 0 || index >= stops.size() || stops.size() <= 2)
        return false;
    stops.remove(index);
    return true;
}

bool LMPaint::insertColorAt(int index, const LMColor& color, const double& position)
{
    const ColorStop stop(float(position), color);
    if (index < 0)
        stops.prepend(stop);
    else if (index >= stops.size())
        stops.append(stop);
    else
        stops.insert(index, stop);
    return true;
}

QColor LMPaint::refColor(int index) const
{
    if (index < 0 || index >= stops.size())
        return QColor(Qt::white);
    return stops[index].second.refColor();
}

bool LMPaint::isSingleColor() const
{
    if (fillType < PT_Linear || fillType > PT_Reserved || stops.size() < 2)
        return false;
    const QColor first = stops[0].second.refColor();
    for (const ColorStop& stop : stops) {
        if (stop.second.refColor() != first)
            return false;
    }
    return true;
}

void LMPaint::setSingleRefColor(LMColor color)
{
    int count = stops.size();
    if (fillType == PT_Solid)
        count = std::min(count, 1);
    else if (fillType == PT_Hatch)
        count = std::min(count, 2);
    for (int i = 0; i < count; ++i)
        stops[i].second.setRefColor(color.color(), color.themeIndex());
}

void LMPaint::setSolidColor(const LMColor& color)
{
    stops.clear();
    opacity = 255;
    fitTo = FitToNone;
    bkgType = BkgTexture;
    fillType = PT_Solid;
    direction = 0;
    focusX = 50;
    focusY = 50;
    stops.append(ColorStop(0.0f, color));
}

void LMPaint::convertToSolid()
{
    const LMColor color = stops.isEmpty() ? white() : stops[0].second;
    setSolidColor(color);
}

void LMPaint::getSolidColor(LMColor& color) const
{
    if (!stops.isEmpty())
        color = stops[0].second;
}

void LMPaint::setBkgType(EBkgType type)
{
    if (type != bkgType) {
        if (type == BkgTexture) {
            fitTo = FitToNone;
        } else {
            const int remembered = lastFitTo;
            if (remembered != 0 && fitTo != 0)
                lastFitTo = fitTo;
            fitTo = remembered;
        }
    }
    bkgType = type;
}

void LMPaint::setPicFitToType(EFitToType fit)
{
    if (fit != 0 && fitTo != 0)
        lastFitTo = fitTo;
    fitTo = fit;
}

int LMPaint::setHatch(int style, const LMColor& foreground, const LMColor& background)
{
    stops.clear();
    opacity = 255;
    fitTo = FitToNone;
    bkgType = BkgTexture;
    fillType = PT_Hatch;
    direction = 0;
    focusX = 50;
    focusY = 50;
    stops.append(ColorStop(0.0f, foreground));
    stops.append(ColorStop(1.0f, background));
    patternIndex = short(style);
    return style;
}

void LMPaint::setGradient(unsigned int type, QVector<ColorStop> colors, short value, short index)
{
    stops.clear();
    direction = 0;
    focusX = 50;
    focusY = 50;
    opacity = 255;
    fitTo = FitToNone;
    bkgType = BkgTexture;
    fillType = short(type & 0xFFFF);
    if (fillType == PT_Hatch)
        patternIndex = index;
    else if (fillType == PT_Linear)
        direction = value;
    else if (index >= 0 && index <= 4)
        setRadialIndex(index);
    stops += colors;
}

void LMPaint::setRadialIndex(int index)
{
    if (index < 0 || index > 4)
        return;
    focusX = kRadialPresets[index][0];
    focusY = kRadialPresets[index][1];
}

short LMPaint::radialIndex() const
{
    for (short i = 0; i < 5; ++i) {
        if (kRadialPresets[i][0] == focusX && kRadialPresets[i][1] == focusY)
            return i;
    }
    return 5;
}

// ---------------------------------------------------------------------------
// XML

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
        QPixmap picture;
        // A file named by the document itself is never opened: the picture
        // travels inside the element or through the document's media folder.
        if (!element.attribute(QStringLiteral("Data")).isEmpty())
            RuningLog::warning(RuningLog::formatLogMsg(
                QString(), "LMPaint::parse", QString(), "picture file reference ignored"));
        const QDomElement data = element.firstChildElement(QStringLiteral("Data"));
        if (!data.isNull() && !data.hasAttribute(QStringLiteral("Res")) && data.firstChild().isText())
            picture = pictureFromBase64(data.firstChild().nodeValue());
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
    const QString elementName = reader.name().toString();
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
        } else {
            reader.skipCurrentElement();
        }
    }
    Q_UNUSED(elementName);
    if (type == PT_Texture)
        storePicture(picture);
    return true;
}

void LMPaint::saveTo(QDomElement& parent, const QString& name, LMDocument*) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(name);
    parent.appendChild(element);

    auto writeStops = [&]() {
        for (const ColorStop& stop : stops) {
            QDomElement stopElement = document.createElement(QStringLiteral("Stop"));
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
    case PT_Texture:
        element.setAttribute(QStringLiteral("Type"), kTypeNames[PT_Texture]);
        element.setAttribute(QStringLiteral("Opacity"), int(opacity));
        element.setAttribute(QStringLiteral("Predefine"),
            bkgType == BkgPicture       ? int(pictureIndex)
                : bkgType == BkgTexture ? int(patternIndex)
                                        : -1);
        element.setAttribute(
            QStringLiteral("Fitto"), fitTo == FitToView ? QStringLiteral("1") : QStringLiteral("0"));
        element.setAttribute(QStringLiteral("FitToFixed"), fitTo);
        // The picture itself is stored through the document's media folder,
        // which the document's save provides.
        break;
    default:
        break;
    }
}

void LMPaint::saveTo(XmlStreamWriter& writer, const QString& name, LMDocument*) const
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
    case PT_Texture:
        writer.writeAttribute(QStringLiteral("Type"), kTypeNames[PT_Texture]);
        writer.writeAttribute(QStringLiteral("Opacity"), int(opacity));
        writer.writeAttribute(QStringLiteral("Predefine"),
            bkgType == BkgPicture       ? int(pictureIndex)
                : bkgType == BkgTexture ? int(patternIndex)
                                        : -1);
        writer.writeAttribute(QStringLiteral("Fitto"), fitTo == FitToView ? "1" : "0");
        writer.writeAttribute(QStringLiteral("FitToFixed"), fitTo);
        break;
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
    if (const QPixmap* picture = activePicture())
        data->variants.append(QVariant::fromValue(*picture));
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
    if (variantIndex >= 0 && variantIndex < data->variants.size()) {
        const QVariant value = data->variants.at(variantIndex++);
        if (value.canConvert<QPixmap>())
            storePicture(value.value<QPixmap>());
    }
}
