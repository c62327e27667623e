#include "fuzztesting.h"

#include "drawtesting.h"
#include "modeltesting.h"

#include "lmboundary.h"
#include "lmgroup.h"
#include "lmhanddrawstroke.h"
#include "lmimage.h"
#include "lmpage.h"
#include "lmrelatconnector.h"
#include "lmtext.h"
#include "lmtsshape.h"

#include "lmpathseglist.h"
#include "undoitemdata.h"
#include "xmlparser.h"

#include <QDomNamedNodeMap>
#include <QImage>
#include <QTextDocument>
#include <QPainter>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace fuzztest {

namespace {

constexpr int kMaxInputSize = 1500 * 1024;

// Whether `inner` is `outer` or lies inside it.
bool contains(const QDomNode& outer, QDomNode inner)
{
    for (; !inner.isNull(); inner = inner.parentNode()) {
        if (inner == outer)
            return true;
    }
    return false;
}

LMPathSegList* wave(double size)
{
    LMPathSegList* list = new LMPathSegList();
    list->moveTo(QPointF(0, 0));
    list->lineTo(QPointF(size, 0));
    list->curveTo(QPointF(size, size / 2), QPointF(size / 2, size), QPointF(0, size));
    return list;
}

} // namespace

void fillPage(LMPage* page)
{
    using modeltest::addTopic;
    using modeltest::place;
    LMTSShape* central = addTopic(page, nullptr, kTypeMainIdea);
    place(central, 0, 0, 120, 50);
    central->text()->setHtml(QStringLiteral("<p>centre <b>bold</b></p>"));
    central->m_format.fill.setGradient(LMPaint::PT_Linear,
        { { 0.0f, LMColor(QColor(1, 2, 3)) }, { 0.5f, LMColor(QColor(200, 5, 6, 128)) },
            { 1.0f, LMColor(QColor(4, 5, 6)) } },
        30, -1);
    central->m_format.shadow.setPreShadow(4);
    central->m_format.handDrawn.setMagicHandDrawn(2);
    central->appendGeometry(wave(40));

    LMTSShape* first = addTopic(page, central, kTypeMainTopic);
    place(first, 200, -60, 80, 30);
    first->text()->setHtml(QStringLiteral("first"));
    first->m_format.fill.setSolidColor(LMColor(QColor(9, 90, 200)));
    LMTSShape* second = addTopic(page, central, kTypeMainTopic);
    place(second, 200, 60, 80, 30);
    LMTSShape* sub = addTopic(page, first, kTypeSubTopic);
    place(sub, 320, -60, 60, 20);
    sub->m_togglerID = first->getID();

    LMRelatConnector* line = page->createObjectByType(kTypeRelatConnector, -1, true)->objToRelatConnector();
    page->addShape(line);
    line->m_superID = first->getID();
    line->beginPt = QPointF(200, -60);
    line->endPt = QPointF(200, 60);
    first->addRelationTo(line->getID());
    second->addRelationFrom(line->getID());

    LMBoundary* boundary = page->createObjectByType(kTypeBoundary, -1, true)->objToBoundary();
    if (boundary) {
        page->addShape(boundary);
        boundary->m_superID = first->getID();
        boundary->m_shapeIDs = { first->getID(), sub->getID() };
    }

    LMTSShape* floating = addTopic(page, nullptr, kTypeFloating);
    place(floating, -200, 100, 70, 25);
    floating->text()->setHtml(QStringLiteral("floating"));
    // The topic's own values, so that damaged layout values, callout and
    // boundary links and branch formats reach the topic readers.
    first->m_layout = 12;
    first->m_layoutMemory = 5;
    first->m_toggler = true;
    first->m_numberStyle = 2;
    first->m_sectorMaxRadius = 80;
    first->m_sectorAngle = 45;
    first->m_margins = QMarginsF(4, -6, 5, 6);
    first->m_calloutIds = { floating->getID(), 9999 };
    first->m_boundaryId = boundary ? boundary->getID() : 0;
    first->setBranchThickness(2);
    first->setBranchDash(3);
    first->setBranchArrow(2, 3.5);
    first->m_slideIds.addSlideID(3);
    second->m_orgAssistant = true;
    second->m_sTimeLineRowCount = 4;
    LMCommentInfo* remark = second->m_comments.autoComment();
    remark->m_name = QStringLiteral("Ann");
    remark->m_msg = QStringLiteral("a remark");
    remark->m_height = 20;
    // The preformatted block makes the note carry its HTML beside the runs,
    // so its picture (a file no reader can find) reads back unchanged.
    second->m_note.m_htmlText = QStringLiteral(
        "<p>a <b>note</b><img src=\"x.png\" width=\"90\" height=\"30\"></p><pre>code</pre>");
    {
        // The size a read measures, so that the fixture reads back unchanged.
        QTextDocument measured;
        measured.setIndentWidth(40);
        measured.setHtml(second->m_note.m_htmlText);
        second->m_note.m_width = int(measured.size().width());
        second->m_note.m_height = int(measured.size().height());
    }
    LMHyperlink* web = second->m_hyperlinks.autoAddHyperlink();
    web->m_type = LMHyperlink::InternetAddress;
    web->m_address = QStringLiteral("example.org/page");
    web->m_description = QStringLiteral("a link");
    LMHyperlink* file = second->m_hyperlinks.autoAddHyperlink();
    file->m_type = LMHyperlink::FileOrApplication;
    file->m_address = QStringLiteral("/u/docs/x.pdf");
    file->m_relaAddress = QStringLiteral("../x.pdf");
    file->m_subAddress = QStringLiteral("3?17");
    LMQuoteInfo cited;
    cited.m_number = 2;
    cited.m_title = QStringLiteral("a source");
    cited.m_address = QStringLiteral("https://example.org/s");
    second->m_quotes.addSortedUnique(cited);

    LMHandDrawStroke* stroke = page->createObjectByType(kTypeHandDrawStroke, -1, true)->objToHandDrawStroke();
    page->addShape(stroke);
    stroke->m_graffitiType = LMHandDrawStroke::GraffitiHandDrawTrace;
    stroke->m_graffitiWidth = 3;
    stroke->m_graffitiColor = QColor(10, 20, 30, 200);
    stroke->appendPoint(QPointF(1, 2));
    stroke->appendPoint(QPointF(30, 40));
    stroke->appendPoint(QPointF(60, 10));

    LMImage* picture = new LMImage();
    drawtest::adopt(page, second, picture);
    place(picture, 10, 5, 20, 10);

    LMObject* group = page->createObjectByType(kTypeClipArt, -1, true);
    if (LMItem* groupItem = group ? group->objToItem() : nullptr) {
        page->addShape(groupItem);
        place(groupItem, -100, -100, 40, 40);
        LMShape* part = page->createObjectByType(kTypeShape, -1, true)->objToShape();
        groupItem->appendChild(part, true);
        place(part, 0, 0, 20, 20);
        part->appendGeometry(wave(20));
    }

    LMObject* box = page->createObjectByType(kTypeTextBox, -1, true);
    if (LMItem* boxItem = box ? box->objToItem() : nullptr) {
        page->addShape(boxItem);
        place(boxItem, 50, 200, 100, 40);
    }
    LMObject* callout = page->createObjectByType(kTypeCallout, -1, true);
    if (LMItem* calloutItem = callout ? callout->objToItem() : nullptr) {
        page->addShape(calloutItem);
        if (LMShape* calloutShape = calloutItem->objToShape())
            calloutShape->m_superID = second->getID();
        place(calloutItem, 260, 100, 60, 20);
    }
}

