// An item's text: made from plain text or HTML, found under a point, and
// walked by find, replace and spell checking.
#include "lmitem.h"

#include "lmpage.h"
#include "lmtsshape.h"
#include "qtextdocumentprocessor.h"

#include "lmtextdocument.h"
#include <QTextDocument>
#include <QTransform>

namespace {
const char* const kTableStyle
    = "<style>table{border-collapse:collapse;display:block;width:100%;word-break:keep-all; "
      "font-size:10pt;}table th{font-weight:bold;}table th,table td{padding:6px 13px;border:1px solid "
      "#ddd;}table tr{background-color:#fff;border-top:1px solid #ccc;}table thead "
      "tr{background-color:#F8F8F8;text-align:left;}</style>";
const char* const kPreStyle = "<style>pre{font-size:10pt;}</style>";
} // namespace

LMText* LMItem::createText(const QString& plain, LMItem* owner)
{
    delete m_text;
    m_text = new LMText(owner ? owner : this);
    m_text->m_textFlags |= 0x1;
    if (!plain.isEmpty())
        m_text->createTextFromPlainText(plain);
    return m_text;
}

LMText* LMItem::createTextFromHtml(const QString& html)
{
    delete m_text;
    m_text = new LMText(this);
    m_text->m_textFlags |= 0x1;
    if (html.isEmpty())
        return m_text;
    QString h = html;
    if (html.contains(QLatin1String("<table"))) {
        h = QLatin1String(kTableStyle) + html;
        m_text->m_textFormat.m_mask |= 0xF000;
    } else if (html.contains(QLatin1String("<pre"))) {
        h = QLatin1String(kPreStyle) + html;
        m_text->m_textFormat.m_mask |= 0x2020;
    }
    if (QTextDocumentProcessor::containsBothMarkers(html)) {
        LMTextDocument document;
        document.setHtml(html);
        QTextDocumentProcessor::processBoldMarkers(&document);
        h = document.toHtml();
        m_text->m_textFormat.m_mask = 0x40;
    }
    m_text->setHtml(h);
    m_text->calcEditSize(true);
    return m_text;
}

LMText* LMItem::textAt(QPointF point)
{
    if (!m_text)
        return nullptr;
    LMTSShape* topic = m_text->owner() ? m_text->owner()->objToTSShape() : nullptr;
    if (topic && topic->isFishVertical()) {
        const QRectF box(0, 0, m_text->m_boxWidth.m_value, m_text->m_boxHeight.m_value);
        QTransform turn;
        const QPointF topLeft = m_text->topLeftPt();
        turn.translate(topLeft.x() + box.width() / 2, topLeft.y() + box.height() / 2);
        turn.rotate(m_text->owner()->angle());
        turn.translate(-box.width() / 2, -box.height() / 2);
        return turn.map(QPolygonF(box)).containsPoint(point, Qt::OddEvenFill) ? m_text : nullptr;
    }
    return m_text->getOutline().contains(point) ? m_text : nullptr;
}

void LMItem::updateTextPreviewOutline()
{
    if (m_text)
        m_text->updatePreviewFormatOutline();
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->updateTextPreviewOutline();
    }
}

void LMItem::getSpellCheckTexts(QVector<LMText::SpellCheckItem>& entries)
{
    if (isHidden(false))
        return;
    if (m_text) {
        LMText::SpellCheckItem entry;
        entry.id = int(m_id);
        entries.append(entry);
    }
    for (LMObject* child : m_children) {
        if (LMItem* item = child ? child->objToItem() : nullptr)
            item->getSpellCheckTexts(entries);
    }
}

void LMItem::replaceTextStr(
    const QString& find, const QString& replacement, QVector<LMItem*>& changed, unsigned int flags)
{
    if (!m_text || !m_text->replaceTextStr(find, replacement, (flags & 0x2) != 0, (flags & 0x1) != 0, false))
        return;
    changed.append(this);
    if (LMTSShape* topic = objToTSShape())
        topic->calcLayout();
}

namespace {
TextFindResult resultFor(const LMItem* item)
{
    TextFindResult result;
    result.kind = 0;
    result.itemID = item->getID();
    result.pageID = item->page() ? item->page()->getID() : 0;
    return result;
}
} // namespace

bool LMItem::findFromRichTexts(const QString& find, QVector<TextFindResult>& results, unsigned int flags)
{
    LMOpeObject::findFromRichTexts(find, results, flags);
    if (m_text && m_text->findTextStr(find, (flags & 0x2) != 0, (flags & 0x1) != 0))
        results.append(resultFor(this));
    return false;
}

bool LMItem::findFromPlainTexts(const QString& find, QVector<TextFindResult>& results, unsigned int flags)
{
    if (flags & (0x4 | 0x8))
        return false;
    LMOpeObject::findFromPlainTexts(find, results, flags);
    if (!m_text)
        return false;
    const Qt::CaseSensitivity sensitivity = (flags & 0x2) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString plain = m_text->plainText();
    bool found = plain.contains(find, sensitivity);
    if (!found) {
        plain.remove(QLatin1Char('\n'));
        found = plain.contains(find, sensitivity);
    }
    if (found && ((flags & 0x10) || !isHidden(false))) {
        results.append(resultFor(this));
        return true;
    }
    return false;
}
