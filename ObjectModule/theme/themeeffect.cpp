#include "themeeffect.h"

#include "lmdocument.h"
#include "lmtextformat.h"
#include "resourcemgr.h"
#include "themefile.h"
#include "themerainbow.h"

#include <QDomDocument>
#include <QBuffer>
#include <QDomElement>
#include <QXmlStreamReader>

#include <algorithm>

bool ThemeEffect::s_onlyColor = false;
unsigned int ThemeEffects::s_effThemeMaxID = 0;

ThemeEffect::ThemeEffect()
    : m_rainbow(new ThemeRainbow)
{
    for (LMColor& color : m_textColors)
        color = LMColor(QColor(Qt::white));
    for (LMColor& color : m_textBackColors)
        color = LMColor(QColor(0, 0, 0, 0));
}

ThemeEffect::ThemeEffect(const ThemeEffect& other)
    : m_rainbow(new ThemeRainbow)
{
    *this = other;
}

ThemeEffect& ThemeEffect::operator=(const ThemeEffect& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    std::copy(std::begin(other.m_shapeFmts), std::end(other.m_shapeFmts), std::begin(m_shapeFmts));
    std::copy(std::begin(other.m_textColors), std::end(other.m_textColors), std::begin(m_textColors));
    std::copy(
        std::begin(other.m_textBackColors), std::end(other.m_textBackColors), std::begin(m_textBackColors));
    m_bkgMode = other.m_bkgMode;
    m_bkgColor = other.m_bkgColor;
    m_bkgFitMode = other.m_bkgFitMode;
    m_rainbow->assign(*other.m_rainbow);
    return *this;
}

ThemeEffect::~ThemeEffect()
{
    delete m_rainbow;
}

namespace {
// Where the formats of the layout elements go: circle, bubble and sector
// formats follow the four map levels.
struct LayoutElement
{
    const char* tag;
    int base;
};
const LayoutElement kLayouts[3] = { { "CircleEffect", 4 }, { "BubbleEffect", 8 }, { "SectorEffect", 12 } };

// The k-th format of "MapEffect" (and of the older form without it): the
// four topic levels, then floating topic to the last text box.
int mapSlot(int k)
{
    if (k < 4)
        return k;
    if (k < 16)
        return k + 12;
    return -1;
}

// A format from the reader as the DOM reader takes it: there a QuickMask
// that is present but empty leaves the mask as it was.
void readShapeFormat(QXmlStreamReader& reader, LMShapeFormat& format)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const bool emptyMask = attributes.hasAttribute(QLatin1String("QuickMask"))
        && attributes.value(QLatin1String("QuickMask")).isEmpty();
    const unsigned int mask = format.quickMask;
    format.parse(reader);
    if (emptyMask)
        format.quickMask = mask;
}
} // namespace

int ThemeEffect::parseTextColors(const QDomElement& element)
{
    int i = 0;
    for (QDomElement entry = element.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement(), ++i) {
        if (i >= kTextSlots)
            continue;
        const QDomElement color = entry.firstChildElement(QStringLiteral("Color"));
        if (!color.isNull())
            m_textColors[i].parse(color);
        const QDomElement back = entry.firstChildElement(QStringLiteral("BackColor"));
        if (!back.isNull())
            m_textBackColors[i].parse(back);
    }
    return i;
}

void ThemeEffect::parseBackground(const QDomElement& element)
{
    themefile::readInt(element, QStringLiteral("Mode"), m_bkgMode);
    themefile::readInt(element, QStringLiteral("BkgFitMode"), m_bkgFitMode);
    const QDomElement color = element.firstChildElement(QStringLiteral("Color"));
    if (!color.isNull())
        m_bkgColor.parse(color);
}

// The older form holds only the map's formats; its layouts take them.
void ThemeEffect::layoutsFollowTheMap()
{
    for (const LayoutElement& layout : kLayouts) {
        for (int k = 0; k < 4; ++k)
            m_shapeFmts[layout.base + k] = m_shapeFmts[k];
    }
}

