#include "lmpage.h"

#include <QXmlStreamReader>

#include "lmboundary.h"
#include "lmcallout.h"
#include "lmdocument.h"
#include "lmgifitem.h"
#include "lmgroup.h"
#include "lmhanddrawstroke.h"
#include "lmimage.h"
#include "lmlayoutmanager.h"
#include "lmmark.h"
#include "lmrelatconnector.h"
#include "lmtextbox.h"
#include "lmtsconnector.h"
#include "lmtsshape.h"
#include "lmview.h"

#include "lmquarkmanager.h"
#include "unitutil.h"

#include <cmath>

QHash<unsigned int, unsigned int> LMPage::s_mapIDs;
LMPage* LMPage::s_clonePage = nullptr;
bool LMPage::s_dataError = false;
bool LMPage::s_hasCycleError = false;

LMPage::LMPage(LMDocument* document)
    : LMOpeObject(kTypePage)
    , m_document(document)
{
    m_page = this;
    const QSize size = UnitUtil::docDefaultSize();
    setWidth(double(size.width()));
    setHeight(double(size.height()));
    m_pinX.m_value = width() / 2;
    m_pinY.m_value = height() / 2;
    m_format.line.lineFill.clear();
    m_dzRate = UnitUtil::dpiScale();
    updateTransform();
}

LMPage::~LMPage()
{
    // The ID map goes first, so that the children's destructors find nothing
    // of theirs to unbind; the children go while the page is still whole.
    m_idObjectMap.clear();
    lxq::LMLayoutManager::destory(this);
    m_document = nullptr;
    releaseChildren();
    if (s_clonePage == this)
        s_clonePage = nullptr;
    if (LMView::s_copiedPage == this)
        LMView::s_copiedPage = nullptr;
}

// ---------------------------------------------------------------------------
// Copying

void LMPage::assign(const LMObject& source, unsigned int flags)
{
    const LMPage* other = source.objToPage();
    if (!other || other == this)
        return;
    m_page = this;
    s_clonePage = this;
    if (flags & kCloneIDMap)
        m_idObjectMap = other->m_idObjectMap;
    m_document = other->m_document;
    m_name = other->m_name;
    m_currentMaxID = other->m_currentMaxID;
    m_zoom = other->m_zoom;
    m_dzRate = other->m_dzRate;
    m_drawingScaleX = other->m_drawingScaleX;
    m_drawingScaleY = other->m_drawingScaleY;
    m_scrollPt = other->m_scrollPt;
    historySelectIDs = other->historySelectIDs;
    historySelectIndex = other->historySelectIndex;
    m_nHSpacing = other->m_nHSpacing;
    m_nVSpacing = other->m_nVSpacing;
    m_layout = other->m_layout;
    m_isAlignWidth = other->m_isAlignWidth;
    m_isOverlap = other->m_isOverlap;
    m_isFreeFloating = other->m_isFreeFloating;
    m_bRelatShowTop = other->m_bRelatShowTop;
    m_isSectorAlign = other->m_isSectorAlign;
    renderScale = other->renderScale;
    drawScale = other->drawScale;
    deviceTransform = other->deviceTransform;
    zoomTransform = other->zoomTransform;
    m_curDisplayLevel = other->m_curDisplayLevel;
    m_uniformImageSize = other->m_uniformImageSize;
    drillPositions = other->drillPositions;
    m_tabColor = other->m_tabColor;

    LMOpeObject::assign(source, flags);
    s_clonePage = nullptr;
    bindToID(true);
}

LMObject* LMPage::clone(int flags)
{
    LMPage* copy = new LMPage(m_document);
    copy->m_page = copy;
    copy->setID(pageUniqueID());
    copy->bindObjectToID(copy, copy->getID());
    copy->assign(*this, unsigned(flags));
    if (m_isLayoutAny)
        copy->m_isLayoutAny = true;
    return copy;
}

// ---------------------------------------------------------------------------
// IDs

