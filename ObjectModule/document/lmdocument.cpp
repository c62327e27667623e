#include "lmdocument.h"

#include "hand_drawn.h"
#include "lmflags.h"
#include "lmmarksheet.h"
#include "lmpage.h"
#include "lmtool.h"

#include "dataformat.h"
#include "lmfilepathmanager.h"
#include "runinglog.h"
#include "xmlparser.h"

#include <QFileInfo>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>

QMutex LMDocument::s_loadMutex;
QMutex LMDocument::s_saveMutex;
LMConfig LMDocument::s_config;
ThemeManager LMDocument::s_themeManager;
QHash<QString, QString> LMDocument::s_relsImgMap;
QString LMDocument::s_relsImgRoot;
QMap<QString, QString> LMDocument::s_resourceGroupName;

QString LMDocument::relsImgPath(const QString& id)
{
    const auto found = s_relsImgMap.constFind(id);
    if (id.isEmpty() || found == s_relsImgMap.constEnd())
        return QString();
    const QFileInfo file(found.value());
    const QString root = s_relsImgRoot.isEmpty() ? QString() : QFileInfo(s_relsImgRoot).canonicalFilePath();
    const QString canonical = file.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || file.isSymLink() || !file.isFile()
        || !canonical.startsWith(root + QLatin1Char('/'))) {
        RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMDocument::relsImgPath"),
            QString(),
            QStringLiteral("picture %1 refused: %2 is not a file of the document").arg(id, found.value())));
        return QString();
    }
    return canonical;
}

bool LMDocument::isLowVersionDoc(int major, int minor) const
{
    if (m_fileVersionMajor < 0)
        return false;
    return m_fileVersionMajor < major || (m_fileVersionMajor == major && m_fileVersionMinor <= minor);
}

LMDocument::LMDocument()
    : m_timelineWidth(s_config.m_timelineWidth)
{
    m_docGuid = QUuid::createUuid().toString();
    m_actionManager.m_document = this;
    m_randomName = LMFilePathManager::fileRandName();
}

LMDocument::~LMDocument()
{
    // Undo steps hold references on items of the pages; they go first.
    m_actionManager.clearLists();
    clearPages();
    // Hand-drawn tasks of a running batch may still be working for these
    // pages: with the pages gone they skip what is left, and nothing of the
    // document is in use once the pool is idle.
    RoughGenerator::waitForPool();
    // Mark groups the document brought along stay in the catalogue; they
    // only forget the document.
    LMMarkSheet::getInstance()->notifyDocDel(this);
}

LMPage* LMDocument::page() const
{
    if (m_curPage && m_pages.contains(m_curPage))
        return m_curPage;
    return m_pages.isEmpty() ? nullptr : m_pages.first();
}

void LMDocument::setCurPage(LMPage* page)
{
    if (page && m_pages.contains(page))
        m_curPage = page;
}

void LMDocument::addPage(LMPage* page)
{
    if (!page || m_pages.contains(page))
        return;
    page->addRef();
    page->setDocument(this);
    m_pages.append(page);
}

void LMDocument::clearPages()
{
    const QList<LMPage*> pages = m_pages;
    m_pages.clear();
    m_curPage = nullptr;
    for (LMPage* page : pages) {
        page->m_document = nullptr;
        page->release();
    }
}

