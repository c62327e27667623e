// Merging a shared theme set into the user's custom theme files, and
// dropping the custom schemes no custom theme uses.
//
// A shared set is a folder of the same files as the user's "Theme" folder.
// Each merge reads its downloaded file as outside data (read-only, bounded,
// no link followed) and rewrites the user's file as a whole replacement, so
// a crash or a full disk leaves the old file. The schemes are read and
// written with their own parse and saveTo: a merged scheme keeps every
// field the download carries.

#include "lmconfig.h"
#include "lmdocument.h"
#include "theme.h"
#include "themeeffect.h"
#include "themefile.h"
#include "thememanager.h"
#include "themeshape.h"
#include "themetext.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>

#include <memory>

namespace {

// The user's custom file of that name, read when present; a missing or
// unreadable file starts a new one with the given root, so a first merge
// on a new machine arrives.
bool openLocal(const QString& name, const QString& rootName, QString& path, QDomDocument& document,
    QDomElement& root)
{
    const QString folder = ThemeManager::themeFolder();
    if (folder.isEmpty())
        return false;
    path = folder + QLatin1Char('/') + name;
    if (themefile::read(path, document)) {
        root = document.lastChildElement();
        if (!root.isNull())
            return true;
    }
    document = themefile::create(rootName, root);
    return true;
}

bool openShared(const QString& folder, const QString& name, const QString& rootName, QDomElement& root,
    QDomDocument& document)
{
    if (!themefile::readOutside(themefile::folderPath(folder) + name, document))
        return false;
    root = document.firstChildElement();
    return root.tagName() == rootName;
}

// Every element of that name under `root`, with its "ID" text.
void collectIDs(const QDomElement& root, const QString& tag, QList<QDomElement>& elements, QStringList& ids)
{
    const QDomNodeList nodes = root.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement element = nodes.at(i).toElement();
        elements.append(element);
        ids.append(element.attribute(QStringLiteral("ID")));
    }
}

void removeChildren(QDomElement& element)
{
    while (!element.firstChild().isNull())
        element.removeChild(element.firstChild());
}

// Replaces the children of `target` with those of `written`; the target's
// own attributes (its ID and name) stay.
void takeChildren(QDomElement& target, QDomElement written)
{
    removeChildren(target);
    while (!written.firstChild().isNull())
        target.appendChild(written.removeChild(written.firstChild()));
}

// Writes one scheme through its own writer into a detached holder and
// returns the element it made.
template<typename Write>
QDomElement written(QDomDocument& document, Write write)
{
    QDomElement holder = document.createElement(QStringLiteral("Holder"));
    write(holder);
    return holder.firstChildElement();
}

// Merges one scheme file of a shared set into the user's file of the same
// name: a scheme whose ID the user's file lacks is added, one it holds is
// replaced when the manager overwrites on merge. `make` turns a shared
// element into the element the user's file keeps.
template<typename Make>
void mergeSchemeFile(
    const QString& folder, const QString& fileName, const QString& rootTag, const QString& schemeTag, Make make)
{
    QString path;
    QDomDocument local;
    QDomElement localRoot;
    if (!openLocal(fileName, rootTag, path, local, localRoot))
        return;
    QList<QDomElement> localSchemes;
    QStringList localIDs;
    collectIDs(localRoot, schemeTag, localSchemes, localIDs);

    QDomDocument shared;
    QDomElement sharedRoot;
    if (!openShared(folder, fileName, rootTag, sharedRoot, shared))
        return;
    const bool overwrite = LMDocument::s_themeManager.m_overwriteOnMerge;
    for (QDomElement element = sharedRoot.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const QString id = element.attribute(QStringLiteral("ID"));
        const int at = localIDs.indexOf(id);
        QDomElement made = make(local, element, id, at < 0);
        if (at < 0) {
            localRoot.appendChild(made);
        } else if (overwrite) {
            QDomElement target = localSchemes.at(at);
            takeChildren(target, made);
        }
    }
    themefile::write(path, local);
}

