#include "lmdocument.h"

#include "lmpage.h"
#include "lmtool.h"

QMutex LMDocument::s_loadMutex;
LMConfig LMDocument::s_config;

LMDocument::LMDocument() = default;

LMDocument::~LMDocument()
{
    clearPages();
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
