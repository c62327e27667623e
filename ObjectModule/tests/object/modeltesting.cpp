#include "modeltesting.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace modeltest {

PageHolder::PageHolder()
    : m_page(new LMPage(nullptr))
{
    m_page->addRef();
    LMPage::clearIDMaps();
}

PageHolder::~PageHolder()
{
    m_page->release();
}

LMTSShape* addTopic(LMPage* page, LMTSShape* parent, unsigned int type)
{
    LMTSShape* topic = page->createObjectByType(type, -1, true)->objToTSShape();
    page->addShape(topic);
    if (parent) {
        LMTSConnector* connector = page->createObjectByType(kTypeTSConnector, -1, true)->objToTSConnector();
        page->addShape(connector);
        parent->addSubShape(topic, -1, true);
        topic->m_toSuperID = connector->getID();
        connector->m_superID = parent->getID();
    }
    return topic;
}

void place(LMOpeObject* object, double x, double y, double w, double h)
{
    object->setWidth(w);
    object->setHeight(h);
    object->setLocPin(QPointF(x, y));
    object->updateTransform();
    if (LMItem* item = object->objToItem())
        item->updateOutline(false);
}

QString streamXml(LMObject* object, unsigned int flags)
{
    QString text;
    XmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("Shape"));
    object->saveTo(writer, flags);
    writer.writeEndElement();
    return text;
}

LMObject* readBackObject(LMPage* page, const QString& xml, bool streamed, unsigned int flags)
{
    if (streamed) {
        const QVector<LMObject*> made
            = readStream(page, QStringLiteral("<Root>") + xml + QStringLiteral("</Root>"), flags);
        return made.isEmpty() ? nullptr : made[0];
    }
    QDomDocument document;
    document.setContent(xml);
    const QDomElement element = document.documentElement();
    LMObject* object = page->createObject(element.attribute(QStringLiteral("Type")), false, -1);
    if (!object)
        return nullptr;
    page->addShape(object->objToItem());
    object->build(element, flags);
    return object;
}

QVector<LMObject*> readStream(LMPage* page, const QString& xml, unsigned int flags)
{
    QVector<LMObject*> made;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement(); // the root
    while (reader.readNextStartElement()) {
        const int before = page->childCount();
        page->parseChildNode(reader, flags, kTypeShape);
        if (page->childCount() > before)
            made.append(page->children().last());
    }
    return made;
}

QString dataPath(const QString& name)
{
    return QStringLiteral(TESSALY_TEST_DATA_DIR "/") + name;
}

} // namespace modeltest
