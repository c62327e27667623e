#pragma once

#include "lmobjectmodule_global.h"

#include <QPointF>
#include <QVector>

class LMSlideShow;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// The slide shows a topic belongs to, and where its slide icon sits.
class LMOBJECTMODULE_EXPORT LMSlideIDSheet
{
public:
    void assign(const LMSlideIDSheet& other)
    {
        m_slideIDs = other.m_slideIDs;
        m_iconPos = other.m_iconPos;
    }
    void addSlideID(unsigned int id)
    {
        if (!m_slideIDs.contains(id))
            m_slideIDs.append(id);
    }
    void delSlideID(unsigned int id);
    // Whether the topic has a slide in `show`; false for none.
    bool isExistSlide(const LMSlideShow* show) const;
    // The ID at `index`, 0 outside the list.
    unsigned int slideIDByIndex(int index) const;
    void clear() { m_slideIDs.clear(); }
    bool isEmpty() const { return m_slideIDs.isEmpty(); }

    // The "Slide" element: icon position in "ICX" and "ICY", the IDs joined
    // by ";" in "V". Nothing is written for an empty list or a clipboard
    // copy.
    bool parse(const QDomElement& element, unsigned int flags);
    // Reads the attributes of the start element without moving the reader;
    // false when it has none.
    bool parse(QXmlStreamReader& reader, unsigned int flags);
    void saveTo(QDomElement& parent, unsigned int flags) const;
    void saveTo(XmlStreamWriter& writer, unsigned int flags) const;

    QVector<unsigned int> m_slideIDs;
    QPointF m_iconPos;
};
