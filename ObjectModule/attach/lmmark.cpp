#include "lmmark.h"

#include "lmdocument.h"
#include "lmflags.h"
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"
#include "lmpage.h"
#include "lmpaint.h"
#include "lmquarkmanager.h"
#include "lmtaskinfo.h"
#include "lmtsshape.h"
#include "lmview.h"
#include "undoitemdata.h"
#include "unitutil.h"
#include "xmlparser.h"
#include "xmlsanitizer.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFileInfo>
#include <QPainter>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// Pictures a document carries for its marks are decoded within this budget.
constexpr qint64 kDocumentMarkPixels = 2000000;
constexpr unsigned int kSectorLayout = 30;

unsigned int markDataNumber()
{
    static const unsigned int number = QuarkManager::quarkFromString(QStringLiteral("MarkData"));
    return number;
}

QString pictureKey(const QString& group, const QString& mark)
{
    return group + QLatin1Char(':') + mark;
}

} // namespace

LMMark::LMMark()
    : LMImage(kTypeMark)
    , m_color(235, 235, 235)
{
    m_format = QStringLiteral("ICO");
    setWidth(20.0);
    setHeight(20.0);
}

LMObject* LMMark::clone(int flags)
{
    LMMark* copy = new LMMark();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMMark::assign(const LMObject& other, unsigned int flags)
{
    LMImage::assign(other, flags);
    const LMMark* mark = other.objToMark();
    if (!mark || mark == this)
        return;
    m_markName = mark->m_markName;
    m_groupName = mark->m_groupName;
    m_markIndex = mark->m_markIndex;
    m_color = mark->m_color;
    m_missingData = mark->m_missingData;
}

void LMMark::setMarkData(const LMMarkData* mark)
{
    if (!mark)
        return;
    m_markName = mark->m_name;
    m_groupName = mark->m_groupName;
    m_color = mark->m_color;
}

LMMarkData* LMMark::markData() const
{
    if (m_groupName.isEmpty() || m_markName.isEmpty())
        return nullptr;
    return LMMarkSheet::getInstance()->markByName(m_groupName, m_markName);
}

bool LMMark::isTextMark() const
{
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(m_groupName);
    return group && group->m_text;
}

bool LMMark::isTodoMark() const
{
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(m_groupName);
    return group && group->isTodoGroup();
}

LMMarkData* LMMark::updateMarkData(const QString& group, int index)
{
    LMMarkSheet* sheet = LMMarkSheet::getInstance();
    const LMMarkGroup* markGroup = nullptr;
    if (index >= 0 && !group.isEmpty()) {
        markGroup = sheet->groupByName(group);
    } else {
        markGroup = sheet->groupAt(0);
        index = 0;
    }
    LMMarkData* mark = markGroup ? markGroup->markAt(index) : nullptr;
    if (!mark)
        return nullptr;
    setMarkData(mark);
    procPixmap(mark, true);
    return mark;
}

LMMarkData* LMMark::updateMarkData(const QString& group, const QString& name)
{
    if (group.isEmpty() || name.isEmpty())
        return nullptr;
    LMMarkData* mark = LMMarkSheet::getInstance()->markByName(group, name);
    if (!mark)
        return nullptr;
    setMarkData(mark);
    procPixmap(mark, true);
    return mark;
}

void LMMark::procPixmap(const LMMarkData* mark, bool flagMissing)
{
    if (!mark)
        return;
    QPixmap picture = mark->pixmap();
    if (!picture.isNull()) {
        const QFileInfo file(mark->m_imagePath);
        setBitmap(
            picture, !mark->m_imagePath.isEmpty() && file.exists() ? file.suffix() : QStringLiteral("png"));
        return;
    }
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(mark->m_groupName);
    if (group && group->isTodoGroup()) {
        QString resource;
        if (mark->m_name == QLatin1String("daibanFuncUsed"))
            resource = QStringLiteral(":/home/image32/home/todo.png");
        else if (mark->m_name == QLatin1String("daibanSelectedFuncUsed"))
            resource = QStringLiteral(":/home/image32/home/todoSelected.png");
        if (!resource.isEmpty())
            setBitmap(QPixmap(resource), QStringLiteral("png"));
        return;
    }
    // A picture the document carries for this mark.
    const LMDocument* document = m_page ? m_page->document() : nullptr;
    if (document) {
        const QPixmap carried = document->m_markPictures.value(pictureKey(mark->m_groupName, mark->m_name));
        if (!carried.isNull()) {
            setBitmap(carried, QStringLiteral("png"));
            return;
        }
    }
    if (flagMissing)
        flagMissingData();
}

void LMMark::setBitmap(const QPixmap& pixmap, const QString& suffix)
{
    m_pixmap = pixmap;
    m_format = LMImage::suffixToFormat(suffix);
}

LMTSShape* LMMark::parentTopic() const
{
    return m_parent ? m_parent->objToTSShape() : nullptr;
}

void LMMark::addToShape(LMTSShape* topic, bool notify, bool setPercent)
{
    if (!topic)
        return;
    LMMarkSheet* sheet = LMMarkSheet::getInstance();
    const LMMarkGroup* group = sheet->groupByName(m_groupName);
    LMMarkData* mark = markData();
    if (!group || !mark)
        return;
    if (mark->m_groupName == QLatin1String("priority")) {
        const LMMarkGroup* priority = sheet->groupAt(0);
        topic->taskInfo().m_priority = (priority ? priority->indexOf(mark) : -1) + 1;
    } else if (mark->m_groupName == QLatin1String("progress")) {
        const LMMarkGroup* progress = sheet->groupAt(1);
        const int index = progress ? progress->indexOf(mark) : -1;
        LMTaskInfo& task = topic->taskInfo();
        task.m_progress = index + 1;
        if (setPercent)
            task.m_percent = LMTaskInfo::percentOfIndex(index);
    } else if (group->m_resource) {
        LMTaskInfo& task = topic->taskInfo();
        if (!task.m_resources.contains(mark->m_displayName)) {
            if (!task.m_resources.isEmpty())
                task.m_resources += task.m_resources.endsWith(QLatin1Char(';')) ? QStringLiteral(" ")
                                                                                : QStringLiteral("; ");
            task.m_resources += mark->m_displayName;
        }
    }
    mark->addShapeID(topic->getID());
    LMView* view = notify ? getView() : nullptr;
    if (view)
        view->viewEventsProc(LMView::EventUndoRestored, LMView::kNoValue, LMView::kNoValue, false);
}

void LMMark::removeFromShape()
{
    LMTSShape* topic = parentTopic();
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(m_groupName);
    LMMarkData* mark = markData();
    if (!topic || !group || !mark)
        return;
    if (m_groupName == QLatin1String("priority")) {
        topic->taskInfo().m_priority = 0;
    } else if (m_groupName == QLatin1String("progress")) {
        topic->taskInfo().m_progress = 0;
    } else if (group->m_resource) {
        QString resources;
        for (const LMObject* child : topic->children()) {
            const LMMark* other = child ? child->objToMark() : nullptr;
            if (!other || other == this)
                continue;
            const LMMarkGroup* otherGroup = LMMarkSheet::getInstance()->groupByName(other->m_groupName);
            const LMMarkData* otherMark = other->markData();
            if (otherGroup && otherGroup->m_resource && otherMark
                && otherMark->m_shapeIDs.contains(topic->getID()))
                resources += otherMark->m_displayName + QStringLiteral("; ");
        }
        if (resources.endsWith(QLatin1String("; ")))
            resources.chop(2);
        topic->taskInfo().m_resources = resources;
    }
    mark->removeShapeID(topic->getID());
}

void LMMark::changeDependents(bool add)
{
    LMTSShape* topic = parentTopic();
    if (!topic)
        return;
    if (add)
        addToShape(topic, false, false);
    else
        removeFromShape();
}

void LMMark::draw(QPainter& painter, unsigned int flags)
{
    if (!m_page || m_pixmap.isNull() || isHidden((flags & kDrawSlide) != 0))
        return;
    // The display switches of the view: icon marks, and to-do boxes apart.
    const bool todo = isTodoMark();
    if (!LMDocument::s_config.m_showMark && !todo && !isTextMark())
        return;
    if (!LMDocument::s_config.m_showTodo && todo)
        return;
    QTransform transform = globalTransformWithoutScale();
    if (!m_page->deviceTransform.isIdentity())
        transform = transform * m_page->deviceTransform;
    // In the sector layout a mark turns with its topic's sweep, about its
    // own pin, like the topic's text.
    LMTSShape* topic = parentTopic();
    if (topic && topic->m_layout == kSectorLayout) {
        double angle = 0;
        topic->angleFromDiffShape(angle, (flags & kDrawSlide) != 0, pin());
        if (std::fabs(angle) > 1.0) {
            const QPointF pivot = locPin();
            transform.translate(pivot.x(), pivot.y());
            transform.rotate(angle);
            transform.translate(-pivot.x(), -pivot.y());
        }
    }
    const QSize target(int(std::lround(width())), int(std::lround(height())));
    if (target.isEmpty())
        return;
    const double zoom = m_page->m_zoom * UnitUtil::s_pixelRatio;
    QSize pixels = target;
    if (!((flags & kDrawWithoutViewZoom) && zoom <= 1))
        pixels = QSize(int(std::lround(target.width() * zoom)), int(std::lround(target.height() * zoom)));
    if (pixels.isEmpty())
        return;
    QPixmap scaled = m_pixmap.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (UnitUtil::s_pixelRatio > 1)
        scaled.setDevicePixelRatio(UnitUtil::s_pixelRatio);
    painter.save();
    painter.setTransform(transform, true);
    if (m_tempTrans)
        painter.setOpacity(painter.opacity() * 100.0 / 255.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(target)), scaled, QRectF(scaled.rect()));
    painter.restore();
}