QByteArray streamedPage(LMPage* page)
{
    QString text;
    {
        XmlStreamWriter writer(&text);
        writer.writeStartElement(QStringLiteral("Page"));
        page->saveTo(writer, 0);
        writer.writeEndElement();
    }
    return text.toUtf8();
}

QByteArray domPage(LMPage* page)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Page"));
    document.appendChild(element);
    page->saveTo(element, 0);
    return document.toByteArray(-1);
}

// What a program does with a page once it is read: outlines, the tree
// walks over the IDs the file gave, undo records, copies and a save.
void usePage(LMPage* page, bool draw)
{
    QVector<LMObject*> all;
    page->getChildren(all, true);
    for (LMObject* object : all)
        object->onPostPageBuild(0);
    for (LMObject* object : all) {
        LMItem* item = object->objToItem();
        if (!item)
            continue;
        UndoItemData record;
        record.mask = 0xffffffffu;
        item->getUndoVals(&record);
        if (LMShape* shape = object->objToShape()) {
            QVector<LMShape*> shapes;
            shape->subShapes(shapes, true, true, false);
            shape->levelIndex(true);
            shape->topLevelShape(false);
            shape->superSubNum(false);
            shape->subShapeNum(true);
            shape->relationShapes(shapes, true);
            shapes.clear();
            shape->allBranchShapes(shapes, true, false);
        }
        if (LMTSShape* topic = object->objToTSShape()) {
            QVector<LMTSShape*> topics;
            topic->tsSubShapesWithCallout(topics, true, false, false);
            topic->tsSubShapesWithCallout2(topics, true, 3, false);
            QVector<LMCallout*> callouts;
            topic->calloutsAll(callouts, true, true);
            QVector<LMItem*> items;
            topic->tsBranchFormatShapes(items, 32, true);
            topic->tsSubConnectors(items, true);
            topic->lastSubFromLowestLevel();
            topic->getLayerNum(nullptr);
            topic->isInSubTopic(topic);
            topic->boundarysCount();
            topic->forceLayout(8);
        }
        if (LMObject* copy = object->clone(0))
            copy->release();
    }
    if (draw) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        for (LMObject* object : page->children()) {
            if (LMItem* item = object ? object->objToItem() : nullptr)
                item->draw(painter, 0);
        }
    }
    streamedPage(page);
    domPage(page);
}

