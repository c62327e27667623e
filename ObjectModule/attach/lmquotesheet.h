#pragma once

#include "lmobjectmodule_global.h"

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QVector>

class QDomElement;
class QJsonValue;
class QXmlStreamReader;
class XmlStreamWriter;

// One cited source of a topic, identified by its number (0: unnumbered).
class LMOBJECTMODULE_EXPORT LMQuoteInfo
{
public:
    LMQuoteInfo() = default;
    LMQuoteInfo(const LMQuoteInfo& other) = default;
    LMQuoteInfo& operator=(const LMQuoteInfo& other) = default;

    QString m_title = QStringLiteral("");
    QString m_text = QStringLiteral("");
    QString m_address = QStringLiteral("");
    QString m_date = QStringLiteral("");
    QString m_anchor = QStringLiteral("");
    QString m_type = QStringLiteral("");
    QString m_website = QStringLiteral("");
    QString m_iconUrl = QStringLiteral("");
    QPixmap m_icon;
    quint32 m_number = 0;
    QPointF m_iconPos;
};

// The quotes of one topic in citation order: numbered quotes by number,
// then the unnumbered ones; non-zero numbers stay unique. Reading a
// document never fetches a quote's icon.
class LMOBJECTMODULE_EXPORT LMQuoteSheet
{
public:
    LMQuoteSheet() = default;
    LMQuoteSheet(const LMQuoteSheet& other);
    LMQuoteSheet& operator=(const LMQuoteSheet& other);
    ~LMQuoteSheet();

    void clear();
    void assign(const LMQuoteSheet& other, bool skipEmpty);
    void sortByNumber();
    LMQuoteInfo* getAt(int index) const;
    void appendQuote(LMQuoteInfo* quote);
    void addSortedUnique(const LMQuoteInfo& quote);
    void removeAt(int index);
    bool containsNumber(unsigned int number) const;
    int indexOfNumber(unsigned int number) const;
    LMQuoteInfo* autoQuote();
    QList<QPair<QString, QString>> allQuotes() const;
    int count() const { return m_quotes.size(); }
    bool isEmpty() const { return m_quotes.isEmpty(); }

    bool parseFormJson(const QJsonValue& value);
    bool parse(const QDomElement& quotes, unsigned int version);
    // From the start element to its end element, where the reader is left.
    bool parse(QXmlStreamReader& reader, unsigned int version);
    void saveTo(QDomElement& parent, unsigned int version) const;
    void saveTo(XmlStreamWriter& writer, unsigned int version) const;

private:
    QVector<LMQuoteInfo*> m_quotes;
};