// Font and shape schemes: read and written by their own code; a new one
// keeps the shared ID and drops an empty name.
template<typename Scheme>
QDomElement madeFromNamedScheme(QDomDocument& local, const QDomElement& element, const QString& id, bool isNew)
{
    Scheme scheme;
    scheme.parse(element);
    scheme.m_name = element.attribute(QStringLiteral("Name"));
    QDomElement made = written(local, [&](QDomElement& holder) { scheme.saveTo(holder); });
    if (isNew) {
        themefile::setText(made, QStringLiteral("ID"), id);
        if (scheme.m_name.isEmpty())
            made.removeAttribute(QStringLiteral("Name"));
    }
    return made;
}

} // namespace

// ---------------------------------------------------------------------------
// Themes

void Themes::mergeXml(QString folder, QString sourceTag)
{
    Theme* first = m_themeList.isEmpty() ? nullptr : m_themeList.first();
    // An empty custom list is the new machine's case: merge all the same.
    Theme scratch;
    Theme* target = first ? first : &scratch;
    target->mergeDomXml(folder, sourceTag);
    m_mergedIDs = target->m_mergedIDs;
}

void Theme::mergeDomXml(QString folder, QString sourceTag)
{
    m_mergedIDs.clear();
    QString path;
    QDomDocument local;
    QDomElement localRoot;
    if (!openLocal(QStringLiteral("PresetThemes.xml"), QStringLiteral("Themes"), path, local, localRoot))
        return;
    QList<QDomElement> localThemes;
    QStringList localIDs;
    collectIDs(localRoot, QStringLiteral("Theme"), localThemes, localIDs);

    QDomDocument shared;
    QDomElement sharedRoot;
    if (!openShared(folder, QStringLiteral("PresetThemes.xml"), QStringLiteral("Themes"), sharedRoot, shared))
        return;
    QSet<int> sharedIDs;
    {
        const QDomNodeList nodes = sharedRoot.elementsByTagName(QStringLiteral("Theme"));
        for (int i = 0; i < nodes.size(); ++i)
            sharedIDs.insert(nodes.at(i).toElement().attribute(QStringLiteral("ID")).toInt());
    }

    const QStringList& customKey = LMDocument::s_config.m_customKey;
    const bool overwrite = LMDocument::s_themeManager.m_overwriteOnMerge;
    for (QDomElement element = sharedRoot.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const QString id = element.attribute(QStringLiteral("ID"));
        if (element.attribute(QStringLiteral("IsCloudTheme")) == QLatin1String("8888"))
            continue;
        if (!m_mergeSources.contains(sourceTag))
            m_mergeSources.append(sourceTag);

        int replaceAt = -1;
        if (!customKey.contains(id)) {
            m_mergedIDs.append(id);
            replaceAt = localIDs.indexOf(id);
            if (replaceAt >= 0 && !overwrite)
                continue;
        }

        // Each shared element is read by itself: what it lacks is 0.
        Theme read;
        read.m_name.clear();
        read.parse(element);

        QDomElement target;
        if (replaceAt >= 0) {
            target = localThemes.at(replaceAt);
            removeChildren(target);
        } else {
            target = local.createElement(QStringLiteral("Theme"));
            localRoot.appendChild(target);
        }
        themefile::setText(target, QStringLiteral("ID"), id);
        target.setAttribute(QStringLiteral("Rainbow"), QString::number(read.m_rainbow));
        target.setAttribute(QStringLiteral("Effect"), QString::number(read.m_effect));
        if (!read.m_name.isEmpty())
            themefile::setText(target, QStringLiteral("Name"), read.m_name);
        target.setAttribute(QStringLiteral("IsCloudTheme"), QStringLiteral("1"));
        const std::pair<const char*, int> schemes[] = { { "ThemeColor", read.m_clrThemeID },
            { "ThemeEffect", read.m_effThemeID }, { "ThemeText", read.m_textThemeID },
            { "ThemeShape", read.m_shpThemeID } };
        for (const auto& scheme : schemes) {
            QDomElement child = local.createElement(QLatin1String(scheme.first));
            child.setAttribute(QStringLiteral("V"), QString::number(unsigned(scheme.second)));
            target.appendChild(child);
        }
    }

    // Cloud themes the shared set no longer holds go; the user's own stay.
    QSet<int> seen;
    for (int i = 0; i < localIDs.size(); ++i) {
        const int id = localIDs.at(i).toInt();
        if (seen.contains(id) || sharedIDs.contains(id))
            continue;
        seen.insert(id);
        QDomElement element = localThemes.at(i);
        if (element.attribute(QStringLiteral("IsCloudTheme")).toInt() != 0)
            element.parentNode().removeChild(element);
    }
    themefile::write(path, local);
}