bool ThemeEffect::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    m_name = element.attribute(QStringLiteral("Name"));
    unsigned int id = 0;
    if (themefile::readUInt(element, QStringLiteral("ID"), id))
        m_id = id;
    int counter = 0;
    bool olderForm = false;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("MapEffect")) {
            int k = 0;
            for (QDomElement format = child.firstChildElement(QStringLiteral("ShapeFormat"));
                 !format.isNull(); format = format.nextSiblingElement(QStringLiteral("ShapeFormat")), ++k) {
                const int slot = mapSlot(k);
                if (slot >= 0)
                    m_shapeFmts[slot].parse(format);
            }
            counter = k;
        } else if (tag == QLatin1String("TextColors")) {
            counter = parseTextColors(child);
        } else if (tag == QLatin1String("Background")) {
            parseBackground(child);
        } else if (tag == QLatin1String("ShapeFormat")) {
            const int slot = mapSlot(counter);
            if (slot >= 0)
                m_shapeFmts[slot].parse(child);
            ++counter;
            olderForm = true;
        } else if (tag == QLatin1String("RainbowEffect")) {
            m_rainbow->parse(child);
        } else {
            for (const LayoutElement& layout : kLayouts) {
                if (tag != QLatin1String(layout.tag))
                    continue;
                int k = 0;
                for (QDomElement format = child.firstChildElement(QStringLiteral("ShapeFormat"));
                     !format.isNull();
                     format = format.nextSiblingElement(QStringLiteral("ShapeFormat")), ++k) {
                    if (k >= 4)
                        continue;
                    if (format.attribute(QStringLiteral("Inherit")) == QLatin1String("1"))
                        m_shapeFmts[layout.base + k] = m_shapeFmts[k];
                    else
                        m_shapeFmts[layout.base + k].parse(format);
                }
                counter = k;
            }
        }
    }
    if (olderForm)
        layoutsFollowTheMap();
    return true;
}

bool ThemeEffect::parse(QXmlStreamReader& reader, QDomDocument& scratch)
{
    // Mirrors the DOM reader above; the shape formats, nearly all of a
    // file, go through their own streaming reader.
    const QXmlStreamAttributes attributes = reader.attributes();
    m_name = attributes.value(QLatin1String("Name")).toString();
    const QStringRef idText = attributes.value(QLatin1String("ID"));
    if (!idText.isEmpty())
        m_id = idText.toUInt();
    int counter = 0;
    bool olderForm = false;
    while (reader.readNextStartElement()) {
        const QString tag = reader.qualifiedName().toString();
        if (tag == QLatin1String("MapEffect")) {
            int k = 0;
            while (reader.readNextStartElement()) {
                if (reader.qualifiedName() != QLatin1String("ShapeFormat")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const int slot = mapSlot(k++);
                if (slot >= 0)
                    readShapeFormat(reader, m_shapeFmts[slot]);
                else
                    reader.skipCurrentElement();
            }
            counter = k;
        } else if (tag == QLatin1String("TextColors")) {
            counter = parseTextColors(themefile::readElement(reader, scratch));
        } else if (tag == QLatin1String("Background")) {
            parseBackground(themefile::readElement(reader, scratch));
        } else if (tag == QLatin1String("ShapeFormat")) {
            const int slot = mapSlot(counter);
            if (slot >= 0)
                readShapeFormat(reader, m_shapeFmts[slot]);
            else
                reader.skipCurrentElement();
            ++counter;
            olderForm = true;
        } else if (tag == QLatin1String("RainbowEffect")) {
            m_rainbow->parse(themefile::readElement(reader, scratch));
        } else {
            const LayoutElement* layout = nullptr;
            for (const LayoutElement& candidate : kLayouts) {
                if (tag == QLatin1String(candidate.tag))
                    layout = &candidate;
            }
            if (!layout) {
                reader.skipCurrentElement();
                continue;
            }
            int k = 0;
            while (reader.readNextStartElement()) {
                if (reader.qualifiedName() != QLatin1String("ShapeFormat")) {
                    reader.skipCurrentElement();
                    continue;
                }
                const int index = k++;
                if (index >= 4)
                    reader.skipCurrentElement();
                else if (reader.attributes().value(QLatin1String("Inherit")) == QLatin1String("1")) {
                    m_shapeFmts[layout->base + index] = m_shapeFmts[index];
                    reader.skipCurrentElement();
                } else {
                    readShapeFormat(reader, m_shapeFmts[layout->base + index]);
                }
            }
            counter = k;
        }
    }
    if (olderForm)
        layoutsFollowTheMap();
    return true;
}

void ThemeEffect::saveTo(QDomElement& parent, bool inheritLayouts) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("ThemeEffect"));
    element.setAttribute(QStringLiteral("ID"), m_id);
    if (!m_name.isEmpty())
        themefile::setText(element, QStringLiteral("Name"), m_name);

    QDomElement map = document.createElement(QStringLiteral("MapEffect"));
    for (int k = 0; k < 16; ++k)
        m_shapeFmts[mapSlot(k)].saveTo(map, nullptr);
    element.appendChild(map);

    for (const LayoutElement& layout : kLayouts) {
        QDomElement formats = document.createElement(QLatin1String(layout.tag));
        for (int k = 0; k < 4; ++k) {
            const LMShapeFormat& format = m_shapeFmts[layout.base + k];
            if (inheritLayouts || format.isSameInTheme(m_shapeFmts[k])) {
                QDomElement inherit = document.createElement(QStringLiteral("ShapeFormat"));
                inherit.setAttribute(QStringLiteral("Inherit"), QStringLiteral("1"));
                formats.appendChild(inherit);
            } else {
                format.saveTo(formats, nullptr);
            }
        }
        element.appendChild(formats);
    }

    QDomElement texts = document.createElement(QStringLiteral("TextColors"));
    for (int i = 0; i < kTextSlots; ++i) {
        QDomElement entry = document.createElement(QStringLiteral("TextColor"));
        m_textColors[i].saveTo(entry, QString());
        if (m_textBackColors[i].color().alpha() != 0)
            m_textBackColors[i].saveTo(entry, QStringLiteral("BackColor"));
        texts.appendChild(entry);
    }
    element.appendChild(texts);

    QDomElement background = document.createElement(QStringLiteral("Background"));
    background.setAttribute(QStringLiteral("Mode"), m_bkgMode);
    background.setAttribute(QStringLiteral("BkgFitMode"), m_bkgFitMode);
    if (m_bkgMode == 1)
        m_bkgColor.saveTo(background, QStringLiteral("Color"));
    element.appendChild(background);

    QDomElement rainbow = document.createElement(QStringLiteral("RainbowEffect"));
    m_rainbow->saveTo(document, rainbow);
    element.appendChild(rainbow);
    parent.appendChild(element);
}

