#include "lmdocument.h"

#include "hand_drawn.h"
#include "lmpage.h"
#include "lmtool.h"

#include "runinglog.h"

#include <QFileInfo>

QMutex LMDocument::s_loadMutex;
LMConfig LMDocument::s_config;
ThemeManager LMDocument::s_themeManager;
QHash<QString, QString> LMDocument::s_relsImgMap;
QString LMDocument::s_relsImgRoot;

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
    m_actionManager.m_document = this;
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
