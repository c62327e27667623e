// Unite, intersect and subtract of element-list outlines.

#include "lmpath.h"

#include "xpath.h"

#include <memory>

namespace {

using Operation = XPath* (XPath::*)(XPath*);

void combine(LMPath& self, LMPath& other, Operation operation)
{
    XPath a;
    XPath b;
    self.toXPath(a, 0);
    other.toXPath(b, 0);
    const std::unique_ptr<XPath> result((a.*operation)(&b));
    // No result (an open outline against an open one): the path stays.
    if (!result)
        return;
    self.m_elements.resize(0);
    self.fromXPath(*result, 0, -1);
}

} // namespace

void LMPath::unite(LMPath& other)
{
    combine(*this, other, &XPath::unite);
}

void LMPath::intersect(LMPath& other)
{
    combine(*this, other, &XPath::intersect);
}

void LMPath::subtract(LMPath& other)
{
    combine(*this, other, &XPath::subtract);
}
