// Helpers for numbered lines: detecting markers, stripping them, roman
// numerals and letters, and styling a number like the text.
#include "lmtext.h"

#include "lmitem.h"
#include "lmtsshape.h"

#include <QBrush>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace {
const QRegularExpression& arabicMarker()
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\d+[\\.\\)]\\s*"));
    return re;
}

QStringList splitLines(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

// A leading number that does not fit an int counts as none.
int leadingNumber(const QString& digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}
} // namespace

bool LMText::processDynamicNumbering(const QString& oldText, QString& newText, int& cursorAdjust) const
{
    newText = oldText;
    cursorAdjust = 0;
    return false;
}

int LMText::calculateCursorAdjustment(const QString& before, const QString& after) const
{
    const int growth = after.size() - before.size();
    return growth <= 0 ? 0 : (growth / 4) * 3;
}

bool LMText::isLineBreakRelatedChange(const QString& text, int position) const
{
    return !text.isEmpty() && position > 0 && position <= text.size()
        && text.at(position - 1) == QLatin1Char('\n');
}

QString LMText::addNumberingToNewLine(const QString& html, int number, const QString& style) const
{
    if (number <= 0)
        return html;
    QString numberText = formatNumberByStyle(number);
    if (!style.isEmpty())
        numberText = QStringLiteral("<span style=\"%1\">%2</span>").arg(style, numberText);
    static const QRegularExpression emptyParagraph(QStringLiteral("<p([^>]*)>\\s*</p>"));
    const QRegularExpressionMatch match = emptyParagraph.match(html);
    if (!match.hasMatch())
        return html;
    QString result = html;
    result.replace(match.capturedStart(), match.capturedLength(),
        QStringLiteral("<p%1>%2</p>").arg(match.captured(1), numberText));
    return result;
}

QString LMText::extractAndApplyFirstStyle(const QString& line, const QString& numberText) const
{
    static const QRegularExpression split(QStringLiteral("^(\\s*)(.*)$"));
    const QRegularExpressionMatch parts = split.match(line);
    if (!parts.hasMatch())
        return numberText;
    const QString space = parts.captured(1);
    const QString content = parts.captured(2);

    static const QRegularExpression styleTag(
        QStringLiteral("<(span|font|b|i|u|strong|em|small|big)([^>]*)>([^<]*)"));
    const QRegularExpressionMatch tag = styleTag.match(content);
    if (tag.hasMatch()) {
        const QString name = tag.captured(1);
        const QString attributes = tag.captured(2);
        if (name == QLatin1String("span") && attributes.contains(QLatin1String("style")))
            return QStringLiteral("%1<span%2>%3</span>").arg(space, attributes, numberText);
        return QStringLiteral("%1<%2%3>%4</%2>").arg(space, name, attributes, numberText);
    }
    static const QRegularExpression fontTag(QStringLiteral("<font([^>]*)>"));
    const QRegularExpressionMatch font = fontTag.match(content);
    if (font.hasMatch())
        return QStringLiteral("%1<font%2>%3</font>").arg(space, font.captured(1), numberText);
    if (m_owner)
        return createStyledNumberText(numberText);
    return space + numberText;
}

QString LMText::createStyledNumberText(const QString& numberText) const
{
    const QTextCharFormat& format = m_textFormat.m_charFmt;
    QString css;
    const QString family = format.fontFamily();
    if (!family.isEmpty() && family != QLatin1String("Arial"))
        css += QStringLiteral("font-family:'%1';").arg(family);
    const double size = format.fontPointSize();
    if (size > 0)
        css += QStringLiteral("font-size:%1pt;").arg(QString::number(size, 'g'));
    const QColor color = format.foreground().color();
    if (color.isValid() && color != QColor(Qt::black))
        css += QStringLiteral("color:%1;").arg(color.name());
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() == 75)
        css += QStringLiteral("font-weight:bold;");
    if (format.fontItalic())
        css += QStringLiteral("font-style:italic;");
    if (format.fontUnderline())
        css += QStringLiteral("text-decoration:underline;");
    if (format.fontStrikeOut())
        css += QStringLiteral("text-decoration:line-through;");
    if (css.isEmpty())
        return numberText;
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(css, numberText);
}

int LMText::findMaxExistingNumber(const QString& html) const
{
    static const QRegularExpression paragraph(QStringLiteral("<p([^>]*)>(.*?)</p>"));
    static const QRegularExpression htmlNumber(QStringLiteral("^\\s*(<[^>]*>)*\\s*(\\d+)[\\.\\)]\\s*"));
    static const QRegularExpression lineNumber(QStringLiteral("^\\s*(\\d+)[\\.\\)]\\s*"));
    int result = 0;
    QRegularExpressionMatchIterator it = paragraph.globalMatch(html);
    while (it.hasNext()) {
        const QString content = it.next().captured(2);
        const QString trimmed = content.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String("&nbsp;"))
            continue;
        const QRegularExpressionMatch number = htmlNumber.match(content);
        if (number.hasMatch())
            result = std::max(result, leadingNumber(number.captured(2)));
    }
    if (result == 0 && !html.contains(QLatin1String("<p"))) {
        for (const QString& line : splitLines(html)) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            const QRegularExpressionMatch number = lineNumber.match(trimmed);
            if (number.hasMatch())
                result = std::max(result, leadingNumber(number.captured(1)));
        }
    }
    return result;
}

