#include "lmitem.h"
#include "lmobjectobserver.h"
#include "lmpage.h"
#include "modeltesting.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

using modeltest::PageHolder;

namespace {

// Records the order in which items are destroyed.
std::vector<int>* g_deaths = nullptr;

class TracedItem : public LMItem
{
public:
    explicit TracedItem(int tag)
        : m_tag(tag)
    {
    }
    ~TracedItem() override
    {
        if (g_deaths)
            g_deaths->push_back(m_tag);
    }

private:
    int m_tag;
};

QList<LMObject*> childrenOf(LMObject* object)
{
    return object->children();
}

} // namespace

TEST(LMObject, ReleaseOfUnownedObjectDeletes)
{
    const int before = LMObject::m_numInstances;
    LMItem* item = new LMItem();
    EXPECT_EQ(item->refCount(), 0);
    EXPECT_EQ(LMObject::m_numInstances, before + 1);
    item->release();
    EXPECT_EQ(LMObject::m_numInstances, before);
}

TEST(LMObject, ChildReferenceAndRemovalWithoutRelease)
{
    PageHolder page;
    LMItem* parent = new LMItem();
    page->addChild(parent, nullptr, true);
    LMItem* child = new LMItem();
    parent->addChild(child, nullptr, true);
    EXPECT_EQ(child->refCount(), 1);
    EXPECT_EQ(child->parent(), parent);

    const LMObjectHandle handle = LMObjectObserver::handle(child);
    parent->removeChild(child, false);
    EXPECT_EQ(child->refCount(), 0);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(LMObjectObserver::instance()->contains(handle));
    child->release();
    EXPECT_FALSE(LMObjectObserver::instance()->contains(handle));
}

TEST(LMObject, LastReleaseDeletesChildrenLastFirst)
{
    std::vector<int> deaths;
    g_deaths = &deaths;
    const int before = LMObject::m_numInstances;
    {
        TracedItem* parent = new TracedItem(0);
        for (int i = 1; i <= 3; ++i)
            parent->appendChild(new TracedItem(i), false);
        EXPECT_EQ(LMObject::m_numInstances, before + 4);
        parent->addRef();
        parent->release();
    }
    g_deaths = nullptr;
    EXPECT_EQ(deaths, (std::vector<int> { 0, 3, 2, 1 }));
    EXPECT_EQ(LMObject::m_numInstances, before);
}

TEST(LMObject, ChildOrderOperations)
{
    LMItem parent;
    parent.addRef();
    LMItem* items[5];
    for (LMItem*& item : items)
        item = new LMItem();

    parent.appendChild(items[0], false);
    EXPECT_EQ(childrenOf(&parent), (QList<LMObject*> { items[0] }));
    parent.addChild(items[1], nullptr, false); // front
    EXPECT_EQ(childrenOf(&parent), (QList<LMObject*> { items[1], items[0] }));
    LMItem stranger;
    parent.addChild(items[2], &stranger, false); // not a child: front
    EXPECT_EQ(parent.childAt(0), items[2]);
    parent.addChild(items[2], items[0], false); // already there: nothing
    EXPECT_EQ(parent.childCount(), 3);
    EXPECT_EQ(items[2]->refCount(), 1);
    parent.appendChild(items[3], false);
    parent.appendChild(items[4], false);
    // [2, 1, 0, 3, 4]; a new child before the one at index 2
    LMItem* inserted = new LMItem();
    parent.addChildBefore(inserted, items[0], false);
    EXPECT_EQ(parent.indexOfChild(inserted), 2);
    EXPECT_EQ(parent.indexOfChild(items[0]), 3);
    LMItem* first = new LMItem();
    parent.addChildBefore(first, items[2], false);
    EXPECT_EQ(parent.childAt(0), first);

    EXPECT_EQ(first->getPrev(), nullptr);
    EXPECT_EQ(items[4]->getNext(), nullptr);
    EXPECT_EQ(items[2]->getPrev(), first);
    EXPECT_EQ(parent.childAt(-1), nullptr);
    EXPECT_EQ(parent.childAt(parent.childCount()), nullptr);
}

