#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"

#include <QList>
#include <QVector>

class vxPath;
class vxSegment;

// Fits cubic curves through the anchor points of a path (Schneider's
// algorithm for digitised curves): chord-length parameters, least-squares
// handle lengths with fixed end tangents, Newton–Raphson refinement, and a
// split at the worst point where a run cannot be fitted within the error.
// The error is compared with squared distances.
class LMGRAPHICS_EXPORT vxPathFitter
{
public:
    QVector<vxPoint> m_points;
    bool m_closed = false;

    explicit vxPathFitter(vxPath* path);

    // New segments (in no path; the caller takes them); empty without points.
    QList<vxSegment*> fit(double error);
    void fitCubic(QList<vxSegment*>& segments, double error, int first, int last, vxPoint tan1, vxPoint tan2);
    void addCurve(QList<vxSegment*>& segments, QVector<vxPoint> curve);
    QVector<double> chordLengthParameterize(int first, int last);
    QVector<vxPoint> generateBezier(int first, int last, QVector<double> uPrime, vxPoint tan1, vxPoint tan2);
    int findMaxError(int first, int last, const QVector<vxPoint>& curve, QVector<double> u, double& maxDist);
    bool reparameterize(int first, int last, QVector<double>& u, const QVector<vxPoint>& curve);
    double findRoot(const QVector<vxPoint>& curve, vxPoint point, double u);
    vxPoint evaluate(int degree, QVector<vxPoint> curve, double t);
};
