#include "themetesting.h"

namespace themetest {

QColor accent(int k)
{
    return QColor(10 * k, 20 + k, 200 - 10 * k);
}

ThemeColor makeScheme(short id)
{
    QColor colors[12];
    colors[0] = QColor(Qt::white);
    colors[1] = QColor(Qt::black);
    for (int k = 1; k <= 10; ++k)
        colors[k + 1] = accent(k);
    ThemeColor scheme(QStringLiteral("test"), colors, 12);
    scheme.m_id = id;
    return scheme;
}

} // namespace themetest
