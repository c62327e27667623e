#pragma once

#include "lmimage.h"

// A mark (small icon or text tag) of a topic.
class LMOBJECTMODULE_EXPORT LMMark : public LMImage
{
public:
    LMMark();

    LMMark* objToMark() override { return this; }
    const LMMark* objToMark() const override { return this; }

    LMObject* clone(int flags) override;

    // True for a text (tag) mark: one whose mark group has the text flag.
    // Marks carry no group until the mark catalogue gives them one.
    bool isTextMark() const { return m_isTextGroup; }

    bool m_isTextGroup = false;
};
