#pragma once

#include "lmitem.h"

#include <QString>

// A clip-art group (type 24): an SVG picture held as a group of items.
class LMOBJECTMODULE_EXPORT LMGroup : public LMItem
{
public:
    LMGroup();

    LMGroup* objToGroup() override { return this; }
    const LMGroup* objToGroup() const override { return this; }

    LMObject* clone(int flags) override;
    void assign(const LMObject& other, unsigned int flags) override;

    QString m_svgPath;
};
