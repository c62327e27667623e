#include "lmobject.h"

#include "lmobjectobserver.h"
#include "lmpage.h"

#include "lmquarkmanager.h"
#include "runinglog.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

std::atomic<int> LMObject::m_numInstances { 0 };
thread_local int LMObject::s_buildDepth = 0;

namespace {
std::atomic<quint64> s_nextSerial { 1 };

// Keeps the nesting depth of one read for the lifetime of a scope.
class DepthGuard
{
public:
    explicit DepthGuard(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~DepthGuard() { --m_depth; }

private:
    int& m_depth;
};
} // namespace

LMObject::LMObject()
    : LMObject(kTypeShape)
{
}

LMObject::LMObject(unsigned int type)
    : m_type(type)
    , m_serial(s_nextSerial.fetch_add(1, std::memory_order_relaxed))
{
    ++m_numInstances;
    LMObjectObserver::instance()->registerObject(this);
}

LMObject::~LMObject()
{
    LMObjectObserver::instance()->unregisterObject(this);

    // An object held outside its page (by an undo step, the clipboard) may
    // outlive the page; only a page that still lives is asked, and it unbinds
    // the ID only when the ID names this very object.
    if (m_page && m_page != this && m_id != 0 && LMObjectObserver::instance()->contains(m_page)
        && m_page->getObjectByID(m_id) == this)
        m_page->bindObjectToID(nullptr, m_id);

    if (m_parent)
        m_parent->m_children.removeAll(this);

    m_id = 0;
    m_page = nullptr;
    m_parent = nullptr;

    releaseChildren();
    --m_numInstances;
}

void LMObject::releaseChildren()
{
    // A child that survives (held by an undo step or the clipboard) must not
    // keep pointing at a parent that goes away, nor at a page that goes away.
    const bool dyingPage = objToPage() != nullptr;
    while (!m_children.isEmpty()) {
        LMObject* child = m_children.takeLast();
        if (!child)
            continue;
        child->m_parent = nullptr;
        if (child->m_refCount > 1 && dyingPage)
            child->setPage(nullptr);
        child->release();
    }
}

void LMObject::release()
{
    const int before = m_refCount--;
    if (before <= 1)
        delete this;
}

void LMObject::assign(const LMObject& source, unsigned int flags)
{
    if (&source == this)
        return;
    m_type = source.m_type;
    m_typeAttachParam = source.m_typeAttachParam;
    if ((flags & kCloneToNewPage) && LMPage::s_clonePage)
        m_page = LMPage::s_clonePage;
    if ((flags & kCloneKeepID) && !objToPage())
        m_id = source.m_id;

    if (!(flags & kCloneChildren))
        return;

    while (!m_children.isEmpty()) {
        LMObject* child = m_children.last();
        removeChild(child, true);
        // Without a page removeChild leaves the list alone; the child is
        // given up here instead of leaking.
        if (!m_children.isEmpty() && m_children.last() == child) {
            m_children.removeLast();
            child->m_parent = nullptr;
            child->release();
        }
    }
    const bool bind = (flags & kCloneToNewPage) != 0;
    for (LMObject* child : source.m_children) {
        if (!child)
            continue;
        LMObject* copy = child->clone(int(flags));
        if (copy)
            appendChild(copy, false, bind);
    }
}

bool LMObject::isSelfOrAncestor(const LMObject* object) const
{
    for (const LMObject* p = this; p; p = p->m_parent) {
        if (p == object)
            return true;
    }
    return false;
}

bool LMObject::canAdopt(LMObject* child) const
{
    if (!child)
        return false;
    // An object placed below itself would make the tree a loop that every
    // walk over it would follow forever.
    if (isSelfOrAncestor(child)) {
        RuningLog::warning(RuningLog::formatLogMsg(
            QString(), "LMObject::addChild", QString(), "refused to add an object below itself"));
        return false;
    }
    return true;
}

void LMObject::adopt(LMObject* child, bool bind)
{
    ++child->m_refCount;
    child->m_parent = this;
    child->m_page = m_page;

    QVector<LMObject*> all;
    all.append(child);
    child->getChildren(all, true);
    for (LMObject* object : all) {
        if (object->m_id == 0 && m_page) {
            const unsigned int id = m_page->uniqueID(false);
            if (object->m_page)
                object->setID(id);
        }
        if (bind && object->m_page && object->m_id != 0)
            object->m_page->bindObjectToID(object, object->m_id);
    }
}

void LMObject::addChild(LMObject* child, LMObject* after, bool bind)
{
    if (!child || m_children.contains(child) || !canAdopt(child))
        return;
    const int index = after ? m_children.indexOf(after) : -1;
    m_children.insert(index + 1, child);
    adopt(child, bind);
}

void LMObject::addChildBefore(LMObject* child, LMObject* before, bool bind)
{
    if (!child || m_children.contains(child) || !canAdopt(child))
        return;
    const int index = before ? m_children.indexOf(before) : -1;
    m_children.insert(index < 0 ? 0 : index, child);
    adopt(child, bind);
}

void LMObject::addChildAfter(LMObject* child, LMObject* after, bool bind)
{
    addChild(child, after, bind);
}

void LMObject::appendChild(LMObject* child, bool bind)
{
    addChild(child, m_children.isEmpty() ? nullptr : m_children.last(), bind);
}

void LMObject::appendChild(LMObject* child, bool throughAddChild, bool bind)
{
    if (throughAddChild) {
        appendChild(child, bind);
        return;
    }
    if (!child || !canAdopt(child))
        return;
    m_children.append(child);
    adopt(child, bind);
}

void LMObject::removeChild(LMObject* child, bool release)
{
    if (!child || !m_page)
        return;

    QVector<LMObject*> all;
    all.append(child);
    child->getChildren(all, true);
    for (LMObject* object : all) {
        // Only the binding that names this very object goes: with duplicate
        // IDs in a damaged file another object may hold the same number.
        if (object->m_id != 0 && m_page->getObjectByID(object->m_id) == object)
            m_page->bindObjectToID(nullptr, object->m_id);
    }

    if (m_children.removeAll(child) > 0) {
        child->m_parent = nullptr;
        if (release)
            child->release();
        else
            --child->m_refCount;
    }
}

void LMObject::moveChildTo(LMObject* child, LMObject* target)
{
    if (!child || !m_children.contains(child))
        return;
    // Keep the child alive across the gap between the two lists.
    ++child->m_refCount;
    removeChild(child, false);
    if (!m_children.contains(child))
        child->m_parent = nullptr;
    if (target)
        target->addChild(child, target->m_children.isEmpty() ? nullptr : target->m_children.last(), true);
    --child->m_refCount;
}

void LMObject::getChildren(QVector<LMObject*>& out, bool recursive) const
{
    for (LMObject* child : m_children) {
        out.append(child);
        if (recursive && child)
            child->getChildren(out, true);
    }
}

LMObject* LMObject::childAt(int index) const
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

int LMObject::indexOfChild(const LMObject* child) const
{
    return m_children.indexOf(const_cast<LMObject*>(child));
}

LMObject* LMObject::getNext() const
{
    if (!m_parent)
        return nullptr;
    const int index = m_parent->indexOfChild(this);
    if (index < 0 || index + 1 >= m_parent->m_children.size())
        return nullptr;
    return m_parent->m_children.at(index + 1);
}

LMObject* LMObject::getPrev() const
{
    if (!m_parent)
        return nullptr;
    const int index = m_parent->indexOfChild(this);
    if (index <= 0)
        return nullptr;
    return m_parent->m_children.at(index - 1);
}

LMObject* LMObject::childByID(unsigned int id, bool recursive)
{
    if (m_id == id)
        return this;
    if (!recursive) {
        for (LMObject* child : m_children) {
            if (child && child->m_id == id)
                return child;
        }
        return nullptr;
    }
    for (LMObject* child : m_children) {
        if (!child)
            continue;
        if (LMObject* found = child->childByID(id, true))
            return found;
    }
    return nullptr;
}

bool LMObject::setID(unsigned int id)
{
    if (!m_page || id == 0)
        return false;
    if (m_id != 0 && m_id != id) {
        if (m_page->getObjectByID(m_id) == this)
            m_page->bindObjectToID(nullptr, m_id);
        m_id = 0;
    }
    if (objToPage() && id < kPageIDOffset)
        id += kPageIDOffset;
    m_id = id;
    return true;
}

void LMObject::bindToID(bool recursive)
{
    if (!m_page || m_id == 0)
        return;
    if (!recursive) {
        m_page->bindObjectToID(this, m_id);
        return;
    }
    LMPage* page = m_page;
    QVector<LMObject*> all;
    all.append(this);
    getChildren(all, true);
    for (LMObject* object : all) {
        if (object && object->m_id != 0)
            page->bindObjectToID(object, object->m_id);
    }
}

void LMObject::setPage(LMPage* page)
{
    m_page = page;
    for (LMObject* child : m_children) {
        if (child)
            child->setPage(page);
    }
}

// ---------------------------------------------------------------------------
// XML protocol

void LMObject::build(const QDomElement& element, unsigned int flags)
{
    if (element.isNull())
        return;
    parseAttribute(element, flags);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        parseChildNode(child, flags, QuarkManager::quarkFromString(child.tagName()));
    onPostBuild(element, flags);
}

void LMObject::build(QXmlStreamReader& reader, unsigned int flags, const QString& context)
{
    const bool isShape = reader.name() == QLatin1String("Shape");
    const bool isPage = reader.name() == QLatin1String("Page");
    if (!isShape && !isPage)
        return;

    parseAttribute(reader, flags, context);
    if (isShape)
        onPostBuild(reader, flags);

    reader.readNextStartElement();
    while (!reader.atEnd()) {
        if (reader.isStartElement()) {
            parseChildNode(reader, flags, QuarkManager::quarkFromString(reader.name().toString()));
        } else if (reader.isEndElement()
            && (reader.name() == QLatin1String("Shape") || reader.name() == QLatin1String("Page"))) {
            break;
        }
        reader.readNext();
    }
    if (reader.isEndElement() && reader.name() == QLatin1String("Page"))
        onPostBuild(reader, flags);
}

void LMObject::build(ts::KWObject*, unsigned int) { }

void LMObject::takeReadID(unsigned int readID, unsigned int flags)
{
    if (flags & (kBuildFromFragment | kBuildFromClipboard)) {
        if (m_id == 0)
            setID(m_page->uniqueID(false));
    } else {
        LMObject* holder = readID != 0 ? m_page->getObjectByID(readID) : nullptr;
        if (holder && holder != this)
            setID(m_page->uniqueID(false));
        else if (readID != 0)
            setID(readID);
    }
    if (m_id != 0)
        m_page->bindObjectToID(this, m_id);
}

void LMObject::parseAttribute(const QDomElement& element, unsigned int flags)
{
    if (!m_page)
        return;
    takeReadID(element.attribute(QStringLiteral("ID")).toUInt(), flags);
}

void LMObject::parseAttribute(QXmlStreamReader& reader, unsigned int flags, const QString&)
{
    if (!m_page || !reader.attributes().hasAttribute(QLatin1String("ID")))
        return;
    takeReadID(reader.attributes().value(QLatin1String("ID")).toUInt(), flags);
}

void LMObject::parseAttribute(ts::KWObject*, unsigned int) { }

void LMObject::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    if (number != kTypeShape || !m_page || child.isNull())
        return;
    const QString type = child.attribute(QStringLiteral("Type"));
    if (type.isEmpty())
        return;
    if (s_buildDepth >= kMaxBuildDepth) {
        RuningLog::warning(RuningLog::formatLogMsg(QString(), "LMObject::parseChildNode", QString(),
            "objects nested too deeply; the rest is skipped"));
        return;
    }
    LMObject* object = m_page->createObject(type, false, -1);
    if (!object)
        return;
    appendChild(object, true);
    DepthGuard guard(s_buildDepth);
    object->build(child, flags);
}