QString LMText::processPlainTextNumbering(const QString& text, bool keepNumbered) const
{
    QStringList lines = splitLines(text);
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (keepNumbered) {
            if (!arabicMarker().match(trimmed).hasMatch())
                line = formatNumberByStyle(0) + trimmed;
        } else {
            line.remove(arabicMarker());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString LMText::removeExistingNumberFromContent(const QString& content) const
{
    static const QRegularExpression number(QStringLiteral("^(\\s*(?:<[^>]*>)*\\s*)(\\d+[\\.\\)]\\s*)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = number.match(content);
    if (!match.hasMatch())
        return content;
    QString result = match.captured(1) + match.captured(3);
    static const QRegularExpression leadingSpace(QStringLiteral("^\\s+"));
    result.remove(leadingSpace);
    return result;
}

QString LMText::toRomanNumeral(int number, bool upperCase) const
{
    if (number <= 0 || number >= 4000)
        return QString::number(number);
    static const struct
    {
        int value;
        const char* symbol;
    } kSymbols[] = { { 1000, "M" }, { 900, "CM" }, { 500, "D" }, { 400, "CD" }, { 100, "C" }, { 90, "XC" },
        { 50, "L" }, { 40, "XL" }, { 10, "X" }, { 9, "IX" }, { 5, "V" }, { 4, "IV" }, { 1, "I" } };
    QString result;
    for (const auto& symbol : kSymbols) {
        while (number >= symbol.value) {
            result += QLatin1String(symbol.symbol);
            number -= symbol.value;
        }
    }
    return upperCase ? result : result.toLower();
}

QString LMText::toAlphabetLetter(int number, bool upperCase) const
{
    if (number <= 0)
        return QString::number(number);
    const QChar first = upperCase ? QLatin1Char('A') : QLatin1Char('a');
    QString result;
    int n = number;
    while (true) {
        result.prepend(QChar(first.unicode() + (n - 1) % 26));
        if (n < 27)
            break;
        n = (n - 1) / 26;
    }
    return result;
}

QString LMText::processPlainTextWithNumbering(const QString& text, bool stripMarkers) const
{
    if (text.isEmpty() || !stripMarkers)
        return text;
    static const QRegularExpression marker(QStringLiteral(
        "^\\s*(\\d+[\\.\\)]\\s*|[IVXLCDMivxlcdm]+[\\.\\)]\\s*|[A-Za-z]+[\\.\\)]\\s*|\u2022\\s*)"));
    QStringList lines = splitLines(text);
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpressionMatch match = marker.match(line);
        if (match.hasMatch())
            line = formatNumberByStyle(0) + line.mid(match.capturedEnd());
        else
            line = formatNumberByStyle(0) + trimmed;
    }
    return lines.join(QLatin1Char('\n'));
}

bool LMText::detectExistingNumberingInText(const QString& text, unsigned int& style) const
{
    if (text.isEmpty())
        return false;
    static const QRegularExpression kClasses[] = {
        QRegularExpression(QStringLiteral("^\\s*\\d+[\\.\\)]\\s*")),
        QRegularExpression(QStringLiteral("^\\s*[IVXLCDM]+[\\.\\)]\\s*")),
        QRegularExpression(QStringLiteral("^\\s*[ivxlcdm]+[\\.\\)]\\s*")),
        QRegularExpression(QStringLiteral("^\\s*[A-Z]+[\\.\\)]\\s*")),
        QRegularExpression(QStringLiteral("^\\s*[a-z]+[\\.\\)]\\s*")),
        QRegularExpression(QStringLiteral("^\\s*\u2022\\s*")),
    };
    static const unsigned int kStyles[] = { 1, 2, 3, 4, 5, 10 };
    int counts[6] = { 0, 0, 0, 0, 0, 0 };
    for (const QString& line : splitLines(text)) {
        if (line.trimmed().isEmpty())
            continue;
        for (int k = 0; k < 6; ++k) {
            if (kClasses[k].match(line).hasMatch()) {
                ++counts[k];
                break;
            }
        }
    }
    const int others = *std::max_element(counts + 1, counts + 6);
    const int most = std::max(others, counts[0]);
    if (most == 0)
        return false;
    if (counts[0] >= others) {
        style = 1;
        return true;
    }
    for (int k = 1; k < 6; ++k) {
        if (counts[k] == most) {
            style = kStyles[k];
            break;
        }
    }
    return true;
}

void LMText::clearCacheOnNumberingChange()
{
    if (m_textDocument) {
        m_textDocument->deleteLater();
        m_textDocument = nullptr;
    }
    m_textFlags |= 0x100;
    m_editEndMark = true;
}

bool LMText::shouldShowLineNumbers() const
{
    const LMTSShape* topic = m_owner ? m_owner->objToTSShape() : nullptr;
    return topic && topic->isTextHasBulletPoint();
}

void LMText::toggleLineNumberingForShapes(const QVector<LMTSShape*>& topics, bool on)
{
    for (LMTSShape* topic : topics) {
        if (topic)
            topic->setTextHasBulletPoint(on);
    }
}
