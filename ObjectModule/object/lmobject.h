#pragma once

#include "lmflags.h"
#include "lmobjectmodule_global.h"

#include <QList>
#include <QString>
#include <QVector>

#include <atomic>

class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

class LMPage;
class LMOpeObject;
class LMItem;
class LMImage;
class LMShape;
class LMTSShape;
class LMCallout;
class LMBoundary;
class LMGroup;
class LMMark;
class LMMultiSel;
class LMConnector;
class LMTSConnector;
class LMRelatConnector;
class LMHandDrawStroke;
class LMGifItem;
class LMTextBox;

namespace ts {
class KWObject;
}
namespace kiwi {
class MemoryPool;
}
namespace coopts {
class KWObject;
}

// The root of every object of a document: type code, an ID unique within the
// page, a reference count, the page, the parent and the ordered children,
// each of which the object holds one reference on. The four serialisations
// (DOM and streamed XML, the binary page codec, the collaboration encoding)
// and the SVG rendering enter through the virtual operations declared here.
class LMOBJECTMODULE_EXPORT LMObject
{
public:
    LMObject();
    explicit LMObject(unsigned int type);

    LMObject(const LMObject&) = delete;
    LMObject& operator=(const LMObject&) = delete;

    // What an object is, asked without run-time type information.
    virtual LMOpeObject* objToOpeObj() { return nullptr; }
    virtual LMPage* objToPage() { return nullptr; }
    virtual LMItem* objToItem() { return nullptr; }
    virtual LMImage* objToImage() { return nullptr; }
    virtual LMShape* objToShape() { return nullptr; }
    virtual LMTSShape* objToTSShape() { return nullptr; }
    virtual LMCallout* objToCallout() { return nullptr; }
    virtual LMBoundary* objToBoundary() { return nullptr; }
    virtual LMGroup* objToGroup() { return nullptr; }
    virtual LMMark* objToMark() { return nullptr; }
    virtual LMMultiSel* objToMultiSel() { return nullptr; }
    virtual LMConnector* objToConnector() { return nullptr; }
    virtual LMTSConnector* objToTSConnector() { return nullptr; }
    virtual LMRelatConnector* objToRelatConnector() { return nullptr; }
    virtual LMHandDrawStroke* objToHandDrawStroke() { return nullptr; }
    virtual LMGifItem* objToGifItem() { return nullptr; }
    virtual LMTextBox* objToTextBox() { return nullptr; }

    virtual const LMOpeObject* objToOpeObj() const { return nullptr; }
    virtual const LMPage* objToPage() const { return nullptr; }
    virtual const LMItem* objToItem() const { return nullptr; }
    virtual const LMImage* objToImage() const { return nullptr; }
    virtual const LMShape* objToShape() const { return nullptr; }
    virtual const LMTSShape* objToTSShape() const { return nullptr; }
    virtual const LMCallout* objToCallout() const { return nullptr; }
    virtual const LMBoundary* objToBoundary() const { return nullptr; }
    virtual const LMGroup* objToGroup() const { return nullptr; }
    virtual const LMMark* objToMark() const { return nullptr; }
    virtual const LMMultiSel* objToMultiSel() const { return nullptr; }
    virtual const LMConnector* objToConnector() const { return nullptr; }
    virtual const LMTSConnector* objToTSConnector() const { return nullptr; }
    virtual const LMRelatConnector* objToRelatConnector() const { return nullptr; }
    virtual const LMHandDrawStroke* objToHandDrawStroke() const { return nullptr; }
    virtual const LMGifItem* objToGifItem() const { return nullptr; }
    virtual const LMTextBox* objToTextBox() const { return nullptr; }

    virtual ~LMObject();

    // Drops one reference; the last one deletes the object. An object that
    // was never added anywhere (count 0) is deleted by one release.
    virtual void release();

    virtual void assign(const LMObject& source, unsigned int flags);
    virtual LMObject* clone(int flags) = 0;

