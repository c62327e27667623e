#pragma once

#include "lmgraphics_global.h"

#include <QVector>

class vxMatrix;
class vxPath;

// A path cut into pieces flat enough to stand in for by their chords:
// each curve is halved until a piece is within the flatness (or straight,
// when straight curves are ignored), but never below 1/maxRecursion of the
// curve's time range.
class LMGRAPHICS_EXPORT vxPathIt
{
public:
    struct part
    {
        double offset = 0; // chord length from the path's start to this part's end
        QVector<double> curve; // the part's eight values
        qint32 index = 0; // the segment where the part's curve starts
        double time = 0; // the time on the whole curve where the part ends
    };

    QVector<QVector<double>> curves;
    QVector<part> parts;
    qint32 index = 0;
    double length = 0;

    vxPathIt(vxPath* path, double flatness, int maxRecursion, bool ignoreStraight, vxMatrix* matrix);
    ~vxPathIt();

    void computeParts(QVector<double> values, int index, double minT, double maxT, double flatness,
        double minSpan, bool ignoreStraight);
};
