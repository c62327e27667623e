// What a topic answers to the view's find.
#include "lmtsshape.h"

#include "lmimage.h"

bool LMTSShape::findFromRichTexts(const QString& what, QVector<TextFindResult>& results, unsigned int flags)
{
    // Labels (0x08) and notes (0x04) take precedence over the table scope;
    // with the table scope only the tables of the topic's pictures are
    // searched, never the topic's own text.
    if (!(flags & (0x08 | 0x04)) && (flags & 0x40)) {
        for (LMObject* child : m_children) {
            LMImage* picture = child ? child->objToImage() : nullptr;
            if (picture && picture->isTable())
                picture->findFromRichTexts(what, results, flags);
        }
        return false;
    }
    return LMItem::findFromRichTexts(what, results, flags);
}
