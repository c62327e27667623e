#include "lmgroup.h"

#include "actionmanager.h"
#include "lmdocument.h"
#include "lmpage.h"
#include "lmshadow.h"

#include "lmpath.h"
#include "lmquarkmanager.h"
#include "runinglog.h"
#include "savefile.h"
#include "unitutil.h"
#include "xmlparser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace {
unsigned int clipArtSvgNumber()
{
    static const unsigned int number = QuarkManager::quarkFromString(QStringLiteral("ClipArtSVG"));
    return number;
}

bool showImages()
{
    return LMDocument::s_config.m_showImage;
}

// Whether `path` names a file inside `folder` itself: absolute, no link on
// the way, no step out of the folder.
bool isInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.isAbsolute() || file.isSymLink())
        return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty())
        return false;
    const QString where = parent + QLatin1Char('/') + file.fileName();
    return where.startsWith(root + QLatin1Char('/')) && !file.fileName().contains(QLatin1String(".."));
}

void logRefused(const QString& path)
{
    RuningLog::warning(RuningLog::formatLogMsg(QString(), "LMGroup::acceptSource", QString(),
        QStringLiteral("clip-art path outside the document's folder ignored: %1").arg(path)));
}
} // namespace

LMGroup::LMGroup()
    : LMItem(kTypeClipArt)
{
}

LMGroup::~LMGroup()
{
    if (m_page && m_page != static_cast<LMObject*>(this) && m_page->m_document)
        m_page->m_document->m_clipArtIDs.removeAll(m_id);
    delete m_svgRenderer;
    m_svgRenderer = nullptr;
}

LMObject* LMGroup::clone(int flags)
{
    LMGroup* copy = new LMGroup();
    copy->assign(*this, unsigned(flags));
    return copy;
}

void LMGroup::assign(const LMObject& other, unsigned int flags)
{
    const LMGroup* group = other.objToGroup();
    if (!group)
        return;
    if (group->m_clipArtPath.isEmpty() && group->m_clipArtBuffer.isEmpty())
        flags |= kCloneTransform;
    LMItem::assign(other, flags);
    if (group == this)
        return;
    m_clipArtPath = group->m_clipArtPath;
    m_clipArtBuffer = group->m_clipArtBuffer;
    initSvg();
}

bool LMGroup::initSvg()
{
    if (m_clipArtPath.isEmpty())
        return false;
    if (!m_svgRenderer)
        m_svgRenderer = new QSvgRenderer();
    m_svgRenderer->load(m_clipArtPath);
    if (!m_svgRenderer->isValid() && !m_clipArtBuffer.isEmpty())
        m_svgRenderer->load(m_clipArtBuffer.toUtf8());
    if (m_svgRenderer->isValid()) {
        QFile file(m_clipArtPath);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            const int zero = bytes.indexOf('\0');
            m_clipArtBuffer = QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
        }
        const QSize size = m_svgRenderer->defaultSize();
        if (std::fabs(m_width.m_value) <= 1e-12)
            m_width.m_value = size.width();
        if (std::fabs(m_height.m_value) <= 1e-12)
            m_height.m_value = size.height();
        return true;
    }
    delete m_svgRenderer;
    m_svgRenderer = nullptr;
    m_clipArtBuffer.clear();
    m_width.m_value = 0;
    m_height.m_value = 0;
    return false;
}

void LMGroup::acceptSource(const QString& path, const QString& buffer)
{
    const QString folder = tempResourceDir();
    if (path.isEmpty() || isInsideFolder(path, folder)) {
        m_clipArtPath = path;
        m_clipArtBuffer = buffer;
        return;
    }
    logRefused(path);
    m_clipArtPath.clear();
    m_clipArtBuffer = buffer;
    if (buffer.isEmpty() || folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // The text goes into a file of the document's own, named by its content
    // so that pasting the same clip art twice shares one file.
    const QByteArray bytes = buffer.toUtf8();
    const QString name
        = QStringLiteral("clipart_%1.svg")
              .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target) || saveWholeFile(target, bytes))
        m_clipArtPath = target;
}

