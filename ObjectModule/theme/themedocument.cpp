#include "themedocument.h"

#include "lmdocument.h"
#include "theme.h"
#include "thememanager.h"
#include "xmlparser.h"

#include <QDomDocument>
#include <QSet>

namespace ThemeDocument {

const char* const kFileName = "theme.xml";

QByteArray save(const QVector<const Theme*>& pageThemes)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Themes"));
    document.appendChild(root);
    QSet<int> written;
    for (const Theme* theme : pageThemes) {
        if (!theme || written.contains(theme->m_id))
            continue;
        written.insert(theme->m_id);
        theme->saveToPage(root);
    }
    return XmlParser::toBytes(document, 4);
}

bool open(const QByteArray& bytes, const QVector<Theme*>& pageThemes)
{
    // The file comes with the document: bounded nesting before the DOM
    // parser recurses into it.
    if (!XmlParser::nestingWithinBounds(bytes))
        return false;
    QDomDocument document;
    if (!document.setContent(bytes))
        return false;
    ThemeManager& manager = LMDocument::s_themeManager;
    const QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        const int id = element.attribute(QStringLiteral("ID")).toInt();
        Theme* page = nullptr;
        for (Theme* theme : pageThemes) {
            if (theme && theme->m_id == id) {
                page = theme;
                break;
            }
        }
        if (!page)
            continue;
        const Theme* known = manager.themeByID(unsigned(id));
        if (known && unsigned(id) < 10001)
            continue;
        // Reading the schemes even when the IDs agree: IDs come from the
        // same counters on every machine, so only the content tells whether
        // the local custom theme is this one.
        page->parseToPage(element);
        if (known
            && (page->m_effThemeID != known->m_effThemeID || page->m_shpThemeID != known->m_shpThemeID
                || page->m_textThemeID != known->m_textThemeID))
            page->m_id = int(manager.m_customThemes.uqThemeID(true));
    }
    return true;
}

} // namespace ThemeDocument
