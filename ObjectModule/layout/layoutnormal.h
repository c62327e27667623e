#pragma once

#include "lmobjectmodule_global.h"

#include <QVector>

// The relayout of mind maps, organisation charts and trees. Edits leave
// requests here that the next relayout consumes.
class LMOBJECTMODULE_EXPORT LayoutNormal
{
public:
    // Topics whose branches the next relayout rebalances between their two
    // sides; the relayout empties the list.
    static QVector<unsigned int> s_reBalanceIDs;
};