unsigned int LMPage::uniqueID(bool forPage)
{
    const unsigned int offset = forPage ? kPageIDOffset : 0;
    while (true) {
        const unsigned int candidate = m_currentMaxID + offset;
        ++m_currentMaxID;
        if (!m_idObjectMap.value(candidate))
            return candidate;
    }
}

unsigned int LMPage::pageUniqueID()
{
    while (true) {
        const unsigned int candidate = m_currentMaxID + kPageIDOffset;
        ++m_currentMaxID;
        if (m_idObjectMap.value(candidate))
            continue;
        if (m_document && m_document->pageByID(candidate))
            continue;
        return candidate;
    }
}

void LMPage::bindObjectToID(LMObject* object, unsigned int id)
{
    if (object)
        m_idObjectMap.insert(id, object);
    else
        m_idObjectMap.remove(id);
}

LMObject* LMPage::getObjectByID(unsigned int id) const
{
    return m_idObjectMap.value(id, nullptr);
}

LMItem* LMPage::getItemByID(unsigned int id) const
{
    LMObject* object = getObjectByID(id);
    return object ? object->objToItem() : nullptr;
}

LMShape* LMPage::getShapeByID(unsigned int id) const
{
    if (id == 0)
        return nullptr;
    LMObject* object = getObjectByID(id);
    return object ? object->objToShape() : nullptr;
}

LMTSShape* LMPage::getTSShapeByID(unsigned int id) const
{
    LMObject* object = getObjectByID(id);
    return object ? object->objToTSShape() : nullptr;
}

LMCallout* LMPage::getCalloutByID(unsigned int id) const
{
    LMObject* object = getObjectByID(id);
    return object ? object->objToCallout() : nullptr;
}

LMBoundary* LMPage::getBoundaryByID(unsigned int id) const
{
    LMObject* object = getObjectByID(id);
    return object ? object->objToBoundary() : nullptr;
}

LMTSConnector* LMPage::getTSConnectorByID(unsigned int id) const
{
    LMObject* object = getObjectByID(id);
    return object ? object->objToTSConnector() : nullptr;
}

LMRelatConnector* LMPage::getRelatConnectorByID(unsigned int id) const
{
    LMObject* object = getObjectByID(id);
    return object ? object->objToRelatConnector() : nullptr;
}

QList<LMObject*> LMPage::getAllObjects() const
{
    return m_idObjectMap.values();
}

bool LMPage::isInObject(LMObject* object, LMObject* container)
{
    if (!object || !container)
        return false;
    if (object == container)
        return true;
    // The object is inside when the container is one of its ancestors.
    return object->isSelfOrAncestor(container);
}

bool LMPage::isInPage(LMObject* object) const
{
    if (!object || object == this)
        return false;
    return object->isSelfOrAncestor(this);
}

void LMPage::onPostBuild(const QDomElement& element, unsigned int flags)
{
    LMObject::onPostBuild(element, flags);
    LMTSShape::repairTreeCycles(this);
}

void LMPage::onPostBuild(QXmlStreamReader& reader, unsigned int flags)
{
    LMObject::onPostBuild(reader, flags);
    if (reader.isEndElement())
        LMTSShape::repairTreeCycles(this);
}

void LMPage::idChangeProc(unsigned int fileID, unsigned int newID, LMObject*)
{
    s_mapIDs.insert(fileID, newID);
}

void LMPage::clearIDMaps()
{
    s_mapIDs.clear();
}

// ---------------------------------------------------------------------------
// Factory

LMObject* LMPage::createObjectByType(const unsigned int& typeCode, int style, bool assignID)
{
    LMObject* object = makeObject(typeCode, style, assignID);
    if (LMTSShape* topic = object ? object->objToTSShape() : nullptr) {
        bool mode = false;
        if (typeCode != kTypeMainIdea && typeCode != kTypeMainTopic && typeCode != kTypeFloating) {
            LMTSShape* parent = topic->superTSShape();
            mode = !(parent && parent->type() == kTypeFloating);
        }
        topic->setSectorTextMode(mode ? 1 : 0, false);
    }
    return object;
}

