#include "themetext.h"

#include "lmdocument.h"
#include "lmtextformat.h"
#include "themeeffect.h"
#include "themefile.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

unsigned int ThemeTexts::s_textThemeMaxID = 0;

bool ThemeTextFmt::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    const QString name = element.attribute(QStringLiteral("FontName"));
    if (!name.isEmpty())
        family = name;
    const QString fontSize = element.attribute(QStringLiteral("FontSize"));
    if (!fontSize.isEmpty())
        size = fontSize.toDouble();
    const QString flag = element.attribute(QStringLiteral("Flag"));
    if (!flag.isEmpty())
        flags = flag.toUInt();
    return true;
}

void ThemeTextFmt::saveTo(QDomElement& element) const
{
    themefile::setText(element, QStringLiteral("FontName"), family);
    element.setAttribute(QStringLiteral("FontSize"), size);
    element.setAttribute(QStringLiteral("Flag"), flags);
}

void ThemeTextFmt::fromTextFormat(const LMTextFormat& format)
{
    const QTextCharFormat& chars = format.m_charFmt;
    size = chars.fontPointSize();
    family = chars.fontFamily();
    flags = 0;
    if (chars.hasProperty(QTextFormat::FontWeight) && chars.fontWeight() == 75)
        flags |= 0x01;
    if (chars.fontItalic())
        flags |= 0x02;
    if (chars.fontUnderline())
        flags |= 0x04;
}

int ThemeText::slotFor(unsigned int kind, unsigned int level)
{
    switch (kind) {
    case 27:
        return 0;
    case 30:
        return 4;
    case 32:
        return 5;
    case 31:
        return 6;
    case 37:
        return 7;
    case 43:
        return level == 0 ? 8 : 9;
    default:
        return int(std::min(level, 3u));
    }
}

bool ThemeText::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    m_name = element.attribute(QStringLiteral("Name"));
    const QString id = element.attribute(QStringLiteral("ID"));
    if (!id.isEmpty())
        m_id = id.toInt();
    const QDomElement list = element.firstChildElement(QStringLiteral("FontSchemeLst"));
    int slot = 0;
    for (QDomElement entry = list.firstChildElement(); !entry.isNull() && slot < kSlots;
         entry = entry.nextSiblingElement())
        m_entries[slot++].parse(entry);
    return true;
}

void ThemeText::saveTo(QDomElement& parent) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("ThemeText"));
    element.setAttribute(QStringLiteral("ID"), unsigned(m_id));
    if (!m_name.isEmpty())
        themefile::setText(element, QStringLiteral("Name"), m_name);
    QDomElement list = document.createElement(QStringLiteral("FontSchemeLst"));
    for (const ThemeTextFmt& entry : m_entries) {
        QDomElement font = document.createElement(QStringLiteral("FontScheme"));
        entry.saveTo(font);
        list.appendChild(font);
    }
    element.appendChild(list);
    parent.appendChild(element);
}

bool ThemeText::isSameInTheme(const ThemeText& other) const
{
    return std::equal(std::begin(m_entries), std::end(m_entries), std::begin(other.m_entries));
}

