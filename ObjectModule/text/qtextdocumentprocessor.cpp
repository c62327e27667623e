#include "qtextdocumentprocessor.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

bool QTextDocumentProcessor::containsBothMarkers(const QString& text)
{
    const int open = text.indexOf(QLatin1String("b_"));
    if (open < 0)
        return false;
    return text.indexOf(QLatin1String("_b"), open + 2) >= 0;
}

void QTextDocumentProcessor::processBoldMarkers(QTextDocument* document)
{
    if (!document)
        return;
    // Positions are character positions of the document; they agree with
    // those of its plain text.
    auto at = [document](int position, int length) {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    auto removeAt = [document](int position, int length) {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };

    QVector<int> open;
    int n = document->characterCount();
    int i = 0;
    while (i < n) {
        if (i + 3 <= n) {
            const QString three = at(i, 3);
            if (three == QLatin1String("\\b_") || three == QLatin1String("\\_b")) {
                removeAt(i, 1);
                --n;
                i += 2;
                continue;
            }
        }
        if (i + 2 > n) {
            ++i;
            continue;
        }
        const QString two = at(i, 2);
        if (two == QLatin1String("b_")) {
            open.append(i);
            i += 2;
            continue;
        }
        if (two == QLatin1String("_b") && !open.isEmpty()) {
            const int start = open.takeLast();
            QTextCursor cursor(document);
            cursor.setPosition(start);
            cursor.setPosition(i + 2, QTextCursor::KeepAnchor);
            QTextCharFormat format = cursor.charFormat();
            format.setFontWeight(QFont::Bold);
            cursor.mergeCharFormat(format);
            removeAt(i, 2);
            removeAt(start, 2);
            n -= 4;
            i = start;
            continue;
        }
        ++i;
    }
}