const QStringList& hostileValues()
{
    static const QStringList values = [] {
        QStringList list = {
            QString(),
            QStringLiteral(" "),
            QStringLiteral("-1"),
            QStringLiteral("0"),
            QStringLiteral("-0"),
            QStringLiteral("2147483647"),
            QStringLiteral("2147483648"),
            QStringLiteral("-2147483648"),
            QStringLiteral("-2147483649"),
            QStringLiteral("4294967295"),
            QStringLiteral("4294967296"),
            QStringLiteral("18446744073709551616"),
            QStringLiteral("99999999999999999999999999"),
            QStringLiteral("1e308"),
            QStringLiteral("-1e308"),
            QStringLiteral("1e309"),
            QStringLiteral("1e-320"),
            QStringLiteral("3.5e38"),
            QStringLiteral("-3.5e38"),
            QStringLiteral("1e10"),
            QStringLiteral("-1e10"),
            QStringLiteral("nan"),
            QStringLiteral("NaN"),
            QStringLiteral("inf"),
            QStringLiteral("-inf"),
            QStringLiteral("Infinity"),
            QStringLiteral("abc"),
            QStringLiteral("0x1F"),
            QStringLiteral("12abc"),
            QStringLiteral("1,2"),
            QStringLiteral("1;2;3"),
            QStringLiteral(";;;"),
            QStringLiteral(",,,"),
            QStringLiteral("nan,nan;inf,-inf"),
            QStringLiteral("#"),
            QStringLiteral("#zzzzzz"),
            QStringLiteral("#ffffffffffffffff"),
            QStringLiteral("%s%n%x"),
            QStringLiteral("../../../etc/passwd"),
            QStringLiteral("/etc/passwd"),
            QStringLiteral("http://127.0.0.1:9/x.png"),
            QString(QChar(0x202e)) + QStringLiteral("rtl"),
            QString(20000, QLatin1Char('9')),
            QString(20000, QLatin1Char('x')),
        };
        QString manyIDs;
        for (int i = 0; i < 20000; ++i)
            manyIDs += QString::number(i % 50 + 1) + QLatin1Char(';');
        list << manyIDs;
        QString manyPoints;
        for (int i = 0; i < 20000; ++i)
            manyPoints += QStringLiteral("%1,%2;").arg(i).arg(-i);
        list << manyPoints;
        return list;
    }();
    return values;
}

Mutator::Mutator(quint32 seed)
    : m_random(seed)
{
}

