// Characters an XML document can hold, and scaling the sizes inside HTML.
#include "lmtext.h"

#include "xmlsanitizer.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

bool LMText::calcLegalXmlChar(QString& text, bool keepObjectReplacement, bool replaceWithSpace)
{
    // Every character XML 1.0 allows stays, astral ones included (a pair that
    // forms a valid code point is one character); the object replacement
    // character stands for an inline picture in plain text and goes unless
    // the caller keeps pictures.
    const auto legal = [&](int i) {
        const int n = XmlSanitizer::legalLength(text, i);
        if (n == 1 && !keepObjectReplacement && text.at(i).unicode() == 0xFFFC)
            return 0;
        return n;
    };
    const int size = text.size();
    int i = 0;
    while (i < size) {
        const int n = legal(i);
        if (n == 0)
            break;
        i += n;
    }
    if (i == size)
        return true;

    QString out;
    out.reserve(size);
    out.append(text.constData(), i);
    while (i < size) {
        const int n = legal(i);
        if (n == 0) {
            if (replaceWithSpace)
                out.append(QLatin1Char(' '));
            ++i;
            continue;
        }
        out.append(text.constData() + i, n);
        i += n;
    }
    text = out;
    return false;
}

bool LMText::calcLegalXmlChar(QByteArray& bytes)
{
    bool clean = true;
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D) || b >= 0x80) {
            c = ' ';
            clean = false;
        }
    }
    return clean;
}

namespace {
QString scaledNumber(double value)
{
    return QString::number(value, 'g', 6);
}

int scaledPixels(double value, double factor)
{
    const double rounded = std::round(std::round(value) * factor);
    if (!std::isfinite(rounded) || std::fabs(rounded) > 1.0e9)
        return 0;
    return int(rounded);
}

void scaleImageAttribute(
    QString& html, QString& tag, int tagStart, const QRegularExpression& pattern, double factor)
{
    const QRegularExpressionMatch match = pattern.match(tag);
    if (!match.hasMatch())
        return;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    if (!ok)
        return;
    const QString replacement = QString::number(scaledPixels(value, factor));
    const int offset = match.capturedStart(1);
    const int length = match.capturedLength(1);
    html.replace(tagStart + offset, length, replacement);
    tag.replace(offset, length, replacement);
}
} // namespace

void LMText::zoomHtml(QString& html, double factor)
{
    static const QString kSize = QStringLiteral("font-size:");
    static const QString kPt = QStringLiteral("pt;");

    QVector<std::pair<QString, QString>> declarations;
    int from = 0;
    while (true) {
        const int start = html.indexOf(kSize, from);
        if (start < 0)
            break;
        const int end = html.indexOf(kPt, start);
        if (end < 0)
            break;
        const QString number = html.mid(start + kSize.size(), end - start - kSize.size());
        const QString declaration = html.mid(start, end + kPt.size() - start);
        declarations.append({ declaration,
            QStringLiteral("font-size:%1%2").arg(scaledNumber(number.toDouble() * factor), kPt) });
        from = end + 3;
    }
    int position = 0;
    for (const auto& declaration : declarations) {
        const int found = html.indexOf(declaration.first, position);
        if (found < 0)
            break;
        html.replace(found, declaration.first.size(), declaration.second);
        // Past the replacement, so that a scaled size equal to a later
        // declaration is not scaled twice.
        position = found + declaration.second.size();
    }

    static const QRegularExpression imageTag(QStringLiteral("<img.*>"));
    static const QRegularExpression widthPattern(QStringLiteral("width=\"([\\d.]+)\""));
    static const QRegularExpression heightPattern(QStringLiteral("height=\"([\\d.]+)\""));
    int searchFrom = 0;
    while (searchFrom < html.size()) {
        const QRegularExpressionMatch match = imageTag.match(html, searchFrom);
        if (!match.hasMatch())
            break;
        const int tagStart = match.capturedStart();
        QString tag = match.captured();
        scaleImageAttribute(html, tag, tagStart, widthPattern, factor);
        scaleImageAttribute(html, tag, tagStart, heightPattern, factor);
        searchFrom = tagStart + 20;
    }
}
