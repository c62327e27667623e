#pragma once

#include "lmobjectmodule_global.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QStringList>

class LMDocument;
class LMMarkData;
class LMMarkGroup;
class QXmlStreamReader;
class XmlStreamWriter;

// The mark catalogue: an ordered list of mark groups. One instance serves
// the whole process; further instances are working copies of the program's
// group dialogs. The default catalogue that ships with the program fixes the
// built-in groups and their order ("priority" first, "progress" second);
// the user's "marksheet.xml" adds marks and groups of its own. Groups that
// documents bring along live here too, keyed by the document that read them.
class LMOBJECTMODULE_EXPORT LMMarkSheet
{
public:
    LMMarkSheet() = default;
    // Releases the lists only; an owner clears a sheet before it goes.
    ~LMMarkSheet() = default;
    LMMarkSheet(const LMMarkSheet&) = delete;
    LMMarkSheet& operator=(const LMMarkSheet&) = delete;

    static LMMarkSheet* getInstance();

    // Loads the default and the user catalogue and the recent marks, once.
    // A user catalogue that cannot be read is moved aside (its name gets
    // ".damaged-" and the time), so the next save does not overwrite it.
    bool load();
    // Merges one catalogue file; false, with the sheet unchanged, when the
    // file cannot be read as XML.
    bool loadFromConfig(const QString& path);
    // Writes the catalogue to `fileName` in the user's configuration folder,
    // replacing the old file only after a complete write.
    void save(const QString& fileName);
    void clear(bool deleteGroups);

    LMMarkGroup* groupByName(const QString& name) const;
    LMMarkGroup* groupAt(int index) const;
    int indexOf(const LMMarkGroup* group) const;
    int groupCount() const { return m_groups.size(); }
    void groupNames(QStringList& names) const;
    LMMarkData* markByName(const QString& groupName, const QString& markName) const;
    LMMarkData* markByDisplayName(const QString& groupName, const QString& displayName) const;
    QPixmap markPixmapByName(const QString& groupName, const QString& markName);
    bool isExistGroupDisplyName(const QString& displayName) const;
    bool isExistGroup(const QString& name) const { return groupByName(name) != nullptr; }
    bool isExistMark(const QString& markName) const;
    bool isExistMarkData(const LMMarkData* mark) const;
    int markCount() const;
    LMMarkGroup* defaultTextMarkGroup() const { return groupByName(QStringLiteral("resource")); }
    static bool isDefaultGroupName(const QString& name);

    void addMarkGroup(LMMarkGroup* group);
    void removeMarkGroup(LMMarkGroup* group);
    void deleteMarkGroup(LMMarkGroup* group);
    void deleteGroupByName(const QString& name);
    void modifyGroup(const LMMarkGroup* group);
    void modifyGroup(LMMarkSheet* working, const QStringList& names);
    void assignCustomGroup(const LMMarkSheet* source, LMDocument* document, bool text);
    QString validGroupDisplayName() const;
    void order();
    void markMoveUp(LMMarkGroup* group, const QString& markName);
    void markMoveDown(LMMarkGroup* group, const QString& markName);
    void clearAllShapesData();

    // Recently used marks as (group name, mark name), most recent first.
    using RecentMark = QPair<QString, QString>;
    QList<RecentMark> recentUsedMarkDatas();
    void updateNewUsedMark(const LMMarkData* mark);
    void loadRecentUsedFromCache();
    void saveRecentUsedToCache();
    static constexpr int kMaxRecentMarks = 50;

    // The catalogue's part of a document ("MarkSheet").
    void saveTo(XmlStreamWriter& writer, const QString& mediaFolder, const QString& documentKey,
        const QList<unsigned int>& ids) const;
    void saveTo(QDomElement& parent, const QString& documentKey, const QList<unsigned int>& ids) const;
    void parseFromDoc(QXmlStreamReader& reader, const QString& mediaFolder, LMDocument* document);
    void parseFromDoc(const QDomElement& element, LMDocument* document);
    QList<LMMarkGroup*> docMarkGroupSheet(LMDocument* document) const;
    static bool isUsedInDoc(
        const QString& documentKey, const QList<unsigned int>& ids, const LMMarkGroup* group);
    static bool isInclude(const QList<unsigned int>& first, const QList<unsigned int>& second);
    LMMarkGroup* sameContentGroup(const LMMarkGroup* group) const;
    void notifyDocDel(LMDocument* document);
    LMMarkGroup* mergeResource(const LMMarkGroup* group);
    LMMarkGroup* copyDocumentGroup(const LMMarkGroup* group);
    // Removes the picture folders of document groups made in the last six
    // hours; only folders directly inside the user's "MarkIcons" folder.
    void clearUserFolder();

    const QList<LMMarkGroup*>& groups() const { return m_groups; }

    static bool s_isLoaded;
    static bool s_isRealClear;

private:
    // One "MarkGroup" of a document, read by `read` into a group.
    void takeDocumentGroup(LMMarkGroup* read, const QString& resultName, LMDocument* document);

    QList<LMMarkGroup*> m_groups;
    QHash<QString, QPixmap> m_pixmapCache;
    QList<RecentMark> m_recentMarks;
};