TEST(LMObject, RefusesToAddAnAncestorBelowItself)
{
    LMItem* root = new LMItem();
    root->addRef();
    LMItem* child = new LMItem();
    root->appendChild(child, false);
    LMItem* grandchild = new LMItem();
    child->appendChild(grandchild, false);

    grandchild->appendChild(root, false);
    child->addChild(child, nullptr, false);
    grandchild->appendChild(root, false, false);
    EXPECT_EQ(grandchild->childCount(), 0);
    EXPECT_EQ(child->childCount(), 1);
    EXPECT_EQ(root->refCount(), 1);
    root->release();
}

TEST(LMObject, SetIDAddsThePageOffsetOnlyForPages)
{
    PageHolder page;
    struct Case
    {
        bool isPage;
        unsigned int given;
        unsigned int held;
    } cases[] = { { true, 5, 300000005 }, { true, 300000007, 300000007 }, { false, 5, 5 } };
    for (const Case& c : cases) {
        LMItem* item = new LMItem();
        item->setPage(page.page());
        LMObject* object = c.isPage ? static_cast<LMObject*>(page.page()) : item;
        EXPECT_TRUE(object->setID(c.given));
        EXPECT_EQ(object->getID(), c.held);
        item->release();
    }
}

TEST(LMObject, SetIDRefusesZeroAndObjectsWithoutPage)
{
    PageHolder page;
    LMItem* item = page->createObjectByType(kTypeShape, -1, true)->objToItem();
    const unsigned int id = item->getID();
    EXPECT_FALSE(item->setID(0));
    EXPECT_EQ(item->getID(), id);
    LMItem* loose = new LMItem();
    EXPECT_FALSE(loose->setID(7));
    EXPECT_EQ(loose->getID(), 0u);
    loose->release();
    item->release();
}

TEST(LMObject, AddingASubtreeGivesFreshIDsAndBindsOnlyWhenAsked)
{
    PageHolder page;
    LMItem* holder = new LMItem();
    page->addChild(holder, nullptr, true);

    LMItem* top = new LMItem();
    LMItem* a = new LMItem();
    LMItem* b = new LMItem();
    top->appendChild(a, false);
    top->appendChild(b, false);
    top->setPage(page.page());
    holder->appendChild(top, false);

    QSet<unsigned int> ids { top->getID(), a->getID(), b->getID() };
    EXPECT_EQ(ids.size(), 3);
    EXPECT_FALSE(ids.contains(0));
    for (LMObject* object :
        { static_cast<LMObject*>(top), static_cast<LMObject*>(a), static_cast<LMObject*>(b) })
        EXPECT_EQ(page->getObjectByID(object->getID()), nullptr);

    top->bindToID(true);
    for (LMObject* object :
        { static_cast<LMObject*>(top), static_cast<LMObject*>(a), static_cast<LMObject*>(b) })
        EXPECT_EQ(page->getObjectByID(object->getID()), object);
}

TEST(LMObject, RemovalAndDestructionUnbindIDs)
{
    PageHolder page;
    LMItem* item = new LMItem();
    page->addShape(item);
    LMItem* inner = new LMItem();
    item->appendChild(inner, true);
    const unsigned int id = item->getID();
    const unsigned int innerID = inner->getID();
    ASSERT_EQ(page->getObjectByID(innerID), inner);

    item->addRef();
    page->removeChild(item, true);
    EXPECT_EQ(page->getObjectByID(id), nullptr);
    EXPECT_EQ(page->getObjectByID(innerID), nullptr);
    item->release();
}

TEST(LMObject, ChildByIDSearchesPreOrder)
{
    PageHolder page;
    LMItem root;
    root.addRef();
    root.setPage(page.page());
    LMItem* first = new LMItem();
    LMItem* grandchild = new LMItem();
    LMItem* second = new LMItem();
    root.appendChild(first, false);
    first->appendChild(grandchild, false);
    root.appendChild(second, false);
    grandchild->setID(42);
    second->setID(42);
    EXPECT_EQ(root.childByID(42, true), grandchild);
    EXPECT_EQ(root.childByID(42, false), second);
    EXPECT_EQ(root.childByID(999, true), nullptr);
}