QString Mutator::hostileValue()
{
    const QStringList& values = hostileValues();
    return values.at(bounded(values.size()));
}

QByteArray Mutator::mutate(const QByteArray& xml)
{
    m_description.clear();
    const QByteArray replay = replayInput();
    if (!replay.isEmpty()) {
        m_description = QStringLiteral("replayed; ");
        return replay;
    }
    QByteArray out = xml;
    const int steps = 1 + bounded(3);
    for (int i = 0; i < steps; ++i) {
        QByteArray next = bounded(4) == 0 ? mutateBytes(out) : mutateElements(out, 1);
        // Mutations that compound into megabytes test the machine, not the
        // reader; the step is dropped.
        if (next.size() <= kMaxInputSize)
            out = next;
        else
            m_description += QStringLiteral("(dropped, too large); ");
    }
    return out;
}

QByteArray Mutator::mutateElements(const QByteArray& xml, int count)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return mutateBytes(xml);
    for (int i = 0; i < count; ++i)
        mutateElement(document);
    return document.toByteArray(-1);
}

QByteArray Mutator::mutateBytes(const QByteArray& xml)
{
    QByteArray out = xml;
    if (out.isEmpty())
        return out;
    switch (bounded(4)) {
    case 0: {
        const int at = bounded(out.size());
        out.truncate(at);
        m_description += QStringLiteral("truncated at %1; ").arg(at);
        break;
    }
    case 1: {
        const int flips = 1 + bounded(8);
        for (int i = 0; i < flips; ++i) {
            const int at = bounded(out.size());
            out[at] = char(out[at] ^ (1 << bounded(8)));
        }
        m_description += QStringLiteral("%1 bits flipped; ").arg(flips);
        break;
    }
    case 2: {
        const int at = bounded(out.size());
        const int length = 1 + bounded(qMin(64, out.size() - at));
        out.remove(at, length);
        m_description += QStringLiteral("%1 bytes cut at %2; ").arg(length).arg(at);
        break;
    }
    default: {
        const int at = bounded(out.size());
        static const char* const pieces[] = { "<", ">", "\"", "&", "&#0;", "<Shape Type=\"MainTopic\">",
            "</Shape>", "\xff\xfe", "\x01", "<![CDATA[", "]]>" };
        const char* piece = pieces[bounded(int(sizeof(pieces) / sizeof(pieces[0])))];
        out.insert(at, piece);
        m_description += QStringLiteral("inserted %1 at %2; ").arg(QString::fromLatin1(piece)).arg(at);
        break;
    }
    }
    return out;
}

