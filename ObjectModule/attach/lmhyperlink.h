#pragma once

#include "lmobjectmodule_global.h"

#include <QIcon>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class LMDocument;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// One link of a topic: to a page or topic of this document, a file, a web
// address, a folder or a cloud item. A link only describes its target;
// opening it is always the user's action, never the document's.
class LMOBJECTMODULE_EXPORT LMHyperlink
{
public:
    enum HyperlinkType {
        CurrentDocument = 1,
        FileOrApplication = 2,
        InternetAddress = 3,
        Folder = 4,
        CloudDocuments = 5,
        CurDocOtherPage = 6,
        CloudDriveFiles = 7,
    };

    LMHyperlink() = default;
    // Copies the stored fields and the icon; the outline chip starts afresh.
    LMHyperlink(const LMHyperlink& other);
    LMHyperlink& operator=(const LMHyperlink&) = delete;

    static int hyperlinkType(const QString& address);
    QString linkedPageName() const;
    QString linkedShapeName() const;
    QString getWebPageUrl() const;
    bool isRelativePath() const { return !m_relaAddress.isEmpty(); }
    // `m_address` relative to the document's folder, or "../" when no
    // relative form can be made.
    QString updateReleatPath(LMDocument* document) const;
    QString addressReal(LMDocument* document, bool resolve) const;
    QString pieceSamePath(LMDocument* document) const;
    void updateLinkIcon();
    static QIcon getLinkIconBySuffix(const QString& suffix);
    QIcon getLinkIcon();
    bool getDocLinkIds(unsigned int& pageId, unsigned int& topicId) const;

    int m_id = 0;
    int m_type = CurrentDocument;
    bool m_default = false;
    QString m_name;
    QString m_description;
    QString m_address;
    QString m_subAddress;
    QString m_relaAddress;
    QString m_extraInfo;
    QIcon m_icon;
    QString m_outlineText;
    QRectF m_outlineRect;

    // The marker of a wanted relative path not computed yet.
    static const QString kRelativeMarker;

private:
    bool isDocumentLink() const;
};

// The ordered, owned links of one topic and the position of its link button.
class LMOBJECTMODULE_EXPORT LMHyperlinkSheet
{
public:
    LMHyperlinkSheet() = default;
    LMHyperlinkSheet(const LMHyperlinkSheet& other);
    LMHyperlinkSheet& operator=(const LMHyperlinkSheet& other) { return assign(other); }
    ~LMHyperlinkSheet();

    LMHyperlinkSheet& assign(const LMHyperlinkSheet& other);
    void clear();
    void deleteHyperlinkSheet() { clear(); }
    // A new link with the next free ID and the name "H" and that ID.
    LMHyperlink* autoAddHyperlink();
    void appendHyperlink(LMHyperlink* link);
    void assignFrom(const QVector<LMHyperlink>& links);
    LMHyperlink* getAt(int index) const;
    int idToIndex(int id) const;
    LMHyperlink* getByID(int id) const;
    LMHyperlink* getByName(const QString& name, bool caseSensitive) const;
    bool isNameExist(int index, const QString& name) const;
    bool reNameHyperlink(int index, const QString& name);
    bool deleteHyperlink(int index);
    int count() const { return m_hyperlinks.size(); }
    bool isEmpty() const { return m_hyperlinks.isEmpty(); }

    // The "HyperLinks" element; nothing is written for an empty sheet.
    void saveTo(QDomElement& parent, LMDocument* document);
    void saveTo(XmlStreamWriter& writer, LMDocument* document);
    // Append the links read; the reader is left on the end element.
    bool parse(const QDomElement& element, LMDocument* document);
    bool parse(QXmlStreamReader& reader, LMDocument* document);

    void outlinerLayout(double& width, double& height, double available);

    QPointF m_iconPos;
    QVector<LMHyperlink*> m_hyperlinks;
};
