#include "xmlsanitizer.h"

namespace {
// Walks the UTF-16 units and reports, for position i, how many units form an
// allowed character there (0 when the unit must go).
inline int allowedLength(const QChar* data, int size, int i)
{
    const ushort u = data[i].unicode();
    if (u < 0x20)
        return (u == 0x9 || u == 0xA || u == 0xD) ? 1 : 0;
    if (u < 0xD800)
        return 1;
    if (u <= 0xDBFF) // high surrogate: only with a following low one
        return (i + 1 < size && data[i + 1].isLowSurrogate()) ? 2 : 0;
    if (u <= 0xDFFF) // a low surrogate on its own
        return 0;
    return (u == 0xFFFE || u == 0xFFFF) ? 0 : 1;
}
} // namespace

bool XmlSanitizer::isClean(const QString& text)
{
    const QChar* data = text.constData();
    const int size = text.size();
    for (int i = 0; i < size;) {
        const int n = allowedLength(data, size, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

QString XmlSanitizer::clean(const QString& text)
{
    if (isClean(text))
        return text;
    const QChar* data = text.constData();
    const int size = text.size();
    QString out;
    out.reserve(size);
    for (int i = 0; i < size;) {
        const int n = allowedLength(data, size, i);
        if (n == 0) {
            ++i;
            continue;
        }
        out.append(data + i, n);
        i += n;
    }
    return out;
}

int XmlSanitizer::legalLength(const QString& text, int index)
{
    if (index < 0 || index >= text.size())
        return 0;
    return allowedLength(text.constData(), text.size(), index);
}