    virtual void addChild(LMObject* child, LMObject* after, bool bind);
    virtual void addChildBefore(LMObject* child, LMObject* before, bool bind);
    virtual void addChildAfter(LMObject* child, LMObject* after, bool bind);
    virtual void removeChild(LMObject* child, bool release);

    virtual void build(const QDomElement& element, unsigned int flags);
    virtual void build(QXmlStreamReader& reader, unsigned int flags, const QString& context);
    virtual void build(ts::KWObject* record, unsigned int flags);
    virtual void saveTo(QDomElement& element, unsigned int flags);
    virtual void saveTo(XmlStreamWriter& writer, unsigned int flags);
    virtual void saveTo(ts::KWObject* record, kiwi::MemoryPool* pool, unsigned int flags);
    virtual void saveToCoop(coopts::KWObject* record, kiwi::MemoryPool* pool, unsigned int flags);
    virtual void saveToSvg(QDomElement parent, QDomElement defs, unsigned int flags);
    virtual bool onPostPageBuild(unsigned int flags);
    virtual void onPostBuild(const QDomElement& element, unsigned int flags);
    virtual void onPostBuild(QXmlStreamReader& reader, unsigned int flags);
    virtual void onPostBuild(ts::KWObject* record, unsigned int flags);
    virtual void parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number);
    virtual void parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number);
    virtual void parseChildNode(ts::KWObject* record, unsigned int flags, unsigned int number);
    virtual void parseAttribute(const QDomElement& element, unsigned int flags);
    virtual void parseAttribute(QXmlStreamReader& reader, unsigned int flags, const QString& context);
    virtual void parseAttribute(ts::KWObject* record, unsigned int flags);

    void appendChild(LMObject* child, bool bind);
    void appendChild(LMObject* child, bool throughAddChild, bool bind);
    void moveChildTo(LMObject* child, LMObject* target);

    void getChildren(QVector<LMObject*>& out, bool recursive) const;
    LMObject* childAt(int index) const;
    LMObject* getNext() const;
    LMObject* getPrev() const;
    LMObject* childByID(unsigned int id, bool recursive);
    const QList<LMObject*>& children() const { return m_children; }
    int childCount() const { return m_children.size(); }
    int indexOfChild(const LMObject* child) const;

    bool setID(unsigned int id);
    void bindToID(bool recursive);
    void setPage(LMPage* page);

    unsigned int type() const { return m_type; }
    unsigned int getID() const { return m_id; }
    unsigned int typeAttachParam() const { return m_typeAttachParam; }
    void setTypeAttachParam(unsigned int value) { m_typeAttachParam = value; }
    int refCount() const { return m_refCount; }
    LMPage* page() const { return m_page; }
    LMObject* parent() const { return m_parent; }

    // Raises the count for a holder outside any child list (undo actions,
    // the clipboard, the multi-selection), which later calls release().
    void addRef() { ++m_refCount; }

    // True when `object` is this object or one of its ancestors.
    bool isSelfOrAncestor(const LMObject* object) const;

    // Serial number unique for the whole run; see LMObjectHandle.
    quint64 serial() const { return m_serial; }

    static std::atomic<int> m_numInstances;

protected:
    // Gives up the children, last first, while the derived part of this
    // object still exists (the page needs its ID map alive meanwhile).
    void releaseChildren();

    // The nesting of objects that one read may build; a deeper file is cut
    // there rather than exhausting the stack.
    static constexpr int kMaxBuildDepth = 256;
    static thread_local int s_buildDepth;

    unsigned int m_type;
    unsigned int m_id = 0;
    unsigned int m_typeAttachParam = 0;
    int m_refCount = 0;
    LMPage* m_page = nullptr;
    LMObject* m_parent = nullptr;
    QList<LMObject*> m_children;

private:
    void adopt(LMObject* child, bool bind);
    bool canAdopt(LMObject* child) const;
    unsigned int settleChildID(LMObject* child, int index);
    // The ID an object read from a file or a paste takes: a paste always
    // gets a fresh one; a file's ID is kept unless another object of the
    // page holds it already. The object is bound to the page under it.
    void takeReadID(unsigned int readID, unsigned int flags);

    quint64 m_serial;
};