bool ThemeEffect::isSameInTheme(const ThemeEffect& other) const
{
    for (int i = 0; i < kShapeSlots; ++i) {
        if (!m_shapeFmts[i].isSameInTheme(other.m_shapeFmts[i]))
            return false;
    }
    for (int i = 0; i < kTextSlots; ++i) {
        if (!m_textColors[i].isSameInTheme(other.m_textColors[i])
            || !m_textBackColors[i].isSameInTheme(other.m_textBackColors[i]))
            return false;
    }
    if (m_bkgMode != other.m_bkgMode || m_bkgFitMode != other.m_bkgFitMode)
        return false;
    if (m_bkgMode == 1 && m_bkgColor != other.m_bkgColor)
        return false;
    return m_rainbow->isSame(*other.m_rainbow);
}

bool ThemeEffect::getShapeFmt(LMShapeFormat& format, int index) const
{
    if (index < 0 || index > 3)
        return false;
    format = m_shapeFmts[index];
    return true;
}

const LMLineFormat& ThemeEffect::getLineFmtByIdx(int index) const
{
    return m_shapeFmts[std::clamp(index, 0, 3)].line;
}

const LMPaint& ThemeEffect::getFillFmtByIdx(int index) const
{
    return m_shapeFmts[std::clamp(index, 0, 3)].fill;
}

const LMShadow& ThemeEffect::getShadowFmtByIdx(int index) const
{
    return m_shapeFmts[std::clamp(index, 0, 3)].shadow;
}

int ThemeEffect::shapeSlot(unsigned int typeCode, unsigned int layout, unsigned int level)
{
    const int k = int(std::min(level, 3u));
    switch (typeCode) {
    case 27:
    case 28:
    case 29:
        if (layout == 30)
            return 12 + k;
        if (layout == 31)
            return 8 + k;
        if (layout == 32)
            return 4 + k;
        return k;
    case 30:
        return 16;
    case 31:
        return 18;
    case 32:
        return 17;
    case 33:
        return 19;
    case 34:
        return 20;
    case 36:
        return 21 + k - 1;
    case 37:
        return 24;
    case 43:
        return level == 0 ? 25 : (level == 1 ? 26 : 27);
    default:
        return -1;
    }
}

