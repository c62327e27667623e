#include "themetesting.h"

#include <QDir>
#include <QTemporaryDir>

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

LMShapeFormat plainFormat()
{
    LMShapeFormat format;
    format.fill.setSolidColor(LMColor(QColor(1, 2, 3)));
    format.line.lineFill.setSolidColor(LMColor(QColor(4, 5, 6)));
    format.shadow.m_color = LMColor(QColor(7, 8, 9));
    return format;
}

LMColor themeColour(const ThemeColor& scheme, int index)
{
    LMColor color;
    color.setRefColor(scheme.baseColor(index - 1), index);
    return color;
}

QString tempFolder()
{
    static QTemporaryDir root;
    static int next = 0;
    const QString folder = root.path() + QStringLiteral("/%1").arg(next++);
    QDir().mkpath(folder);
    return folder;
}

QString dataPath(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(TESSALY_TEST_DATA_DIR "/../theme/data/") + name);
}

} // namespace themetest
