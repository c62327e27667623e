#pragma once

#include "lmobjectmodule_global.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class LMDocument;
class QDataStream;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// A file attached to a topic: its shown name and the path of the copy the
// document keeps.
class LMOBJECTMODULE_EXPORT LMAttachment
{
public:
    LMAttachment() = default;
    // Copies path, name and size; digest and outline chip start empty.
    LMAttachment(const LMAttachment& other);
    LMAttachment& operator=(const LMAttachment&) = delete;

    // Copies `origin` into `folder` (ending with a separator) under `name`,
    // numbering the name when it is taken; the new path, `origin` when there
    // is nothing to copy, or empty when the copy failed.
    static QString newTempPathFromOrigin(const QString& origin, const QString& name, const QString& folder);

    QString m_path = QStringLiteral("");
    QString m_name = QStringLiteral("");
    qint32 m_size = 0;
    QString m_sha1;
    QString m_outlineText = QStringLiteral("");
    QRectF m_outlineRect;
};

// The attachments of one topic, owned in order, and the position of the
// topic's attachment icon.
class LMOBJECTMODULE_EXPORT LMAttachmentSheet
{
public:
    LMAttachmentSheet() = default;
    LMAttachmentSheet(const LMAttachmentSheet& other);
    LMAttachmentSheet& operator=(const LMAttachmentSheet& other);
    ~LMAttachmentSheet();

    // Copies of the other sheet's records (with `skipEmpty`, only those with
    // a path) and its icon position.
    LMAttachmentSheet& assign(const LMAttachmentSheet& other, bool skipEmpty);
    void clear();
    LMAttachment* getAt(int index) const;
    bool deleteAttachment(int index);
    LMAttachment* autoAddAttachment();
    int count() const { return m_attachments.size(); }
    bool isEmpty() const { return m_attachments.isEmpty(); }

    // Records read are appended; files named by the document's media table
    // are copied into `folder`. A "Path" is taken only from a paste of this
    // process's own clipboard and only inside its temporary folder.
    bool parse(const QDomElement& element, unsigned int flags, const QString& folder);
    bool parse(QXmlStreamReader& reader, unsigned int flags, const QString& folder);
    // Nothing is written for an empty sheet or without a document.
    void saveTo(QDomElement& parent, unsigned int flags, LMDocument* document);
    void saveTo(XmlStreamWriter& writer, unsigned int flags, LMDocument* document);
    void read(QDataStream& stream, unsigned int version);
    void write(QDataStream& stream, unsigned int version) const;

    void outlinerLayout(double& right, double& bottom, double available);

    // Whether `path` may stand as an attachment path read from outside
    // data: an existing plain file inside this process's temporary folder.
    static bool isOwnClipboardFile(const QString& path);

    QPointF m_iconPos;
    QVector<LMAttachment*> m_attachments;
};