void LMMark::flagMissingData()
{
    if (!hasOpeFlag(kOpeHidden))
        m_missingData = true;
    addOpeFlag(kOpeHidden, false);
}

// XML.
//
// A mark whose definition this installation lacks is hidden while shown
// here, but saved as it was read, so that the document shows it again where
// the definition exists.

void LMMark::takeOwnPicture()
{
    if (m_pixmap.isNull() && !m_filePath.isEmpty())
        updatePixmap(false);
}

void LMMark::saveTo(QDomElement& element, unsigned int flags)
{
    const bool hideForSave = m_missingData && hasOpeFlag(kOpeHidden);
    if (hideForSave)
        removeOpeFlag(kOpeHidden, false);
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(m_groupName);
    // A mark of a group this installation does not know keeps its picture
    // in the picture item's own form until it reaches one that knows it.
    if (group || m_pixmap.isNull())
        LMItem::saveTo(element, flags);
    else
        LMImage::saveTo(element, flags);
    if (hideForSave)
        addOpeFlag(kOpeHidden, false);
    QDomElement data = element.ownerDocument().createElement(QStringLiteral("MarkData"));
    if (group && group->m_text)
        data.setAttribute(QStringLiteral("Color"), m_color.name());
    data.setAttribute(QStringLiteral("Name"), XmlSanitizer::clean(m_markName));
    data.setAttribute(QStringLiteral("GroupName"), XmlSanitizer::clean(m_groupName));
    if (m_markIndex >= 0)
        data.setAttribute(QStringLiteral("Mark_Index"), m_markIndex);
    element.appendChild(data);
}

