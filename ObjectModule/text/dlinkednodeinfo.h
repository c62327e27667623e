#pragma once

#include <QString>
#include <QtGlobal>

namespace btdp {

// One two-way link inside a text: a range of characters linked to a topic,
// possibly of another cloud document. The main program fills these from the
// link service; the document itself keeps only the linked characters.
struct DLinkedNodeInfo
{
    // Sent to the link service as "C1" when 0, "C2" otherwise.
    int linkClass = 0;
    // The linking side: the topic holding the text.
    qint64 fromTopicId = 0;
    qint64 fromPageId = 0;
    qint64 fromFileId = 0;
    // The linked side.
    qint64 toTopicId = 0;
    qint64 toPageId = 0;
    qint64 toFileId = 0;
    // Character positions in the text's document; both ends belong to the
    // range.
    int startPos = 0;
    int endPos = 0;
    QString text;
    QString linkedText;
};

} // namespace btdp