TEST(LMObject, CloneWithChildrenCopiesTheTree)
{
    PageHolder page;
    LMItem* source = page->createObjectByType(kTypeShape, -1, true)->objToItem();
    page->addShape(source);
    LMItem* child = new LMItem(kTypeImage);
    source->appendChild(child, true);

    LMObject* copy = source->clone(kCloneChildren | kCloneTransform);
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_NE(copy->childAt(0), child);
    EXPECT_EQ(copy->childAt(0)->type(), unsigned(kTypeImage));
    EXPECT_EQ(copy->getID(), 0u);

    LMObject* sameIDs = source->clone(kCloneKeepID | kCloneChildren);
    EXPECT_EQ(sameIDs->getID(), source->getID());
    EXPECT_EQ(sameIDs->childAt(0)->getID(), child->getID());
    copy->release();
    sameIDs->release();
}

TEST(LMObject, MoveChildToKeepsTheCount)
{
    PageHolder page;
    LMItem* from = new LMItem();
    LMItem* to = new LMItem();
    page->addShape(from);
    page->addShape(to);
    LMItem* child = new LMItem();
    from->appendChild(child, true);
    from->moveChildTo(child, to);
    EXPECT_EQ(child->parent(), to);
    EXPECT_EQ(child->refCount(), 1);
    EXPECT_EQ(from->childCount(), 0);
    EXPECT_EQ(page->getObjectByID(child->getID()), child);
}

TEST(LMObjectObserver, AnswersForLiveObjects)
{
    LMObjectObserver* registry = LMObjectObserver::instance();
    EXPECT_FALSE(registry->contains(static_cast<const LMObject*>(nullptr)));
    registry->registerObject(nullptr);
    registry->unregisterObject(nullptr);

    LMItem* item = new LMItem();
    EXPECT_TRUE(registry->contains(item));
    const QVector<LMObject*> all = registry->snapshot();
    EXPECT_TRUE(all.contains(item));
    for (LMObject* object : all)
        EXPECT_TRUE(registry->contains(object));
    const LMObjectHandle handle = LMObjectObserver::handle(item);
    EXPECT_EQ(registry->resolve(handle), item);
    item->release();
    EXPECT_FALSE(registry->contains(handle));
    EXPECT_EQ(registry->resolve(handle), nullptr);
}

// An object born at the address of a deleted one is a different object:
// the handle taken from the first must not count the second as alive.
TEST(LMObjectObserver, RecycledAddressIsNotTheOldObject)
{
    alignas(LMItem) unsigned char storage[sizeof(LMItem)];
    LMItem* first = new (storage) LMItem();
    const LMObjectHandle handle = LMObjectObserver::handle(first);
    first->~LMItem();
    LMItem* second = new (storage) LMItem();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_TRUE(LMObjectObserver::instance()->contains(second));
    EXPECT_FALSE(LMObjectObserver::instance()->contains(handle));
    EXPECT_TRUE(LMObjectObserver::instance()->contains(LMObjectObserver::handle(second)));
    second->~LMItem();
}

// An undo step or the clipboard can hold an item after its page is gone; the
// item's own end must not reach into the dead page.
TEST(LMObject, ItemOutlivingItsPageDiesQuietly)
{
    LMItem* survivor = nullptr;
    LMItem* kept = nullptr;
    {
        PageHolder page;
        survivor = page->createObjectByType(kTypeShape, -1, true)->objToItem();
        page->addShape(survivor);
        survivor->addRef();
        kept = page->createObjectByType(kTypeShape, -1, true)->objToItem();
        page->addShape(kept);
        kept->addRef();
        page->removeChild(kept, true);
    }
    EXPECT_EQ(survivor->page(), nullptr);
    EXPECT_EQ(survivor->parent(), nullptr);
    survivor->release();
    kept->release();
}