LMPage* LMDocument::pageByIndex(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

LMPage* LMDocument::pageByID(unsigned int id) const
{
    for (LMPage* page : m_pages) {
        if (page->getID() == id)
            return page;
    }
    return nullptr;
}

LMPage* LMDocument::pageByName(const QString& name) const
{
    for (LMPage* page : m_pages) {
        if (page->m_name == name)
            return page;
    }
    return nullptr;
}

QString LMDocument::createPageName()
{
    const QString word
        = LMTool::s_localString.isEmpty() ? QStringLiteral("Page") : LMTool::s_localString.first();
    while (true) {
        ++m_pageNameCounter;
        const QString name = word + QLatin1Char('-') + QString::number(m_pageNameCounter);
        if (!pageByName(name))
            return name;
    }
}

namespace {
QMutex& templateFileMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& templateFileList()
{
    static QStringList list;
    return list;
}
} // namespace

void LMDocument::addTemplateFileName(const QString& path)
{
    QMutexLocker locker(&templateFileMutex());
    if (!templateFileList().contains(path))
        templateFileList().append(path);
}

QStringList LMDocument::templateFileNames()
{
    QMutexLocker locker(&templateFileMutex());
    return templateFileList();
}

void LMDocument::allShapeID(QList<unsigned int>& ids) const
{
    ids.clear();
    for (const LMPage* page : m_pages) {
        if (!page)
            continue;
        // The ID map is a hash; sorting keeps what is written from it stable.
        QList<unsigned int> pageIds;
        for (auto it = page->m_idObjectMap.constBegin(); it != page->m_idObjectMap.constEnd(); ++it) {
            const unsigned int type = it.value() ? it.value()->type() : 0;
            if (type == kTypeShape || (type >= kTypeMainIdea && type <= kTypeCallout))
                pageIds.append(it.key());
        }
        std::sort(pageIds.begin(), pageIds.end());
        ids.append(pageIds);
    }
}

QString LMDocument::getTaskFormatStr() const
{
    switch (m_taskFormatType) {
    case 1:
        return QStringLiteral("M/d");
    case 2:
        return QStringLiteral("yy/M/d");
    case 3:
        return QStringLiteral("yyyy/M/d");
    case 4:
        return QStringLiteral("hh:mm");
    case 5:
        return QStringLiteral("M/d hh:mm");
    case 6:
        return QStringLiteral("yy/M/d hh:mm");
    case 7:
        return QStringLiteral("yyyy/M/d hh:mm");
    default:
        return QString();
    }
}

bool LMDocument::isTaskVisible(const LMTaskInfo& task) const
{
    if (m_taskVisibleType == 2)
        return !task.isOverdue();
    return m_taskVisibleType != 1;
}

bool LMDocument::isValidWorkTime(unsigned int startTime, unsigned int finishTime)
{
    // The hours as the calendar derives them: the start hour drops minutes,
    // the finish hour counts a started hour as a whole one.
    const unsigned int startHour = startTime / 3600;
    const unsigned int finishHour = finishTime / 3600 + ((finishTime / 60) % 60 != 0 ? 1 : 0);
    return startHour < 24 && finishHour <= 24 && finishHour > startHour;
}

void LMDocument::parseGanttOption(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("GanttOption"))
            break;
        if (!reader.isStartElement())
            continue;
        const QStringRef name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QLatin1String("ExceptDates")) {
            m_exceptDates.clear();
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isEndElement() && reader.name() == QLatin1String("ExceptDates"))
                    break;
                if (!reader.isStartElement())
                    continue;
                const QXmlStreamAttributes entry = reader.attributes();
                ExceptDate date;
                date.m_name = entry.value(QLatin1String("ExceptDateName")).toString();
                date.m_startDate = entry.value(QLatin1String("ExceptStartDate")).toString();
                date.m_endDate = entry.value(QLatin1String("ExceptEndDate")).toString();
                m_exceptDates.m_list.append(date);
            }
            continue;
        }
        if (!attributes.hasAttribute(QLatin1String("V")))
            continue;
        const QString value = attributes.value(QLatin1String("V")).toString();
        if (name == QLatin1String("WorkDay")) {
            const QStringList parts = value.split(QLatin1Char(';'));
            for (int i = 0; i < parts.size() && i < 7; ++i)
                m_workDays[i] = parts.at(i) == QLatin1String("1");
        } else if (name == QLatin1String("MajorTick")) {
            m_majorTick = value.toUInt();
        } else if (name == QLatin1String("MinorTick")) {
            m_minorTick = value.toUInt();
        } else if (name == QLatin1String("StartDate")) {
            m_startDate = value.toUInt();
        } else if (name == QLatin1String("FinishDate")) {
            m_finishDate = value.toUInt();
        } else if (name == QLatin1String("StartTime")) {
            m_startTime = value.toUInt();
        } else if (name == QLatin1String("FinishTime")) {
            m_finishTime = value.toUInt();
        } else if (name == QLatin1String("UnitWidth")) {
            m_unitWidth = int(value.toUInt());
        } else if (name == QLatin1String("ChangeMinor")) {
            m_changeMinor = value.toUInt() != 0;
        } else if (name == QLatin1String("IsShowTimePointInGanttView")) {
            m_showTimePointInGantt = DataFormat::stringToBool(value);
        } else if (name == QLatin1String("IsShowDurationNoDecimal")) {
            m_showDurationNoDecimal = DataFormat::stringToBool(value);
        } else if (name == QLatin1String("TaskFormatType")) {
            m_taskFormatType = value.toInt();
        } else if (name == QLatin1String("TaskVisibleType")) {
            m_taskVisibleType = value.toInt();
        }
    }
    if (!isValidWorkTime(m_startTime, m_finishTime)) {
        RuningLog::warning(
            RuningLog::formatLogMsg(QString(), QStringLiteral("LMDocument::parseGanttOption"), QString(),
                QStringLiteral("working day %1 to %2 s does not end after it starts; the default is used")
                    .arg(m_startTime)
                    .arg(m_finishTime)));
        m_startTime = kDefaultStartTime;
        m_finishTime = kDefaultFinishTime;
    }
}