LMObject* LMPage::makeObject(unsigned int typeCode, int style, bool assignID)
{
    LMObject* object = nullptr;
    switch (typeCode) {
    case kTypeShape:
        object = new LMShape(kTypeShape);
        break;
    case kTypeClipArt:
        object = new LMGroup();
        break;
    case kTypeImage:
        object = new LMImage();
        break;
    case kTypeMark:
        object = new LMMark();
        break;
    case kTypeMainIdea:
    case kTypeMainTopic:
    case kTypeSubTopic:
    case kTypeFloating:
    case kTypeSummaryTopic:
        object = new LMTSShape(typeCode);
        break;
    case kTypeCallout:
        object = new LMCallout(kTypeCallout);
        break;
    case kTypeBoundary:
        object = new LMBoundary();
        break;
    case kTypeSummary:
        object = new LMBoundary(kTypeSummary);
        break;
    case kTypeConnector:
        object = new LMConnector();
        break;
    case kTypeTSConnector:
        object = new LMTSConnector();
        break;
    case kTypeRelatConnector:
        object = style == 105 ? static_cast<LMObject*>(new IntelligentConnector()) : new LMRelatConnector();
        break;
    case kTypeHandDrawStroke:
        object = new LMHandDrawStroke();
        break;
    case kTypeGifItem:
        object = new LMGifItem();
        break;
    case kTypeTextBox:
        object = new LMTextBox();
        break;
    default:
        return nullptr;
    }

    LMItem* item = object->objToItem();
    if (item && item->text())
        item->text()->m_textFormat.reset();
    if (LMTSShape* topic = m_document ? object->objToTSShape() : nullptr)
        topic->setSTimeLineWidth(m_document->m_timelineWidth);
    object->setPage(this);

    if (assignID) {
        unsigned int id = m_currentMaxID;
        while (m_idObjectMap.value(id))
            ++id;
        m_currentMaxID = id + 1;
        object->setID(id);
        object->bindToID(false);
    }
    if (typeCode == kTypeClipArt && m_document)
        m_document->m_clipArtIDs.append(object->getID());
    return object;
}

LMObject* LMPage::createObject(const QString& elementName, bool assignID, int style)
{
    // Objects made by name (readers, clipboard, importers) keep the sector
    // text mode that their constructor or the data read give them.
    return makeObject(QuarkManager::quarkFromString(elementName), style, assignID);
}

LMTSShape* LMPage::addMainIdea()
{
    LMObject* object = createObjectByType(kTypeMainIdea, -1, true);
    LMTSShape* topic = object ? object->objToTSShape() : nullptr;
    if (!topic) {
        if (object)
            object->release();
        return nullptr;
    }
    topic->m_superID = 0;
    topic->initShape(QRectF(), true);
    topic->m_layout = m_layout;
    addShape(topic, false);
    return topic;
}

LMObject* LMPage::insertionPointFor(LMItem* item) const
{
    auto lastLeading = [this](auto qualifies, bool skipNonItems) -> LMObject* {
        LMObject* after = nullptr;
        for (LMObject* child : m_children) {
            LMItem* childItem = child ? child->objToItem() : nullptr;
            if (!childItem) {
                if (skipNonItems)
                    continue;
                break;
            }
            if (!qualifies(childItem))
                break;
            after = child;
        }
        return after;
    };
    auto isTopic = [](LMObject* child) { return child && child->objToTSShape(); };

    if (item->objToRelatConnector()) {
        return lastLeading(
            [](LMItem* c) {
                return c->isBoundary() || c->isRelatConnector() || c->isPicture() || c->isTextBox();
            },
            true);
    }
    if (item->objToConnector()) {
        return lastLeading(
            [](LMItem* c) {
                return c->isBoundary() || c->objToConnector() || c->isPicture() || c->isTextBox();
            },
            true);
    }
    if (item->isPicture())
        return lastLeading([](LMItem* c) { return c->isPicture() || c->isBoundary(); }, true);
    if (item->isTextBox())
        return lastLeading([](LMItem* c) { return c->isTextBox() || c->isBoundary(); }, true);
    if (item->type() == kTypeCallout) {
        for (int i = m_children.size() - 1; i >= 0; --i) {
            LMObject* child = m_children.at(i);
            if (!isTopic(child) || child->objToCallout())
                return child;
        }
        return nullptr;
    }
    if (item->type() == kTypeBoundary || item->type() == kTypeSummary)
        return lastLeading([](LMItem* c) { return c->isBoundary(); }, false);
    for (int i = m_children.size() - 1; i >= 0; --i) {
        LMObject* child = m_children.at(i);
        if (isTopic(child) && !child->objToCallout())
            return child;
    }
    return m_children.isEmpty() ? nullptr : m_children.last();
}