void LMObject::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    if (number != kTypeShape)
        return;
    const QString type = reader.attributes().value(QLatin1String("Type")).toString();
    LMObject* object = nullptr;
    if (m_page && !type.isEmpty() && s_buildDepth < kMaxBuildDepth)
        object = m_page->createObject(type, false, -1);
    if (!object) {
        // A child object that cannot be made is passed over whole; read as
        // the parent's own content, its end tag would end the parent early.
        if (s_buildDepth >= kMaxBuildDepth)
            RuningLog::warning(RuningLog::formatLogMsg(QString(), "LMObject::parseChildNode", QString(),
                "objects nested too deeply; the rest is skipped"));
        reader.skipCurrentElement();
        return;
    }
    appendChild(object, true);
    DepthGuard guard(s_buildDepth);
    object->build(reader, flags, QString());
}

void LMObject::parseChildNode(ts::KWObject*, unsigned int, unsigned int) { }

void LMObject::onPostBuild(const QDomElement& element, unsigned int)
{
    if (m_id == 0 && m_page) {
        setID(m_page->uniqueID(false));
        if (m_id != 0)
            m_page->bindObjectToID(this, m_id);
    }
    const unsigned int oldID = element.attribute(QStringLiteral("ID")).toUInt();
    LMPage::idChangeProc(oldID, m_id, this);
}

