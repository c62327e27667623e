#pragma once

#include "lmobjectmodule_global.h"

#include <QVector>

class LMDocument;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;
namespace kiwi {
class MemoryPool;
}
namespace ts {
class KWShapeFormat;
}

// Whether a shape's fill is drawn as a sketched pattern, and how: style 0
// none, 1 hachure, 2 zigzag, 3 cross hatch, 4 dots, 5 zigzag line.
class LMOBJECTMODULE_EXPORT LMHandDrawnStyle
{
public:
    bool operator==(const LMHandDrawnStyle& other) const
    {
        return m_style == other.m_style && m_gap == other.m_gap && m_width == other.m_width
            && m_angle == other.m_angle;
    }
    bool operator!=(const LMHandDrawnStyle& other) const { return !(*this == other); }

    void saveTo(XmlStreamWriter& writer) const;
    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);

    // The page codec's record: written into the shape format's record only
    // when a style is set; read back field by field, absent fields kept.
    void saveTo(
        ts::KWShapeFormat* record, LMDocument* document, kiwi::MemoryPool* pool, unsigned int flags) const;
    bool parse(ts::KWShapeFormat* record);

    void toUndoVals(QVector<int>& ints) const;
    // False (and nothing changed) when fewer than four values remain.
    bool fromUndoVals(QVector<int>& ints, int& index);

    void setMagicHandDrawn(int preset);

    int m_style = 0;
    int m_gap = 0;
    int m_width = 0;
    int m_angle = 0;
};