// ---------------------------------------------------------------------------
// Font schemes

void ThemeTexts::clearUnused(const Themes& themes)
{
    for (int i = m_list.size() - 1; i >= 0; --i) {
        if (i < m_list.size() && m_list.at(i) && themes.textUsedCount(m_list.at(i)->m_id) == 0)
            remove(m_list.at(i)->m_id);
    }
}

void ThemeTexts::mergeXml(QString folder, QString tag)
{
    ThemeText scratch;
    ThemeText* first = m_list.isEmpty() ? nullptr : m_list.first();
    (first ? first : &scratch)->mergeDomXml(folder, tag);
}

void ThemeText::mergeDomXml(QString folder, QString)
{
    mergeSchemeFile(folder, QStringLiteral("PresetThemeTexts.xml"), QStringLiteral("ThemeTexts"),
        QStringLiteral("ThemeText"), madeFromNamedScheme<ThemeText>);
}

// ---------------------------------------------------------------------------
// Effect schemes

void ThemeEffects::clearUnused(const Themes& themes)
{
    for (int i = m_list.size() - 1; i >= 0; --i) {
        if (i < m_list.size() && m_list.at(i) && themes.effectUsedCount(int(m_list.at(i)->m_id)) == 0)
            remove(int(m_list.at(i)->m_id));
    }
}

void ThemeEffects::mergeXml(QString folder)
{
    ThemeEffect* first = m_list.isEmpty() ? nullptr : m_list.first();
    if (first) {
        first->mergeDomXml(folder);
        return;
    }
    ThemeEffect scratch;
    scratch.mergeDomXml(folder);
}

void ThemeEffect::mergeDomXml(QString folder)
{
    mergeSchemeFile(folder, QStringLiteral("PresetThemeEffects.xml"), QStringLiteral("ThemeEffects"),
        QStringLiteral("ThemeEffect"),
        [](QDomDocument& local, const QDomElement& element, const QString& id, bool) {
            auto scheme = std::make_unique<ThemeEffect>();
            scheme->parse(element);
            scheme->m_id = id.toUInt();
            scheme->m_name = element.attribute(QStringLiteral("Name"));
            // Layouts equal to the map formats are written as "Inherit"; the
            // others keep their own formats.
            return written(local, [&](QDomElement& holder) { scheme->saveTo(holder, false); });
        });
}

// ---------------------------------------------------------------------------
// Shape schemes

void ThemeShapes::clearUnused(const Themes& themes)
{
    for (int i = m_shpThemes.size() - 1; i >= 0; --i) {
        if (i < m_shpThemes.size() && m_shpThemes.at(i)
            && themes.shapeUsedCount(int(m_shpThemes.at(i)->m_id)) == 0)
            remove(int(m_shpThemes.at(i)->m_id));
    }
}

void ThemeShapes::mergeXml(QString folder)
{
    ThemeShape scratch;
    ThemeShape* first = m_shpThemes.isEmpty() ? nullptr : m_shpThemes.first();
    (first ? first : &scratch)->mergeDomXml(folder);
}

void ThemeShape::mergeDomXml(QString folder)
{
    mergeSchemeFile(folder, QStringLiteral("PresetThemeShape.xml"), QStringLiteral("ThemeShapes"),
        QStringLiteral("ThemeShape"), madeFromNamedScheme<ThemeShape>);
}
