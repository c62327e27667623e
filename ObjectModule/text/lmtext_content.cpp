// Text content from plain text, and finding and replacing in it.
#include "lmtext.h"

#include "unitutil.h"

#include <QDebug>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
bool isLineBreakToken(const QString& find)
{
    return find == QLatin1String("\\n") || find == QLatin1String("\\r\n");
}

QTextDocument::FindFlags findFlags(bool matchCase, bool wholeWords)
{
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}
} // namespace

void LMText::createTextFromPlainText(const QString& plainText)
{
    QTextDocument scratch;
    scratch.setIndentWidth(40);
    scratch.setDocumentMargin(2 * UnitUtil::dpiScale());
    if (!(m_textFlags & 0x1))
        scratch.setTextWidth(qRound(m_boxWidth.m_value));
    QTextCursor cursor(&scratch);
    cursor.insertText(plainText, m_textFormat.m_charFmt);
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(m_textFormat.m_blockFmt);
    cursor.setBlockCharFormat(m_textFormat.m_charFmt);
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        QTextCursor blockCursor(block);
        blockCursor.setBlockFormat(m_textFormat.m_blockFmt);
        blockCursor.setBlockCharFormat(m_textFormat.m_charFmt);
    }
    m_html = scratch.toHtml();
    m_editSize = scratch.size();
    m_plainText.clear();
    calcEditSize(true);
}

bool LMText::findTextStr(
    const QString& html, const QString& find, bool matchCase, bool wholeWords, QTextDocument* doc)
{
    if (find.isEmpty())
        return false;
    if (!doc) {
        QTextDocument scratch;
        scratch.setIndentWidth(40);
        scratch.setHtml(html);
        return !scratch.find(find, 0, findFlags(matchCase, wholeWords)).isNull();
    }
    if (isLineBreakToken(find)) {
        const int index = doc->toPlainText().indexOf(QLatin1Char('\n'));
        if (index >= 0) {
            qWarning() << "换行符位置：" << index;
            return true;
        }
    }
    return !doc->find(find, 0, findFlags(matchCase, wholeWords)).isNull();
}

bool LMText::findTextStr(const QString& find, bool matchCase, bool wholeWords)
{
    if (m_html.isEmpty())
        return false;
    if (m_textDocument && m_textDocument->isEmpty())
        return findTextStr(m_html, find, matchCase, wholeWords, nullptr);
    return findTextStr(m_html, find, matchCase, wholeWords, m_textDocument);
}

bool LMText::replaceTextStr(QString& html, const QString& find, const QString& replace, bool matchCase,
    bool wholeWords, bool firstOnly)
{
    if (html.isEmpty() || find.isEmpty() || find == replace)
        return false;
    QTextDocument scratch;
    scratch.setIndentWidth(40);
    scratch.setHtml(html);
    bool replaced = false;
    if (isLineBreakToken(find)) {
        int from = 0;
        while (true) {
            const int index = scratch.toPlainText().indexOf(QLatin1Char('\n'), from);
            if (index < 0)
                break;
            QTextCursor cursor(&scratch);
            cursor.setPosition(index);
            cursor.deleteChar();
            cursor.insertText(replace);
            replaced = true;
            from = index + replace.size();
            if (firstOnly)
                break;
        }
    } else {
        QTextCursor cursor = scratch.find(find, 0, findFlags(matchCase, wholeWords));
        while (!cursor.isNull()) {
            cursor.insertText(replace);
            replaced = true;
            if (firstOnly)
                break;
            cursor = scratch.find(find, cursor, findFlags(matchCase, wholeWords));
        }
    }
    if (!replaced)
        return false;
    html = scratch.toHtml();
    return true;
}

bool LMText::replaceTextStr(
    const QString& find, const QString& replace, bool matchCase, bool wholeWords, bool firstOnly)
{
    if (!replaceTextStr(m_html, find, replace, matchCase, wholeWords, firstOnly))
        return false;
    m_plainText.clear();
    calcEditSize(true);
    return true;
}
