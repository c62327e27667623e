#include "themerainbow.h"

#include "themefile.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

bool ThemeRainbow::isSame(const ThemeRainbow& other) const
{
    return m_rainbow == other.m_rainbow && m_mainIdeaWithin == other.m_mainIdeaWithin
        && m_forceApply == other.m_forceApply && m_mode == other.m_mode
        && m_normalColor == other.m_normalColor && m_number == other.m_number && m_begin == other.m_begin
        && m_end == other.m_end && m_count == other.m_count && m_customColors == other.m_customColors;
}

void ThemeRainbow::setRainbow(int kind)
{
    m_rainbow = kind;
    if (kind == 1 || kind == 2) {
        m_mode = 0;
        m_number = 10;
    } else if (kind == 3) {
        m_mode = 1;
        m_begin = 1;
    }
    m_mainIdeaWithin = 0;
    m_forceApply = 0;
}

namespace {
// "Accent1" to "Accent" + count in order, skipping those absent or empty.
// The attributes present are visited, not the numbers up to the count: a
// damaged count of two thousand million must not keep the reader busy.
void readCustomColours(const QDomElement& colours, int count, QVector<QColor>& target)
{
    target.clear();
    QVector<QPair<int, QString>> found;
    const QDomNamedNodeMap attributes = colours.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        if (!name.startsWith(QLatin1String("Accent")) || attribute.value().isEmpty())
            continue;
        const QStringRef digits = name.midRef(6);
        bool ok = false;
        const int number = digits.toInt(&ok);
        // Only the plain decimal spelling names a place ("Accent01" does not).
        if (ok && number >= 1 && number <= count && digits == QString::number(number))
            found.append({ number, attribute.value() });
    }
    std::sort(found.begin(), found.end(),
        [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
    for (const auto& entry : qAsConst(found))
        target.append(QColor(entry.second));
}

// Only the colours held are written, so a list shorter than its count
// reads back as it was.
QDomElement customColours(QDomDocument& document, const QVector<QColor>& colours, int count)
{
    QDomElement element = document.createElement(QStringLiteral("CustomColor"));
    const int written = std::min(count, int(colours.size()));
    for (int i = 0; i < written; ++i)
        element.setAttribute(QStringLiteral("Accent%1").arg(i + 1), colours.at(i).name());
    return element;
}

QDomElement indexRange(QDomDocument& document, int begin, int end, bool withEnd)
{
    QDomElement mode = document.createElement(QStringLiteral("IndexMode"));
    QDomElement range = document.createElement(QStringLiteral("IndexRange"));
    range.setAttribute(QStringLiteral("BeginIndex"), begin);
    if (withEnd)
        range.setAttribute(QStringLiteral("EndIndex"), end);
    mode.appendChild(range);
    return mode;
}
} // namespace

bool ThemeRainbow::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    themefile::readInt(element, QStringLiteral("Rainbow"), m_rainbow);
    themefile::readInt(element, QStringLiteral("MainIdeaWithin"), m_mainIdeaWithin);
    themefile::readInt(element, QStringLiteral("ForceApply"), m_forceApply);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("Normal")) {
            const QDomElement color = child.firstChildElement(QStringLiteral("Color"));
            if (!color.isNull())
                m_normalColor.parse(color);
        } else if (tag == QLatin1String("Rainbow") || tag == QLatin1String("MapRainbow")) {
            themefile::readInt(child, QStringLiteral("RainbowMode"), m_mode);
            for (QDomElement mode = child.firstChildElement(); !mode.isNull();
                 mode = mode.nextSiblingElement()) {
                const QString name = mode.tagName();
                const QDomElement first = mode.firstChildElement();
                if (name == QLatin1String("BasicMode")) {
                    themefile::readInt(first, QStringLiteral("Number"), m_number);
                } else if (name == QLatin1String("IndexMode")) {
                    themefile::readInt(first, QStringLiteral("BeginIndex"), m_begin);
                    themefile::readInt(first, QStringLiteral("EndIndex"), m_end);
                } else if (name == QLatin1String("CustomMode")) {
                    themefile::readInt(mode, QStringLiteral("Count"), m_count);
                    readCustomColours(first, m_count, m_customColors);
                }
            }
        } else if (tag == QLatin1String("Alternate")) {
            themefile::readInt(child, QStringLiteral("RainbowMode"), m_mode);
            for (QDomElement mode = child.firstChildElement(); !mode.isNull();
                 mode = mode.nextSiblingElement()) {
                const QString name = mode.tagName();
                const QDomElement first = mode.firstChildElement();
                if (name == QLatin1String("IndexMode")) {
                    themefile::readInt(first, QStringLiteral("BeginIndex"), m_begin);
                } else if (name == QLatin1String("CustomMode")) {
                    m_count = 2;
                    readCustomColours(first, 2, m_customColors);
                }
            }
        }
    }
    return true;
}

void ThemeRainbow::saveTo(QDomDocument& owner, QDomElement& element) const
{
    element.setAttribute(QStringLiteral("Rainbow"), m_rainbow);
    element.setAttribute(QStringLiteral("MainIdeaWithin"), m_mainIdeaWithin);
    element.setAttribute(QStringLiteral("ForceApply"), m_forceApply);
    if (m_rainbow == 0) {
        QDomElement normal = owner.createElement(QStringLiteral("Normal"));
        m_normalColor.saveTo(normal, QStringLiteral("Color"));
        element.appendChild(normal);
    } else if (m_rainbow == 1 || m_rainbow == 2) {
        QDomElement kind
            = owner.createElement(m_rainbow == 1 ? QStringLiteral("Rainbow") : QStringLiteral("MapRainbow"));
        kind.setAttribute(QStringLiteral("RainbowMode"), m_mode);
        if (m_mode == 0) {
            QDomElement basic = owner.createElement(QStringLiteral("BasicMode"));
            QDomElement number = owner.createElement(QStringLiteral("CycleNumber"));
            number.setAttribute(QStringLiteral("Number"), m_number);
            basic.appendChild(number);
            kind.appendChild(basic);
        } else if (m_mode == 1) {
            kind.appendChild(indexRange(owner, m_begin, m_end, true));
        } else if (m_mode == 2) {
            QDomElement custom = owner.createElement(QStringLiteral("CustomMode"));
            custom.setAttribute(QStringLiteral("Count"), m_count);
            custom.appendChild(customColours(owner, m_customColors, m_count));
            kind.appendChild(custom);
        }
        element.appendChild(kind);
    } else if (m_rainbow == 3) {
        QDomElement kind = owner.createElement(QStringLiteral("Alternate"));
        kind.setAttribute(QStringLiteral("RainbowMode"), m_mode);
        if (m_mode == 1) {
            kind.appendChild(indexRange(owner, m_begin, m_end, false));
        } else if (m_mode == 2) {
            QDomElement custom = owner.createElement(QStringLiteral("CustomMode"));
            custom.appendChild(customColours(owner, m_customColors, 2));
            kind.appendChild(custom);
        }
        element.appendChild(kind);
    }
}