void LMMark::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    const bool hideForSave = m_missingData && hasOpeFlag(kOpeHidden);
    if (hideForSave)
        removeOpeFlag(kOpeHidden, false);
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(m_groupName);
    // A mark of a group this installation does not know keeps its picture
    // in the picture item's own form until it reaches one that knows it.
    if (group || m_pixmap.isNull())
        LMItem::saveTo(writer, flags);
    else
        LMImage::saveTo(writer, flags);
    if (hideForSave)
        addOpeFlag(kOpeHidden, false);
    // The picture of a user's mark travels in the document's media, once
    // per picture.
    QString relationship;
    if (group && !group->m_predefine && m_page)
        relationship = LMPaint::savePictureResource(m_page->document(), m_pixmap);
    writer.writeStartElement(QStringLiteral("MarkData"));
    if (!relationship.isEmpty())
        writer.writeAttribute(QStringLiteral("Res"), relationship);
    if (group && group->m_text)
        writer.writeAttribute(QStringLiteral("Color"), m_color.name());
    writer.writeAttribute(QStringLiteral("Name"), m_markName);
    writer.writeAttribute(QStringLiteral("GroupName"), m_groupName);
    if (m_markIndex >= 0)
        writer.writeAttribute(QStringLiteral("Mark_Index"), m_markIndex);
    writer.writeEndElement();
}

void LMMark::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    if (number != markDataNumber()) {
        LMImage::parseChildNode(child, flags, number);
        return;
    }
    const QString color = child.attribute(QStringLiteral("Color"));
    if (!color.isEmpty())
        m_color.setNamedColor(color);
    m_markName = child.attribute(QStringLiteral("Name"));
    m_groupName = LMDocument::s_resourceGroupName.value(
        child.attribute(QStringLiteral("GroupName")), child.attribute(QStringLiteral("GroupName")));
    if (child.hasAttribute(QStringLiteral("Mark_Index")))
        m_markIndex = child.attribute(QStringLiteral("Mark_Index")).toInt();
    if (!LMMarkSheet::getInstance()->markByName(m_groupName, m_markName))
        flagMissingData();
}