void LMObject::onPostBuild(QXmlStreamReader& reader, unsigned int)
{
    if (m_id == 0 && m_page) {
        setID(m_page->uniqueID(false));
        if (m_id != 0)
            m_page->bindObjectToID(this, m_id);
    }
    const unsigned int oldID
        = reader.isStartElement() ? reader.attributes().value(QLatin1String("ID")).toUInt() : 0;
    LMPage::idChangeProc(oldID, m_id, this);
}

void LMObject::onPostBuild(ts::KWObject*, unsigned int) { }

bool LMObject::onPostPageBuild(unsigned int)
{
    return true;
}

unsigned int LMObject::settleChildID(LMObject* child, int index)
{
    if (child->m_id != 0)
        return child->m_id;
    const unsigned int id = m_page ? m_page->uniqueID(false) : 1000000u + unsigned(index);
    if (child->m_page) {
        child->setID(id);
        child->m_page->bindObjectToID(child, child->m_id);
    }
    return child->m_id;
}

void LMObject::saveTo(QDomElement& element, unsigned int)
{
    element.setAttribute(QStringLiteral("ID"), QString::number(m_id));
    QDomDocument document = element.ownerDocument();
    for (int i = 0; i < m_children.size(); ++i) {
        LMObject* child = m_children.at(i);
        if (!child)
            continue;
        settleChildID(child, i);
        QDomElement childElement
            = document.createElement(child->objToPage() ? QStringLiteral("Page") : QStringLiteral("Shape"));
        element.appendChild(childElement);
        child->saveTo(childElement, 0);
    }
}

void LMObject::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    for (int i = 0; i < m_children.size(); ++i) {
        LMObject* child = m_children.at(i);
        if (!child)
            continue;
        settleChildID(child, i);
        writer.writeStartElement(QStringLiteral("Shape"));
        child->saveTo(writer, flags);
        writer.writeEndElement();
    }
}

void LMObject::saveTo(ts::KWObject*, kiwi::MemoryPool*, unsigned int) { }

void LMObject::saveToCoop(coopts::KWObject*, kiwi::MemoryPool*, unsigned int) { }

void LMObject::saveToSvg(QDomElement, QDomElement, unsigned int) { }
