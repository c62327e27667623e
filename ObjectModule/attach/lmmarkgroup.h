#pragma once

#include "lmobjectmodule_global.h"

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

class LMDocument;
class LMMarkData;
class QXmlStreamReader;
class XmlStreamWriter;

// An ordered group of mark definitions with the flags that decide how the
// group behaves, is stored and is shown. A group owns its marks.
//
// Group and mark names come from documents and name folders and files of
// pictures. Only names that are plain file names (no separator, not "." or
// "..", no drive or control characters) ever become part of a path; a group
// or mark with another name keeps its pictures in memory only.
class LMOBJECTMODULE_EXPORT LMMarkGroup
{
public:
    explicit LMMarkGroup(bool text);
    ~LMMarkGroup();
    LMMarkGroup(const LMMarkGroup&) = delete;
    LMMarkGroup& operator=(const LMMarkGroup&) = delete;

    void clear();
    bool isTodoGroup() const { return m_name == QLatin1String("daibanGrpFuncUsed"); }
    bool isFixGroup() const;
    // Orders the marks by display name with the system locale's collation.
    void sortMarks(int mode);
    // A deep copy of `other`; its name only with `copyName`.
    void assign(const LMMarkGroup* other, bool copyName);
    void addMarkData(LMMarkData* mark);
    LMMarkData* createMarkData(const QString& text);
    QString getValidName(const QString& text) const;
    // The first of "Tag1" … "Tag998" (in the program's language) not in
    // `used`; empty when all are.
    QString nextDefaultMarkName(const QSet<QString>& used) const;

    int markCount() const { return m_marks.size(); }
    bool isExistMark(const QString& name) const { return markByName(name) != nullptr; }
    LMMarkData* markByName(const QString& name) const;
    bool isExistMarkDisplyName(const QString& displayName) const;
    LMMarkData* markAt(int index) const;
    int indexOf(const LMMarkData* mark) const;
    int nextMarkIndex(const LMMarkData* mark) const;
    void removeMarkData(LMMarkData* mark);
    void deleteDatabyDisName(const QString& displayName);

    bool isUsed(const QString& documentKey, const QList<unsigned int>& ids) const;
    void addReferDocument(LMDocument* document);
    void removeReferDocument(LMDocument* document);
    bool isSameContent(const LMMarkGroup* other) const;

    // A name that may be used as one file or folder name.
    static bool isSafeFileName(const QString& name);
    // The group's picture folder name: its name when that is a safe file
    // name, else empty (the group then has no picture folder).
    QString folderName() const;

    // The group's pictures inside a document's media folder.
    void saveMarkIconToFile(const QString& folder) const;
    static QString fileNameToDoc(const QString& picturePath, const QString& markName);
    void loadPixmapFromDoc(const QString& folder);
    void setMarkPixmap(const QString& markName, const QString& path);

    // The document form ("MarkGroup" inside the document's "MarkSheet").
    void saveTo(XmlStreamWriter& writer, const QString& iconFolder, const QList<unsigned int>& ids) const;
    // Pictures named by "Path" come from `mediaFolder`, else from the
    // document's media folder.
    QString parseFromDoc(
        QXmlStreamReader& reader, int& index, LMDocument* document, const QString& mediaFolder = QString());
    void saveTo(QDomElement& parent, const QList<unsigned int>& ids) const;
    QString parseFromDoc(const QDomElement& element, int& index, LMDocument* document);

    // The catalogue form ("marksheet.xml"). Saving writes the pictures of an
    // icon group into its folder under the user's "MarkIcons" folder; false
    // when the group has no folder there.
    bool saveTo(QDomElement& parent) const;
    void parseFrom(const QDomElement& element);
    // The switches "Mutex", "Text", "Predefine", "Resource" as both readers take them.
    void readFlags(const QDomElement& element);
    static QString fileName(const QString& picturePath, const QString& markName);
    // The user's "MarkIcons" folder, and a group's folder in it (empty for a
    // name that is not a safe file name).
    static QString markIconsFolder();
    static QString userIconFolder(const QString& groupName);

    bool m_resource = false;
    bool m_text = false;
    bool m_isDocGroup = false;
    QString m_name;
    QString m_displayName;
    bool m_mutex = true;
    bool m_predefine = false;
    QString m_docKey;
    QVector<LMDocument*> m_referDocs;
    QList<LMMarkData*> m_marks;

    // Words by object type code, filled by the program; entry 26 is the
    // stem of default mark names.
    static QMap<int, QString> s_IDToStringMap;
};