void LMDocument::saveGanttOption(XmlStreamWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("GanttOption"));
    QStringList flags;
    for (bool day : m_workDays)
        flags.append(day ? QStringLiteral("1") : QStringLiteral("0"));
    writer.writeSimNodeAttribute(QStringLiteral("WorkDay"), flags.join(QLatin1Char(';')));
    writer.writeSimNodeAttribute(QStringLiteral("MajorTick"), m_majorTick);
    writer.writeSimNodeAttribute(QStringLiteral("MinorTick"), m_minorTick);
    writer.writeSimNodeAttribute(QStringLiteral("StartDate"), m_startDate);
    writer.writeSimNodeAttribute(QStringLiteral("FinishDate"), m_finishDate);
    writer.writeSimNodeAttribute(QStringLiteral("StartTime"), m_startTime);
    writer.writeSimNodeAttribute(QStringLiteral("FinishTime"), m_finishTime);
    writer.writeSimNodeAttribute(QStringLiteral("UnitWidth"), m_unitWidth);
    writer.writeSimNodeAttribute(QStringLiteral("ChangeMinor"), m_changeMinor);
    writer.writeSimNodeAttribute(QStringLiteral("IsShowTimePointInGanttView"), m_showTimePointInGantt);
    writer.writeSimNodeAttribute(QStringLiteral("IsShowDurationNoDecimal"), m_showDurationNoDecimal);
    if (!m_exceptDates.isEmpty()) {
        writer.writeStartElement(QStringLiteral("ExceptDates"));
        for (const ExceptDate& date : m_exceptDates.m_list) {
            writer.writeStartElement(QStringLiteral("ExceptDate"));
            writer.writeAttribute(QStringLiteral("ExceptDateName"), date.m_name);
            writer.writeAttribute(QStringLiteral("ExceptStartDate"), date.m_startDate);
            writer.writeAttribute(QStringLiteral("ExceptEndDate"), date.m_endDate);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeSimNodeAttribute(QStringLiteral("TaskFormatType"), m_taskFormatType);
    writer.writeSimNodeAttribute(QStringLiteral("TaskVisibleType"), m_taskVisibleType);
    writer.writeEndElement();
}
