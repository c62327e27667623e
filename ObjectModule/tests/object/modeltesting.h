#pragma once

#include "lmpage.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"

#include <QString>

class QXmlStreamReader;

namespace modeltest {

// A page that releases itself when the test ends.
class PageHolder
{
public:
    PageHolder();
    ~PageHolder();
    PageHolder(const PageHolder&) = delete;
    PageHolder& operator=(const PageHolder&) = delete;

    LMPage* page() const { return m_page; }
    LMPage* operator->() const { return m_page; }

private:
    LMPage* m_page;
};

// A topic of `type` on the page; with a parent, joined to it the way a topic
// adds a subtopic: a branch connector on the page, the child's ID in the
// parent's list, the parent and connector IDs in the child.
LMTSShape* addTopic(LMPage* page, LMTSShape* parent, unsigned int type = kTypeSubTopic);

// Places an item's box: centre (x, y), size w x h, transform and outline.
void place(LMOpeObject* object, double x, double y, double w, double h);

// The object written in the streamed form as a "Shape" element.
QString streamXml(LMObject* object, unsigned int flags = 0);
// Reads every "Shape" element of `xml` (a "Root" element around them) into
// the page as children; answers the objects made.
QVector<LMObject*> readStream(LMPage* page, const QString& xml, unsigned int flags = 0);
// Reads `xml` (one "Shape" element) into a new object of the page, in the
// streamed form or the DOM form; null when nothing was made.
LMObject* readBackObject(LMPage* page, const QString& xml, bool streamed, unsigned int flags = 0);

QString dataPath(const QString& name);

} // namespace modeltest
