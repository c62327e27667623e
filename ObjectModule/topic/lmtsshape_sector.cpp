// What a topic in the sector layout answers about its own sector: the angle
// at which its text is turned and the way its content runs.
#include "lmdocument.h"
#include "lmtsshape.h"

#include <cmath>

namespace {
constexpr unsigned int kSectorLayout = 30;

// Angles below 0 count from 360 on before their cosine or sine is taken.
double sectorAngle(double degrees)
{
    return degrees < 0 ? 360 - degrees : degrees;
}

double radians(double degrees)
{
    return degrees * std::acos(-1.0) / 180.0;
}
} // namespace

int LMTSShape::getSectorTextMode(bool any)
{
    return (any || superTSShape()) ? int(m_sectorTextMode) : 0;
}

bool LMTSShape::hasSectorContent()
{
    // Hidden hyperlinks have no button, so they give the text nothing to avoid.
    const bool shownLinks = LMDocument::s_config.m_showHyperlink && !m_hyperlinks.isEmpty();
    return childCount() > 0 || m_note.hasNote() || shownLinks || !m_attachments.isEmpty() || !m_comments.isEmpty()
        || !m_biLinks.isEmpty() || !m_voiceNote.isEmpty();
}

double LMTSShape::angleFromDiffShape(double& angle, bool flag, QPointF point)
{
    angle = this->angle();
    if (m_layout != kSectorLayout || isLayoutTop(flag))
        return 0;

    // Where along its sweep the text sits: the middle, unless a point of the
    // topic's content asks for the nearest of twenty steps.
    double ratio = 0.5;
    if (!point.isNull() && hasSectorContent()) {
        const double middle = m_sectorMinRadius + (m_sectorMaxRadius - m_sectorMinRadius) * 0.5;
        double best = width();
        int bestStep = 0;
        for (int i = 1; i <= 20; ++i) {
            const double u = (i * 0.05) * m_sectorAngle;
            const double x = std::cos(radians(sectorAngle(m_sectorStartAngle + 180 - u))) * middle
                + width() * 0.5 - point.x();
            const double y = height() * 0.5 - std::sin(radians(sectorAngle(m_sectorStartAngle - u))) * middle
                - point.y();
            const double distance = std::fabs(x) + std::fabs(y);
            if (distance < best) {
                best = distance;
                bestStep = i;
            }
        }
        if (bestStep >= 1 && bestStep <= 19)
            ratio = bestStep / 20.0;
    }

    const double direction = ratio * m_sectorAngle + std::fabs(m_sectorStartAngle);
    angle = (direction > 90 && direction < 270) ? direction - 180 : direction;
    if (!superTSShape() || m_sectorTextMode == 0) {
        if (angle < 0 || angle > 180)
            angle += 90;
        else
            angle -= 90;
    }
    return direction;
}