int ThemeEffect::textSlot(unsigned int typeCode, unsigned int level)
{
    switch (typeCode) {
    case 27:
        return 0;
    case 30:
        return 4;
    case 31:
        return 6;
    case 32:
        return 5;
    case 37:
        return 7;
    case 43:
        return level != 0 ? 9 : 8;
    default:
        return int(std::min(level, 3u));
    }
}

bool ThemeEffect::applyShapeFmt(
    LMShapeFormat& format, unsigned int typeCode, unsigned int layout, unsigned int level, bool force) const
{
    const int slot = shapeSlot(typeCode, layout, level);
    const LMShapeFormat source = slot >= 0 ? m_shapeFmts[slot] : LMShapeFormat();
    if (s_onlyColor) {
        if (force)
            format.quickMask &= ~0x6011u;
        const unsigned int mask = format.quickMask;
        format.fill.assignFillFromMask(source.fill, mask);
        format.line.lineFill.assignLineFillFromMask(source.line.lineFill, mask);
        if (!(mask & 0x0002))
            format.shadow.m_color = source.shadow.m_color;
        return true;
    }
    if (force)
        format.quickMask = 0;
    const unsigned int mask = format.quickMask;
    format.fill.assignFillFromMask(source.fill, mask);
    if (!(mask & 0x0004))
        format.handDrawn = source.handDrawn;
    format.line.lineFill.assignLineFillFromMask(source.line.lineFill, mask);
    format.line.assignLineFromMask(source.line, mask);
    if (!(format.quickMask & 0x0002))
        format.shadow.assign(source.shadow);
    return true;
}

bool ThemeEffect::applyTextColor(
    LMTextFormat& format, unsigned int typeCode, unsigned int level, bool force) const
{
    const int slot = textSlot(typeCode, level);
    if (force)
        format.m_mask &= ~0xC00u;
    if (s_onlyColor) {
        if (format.m_mask & 0x400)
            return true;
        format.m_color = m_textColors[slot];
        format.m_charFmt.setForeground(QBrush(format.m_color.color()));
        return true;
    }
    if (!(format.m_mask & 0x800)
        && (format.m_charFmt.hasProperty(QTextFormat::BackgroundBrush)
            || m_textBackColors[slot].color().alpha() > 0))
        format.m_charFmt.setBackground(QBrush(m_textBackColors[slot].color()));
    if (format.m_mask & 0x400)
        return true;
    const LMConfig& config = LMDocument::s_config;
    if (config.m_useDefaultFontColor) {
        const QColor color(config.m_defaultFontColor);
        format.m_color = LMColor(color);
    } else {
        format.m_color = m_textColors[slot];
    }
    format.m_charFmt.setForeground(QBrush(format.m_color.color()));
    return true;
}

bool ThemeEffect::applyPageFmt(LMShapeFormat& pageFmt, bool force) const
{
    if (force)
        pageFmt.quickMask = 0;
    else if ((pageFmt.quickMask & 0x0001) && pageFmt.fill.fillType != LMPaint::PT_None)
        return false;
    LMPaint& fill = pageFmt.fill;
    if (m_bkgMode == 0) {
        fill.setNone();
    } else if (m_bkgMode == 1) {
        fill.setSolidColor(m_bkgColor);
    } else if (m_bkgMode >= 1001) {
        const int number = m_bkgMode - 1000;
        const QString path = ResourceMgr::resourcePath(QStringLiteral("bkgPicture/%1.png").arg(number));
        fill.setBackground(path, BkgPicture, 255, EFitToType(m_bkgFitMode), -1);
        fill.bkgType = BkgPicture;
        fill.pictureIndex = short(number);
    } else if (m_bkgMode >= 101) {
        const int number = m_bkgMode - 100;
        const QString path = ResourceMgr::resourcePath(QStringLiteral("background/%1.png").arg(number));
        fill.setBackground(path, BkgTexture, 255, FitToNone, -1);
        fill.bkgType = BkgTexture;
        fill.patternIndex = short(number);
    }
    return true;
}

