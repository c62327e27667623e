#include "themetext.h"

#include "lmdocument.h"
#include "lmtextformat.h"
#include "themeeffect.h"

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

void ThemeTexts::append(ThemeText* scheme)
{
    if (!scheme)
        return;
    m_list.append(scheme);
    s_textThemeMaxID = std::max(s_textThemeMaxID, unsigned(scheme->m_id));
}

void ThemeTexts::clear()
{
    // Preset schemes (IDs up to 10000) are only dropped from the list.
    for (ThemeText* scheme : qAsConst(m_list)) {
        if (unsigned(scheme->m_id) > 10000)
            delete scheme;
    }
    m_list.clear();
}

ThemeText* ThemeTexts::textThemeAt(int index) const
{
    return index >= 0 && index < m_list.size() ? m_list.at(index) : nullptr;
}

ThemeText* ThemeTexts::textThemeByID(unsigned int id) const
{
    for (ThemeText* scheme : m_list) {
        if (unsigned(scheme->m_id) == id)
            return scheme;
    }
    return nullptr;
}