bool ThemeText::applyTextFmt(LMTextFormat& format, unsigned int kind, unsigned int level, bool force) const
{
    const ThemeTextFmt& entry = m_entries[slotFor(kind, level)];
    if (force)
        format.m_mask &= ~(0x10u | 0x20u | 0x40u | 0x80u | 0x100u | 0x200u | 0x10000u);
    if (ThemeEffect::s_onlyColor)
        return true;
    const LMConfig& config = LMDocument::s_config;
    QTextCharFormat& chars = format.m_charFmt;
    const unsigned int mask = format.m_mask;
    if (!(mask & 0x10))
        chars.setFontPointSize(config.m_useDefaultFontSize ? config.m_defaultFontSize : entry.size);
    if (!(mask & 0x20))
        chars.setFontFamily(config.m_useDefaultFont ? config.m_defaultFont : entry.family);
    if (!(mask & 0x40))
        chars.setFontWeight((entry.flags & 0x01) ? 75 : 50);
    if (!(mask & 0x80))
        chars.setFontItalic((entry.flags & 0x02) != 0);
    if (!(mask & 0x100))
        chars.setUnderlineStyle(
            (entry.flags & 0x04) ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    if (!(mask & 0x200))
        chars.setFontStrikeOut((entry.flags & 0x08) != 0);
    if (!(mask & 0x10000))
        chars.setVerticalAlignment(
            (entry.flags & 0x20) ? QTextCharFormat::AlignTop : QTextCharFormat::AlignNormal);
    return true;
}

ThemeTexts::~ThemeTexts()
{
    qDeleteAll(m_list);
}

bool ThemeTexts::parse(const QString& path)
{
    QDomDocument document;
    if (!themefile::read(path, document))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("ThemeTexts"))
        return false;
    unsigned int largest = 0;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto* scheme = new ThemeText;
        scheme->parse(child);
        m_list.append(scheme);
        largest = std::max(largest, unsigned(scheme->m_id));
    }
    s_textThemeMaxID = std::max(s_textThemeMaxID, largest);
    return true;
}

bool ThemeTexts::saveTo(const QString& path) const
{
    QDomElement root;
    QDomDocument document = themefile::create(QStringLiteral("ThemeTexts"), root);
    for (const ThemeText* scheme : m_list)
        scheme->saveTo(root);
    return themefile::write(path, document);
}

void ThemeTexts::assign(const ThemeTexts& other)
{
    if (this == &other)
        return;
    m_list.clear();
    for (const ThemeText* scheme : other.m_list)
        m_list.append(new ThemeText(*scheme));
}

void ThemeTexts::append(ThemeText* scheme)
{
    if (!scheme)
        return;
    m_list.append(scheme);
    s_textThemeMaxID = std::max(s_textThemeMaxID, unsigned(scheme->m_id));
}

int ThemeTexts::apendThemeText(ThemeText* scheme, bool custom)
{
    if (!scheme)
        return -1;
    for (const ThemeText* held : qAsConst(m_list)) {
        if (held->isSameInTheme(*scheme))
            return held->m_id;
    }
    scheme->m_id = int(uqTextThemeID(custom));
    append(scheme);
    return 0;
}

unsigned int ThemeTexts::uqTextThemeID(bool custom)
{
    if (custom && s_textThemeMaxID < 10000)
        s_textThemeMaxID += 10000;
    unsigned int candidate = ++s_textThemeMaxID;
    while (textThemeByID(candidate))
        candidate = s_textThemeMaxID++;
    return candidate;
}

void ThemeTexts::remove(int id)
{
    ThemeText* scheme = textThemeByID(unsigned(id));
    if (!scheme || unsigned(scheme->m_id) <= 10000)
        return;
    m_list.removeAll(scheme);
    delete scheme;
}

void ThemeTexts::clear()
{
    // Preset schemes (IDs up to 10000) are only dropped from the list.
    for (int i = m_list.size() - 1; i >= 0; --i) {
        if (i < m_list.size())
            remove(m_list.at(i)->m_id);
    }
    m_list.clear();
}

ThemeText* ThemeTexts::textThemeAt(int index) const
{
    return index >= 0 && index < m_list.size() ? m_list.at(index) : nullptr;
}

ThemeText* ThemeTexts::operator[](int index) const
{
    if (m_list.isEmpty())
        return nullptr;
    return index >= 0 && index < m_list.size() ? m_list.at(index) : m_list.first();
}

ThemeText* ThemeTexts::textThemeByName(const QString& name) const
{
    for (int i = m_list.size() - 1; i >= 0; --i) {
        if (m_list.at(i)->m_name == name)
            return m_list.at(i);
    }
    return nullptr;
}

ThemeText* ThemeTexts::textThemeByID(unsigned int id) const
{
    for (ThemeText* scheme : m_list) {
        if (unsigned(scheme->m_id) == id)
            return scheme;
    }
    return nullptr;
}

int ThemeTexts::textThemeIndex(unsigned int id) const
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (unsigned(m_list.at(i)->m_id) == id)
            return i;
    }
    return -1;
}
