#include "themerainbow.h"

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