bool LMPage::addShape(LMItem* item, bool)
{
    if (!item)
        return false;
    addChild(item, insertionPointFor(item), true);
    return true;
}

bool LMPage::addShapes(QVector<LMItem*>& items)
{
    if (items.isEmpty())
        return false;
    for (int i = 0; i < items.size(); ++i)
        addShape(items[i], false);
    return true;
}

LMRelatConnector* LMPage::createRelationshipTo(int style, LMShape* fromShape, bool add)
{
    LMObject* object = createObjectByType(kTypeRelatConnector, style, add);
    LMRelatConnector* line = object ? object->objToRelatConnector() : nullptr;
    if (!line) {
        if (object)
            object->release();
        return nullptr;
    }
    if (fromShape) {
        line->fromShapeID = fromShape->getID();
        line->beginPt = fromShape->opePin();
    }
    line->applyTheme(m_theme, true);
    if (style == 102 || style == 105)
        line->setShapeStyle(unsigned(style));
    if (add)
        addShape(line, false);
    return line;
}

void LMPage::addChild(LMObject* child, LMObject* after, bool bindIDs)
{
    if (!child)
        return;
    LMOpeObject::addChild(child, after, bindIDs);
}

// ---------------------------------------------------------------------------
// Document, view, name

void LMPage::setDocument(LMDocument* document)
{
    if (document)
        m_document = document;
}

LMView* LMPage::getView() const
{
    return m_document ? m_document->view() : nullptr;
}

void LMPage::updateRect(const QRectF& rect)
{
    if (rect.width() > 0 && rect.height() > 0)
        m_dirtyRect = m_dirtyRect.isValid() ? m_dirtyRect.united(rect) : rect;
}

void LMPage::updateMyRect(bool)
{
    updateRect(QRectF(0, 0, width(), height()));
}

bool LMPage::extendPage(bool)
{
    // The extent follows the map only while a view shows the page.
    return false;
}

QRectF LMPage::exportArea(bool withMargins)
{
    QRectF area = getOutline2(15);
    if (!withMargins)
        return area;
    // A small map is exported centred on an area of at least about 400 x 272.
    const int width = qRound(area.width());
    const int height = qRound(area.height());
    const double mx = width < 400 ? std::trunc((400 - width) * 0.5) : 0;
    const double my = height < 272 ? std::trunc((272 - height) * 0.5) : 0;
    return area.adjusted(-mx, -my, mx, my);
}

QString LMPage::nameToFile()
{
    if (m_name.isEmpty() && m_document)
        m_name = m_document->createPageName();
    QString name = m_name.left(30);
    static const QChar kRemoved[] = { QLatin1Char('\n'), QLatin1Char('\r'), QLatin1Char('\t'),
        QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('"'), QLatin1Char('*'),
        QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('?'), QLatin1Char('|'), QLatin1Char('$'),
        QLatin1Char('%'), QLatin1Char('^'), QLatin1Char('#'), QLatin1Char('&'), QLatin1Char('+') };
    for (QChar c : kRemoved)
        name.remove(c);
    return name;
}