void Mutator::mutateElement(QDomDocument& document)
{
    QVector<QDomElement> elements;
    QStringList tagNames;
    QStringList ids;
    QStringList types;
    QVector<QDomElement> stack { document.documentElement() };
    while (!stack.isEmpty()) {
        QDomElement element = stack.takeLast();
        if (element.isNull())
            continue;
        elements.append(element);
        if (!tagNames.contains(element.tagName()))
            tagNames.append(element.tagName());
        if (element.hasAttribute(QStringLiteral("ID")))
            ids.append(element.attribute(QStringLiteral("ID")));
        if (element.hasAttribute(QStringLiteral("Type")))
            types.append(element.attribute(QStringLiteral("Type")));
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            stack.append(child);
    }
    if (elements.size() < 2)
        return;
    // The root stays; changing it only ends every read at once.
    QDomElement element = elements.at(1 + bounded(elements.size() - 1));
    const QString name = element.tagName();
    QDomNamedNodeMap attributes = element.attributes();

    switch (bounded(10)) {
    case 0:
    case 1:
    case 2: { // an attribute value replaced
        if (attributes.isEmpty()) {
            element.setAttribute(QStringLiteral("V"), hostileValue());
            m_description += QStringLiteral("V of %1 added; ").arg(name);
            break;
        }
        const QString attribute = attributes.item(bounded(attributes.count())).nodeName();
        const QString value = hostileValue();
        element.setAttribute(attribute, value);
        m_description += QStringLiteral("%1@%2 = \"%3\"; ").arg(name, attribute, value.left(40));
        break;
    }
    case 3: { // duplicated
        const int copies = 1 + (bounded(4) == 0 ? bounded(200) : bounded(3));
        for (int i = 0; i < copies; ++i)
            element.parentNode().insertAfter(element.cloneNode(true), element);
        m_description += QStringLiteral("%1 duplicated %2 times; ").arg(name).arg(copies);
        break;
    }
    case 4: { // nested in copies of itself
        const int depth = bounded(3) == 0 ? 300 + bounded(3000) : 2 + bounded(20);
        QDomNode innermost = element;
        for (int i = 0; i < depth; ++i) {
            QDomElement copy = element.cloneNode(false).toElement();
            innermost.appendChild(copy);
            innermost = copy;
        }
        m_description += QStringLiteral("%1 nested %2 deep; ").arg(name).arg(depth);
        break;
    }
    case 5: { // another element's name (a wrong type of element)
        const QString other = tagNames.at(bounded(tagNames.size()));
        element.setTagName(other);
        m_description += QStringLiteral("%1 renamed %2; ").arg(name, other);
        break;
    }
    case 6: { // removed or moved under another element
        QDomElement target = elements.at(bounded(elements.size()));
        if (bounded(2) == 0 || contains(element, target)) {
            element.parentNode().removeChild(element);
            m_description += QStringLiteral("%1 removed; ").arg(name);
        } else {
            target.appendChild(element);
            m_description += QStringLiteral("%1 moved under %2; ").arg(name, target.tagName());
        }
        break;
    }
    case 7: { // IDs that collide, name themselves or name nothing
        QString id;
        const QString own = element.attribute(QStringLiteral("ID"));
        switch (bounded(4)) {
        case 0:
            id = ids.isEmpty() ? QStringLiteral("1") : ids.at(bounded(ids.size()));
            break;
        case 1:
            id = own.isEmpty() ? QStringLiteral("1") : own;
            break;
        case 2:
            id = QStringLiteral("987654");
            break;
        default:
            id = hostileValue();
            break;
        }
        if (element.hasAttribute(QStringLiteral("ID")) || bounded(2) == 0)
            element.setAttribute(QStringLiteral("ID"), id);
        else
            element.setAttribute(QStringLiteral("V"), id);
        // A list of IDs that names the element itself and others again.
        if (element.hasAttribute(QStringLiteral("V"))
            && element.attribute(QStringLiteral("V")).contains(QLatin1Char(';')) && !ids.isEmpty())
            element.setAttribute(QStringLiteral("V"), ids.join(QLatin1Char(';')) + QLatin1Char(';') + id);
        m_description += QStringLiteral("%1 IDs changed to %2; ").arg(name, id.left(20));
        break;
    }
    case 8: { // a list made huge
        for (int i = 0; i < attributes.count(); ++i) {
            QDomAttr attribute = attributes.item(i).toAttr();
            const QString value = attribute.value();
            if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char(','))) {
                QString big;
                // Long enough to show work that grows faster than the input,
                // short enough that the input stays a small file.
                const int repeats = qMax(2, qMin(2000 + bounded(20000), 400000 / qMax(1, value.size())));
                big.reserve(value.size() * repeats);
                for (int r = 0; r < repeats; ++r)
                    big += value + QLatin1Char(';');
                attribute.setValue(big);
                m_description
                    += QStringLiteral("%1@%2 repeated %3 times; ").arg(name, attribute.name()).arg(repeats);
                return;
            }
        }
        const int repeats = 500 + bounded(3000);
        for (int r = 0; r < repeats; ++r)
            element.parentNode().insertAfter(element.cloneNode(true), element);
        m_description += QStringLiteral("%1 repeated %2 times; ").arg(name).arg(repeats);
        break;
    }
    default: { // another object type
        if (types.isEmpty() || !element.hasAttribute(QStringLiteral("Type"))) {
            element.setAttribute(QStringLiteral("Type"), hostileValue());
            m_description += QStringLiteral("%1@Type hostile; ").arg(name);
            break;
        }
        const QString type = types.at(bounded(types.size()));
        element.setAttribute(QStringLiteral("Type"), type);
        m_description += QStringLiteral("%1@Type = %2; ").arg(name, type);
        break;
    }
    }
}

} // namespace fuzztest
