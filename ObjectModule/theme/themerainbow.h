#pragma once

#include "lmobjectmodule_global.h"

#include "lmcolor.h"

#include <QColor>
#include <QVector>

class QDomDocument;
class QDomElement;

// How branches are coloured: kind 0 plain, 1 rainbow, 2 map rainbow
// (numbered per side), 3 alternating; the mode picks the accents: 0 the
// first `m_number` accents, 1 the range from `m_begin` to `m_end`, 2 the
// custom colours.
class LMOBJECTMODULE_EXPORT ThemeRainbow
{
public:
    ThemeRainbow() = default;

    void assign(const ThemeRainbow& other) { *this = other; }
    bool isSame(const ThemeRainbow& other) const;
    bool operator==(const ThemeRainbow& other) const { return isSame(other); }
    // Switches the kind and resets that kind's settings.
    void setRainbow(int kind);

    // Reads a "RainbowEffect" element; the children say which settings they
    // carry, whatever the kind, and what is absent keeps its value.
    bool parse(const QDomElement& element);
    // Writes into the effect scheme's "RainbowEffect" element the settings
    // of the current kind.
    void saveTo(QDomDocument& owner, QDomElement& element) const;

    int m_rainbow = 0;
    int m_mainIdeaWithin = 0;
    int m_forceApply = 0;
    LMColor m_normalColor = LMColor(QColor(0, 0, 0, 0));
    int m_mode = -1;
    int m_number = -1;
    int m_begin = -1;
    int m_end = -1;
    int m_count = -1;
    QVector<QColor> m_customColors;
};