void LMGroup::saveTo(XmlStreamWriter& writer, unsigned int flags)
{
    LMItem::saveTo(writer, flags);
    if (!m_svgRenderer || !m_svgRenderer->isValid() || !(flags & kSaveForClipboard))
        return;
    writer.writeStartElement(QStringLiteral("ClipArtSVG"));
    if (!m_clipArtPath.isEmpty())
        writer.writeSimNodeAttribute(QStringLiteral("ClipArtPath"), m_clipArtPath);
    if (!m_clipArtBuffer.isEmpty())
        writer.writeSimNodeAttribute(QStringLiteral("ClipArtBuffer"), m_clipArtBuffer);
    writer.writeEndElement();
}

void LMGroup::parseChildNode(const QDomElement& child, unsigned int flags, unsigned int number)
{
    if (child.isNull())
        return;
    if (number != clipArtSvgNumber()) {
        LMItem::parseChildNode(child, flags, number);
        return;
    }
    QString path;
    QString buffer;
    for (QDomElement element = child.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        if (element.tagName() == QLatin1String("ClipArtBuffer"))
            buffer = element.attribute(QStringLiteral("V"));
        else if (element.tagName() == QLatin1String("ClipArtPath"))
            path = element.attribute(QStringLiteral("V"));
    }
    acceptSource(path, buffer);
    initSvg();
}

void LMGroup::parseChildNode(QXmlStreamReader& reader, unsigned int flags, unsigned int number)
{
    if (number != clipArtSvgNumber()) {
        LMItem::parseChildNode(reader, flags, number);
        return;
    }
    QString path;
    QString buffer;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("ClipArtSVG"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("ClipArtPath")) {
            path = reader.attributes().value(QLatin1String("V")).toString();
            reader.skipCurrentElement();
        } else if (reader.name() == QLatin1String("ClipArtBuffer")) {
            buffer = reader.attributes().value(QLatin1String("V")).toString();
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    acceptSource(path, buffer);
    initSvg();
}

void LMGroup::draw(QPainter& painter, unsigned int flags)
{
    if (!m_page || isHidden((flags & kDrawSlide) != 0) || (flags & kDrawNothing) || !showImages())
        return;
    if (m_svgRenderer && m_svgRenderer->isValid()) {
        QTransform transform = globalTransformWithoutScale();
        if (!m_page->deviceTransform.isIdentity())
            transform = transform * m_page->deviceTransform;
        painter.save();
        painter.setTransform(transform, true);
        if (m_format.shadow.m_mode != 0 && !(flags & kDrawNoShadow)) {
            // The shadow places itself on the page: it draws with the
            // painter as the caller set it up.
            painter.restore();
            m_format.shadow.draw(this, painter, flags | kDrawShadowBeforeFill);
            painter.save();
            painter.setTransform(transform, true);
        }
        if (m_tempTrans)
            painter.setOpacity(0.4);
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, (flags & 0xC0050) != 0);
        m_svgRenderer->render(&painter, QRectF(0, 0, m_width.m_value, m_height.m_value));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.restore();
        return;
    }
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && !item->hasOpeFlag(kOpeHidden))
            item->draw(painter, flags);
    }
    drawText(painter, flags);
}

void LMGroup::drawSimplified(QPainter& painter)
{
    QPainterPath painterPath;
    if (!simplifiedViewPath(painterPath))
        return;
    painter.fillPath(painterPath, QColor(226, 226, 226, 255));
}

bool LMGroup::isPtOnObj(QPointF point)
{
    if (!m_page || isHidden(false) || !showImages())
        return false;
    if (!getOutline(false, false).adjusted(-6, -6, 6, 6).contains(point))
        return false;
    if (!m_clipArtPath.isEmpty() || !m_clipArtBuffer.isEmpty())
        return true;
    for (LMObject* child : m_children) {
        LMItem* item = child ? child->objToItem() : nullptr;
        if (item && item->isPtOnObj(point))
            return true;
    }
    return false;
}

void LMGroup::postMoveEvent(QPointF newPos, QPointF oldPos)
{
    if (!m_page)
        return;
    if (changePicturePos(newPos, (newPos - oldPos) - topLeft()))
        return;
    if (m_parent == m_page) {
        ActionManager::addChangedItem(this, 2);
        LMItem::postMoveEvent(newPos, oldPos);
    }
}
