#include "lmpaint.h"

#include "lmimage.h"

#include "colorutil.h"

#include <cmath>

namespace {
const short kRadialPresets[5][2] = { { 100, 100 }, { 0, 100 }, { 50, 50 }, { 100, 0 }, { 0, 0 } };

// The hatch style of each pattern of the pattern gallery.
const int kGalleryHatchStyles[53]
    = { 9, 10, 13, 12, 11, 14, 8, 8, 7, 6, 6, 6, 5, 4, 3, 3, 2, 2, 13, 12, 13, 12, 13, 12, 10, 9, 10, 9, 10,
          9, 13, 12, 9, 10, 7, 4, 9, 9, 12, 11, 14, 11, 7, 11, 7, 14, 2, 14, 11, 14, 11, 14, 14 };

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) * 100000.0 <= std::min(std::fabs(a), std::fabs(b));
}

LMColor white()
{
    return LMColor(QColor(Qt::white));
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

void LMPaint::toGray()
{
    for (ColorStop& stop : stops)
        ColorUtil::gray(stop.second, 0);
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

void LMPaint::setBackground(const QString& path, EBkgType slot, int opacityValue, EFitToType fit, int index)
{
    stops.clear();
    fitTo = FitToNone;
    fillType = PT_Texture;
    direction = 0;
    focusX = 50;
    focusY = 50;
    bkgType = slot;
    const QPixmap picture = LMImage::loadPixmapFromFile(path, 10000000, 1.0);
    // Any other slot keeps neither the picture nor the index.
    if (slot == BkgPicture)
        pictureIndex = short(index);
    else if (slot == BkgTexture)
        patternIndex = short(index);
    storePicture(picture);
    opacity = short(opacityValue < 255 ? opacityValue : 255);
    fitTo = fit;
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

void LMPaint::getHatch(int& style, LMColor& foreground, LMColor& background)
{
    style = patternIndex;
    if (stops.size() >= 2) {
        foreground = stops[0].second;
        background = stops[1].second;
        return;
    }
    stops.append(ColorStop(0.0f, white()));
    stops.append(ColorStop(1.0f, LMColor(QColor(Qt::black))));
}

int LMPaint::convertHatchStyle(int n)
{
    return n >= 0 && n <= 52 ? kGalleryHatchStyles[n] : 1;
}

void LMPaint::setGradient(
    unsigned int type, LMColor* colors, float* positions, int count, short value, short index)
{
    QVector<ColorStop> list;
    for (int i = 0; i < count; ++i)
        list.append(ColorStop(positions[i], colors[i]));
    setGradient(type, list, value, index);
}

short LMPaint::getGradient(QVector<ColorStop>& colors, short& dir, short& index) const
{
    colors += stops;
    dir = direction;
    index = fillType == PT_Hatch ? patternIndex : radialIndex();
    return index;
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
