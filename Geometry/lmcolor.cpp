#include "lmcolor.h"

#include "colorutil.h"

#include <xmlparser.h>

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

bool LMColor::s_genPreTheme = false;

namespace {

const QString kThemeColor = QStringLiteral("ThemeColor");
const QString kTint = QStringLiteral("Tint");
const QString kShade = QStringLiteral("Shade");
const QString kValue = QStringLiteral("V");
const QString kRef = QStringLiteral("Ref");

int rgbOf(const QColor& c)
{
    return int(c.rgb() & 0xFFFFFFu);
}

QString refText(int rgb)
{
    return QStringLiteral("#%1").arg(uint(rgb) & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QColor namedColor(const QString& text)
{
    QColor color;
    color.setNamedColor(text);
    return color;
}

// A "Shade" of s: positive is a shade, zero or negative a tint.
quint16 shadeCode(int s)
{
    if (s > 0)
        return quint16(100 + qMin(s, 100));
    return quint16(qMin(-qint64(s), qint64(100)));
}

// The attribute values one colour element carries, whichever reader found
// them. A null string means "absent or empty".
struct ColorAttributes
{
    QString value, themeColor, tint, shade, ref;
};

} // namespace

LMColor::LMColor()
    : m_color(Qt::white)
    , m_refRGB(0xFFFFFF)
    , m_themeIndex(0)
    , m_tint(0)
{
}

LMColor::LMColor(const QColor& color)
    : m_color(color)
    , m_refRGB(rgbOf(color))
    , m_themeIndex(0)
    , m_tint(0)
{
}

quint16 LMColor::encodeTint(int tint)
{
    if (tint >= 0)
        return quint16(qMin(tint, 100));
    // -tint would overflow for INT_MIN.
    return quint16(100 + qMin(-qint64(tint), qint64(100)));
}

void LMColor::setColor(QColor color)
{
    m_themeIndex = 0;
    m_tint = 0;
    m_color = color;
    m_refRGB = rgbOf(color);
}

void LMColor::setRefColor(QColor ref, int themeIndex)
{
    m_refRGB = rgbOf(ref);
    deriveColorFromRef();
    if (themeIndex != -1)
        m_themeIndex = qint16(qMax(themeIndex, 0));
}

QColor LMColor::refColor() const
{
    return QColor::fromRgb(QRgb(0xFF000000u | (uint(m_refRGB) & 0xFFFFFFu)));
}

void LMColor::setTintColor(QColor ref, int tint, int themeIndex)
{
    m_tint = encodeTint(tint);
    m_refRGB = rgbOf(ref);
    deriveColorFromRef();
    m_themeIndex = qint16(qMax(themeIndex, 0));
}

void LMColor::setColorValues(QColor ref, QColor color, int tint, int themeIndex)
{
    m_tint = encodeTint(tint);
    m_refRGB = rgbOf(ref);
    m_color = color;
    m_themeIndex = qint16(qMax(themeIndex, 0));
}

void LMColor::modifyTint(int tint)
{
    m_tint = encodeTint(tint);
    deriveColorFromRef();
}

void LMColor::setTint(int tint)
{
    m_tint = encodeTint(tint);
}

int LMColor::tint() const
{
    if (m_tint <= 100)
        return m_tint;
    return 100 - int(m_tint);
}

void LMColor::assignNoAlpha(LMColor& other)
{
    m_themeIndex = other.m_themeIndex;
    m_tint = other.m_tint;
    m_refRGB = other.m_refRGB;
    m_color.setRgb(other.m_color.red(), other.m_color.green(), other.m_color.blue(), m_color.alpha());
}

bool LMColor::operator==(const LMColor& other) const
{
    return m_color == other.m_color && m_refRGB == other.m_refRGB && m_themeIndex == other.m_themeIndex
        && m_tint == other.m_tint;
}

bool LMColor::isSameInTheme(const LMColor& other) const
{
    return m_themeIndex == other.m_themeIndex && m_tint == other.m_tint;
}

void LMColor::deriveColorFromRef()
{
    const QColor ref = refColor();
    QColor derived = ref;
    if (m_tint >= 1 && m_tint <= 100)
        derived = ColorUtil::tint(ref, m_tint * 0.01);
    else if (m_tint >= 101 && m_tint <= 200)
        derived = ColorUtil::shade(ref, (m_tint - 100) * 0.01);
    const int alpha = m_color.alpha();
    m_color.setRgb(derived.red(), derived.green(), derived.blue(), alpha);
}

void LMColor::deriveRefFromColor()
{
    if (m_tint >= 1 && m_tint <= 100)
        m_refRGB = rgbOf(ColorUtil::invertTint(m_color, m_tint * 0.01));
    else if (m_tint >= 101 && m_tint <= 200)
        m_refRGB = rgbOf(ColorUtil::invertShade(m_color, (m_tint - 100) * 0.01));
    else
        m_refRGB = rgbOf(m_color);
}

namespace {

// Shared by both writers: the attributes in their written order.
template <typename Put> void emitAttributes(const LMColor& color, Put put)
{
    const bool preTheme = LMColor::s_genPreTheme && color.m_themeIndex != 0;
    if (color.m_themeIndex != 0)
        put(kThemeColor, QString::number(color.m_themeIndex));
    const int tint = color.tint();
    if (tint > 0)
        put(kTint, QString::number(tint));
    else if (tint < 0)
        put(kShade, QString::number(-tint));
    if (!preTheme || color.m_color.alpha() != 255)
        put(kValue, color.m_color.name(QColor::HexArgb));
    if (color.m_tint != 0 && !preTheme)
        put(kRef, refText(color.m_refRGB));
}

QString elementName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Color") : name;
}

} // namespace

void LMColor::saveTo(QDomElement& parent, const QString& name) const
{
    QDomElement element = parent.ownerDocument().createElement(elementName(name));
    emitAttributes(
        *this, [&element](const QString& key, const QString& value) { element.setAttribute(key, value); });
    parent.appendChild(element);
}

void LMColor::saveTo(XmlStreamWriter& writer, const QString& name) const
{
    writer.writeStartElement(elementName(name));
    emitAttributes(
        *this, [&writer](const QString& key, const QString& value) { writer.writeAttribute(key, value); });
    writer.writeEndElement();
}

namespace {

void applyAttributes(LMColor& color, const ColorAttributes& a, bool keepThemeWhenAbsent)
{
    if (!a.value.isEmpty())
        color.m_color = namedColor(a.value);
    if (!a.themeColor.isEmpty())
        color.m_themeIndex = qint16(a.themeColor.toInt());
    else if (!keepThemeWhenAbsent)
        color.m_themeIndex = 0;

    color.m_tint = 0;
    if (!a.tint.isEmpty())
        color.m_tint = LMColor::encodeTint(a.tint.toInt());
    else if (!a.shade.isEmpty())
        color.m_tint = shadeCode(a.shade.toInt());
}

QString nonEmpty(const QString& text)
{
    return text.isEmpty() ? QString() : text;
}

} // namespace

void LMColor::parse(const QDomElement& element)
{
    if (element.isNull())
        return;
    ColorAttributes a;
    a.value = nonEmpty(element.attribute(kValue));
    a.themeColor = nonEmpty(element.attribute(kThemeColor));
    a.tint = nonEmpty(element.attribute(kTint));
    a.shade = nonEmpty(element.attribute(kShade));
    a.ref = nonEmpty(element.attribute(kRef));
    applyAttributes(*this, a, false);
    if (!a.ref.isEmpty())
        m_refRGB = rgbOf(namedColor(a.ref));
    else
        deriveRefFromColor();
}

void LMColor::parse(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return;
    ColorAttributes a;
    a.value = attributes.value(kValue).toString();
    a.themeColor = attributes.value(kThemeColor).toString();
    a.tint = attributes.value(kTint).toString();
    a.shade = attributes.value(kShade).toString();
    a.ref = attributes.value(kRef).toString();
    applyAttributes(*this, a, true);
    if (!a.ref.isEmpty())
        m_refRGB = rgbOf(namedColor(a.ref));
    else
        deriveRefFromColor();
}

void LMColor::write(QDataStream& stream) const
{
    stream << qint16(m_themeIndex) << qint16(m_tint) << m_color << qint32(m_refRGB);
}

void LMColor::read(QDataStream& stream)
{
    qint16 theme = 0;
    qint16 tint = 0;
    qint32 ref = 0;
    stream >> theme >> tint >> m_color >> ref;
    m_themeIndex = theme;
    m_tint = quint16(tint);
    m_refRGB = ref;
}

void LMColor::toUndoValue(QVector<int>& values) const
{
    // Packed in unsigned arithmetic: a red of 128 or more sets the top bit,
    // which a signed multiplication would overflow. The bits travel through
    // the int vector unchanged.
    const quint32 packed = (quint32(m_color.red()) << 24) | (quint32(m_color.green()) << 16)
        | (quint32(m_color.blue()) << 8) | quint32(m_color.alpha());
    values.append(m_themeIndex);
    values.append(m_tint);
    values.append(m_refRGB);
    values.append(int(packed));
}

void LMColor::fromUndoValue(QVector<int>& values, int& index)
{
    // A record that does not hold four more values is not read; the
    // position moves to its end so that the readers after this one stop too.
    if (index < 0 || index > values.size() - 4) {
        index = values.size();
        return;
    }
    m_themeIndex = qint16(values.at(index) & 0xFFFF);
    m_tint = quint16(values.at(index + 1) & 0xFFFF);
    m_refRGB = values.at(index + 2);
    const quint32 packed = quint32(values.at(index + 3));
    m_color = QColor(int((packed >> 24) & 0xFF), int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF),
        int(packed & 0xFF));
    index += 4;
}