void LMMark::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    if (number != markDataNumber()) {
        // The streamed form builds a shape after its attributes, before
        // its children: the picture is taken once it has been read.
        LMImage::parseChildNode(reader, flags, number);
        takeOwnPicture();
        return;
    }
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("Color")))
        m_color.setNamedColor(attributes.value(QLatin1String("Color")).toString());
    if (attributes.hasAttribute(QLatin1String("GroupName"))) {
        const QString group = attributes.value(QLatin1String("GroupName")).toString();
        m_groupName = LMDocument::s_resourceGroupName.value(group, group);
    }
    if (attributes.hasAttribute(QLatin1String("Name")))
        m_markName = attributes.value(QLatin1String("Name")).toString();
    if (attributes.hasAttribute(QLatin1String("Mark_Index")))
        m_markIndex = attributes.value(QLatin1String("Mark_Index")).toInt();
    const QString relationship = attributes.value(QLatin1String("Res")).toString();
    reader.skipCurrentElement();

    LMMarkSheet* sheet = LMMarkSheet::getInstance();
    LMMarkData* mark = sheet->markByName(m_groupName, m_markName);
    if (!mark)
        flagMissingData();
    const LMMarkGroup* group = sheet->groupByName(m_groupName);
    if (!group || group->m_text || !m_pixmap.isNull() || !mark)
        return;
    m_pixmap = mark->pixmap();
    if (m_pixmap.isNull())
        takeDocumentPicture(relationship);
}

void LMMark::takeDocumentPicture(const QString& relationship)
{
    const QString path = LMDocument::relsImgPath(relationship);
    if (path.isEmpty())
        return;
    m_pixmap = LMImage::loadPixmapFromFile(path, kDocumentMarkPixels, 1.0);
    if (m_pixmap.isNull())
        return;
    // The picture stays with the document that carries it; other documents
    // and the catalogue file never see it.
    LMDocument* document = m_page ? m_page->document() : nullptr;
    if (document)
        document->m_markPictures.insert(pictureKey(m_groupName, m_markName), m_pixmap);
}

void LMMark::onPostBuild(const QDomElement& element, unsigned int flags)
{
    LMImage::onPostBuild(element, flags);
    const LMMarkGroup* group = LMMarkSheet::getInstance()->groupByName(m_groupName);
    const LMMarkData* mark = markData();
    if (group && !group->m_text && m_pixmap.isNull() && mark)
        m_pixmap = mark->pixmap();
    takeOwnPicture();
}

void LMMark::getUndoVals(UndoItemData* data)
{
    LMItem::getUndoVals(data);
    if (!data || !(data->mask & kUndoMarkNames))
        return;
    data->strings.append(m_markName);
    data->strings.append(m_groupName);
    data->ints.append(m_markIndex);
}

void LMMark::setUndoVals(
    UndoItemData* data, int& intIndex, int& realIndex, int& stringIndex, int& variantIndex)
{
    LMItem::setUndoVals(data, intIndex, realIndex, stringIndex, variantIndex);
    if (!data || !(data->mask & kUndoMarkNames) || data->isDamaged())
        return;
    const QString oldName = m_markName;
    const QString oldGroup = m_groupName;
    m_markName = data->takeString(stringIndex);
    m_groupName = data->takeString(stringIndex);
    m_markIndex = data->takeInt(intIndex);
    if (data->isDamaged() || (oldName == m_markName && oldGroup == m_groupName))
        return;
    LMTSShape* topic = parentTopic();
    LMMarkSheet* sheet = LMMarkSheet::getInstance();
    const LMMarkGroup* group = sheet->groupByName(m_groupName);
    if (!topic || !group)
        return;
    if (LMMarkData* mark = group->markByName(m_markName)) {
        mark->addShapeID(topic->getID());
        procPixmap(mark, false);
    }
    const LMMarkGroup* oldMarkGroup = oldGroup == m_groupName ? group : sheet->groupByName(oldGroup);
    if (LMMarkData* old = oldMarkGroup ? oldMarkGroup->markByName(oldName) : nullptr)
        old->removeShapeID(topic->getID());
}
