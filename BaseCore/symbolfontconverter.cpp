#include "symbolfontconverter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <utility>
#include <vector>

SymbolFontConverter::SymbolFontConverter()
{
    initSymbolMap();
}

SymbolFontConverter* SymbolFontConverter::getIns()
{
    static SymbolFontConverter instance;
    return &instance;
}

void SymbolFontConverter::initSymbolMap()
{
    // Both cases give the small Greek letter, except J/j (phi and the phi
    // symbol); V and v give nu, like N and n.
    static const struct
    {
        char latin;
        char16_t greekCapitalKey;
        char16_t greekSmallKey;
    } kLetters[] = {
        {'A', 0x03B1, 0x03B1}, {'B', 0x03B2, 0x03B2}, {'C', 0x03C7, 0x03C7}, {'D', 0x03B4, 0x03B4},
        {'E', 0x03B5, 0x03B5}, {'F', 0x03C6, 0x03C6}, {'G', 0x03B3, 0x03B3}, {'H', 0x03B7, 0x03B7},
        {'I', 0x03B9, 0x03B9}, {'J', 0x03C6, 0x03D5}, {'K', 0x03BA, 0x03BA}, {'L', 0x03BB, 0x03BB},
        {'M', 0x03BC, 0x03BC}, {'N', 0x03BD, 0x03BD}, {'O', 0x03BF, 0x03BF}, {'P', 0x03C0, 0x03C0},
        {'Q', 0x03B8, 0x03B8}, {'R', 0x03C1, 0x03C1}, {'S', 0x03C3, 0x03C3}, {'T', 0x03C4, 0x03C4},
        {'U', 0x03C5, 0x03C5}, {'V', 0x03BD, 0x03BD}, {'W', 0x03C9, 0x03C9}, {'X', 0x03BE, 0x03BE},
        {'Y', 0x03C8, 0x03C8}, {'Z', 0x03B6, 0x03B6},
    };
    for (const auto& letter : kLetters) {
        m_symbolMap.insert(ushort(letter.latin), QChar(letter.greekCapitalKey));
        m_symbolMap.insert(ushort(letter.latin - 'A' + 'a'), QChar(letter.greekSmallKey));
    }
}

QString SymbolFontConverter::convert(const QString& text) const
{
    QString result = text;
    for (QChar& c : result) {
        const auto it = m_symbolMap.constFind(c.unicode());
        if (it != m_symbolMap.constEnd())
            c = *it;
    }
    return result;
}

QString SymbolFontConverter::processRichText(const QString& html) const
{
    QTextDocument document;
    document.setHtml(html);
    QString plain = document.toPlainText();
    if (plain.isEmpty())
        return QString();

    std::vector<std::pair<int, int>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().fontFamily() == QLatin1String("Symbol"))
                runs.emplace_back(fragment.position(), fragment.length());
        }
    }
    for (const auto& run : runs) {
        if (run.first < 0 || run.first + run.second > plain.size())
            continue;
        plain.replace(run.first, run.second, convert(plain.mid(run.first, run.second)));
    }
    return plain;
}
