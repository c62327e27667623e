// The bullet numbers of a text's list and the Qt list formats they stand for.
#include "lmtextformat.h"

namespace {
struct BulletRow
{
    QTextListFormat::Style style;
    const char* prefix; // null: left as it is
    const char* suffix; // null: left as it is
    int indent;
};

// Indexed by bullet number; row 0 (no list) sets nothing but the indent.
constexpr BulletRow kBullets[] = {
    { QTextListFormat::ListStyleUndefined, nullptr, nullptr, 0 },
    { QTextListFormat::ListDisc, nullptr, nullptr, 1 },
    { QTextListFormat::ListCircle, nullptr, nullptr, 1 },
    { QTextListFormat::ListSquare, nullptr, nullptr, 1 },
    { QTextListFormat::ListDecimal, nullptr, nullptr, 2 },
    { QTextListFormat::ListDecimal, nullptr, ")", 2 },
    { QTextListFormat::ListDecimal, "(", ")", 2 },
    { QTextListFormat::ListUpperRoman, nullptr, nullptr, 1 },
    { QTextListFormat::ListUpperRoman, nullptr, ")", 1 },
    { QTextListFormat::ListUpperRoman, "(", ")", 2 },
    { QTextListFormat::ListLowerRoman, nullptr, nullptr, 1 },
    { QTextListFormat::ListLowerRoman, nullptr, ")", 1 },
    { QTextListFormat::ListLowerRoman, "(", ")", 2 },
    { QTextListFormat::ListUpperAlpha, nullptr, nullptr, 1 },
    { QTextListFormat::ListUpperAlpha, nullptr, ")", 1 },
    { QTextListFormat::ListUpperAlpha, "(", ")", 2 },
    { QTextListFormat::ListLowerAlpha, nullptr, nullptr, 1 },
    { QTextListFormat::ListLowerAlpha, nullptr, ")", 1 },
    { QTextListFormat::ListLowerAlpha, "(", ")", 2 },
};
constexpr int kBulletCount = int(sizeof(kBullets) / sizeof(kBullets[0]));

// First bullet number of each numbered style; the two after it add ")" and
// "(" … ")".
int numberedBase(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 4;
    case QTextListFormat::ListUpperRoman:
        return 7;
    case QTextListFormat::ListLowerRoman:
        return 10;
    case QTextListFormat::ListUpperAlpha:
        return 13;
    case QTextListFormat::ListLowerAlpha:
        return 16;
    default:
        return 0;
    }
}
} // namespace

void LMTextFormat::listFormatFromBullet(QTextListFormat& format, int bullet)
{
    format.setIndent(1);
    if (bullet < 0 || bullet >= kBulletCount) {
        format.setIndent(0);
        return;
    }
    const BulletRow& row = kBullets[bullet];
    if (row.style != QTextListFormat::ListStyleUndefined)
        format.setStyle(row.style);
    if (row.prefix)
        format.setNumberPrefix(QString::fromLatin1(row.prefix));
    if (row.suffix)
        format.setNumberSuffix(QString::fromLatin1(row.suffix));
    format.setIndent(row.indent);
}

int LMTextFormat::bulletFromListFormat(QTextListFormat format)
{
    if (format.indent() == 0)
        return 0;
    switch (format.style()) {
    case QTextListFormat::ListDisc:
        return 1;
    case QTextListFormat::ListCircle:
        return 2;
    case QTextListFormat::ListSquare:
        return 3;
    default:
        break;
    }
    const int base = numberedBase(format.style());
    if (base == 0)
        return 0;
    const QString suffix = format.numberSuffix();
    if (format.numberPrefix() == QLatin1String("(") && suffix == QLatin1String(")"))
        return base + 2;
    if (suffix == QLatin1String(")"))
        return base + 1;
    return base;
}

QTextListFormat LMTextFormat::toListFormat() const
{
    QTextListFormat format;
    listFormatFromBullet(format, m_bullet);
    format.setIndent(m_buIndent);
    return format;
}

void LMTextFormat::fromListFormat(const QTextListFormat& format)
{
    m_bullet = bulletFromListFormat(format);
    m_buIndent = format.indent();
}
