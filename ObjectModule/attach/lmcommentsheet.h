#pragma once

#include "lmobjectmodule_global.h"

#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// One comment on a topic: author, e-mail, plain text and the time written
// (seconds since 1970 UTC), with the size of its entry in the comment panel.
class LMOBJECTMODULE_EXPORT LMCommentInfo
{
public:
    LMCommentInfo() = default;
    // Copies the saved values; the outline view's layout starts afresh.
    LMCommentInfo(const LMCommentInfo& other);
    LMCommentInfo& operator=(const LMCommentInfo&) = delete;

    QString m_name = QStringLiteral("");
    QString m_email = QStringLiteral("");
    QString m_msg = QStringLiteral("");
    quint32 m_date = 0;
    double m_width = 0.0;
    double m_height = 0.0;
    QString m_outlineName;
    QRectF m_outlineRect;
};

// The comments of one topic, owned in the order they were added, and the
// position of the topic's comment button.
class LMOBJECTMODULE_EXPORT LMCommentSheet
{
public:
    LMCommentSheet() = default;
    LMCommentSheet(const LMCommentSheet& other);
    LMCommentSheet& operator=(const LMCommentSheet& other);
    ~LMCommentSheet();

    // Copies of the other sheet's comments (with `onlyWithText`, those with
    // a text) and its button position.
    LMCommentSheet& assign(const LMCommentSheet& other, bool onlyWithText);
    // Deletes every comment; the button position stays.
    void clear();
    void appendComment(LMCommentInfo* comment);
    LMCommentInfo* autoComment();
    bool deleteComment(int index);
    LMCommentInfo* getAt(int index) const;
    int count() const { return m_comments.size(); }
    bool isEmpty() const { return m_comments.isEmpty(); }
    QVector<QPair<QString, QString>> allComments() const;
    // Bit 2 of `flags` makes the match case-sensitive.
    bool findTextStr(const QString& text, unsigned int flags) const;
    double width() const;
    double height() const;

    // The "Comments" element with one "Comment" per comment; nothing is
    // written for an empty sheet.
    bool parse(const QDomElement& element, unsigned int version);
    // From the start element to its end element, where the reader is left.
    bool parse(QXmlStreamReader& reader, unsigned int version);
    void saveTo(QDomElement& parent, unsigned int version) const;
    void saveTo(XmlStreamWriter& writer, unsigned int version) const;

    QPointF m_iconPos;

private:
    QVector<LMCommentInfo*> m_comments;
};
