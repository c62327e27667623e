#include "lmquotesheet.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The fields of the XML form in writing order.
struct QuoteField {
    const char* element;
    QString LMQuoteInfo::*field;
};
const QuoteField kFields[] = {
    { "Name", &LMQuoteInfo::m_title },
    { "Text", &LMQuoteInfo::m_text },
    { "Address", &LMQuoteInfo::m_address },
    { "SubAddress", &LMQuoteInfo::m_anchor },
    { "Date", &LMQuoteInfo::m_date },
    { "Icon", &LMQuoteInfo::m_iconUrl },
    { "Type", &LMQuoteInfo::m_type },
    { "Website", &LMQuoteInfo::m_website },
};

bool setField(LMQuoteInfo& quote, const QString& name, const QString& text)
{
    if (name == QLatin1String("ID")) {
        quote.m_number = text.trimmed().toUInt();
        return true;
    }
    for (const QuoteField& field : kFields) {
        if (name == QLatin1String(field.element)) {
            quote.*(field.field) = text;
            return true;
        }
    }
    return false;
}

bool citedBefore(const LMQuoteInfo* a, const LMQuoteInfo* b)
{
    return a->m_number != 0 && (b->m_number == 0 || a->m_number < b->m_number);
}

QString jsonText(const QJsonObject& item, const char* first, const char* second = nullptr)
{
    QString text = item.value(QLatin1String(first)).toString();
    if (text.isEmpty() && second)
        text = item.value(QLatin1String(second)).toString();
    return text;
}

} // namespace

LMQuoteSheet::LMQuoteSheet(const LMQuoteSheet& other)
{
    assign(other, false);
}

LMQuoteSheet& LMQuoteSheet::operator=(const LMQuoteSheet& other)
{
    assign(other, false);
    return *this;
}

LMQuoteSheet::~LMQuoteSheet()
{
    clear();
}

void LMQuoteSheet::clear()
{
    qDeleteAll(m_quotes);
    m_quotes.clear();
}

void LMQuoteSheet::assign(const LMQuoteSheet& other, bool skipEmpty)
{
    if (&other == this)
        return;
    clear();
    for (const LMQuoteInfo* quote : other.m_quotes) {
        if (skipEmpty && quote->m_title.isEmpty() && quote->m_text.isEmpty() && quote->m_address.isEmpty()
            && quote->m_date.isEmpty())
            continue;
        m_quotes.append(new LMQuoteInfo(*quote));
    }
    sortByNumber();
}

void LMQuoteSheet::sortByNumber()
{
    std::stable_sort(m_quotes.begin(), m_quotes.end(), citedBefore);
}

LMQuoteInfo* LMQuoteSheet::getAt(int index) const
{
    return index >= 0 && index < m_quotes.size() ? m_quotes.at(index) : nullptr;
}

void LMQuoteSheet::appendQuote(LMQuoteInfo* quote)
{
    if (quote)
        addSortedUnique(*quote);
}

void LMQuoteSheet::addSortedUnique(const LMQuoteInfo& quote)
{
    if (containsNumber(quote.m_number))
        return;
    m_quotes.append(new LMQuoteInfo(quote));
    sortByNumber();
}

void LMQuoteSheet::removeAt(int index)
{
    if (getAt(index))
        delete m_quotes.takeAt(index);
}

bool LMQuoteSheet::containsNumber(unsigned int number) const
{
    return indexOfNumber(number) >= 0;
}

int LMQuoteSheet::indexOfNumber(unsigned int number) const
{
    if (number == 0)
        return -1;
    for (int i = 0; i < m_quotes.size(); ++i) {
        if (m_quotes[i]->m_number == number)
            return i;
    }
    return -1;
}

LMQuoteInfo* LMQuoteSheet::autoQuote()
{
    auto* quote = new LMQuoteInfo();
    m_quotes.append(quote);
    return quote;
}

QList<QPair<QString, QString>> LMQuoteSheet::allQuotes() const
{
    QList<QPair<QString, QString>> all;
    for (const LMQuoteInfo* quote : m_quotes)
        all.append(qMakePair(quote->m_title, quote->m_text));
    return all;
}

bool LMQuoteSheet::parseFormJson(const QJsonValue& value)
{
    clear();
    QJsonArray items;
    if (value.isArray()) {
        items = value.toArray();
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1String("items")).isArray())
            items = object.value(QLatin1String("items")).toArray();
        else
            items.append(object);
    } else {
        return false;
    }
    for (const QJsonValue& entry : items) {
        if (!entry.isObject())
            continue;
        const QJsonObject item = entry.toObject();
        LMQuoteInfo quote;
        quote.m_title = jsonText(item, "title", "name");
        quote.m_text = jsonText(item, "content", "text");
        quote.m_address = jsonText(item, "url", "address");
        quote.m_date = jsonText(item, "date");
        quote.m_iconUrl = jsonText(item, "icon", "iconUrl");
        quote.m_website = jsonText(item, "website");
        quote.m_type = jsonText(item, "type");
        quote.m_anchor = jsonText(item, "web_anchor", "anchor");
        bool ok = false;
        const quint32 number = item.value(QLatin1String("id")).toVariant().toString().toUInt(&ok);
        quote.m_number = ok ? number : 0;
        addSortedUnique(quote);
    }
    return !m_quotes.isEmpty();
}

bool LMQuoteSheet::parse(const QDomElement& quotes, unsigned int)
{
    clear();
    for (QDomElement item = quotes.firstChildElement(QStringLiteral("Quote")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("Quote"))) {
        LMQuoteInfo quote;
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            setField(quote, child.tagName(), child.text());
        addSortedUnique(quote);
    }
    return true;
}

bool LMQuoteSheet::parse(QXmlStreamReader& reader, unsigned int)
{
    clear();
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Quote")) {
            reader.skipCurrentElement();
            continue;
        }
        LMQuoteInfo quote;
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            setField(quote, name, reader.readElementText(QXmlStreamReader::SkipChildElements));
        }
        addSortedUnique(quote);
    }
    return true;
}

void LMQuoteSheet::saveTo(QDomElement& parent, unsigned int) const
{
    if (m_quotes.isEmpty())
        return;
    QDomDocument document = parent.ownerDocument();
    QDomElement sheet = document.createElement(QStringLiteral("Quotes"));
    for (const LMQuoteInfo* quote : m_quotes) {
        QDomElement item = document.createElement(QStringLiteral("Quote"));
        auto add = [&](const char* name, const QString& text) {
            QDomElement child = document.createElement(QLatin1String(name));
            child.appendChild(document.createTextNode(text));
            item.appendChild(child);
        };
        for (const QuoteField& field : kFields) {
            if (!(quote->*(field.field)).isEmpty())
                add(field.element, quote->*(field.field));
        }
        if (quote->m_number != 0)
            add("ID", QString::number(quote->m_number));
        sheet.appendChild(item);
    }
    parent.appendChild(sheet);
}

void LMQuoteSheet::saveTo(XmlStreamWriter& writer, unsigned int) const
{
    if (m_quotes.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("Quotes"));
    for (const LMQuoteInfo* quote : m_quotes) {
        writer.writeStartElement(QStringLiteral("Quote"));
        for (const QuoteField& field : kFields) {
            if (!(quote->*(field.field)).isEmpty())
                writer.writeTextElement(QLatin1String(field.element), quote->*(field.field));
        }
        if (quote->m_number != 0)
            writer.writeTextElement(QStringLiteral("ID"), QString::number(quote->m_number));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
