#pragma once

#include "lmobjectmodule_global.h"

#include <QPointF>
#include <QString>

class LMDocument;
class QDomElement;
class QXmlStreamReader;
class XmlStreamWriter;

// The rich-text remark of a topic: HTML shown in a note window beside the
// topic. A topic has a note when the HTML is not empty.
class LMOBJECTMODULE_EXPORT LMNote
{
public:
    LMNote() = default;
    LMNote(const LMNote& other) = default;
    // Copies the stored values; the canvas tools' run-time states and the
    // inspector mask of the target stay as they were.
    LMNote& operator=(const LMNote& other);

    bool parse(const QDomElement& element, unsigned int flags, LMDocument* document);
    // False, and nothing read, for a "Note" start element without attributes.
    bool parse(QXmlStreamReader& reader, unsigned int flags, LMDocument* document);
    void saveTo(QDomElement& parent, unsigned int flags, LMDocument* document) const;
    void saveTo(XmlStreamWriter& writer, unsigned int flags, LMDocument* document) const;

    // Fits width and height to this screen for a document written at
    // `savedScale`.
    void resetNoteSize(double savedScale);
    // The HTML with its pictures widened to the note's 400-unit limit.
    QString htmlTextForExport() const;
    // Appends the HTML as a paragraph; false when it adds no text.
    bool parseNoteFromHtml(const QString& html);

    bool hasNote() const { return !m_htmlText.isEmpty(); }

    bool m_isLocked = false;
    int m_hAlignFlag = 1;
    int m_width = 0;
    int m_height = 0;
    QString m_htmlText;
    QPointF m_pos;
    QPointF m_iconPos;
    bool m_isDragWidth = false;
    quint32 m_mask = 0;
    bool m_isMove = false;
    bool m_isReadyMove = false;

    // Save flag of a copy to the clipboard.
    static constexpr unsigned int kClipboardFlag = 0x20000;
    static constexpr int kMaxWidth = 400;
};
