#include "colorhelper.h"

#include "ciede2000.h"
#include "colorspaceconverter.h"

double ColorHelper::colorDiff(const QColor& c1, const QColor& c2)
{
    if (!c1.isValid() || !c2.isValid())
        return 0.0;
    auto toLab = [](const QColor& c) {
        qreal r, g, b;
        c.getRgbF(&r, &g, &b);
        CIEDE2000::LAB lab{};
        ColorSpaceConverter::Rgb2Lab(&lab.l, &lab.a, &lab.b, r, g, b);
        return lab;
    };
    return CIEDE2000::CIEDE2000(toLab(c1), toLab(c2));
}

QColor ColorHelper::toGray(const QColor& c)
{
    const double y = 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
    return QColor::fromRgbF(y, y, y, c.alphaF());
}
