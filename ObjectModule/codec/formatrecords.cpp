#include "formatrecords.h"

#include "lmtextformat.h"
#include "unitutil.h"

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextListFormat>

#include <utility>

namespace {

// Compares field after field and decides at the first that differs; a
// pair that is neither less nor greater (equal, or a NaN) goes on.
class KeyOrder
{
public:
    template <typename T> KeyOrder& then(const T& a, const T& b)
    {
        if (m_decided)
            return *this;
        if (a < b) {
            m_decided = true;
            m_less = true;
        } else if (b < a) {
            m_decided = true;
        }
        return *this;
    }
    bool less() const { return m_less; }
    bool decided() const { return m_decided; }

private:
    bool m_decided = false;
    bool m_less = false;
};

QString colorName(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

unsigned short styleBits(const QTextCharFormat& format)
{
    unsigned short style = 0;
    if (format.fontItalic())
        style |= LMStyleItalic;
    if (format.hasProperty(QTextFormat::FontWeight)
        && format.intProperty(QTextFormat::FontWeight) == QFont::Bold)
        style |= LMStyleBold;
    if (format.fontUnderline())
        style |= LMStyleUnderline;
    if (format.fontStrikeOut())
        style |= LMStyleStrikeOut;
    return style;
}

void colorsOf(const QTextCharFormat& format, QString& color, QString& bkColor)
{
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        color = colorName(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const QColor background = format.background().color();
        if (background.alpha() != 0)
            bkColor = colorName(background);
    }
}

} // namespace

ColorFormat::ColorFormat(unsigned short theme, short tint, QString value, QString ref)
    : m_theme(theme)
    , m_tint(tint)
    , m_value(std::move(value))
    , m_ref(std::move(ref))
{
}

bool ColorFormat::operator<(const ColorFormat& other) const
{
    return KeyOrder()
        .then(m_theme, other.m_theme)
        .then(m_tint, other.m_tint)
        .then(m_value, other.m_value)
        .then(m_ref, other.m_ref)
        .less();
}

FillFormat::FillFormat(QString type, unsigned int colorID, short direction, short focusX, short focusY,
    std::vector<LinearStop> stops, unsigned int style, unsigned int foreColorID, unsigned int backColorID,
    short opacity, short predefine, bool fitto, short imageID)
    : m_type(std::move(type))
    , m_colorID(colorID)
    , m_direction(direction)
    , m_focusX(focusX)
    , m_focusY(focusY)
    , m_stops(std::move(stops))
    , m_style(style)
    , m_foreColorID(foreColorID)
    , m_backColorID(backColorID)
    , m_opacity(opacity)
    , m_predefine(predefine)
    , m_fitto(fitto)
    , m_imageID(imageID)
{
}

bool FillFormat::operator<(const FillFormat& other) const
{
    KeyOrder order;
    order.then(m_stops.size(), other.m_stops.size());
    for (size_t i = 0; i < m_stops.size() && i < other.m_stops.size(); ++i)
        order.then(m_stops[i].offset, other.m_stops[i].offset)
            .then(m_stops[i].colorID, other.m_stops[i].colorID);
    return order.then(m_style, other.m_style)
        .then(m_foreColorID, other.m_foreColorID)
        .then(m_backColorID, other.m_backColorID)
        .then(m_direction, other.m_direction)
        .then(m_focusX, other.m_focusX)
        .then(m_focusY, other.m_focusY)
        .then(m_opacity, other.m_opacity)
        .then(m_predefine, other.m_predefine)
        .then(m_fitto, other.m_fitto)
        .then(m_imageID, other.m_imageID)
        .then(m_colorID, other.m_colorID)
        .then(m_type, other.m_type)
        .then(m_fitToFixed, other.m_fitToFixed)
        .less();
}

bool LineFormat::operator<(const LineFormat& other) const
{
    return KeyOrder()
        .then(m_cap, other.m_cap)
        .then(m_weight, other.m_weight)
        .then(m_rounding, other.m_rounding)
        .then(m_pattern, other.m_pattern)
        .then(m_beginID, other.m_beginID)
        .then(m_beginSize, other.m_beginSize)
        .then(m_endID, other.m_endID)
        .then(m_endSize, other.m_endSize)
        .then(m_fillID, other.m_fillID)
        .less();
}

ShadowFormat::ShadowFormat(unsigned short mode, unsigned short scale, int offsetX, int offsetY,
    unsigned short angle, unsigned short blur, unsigned int colorID)
    : m_mode(mode)
    , m_scale(scale)
    , m_offsetX(offsetX)
    , m_offsetY(offsetY)
    , m_angle(angle)
    , m_blur(blur)
    , m_colorID(colorID)
{
}

bool ShadowFormat::operator<(const ShadowFormat& other) const
{
    return KeyOrder()
        .then(m_mode, other.m_mode)
        .then(m_scale, other.m_scale)
        .then(m_offsetX, other.m_offsetX)
        .then(m_offsetY, other.m_offsetY)
        .then(m_angle, other.m_angle)
        .then(m_blur, other.m_blur)
        .then(m_colorID, other.m_colorID)
        .less();
}

LMCharFormat::LMCharFormat(
    QString family, short size, unsigned short style, unsigned short pos, QString color, QString bkColor)
    : m_family(std::move(family))
    , m_size(size)
    , m_style(style)
    , m_pos(pos)
    , m_color(std::move(color))
    , m_bkColor(std::move(bkColor))
{
}

LMCharFormat::LMCharFormat(const QTextCharFormat& format)
{
    m_family = format.fontFamily();
    if (m_family == QLatin1String("Microsoft YaHei"))
        m_family = QString::fromUtf8("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91");
    m_size = UnitUtil::fontSizeFromMac(format.fontPointSize());
    m_style = styleBits(format);
    m_pos = static_cast<unsigned short>(format.verticalAlignment());
    colorsOf(format, m_color, m_bkColor);
}

bool LMCharFormat::operator<(const LMCharFormat& other) const
{
    return KeyOrder()
        .then(m_size, other.m_size)
        .then(m_style, other.m_style)
        .then(m_pos, other.m_pos)
        .then(m_family, other.m_family)
        .then(m_color, other.m_color)
        .then(m_bkColor, other.m_bkColor)
        .then(m_bold, other.m_bold)
        .then(m_italic, other.m_italic)
        .then(m_underline, other.m_underline)
        .then(m_strikeOut, other.m_strikeOut)
        .less();
}

bool LMCharFormat::isEmpty() const
{
    return m_family.isEmpty() && m_size == 0 && m_style == 0 && m_pos == 0 && m_color.isEmpty()
        && m_bkColor.isEmpty() && m_bold.isEmpty() && m_italic.isEmpty() && m_underline.isEmpty()
        && m_strikeOut.isEmpty();
}

LMBlockFormat::LMBlockFormat(const QTextBlockFormat& format)
{
    const int align = int(format.alignment());
    m_align = static_cast<unsigned short>(align == 0 ? 1 : align);
    const double lineHeight = format.lineHeight();
    if (lineHeight > 0 && !qFuzzyCompare(lineHeight, 1.0))
        m_lineHeight = static_cast<unsigned short>(int(lineHeight));
    if (format.hasProperty(QTextFormat::TextIndent))
        m_indent = static_cast<unsigned short>(int(format.textIndent()));
}

bool LMBlockFormat::operator<(const LMBlockFormat& other) const
{
    return KeyOrder()
        .then(m_lineHeight, other.m_lineHeight)
        .then(m_align, other.m_align)
        .then(m_indent, other.m_indent)
        .less();
}

LMListFormat::LMListFormat(short bullet, short indent)
    : m_bullet(bullet)
    , m_indent(indent)
{
}

LMListFormat::LMListFormat(const QTextListFormat& format)
    : m_bullet(static_cast<short>(LMTextFormat::bulletFromListFormat(format)))
    , m_indent(static_cast<short>(format.indent()))
{
}

bool LMListFormat::operator<(const LMListFormat& other) const
{
    return KeyOrder()
        .then(m_listID, other.m_listID)
        .then(m_bullet, other.m_bullet)
        .then(m_indent, other.m_indent)
        .less();
}

bool LMListFormat::compareValue(const LMListFormat& other) const
{
    return m_bullet == other.m_bullet && m_indent == other.m_indent;
}

LMImageFormat::LMImageFormat(unsigned int width, unsigned int height, QString family, short size,
    unsigned short style, unsigned short pos, int imageID, QString color, QString bkColor)
    : m_width(width)
    , m_height(height)
    , m_family(std::move(family))
    , m_size(size)
    , m_style(style)
    , m_pos(pos)
    , m_imageID(imageID)
    , m_color(std::move(color))
    , m_bkColor(std::move(bkColor))
{
}

LMImageFormat::LMImageFormat(const QTextImageFormat& format, bool unscaled)
{
    const double scale = unscaled && UnitUtil::dpiScale() > 0 ? UnitUtil::dpiScale() : 1.0;
    double width = format.width() / scale;
    double height = format.height() / scale;
    if (width < 8 || height < 8) {
        // Too small to be the shown size: measure the picture itself.
        QString name = format.name();
        if (name.startsWith(QLatin1String("file://")))
            name = name.mid(7);
        QImage image;
        if (name.startsWith(QLatin1String("data:image"))) {
            const int comma = name.indexOf(QLatin1Char(','));
            if (comma >= 0)
                image.loadFromData(QByteArray::fromBase64(name.mid(comma + 1).toLatin1()));
        } else if (!name.isEmpty()) {
            image.load(name);
        }
        width = qMax(8, image.width()) / scale;
        height = qMax(8, image.height()) / scale;
    }
    m_width = static_cast<unsigned int>(width);
    m_height = static_cast<unsigned int>(height);
    m_family = format.fontFamily();
    m_size = static_cast<short>(int(format.fontPointSize()));
    m_style = styleBits(format);
    colorsOf(format, m_color, m_bkColor);
}

bool LMImageFormat::operator<(const LMImageFormat& other) const
{
    return KeyOrder()
        .then(m_width, other.m_width)
        .then(m_height, other.m_height)
        .then(m_size, other.m_size)
        .then(m_style, other.m_style)
        .then(m_pos, other.m_pos)
        .then(m_imageID, other.m_imageID)
        .then(m_family, other.m_family)
        .then(m_color, other.m_color)
        .then(m_bkColor, other.m_bkColor)
        .less();
}

OutlineRtConfigFormat::OutlineRtConfigFormat(bool modePaper, bool modeNarrow, bool transparent, bool blurred,
    double transparentRatio, double blurRatio, QString solidColor, int gradientIndex, QString gradientStart,
    QString gradientEnd, QString image, QString kind)
    : m_modePaper(modePaper)
    , m_modeNarrow(modeNarrow)
    , m_transparent(transparent)
    , m_blurred(blurred)
    , m_transparentRatio(transparentRatio)
    , m_blurRatio(blurRatio)
    , m_solidColor(std::move(solidColor))
    , m_gradientIndex(gradientIndex)
    , m_gradientStart(std::move(gradientStart))
    , m_gradientEnd(std::move(gradientEnd))
    , m_image(std::move(image))
    , m_kind(std::move(kind))
{
}

bool OutlineRtConfigFormat::operator<(const OutlineRtConfigFormat& other) const
{
    return KeyOrder()
        .then(m_modePaper, other.m_modePaper)
        .then(m_modeNarrow, other.m_modeNarrow)
        .then(m_transparent, other.m_transparent)
        .then(m_blurred, other.m_blurred)
        .then(m_transparentRatio, other.m_transparentRatio)
        .then(m_blurRatio, other.m_blurRatio)
        .then(m_solidColor, other.m_solidColor)
        .then(m_gradientIndex, other.m_gradientIndex)
        .then(m_gradientStart, other.m_gradientStart)
        .then(m_gradientEnd, other.m_gradientEnd)
        .then(m_image, other.m_image)
        .then(m_kind, other.m_kind)
        .less();
}
