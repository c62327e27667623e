#pragma once

#include "lmobjectmodule_global.h"

#include "lmhanddrawnstyle.h"
#include "lmlineformat.h"
#include "lmpaint.h"
#include "lmshadow.h"

class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;
class LMDocument;
class UndoItemData;

// Everything that styles the body of a drawable item, with the quick mask of
// the parts the user set by hand (theme application leaves those alone).
class LMOBJECTMODULE_EXPORT LMShapeFormat
{
public:
    LMShapeFormat() = default;
    LMShapeFormat(const LMShapeFormat& other);
    LMShapeFormat& operator=(const LMShapeFormat& other);

    void assign(const LMShapeFormat& other);
    bool operator==(const LMShapeFormat& other) const;
    bool operator!=(const LMShapeFormat& other) const { return !(*this == other); }
    bool isSameInTheme(const LMShapeFormat& other) const;

    bool parse(const QDomElement& element);
    bool parse(QXmlStreamReader& reader);
    void saveTo(QDomElement& parent, LMDocument* document) const;
    void saveTo(XmlStreamWriter& writer, LMDocument* document) const;

    void toUndoVals(UndoItemData* data) const;
    void fromUndoVals(UndoItemData* data, int& intIndex, int& realIndex, int& variantIndex);

    unsigned int quickMask = 0;
    LMPaint fill;
    LMShadow shadow;
    LMLineFormat line;
    LMHandDrawnStyle handDrawn;
};