// ---------------------------------------------------------------------------

bool ThemeEffects::parse(const QString& path)
{
    // Streamed: a DOM tree of a large custom file costs several times what
    // reading the schemes does.
    QByteArray bytes;
    if (!themefile::readBytes(path, bytes))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    // Prefixes are names as they stand, as the DOM reader takes them.
    reader.setNamespaceProcessing(false);
    QDomDocument scratch;
    QVector<ThemeEffect*> read;
    unsigned int largest = 0;
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            auto* scheme = new ThemeEffect;
            scheme->parse(reader, scratch);
            read.append(scheme);
            largest = std::max(largest, scheme->m_id);
        }
    }
    // What follows the root must be well-formed too: a damaged file adds
    // nothing.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        qDeleteAll(read);
        return false;
    }
    m_list += read;
    s_effThemeMaxID = std::max(s_effThemeMaxID, largest);
    return true;
}

bool ThemeEffects::parse(const QDomDocument& document)
{
    unsigned int largest = 0;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        auto* scheme = new ThemeEffect;
        scheme->parse(child);
        m_list.append(scheme);
        largest = std::max(largest, scheme->m_id);
    }
    s_effThemeMaxID = std::max(s_effThemeMaxID, largest);
    return true;
}

bool ThemeEffects::saveTo(const QString& path, bool inheritLayouts) const
{
    QDomElement root;
    QDomDocument document = themefile::create(QStringLiteral("ThemeEffects"), root);
    for (const ThemeEffect* scheme : m_list)
        scheme->saveTo(root, inheritLayouts);
    return themefile::write(path, document);
}

void ThemeEffects::assign(const ThemeEffects& other)
{
    if (this == &other)
        return;
    m_list.clear();
    for (const ThemeEffect* scheme : other.m_list)
        m_list.append(new ThemeEffect(*scheme));
}

unsigned int ThemeEffects::appendEffect(ThemeEffect* scheme, bool custom)
{
    if (!scheme)
        return 0xFFFFFFFFu;
    for (const ThemeEffect* held : qAsConst(m_list)) {
        if (held->isSameInTheme(*scheme))
            return held->m_id;
    }
    scheme->m_id = uqEffThemeID(custom);
    append(scheme);
    return 0;
}

unsigned int ThemeEffects::uqEffThemeID(bool custom)
{
    s_effThemeMaxID += (custom && s_effThemeMaxID < 10000) ? 10001 : 1;
    unsigned int candidate = s_effThemeMaxID;
    while (effThemeByID(candidate))
        candidate = s_effThemeMaxID++;
    return candidate;
}

void ThemeEffects::append(ThemeEffect* scheme)
{
    if (!scheme)
        return;
    m_list.append(scheme);
    s_effThemeMaxID = std::max(s_effThemeMaxID, scheme->m_id);
}

void ThemeEffects::remove(int id)
{
    ThemeEffect* scheme = effThemeByID(unsigned(id));
    if (!scheme || scheme->m_id < 10001)
        return;
    m_list.removeAll(scheme);
    delete scheme;
}

void ThemeEffects::clear()
{
    for (int i = m_list.size() - 1; i >= 0; --i) {
        if (i < m_list.size())
            remove(int(m_list.at(i)->m_id));
    }
    m_list.clear();
}

ThemeEffect* ThemeEffects::effThemeAt(int index) const
{
    return index >= 0 && index < m_list.size() ? m_list.at(index) : nullptr;
}

ThemeEffect* ThemeEffects::operator[](int index) const
{
    if (m_list.isEmpty())
        return nullptr;
    return index >= 0 && index < m_list.size() ? m_list.at(index) : m_list.first();
}

ThemeEffect* ThemeEffects::effThemeByName(const QString& name) const
{
    for (ThemeEffect* scheme : m_list) {
        if (scheme->m_name == name)
            return scheme;
    }
    return nullptr;
}

ThemeEffect* ThemeEffects::effThemeByID(unsigned int id) const
{
    for (ThemeEffect* scheme : m_list) {
        if (scheme->m_id == id)
            return scheme;
    }
    return nullptr;
}

int ThemeEffects::effectIndex(unsigned int id) const
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i)->m_id == id)
            return i;
    }
    return -1;
}
