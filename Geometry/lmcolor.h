#pragma once

#include "lmgeometry_global.h"

#include <QColor>
#include <QVector>

class QDataStream;
class QDomElement;
class QString;
class QXmlStreamReader;
class XmlStreamWriter;

// The colour value of the document model. Besides the colour that is drawn
// it remembers where it came from: the page theme's colour index, a tint or
// shade of that theme colour, and the theme colour before the tint or shade
// (the reference), so that a theme change can re-derive it.
//
// Tint code: 0 neither, 1..100 a tint of that many per cent, 101..200 a shade
// of (code - 100) per cent. The interface speaks of one signed percentage:
// positive for a tint, negative for a shade.
class LMGEOMETRY_EXPORT LMColor
{
public:
    LMColor();
    LMColor(const QColor& color); // NOLINT: a QColor is a colour without theme reference
    LMColor(const LMColor& other) = default;
    LMColor& operator=(const LMColor& other) = default;

    void setColor(QColor color);
    // themeIndex -1 keeps the current theme index.
    void setRefColor(QColor ref, int themeIndex);
    QColor refColor() const;
    void setTintColor(QColor ref, int tint, int themeIndex);
    void setColorValues(QColor ref, QColor color, int tint, int themeIndex);
    void modifyTint(int tint);
    void setTint(int tint);
    int tint() const;
    void assignNoAlpha(LMColor& other);

    bool operator==(const LMColor& other) const;
    bool operator!=(const LMColor& other) const { return !(*this == other); }
    bool isSameInTheme(const LMColor& other) const;

    // The colour element; an empty name writes "Color".
    void saveTo(QDomElement& parent, const QString& name) const;
    void saveTo(XmlStreamWriter& writer, const QString& name) const;
    void parse(const QDomElement& element);
    // Reads the attributes of the reader's current start element; the
    // reader is not moved.
    void parse(QXmlStreamReader& reader);

    void write(QDataStream& stream) const;
    void read(QDataStream& stream);

    // Four integers: theme index, tint code, reference RGB, and the drawn
    // colour packed as RRGGBBAA.
    void toUndoValue(QVector<int>& values) const;
    void fromUndoValue(QVector<int>& values, int& index);

    const QColor& color() const { return m_color; }
    int themeIndex() const { return m_themeIndex; }
    int tintCode() const { return m_tint; }
    int refRGB() const { return m_refRGB; }

    // Encodes a signed percentage into a tint code (0..200).
    static quint16 encodeTint(int tint);

    // True only while the theme model writes its preset theme files: themed
    // colours are then written as theme references only.
    static bool s_genPreTheme;

    QColor m_color; // the drawn colour, alpha included
    int m_refRGB; // 0x00RRGGBB of the reference colour
    qint16 m_themeIndex; // 0: not a theme colour
    quint16 m_tint; // tint code, see above

private:
    void deriveColorFromRef();
    void deriveRefFromColor();
};
