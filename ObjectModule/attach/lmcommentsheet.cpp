#include "lmcommentsheet.h"

#include "xmlparser.h"

#include <QDomDocument>
#include <QDomElement>
#include <QXmlStreamReader>

LMCommentInfo::LMCommentInfo(const LMCommentInfo& other)
    : m_name(other.m_name)
    , m_email(other.m_email)
    , m_msg(other.m_msg)
    , m_date(other.m_date)
    , m_width(other.m_width)
    , m_height(other.m_height)
{
}

LMCommentSheet::LMCommentSheet(const LMCommentSheet& other)
{
    assign(other, false);
}

LMCommentSheet& LMCommentSheet::operator=(const LMCommentSheet& other)
{
    return assign(other, false);
}

LMCommentSheet::~LMCommentSheet()
{
    clear();
}

LMCommentSheet& LMCommentSheet::assign(const LMCommentSheet& other, bool onlyWithText)
{
    if (&other == this)
        return *this;
    clear();
    for (const LMCommentInfo* comment : other.m_comments) {
        if (!comment || (onlyWithText && comment->m_msg.isEmpty()))
            continue;
        m_comments.append(new LMCommentInfo(*comment));
    }
    m_iconPos = other.m_iconPos;
    return *this;
}

void LMCommentSheet::clear()
{
    qDeleteAll(m_comments);
    m_comments.clear();
}

void LMCommentSheet::appendComment(LMCommentInfo* comment)
{
    if (comment)
        m_comments.append(comment);
}

LMCommentInfo* LMCommentSheet::autoComment()
{
    LMCommentInfo* comment = new LMCommentInfo();
    m_comments.append(comment);
    return comment;
}

bool LMCommentSheet::deleteComment(int index)
{
    if (index < 0 || index >= m_comments.size())
        return false;
    delete m_comments.takeAt(index);
    return true;
}

LMCommentInfo* LMCommentSheet::getAt(int index) const
{
    return index >= 0 && index < m_comments.size() ? m_comments.at(index) : nullptr;
}

QVector<QPair<QString, QString>> LMCommentSheet::allComments() const
{
    QVector<QPair<QString, QString>> pairs;
    for (const LMCommentInfo* comment : m_comments)
        pairs.append({ comment->m_name, comment->m_msg });
    return pairs;
}

bool LMCommentSheet::findTextStr(const QString& text, unsigned int flags) const
{
    if (text.isEmpty())
        return false;
    const Qt::CaseSensitivity sensitivity = (flags & 2) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const LMCommentInfo* comment : m_comments) {
        if (comment->m_msg.contains(text, sensitivity))
            return true;
    }
    return false;
}

double LMCommentSheet::width() const
{
    return m_comments.isEmpty() ? 290.0 : m_comments.first()->m_width;
}

double LMCommentSheet::height() const
{
    double total = 0.0;
    for (const LMCommentInfo* comment : m_comments)
        total += comment->m_height + 2;
    return total;
}

bool LMCommentSheet::parse(const QDomElement& element, unsigned int)
{
    const QString x = element.attribute(QStringLiteral("ICX"));
    if (!x.isEmpty())
        m_iconPos.setX(x.toDouble());
    const QString y = element.attribute(QStringLiteral("ICY"));
    if (!y.isEmpty())
        m_iconPos.setY(y.toDouble());
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        LMCommentInfo* comment = new LMCommentInfo();
        auto text = [&child](const char* name) { return child.attribute(QLatin1String(name)); };
        if (!text("Name").isEmpty())
            comment->m_name = text("Name");
        if (!text("Email").isEmpty())
            comment->m_email = text("Email");
        if (!text("Text").isEmpty())
            comment->m_msg = text("Text");
        if (!text("Date").isEmpty())
            comment->m_date = text("Date").toUInt();
        if (!text("Width").isEmpty())
            comment->m_width = text("Width").toDouble();
        if (!text("Height").isEmpty())
            comment->m_height = text("Height").toDouble();
        m_comments.append(comment);
    }
    return true;
}

bool LMCommentSheet::parse(QXmlStreamReader& reader, unsigned int)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("ICX")))
        m_iconPos.setX(attributes.value(QLatin1String("ICX")).toDouble());
    if (attributes.hasAttribute(QLatin1String("ICY")))
        m_iconPos.setY(attributes.value(QLatin1String("ICY")).toDouble());
    // Children are read up to the sheet's own end element; an element that
    // is empty ends at once, and nothing past it is read.
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes values = reader.attributes();
        if (reader.name() == QLatin1String("Comment") && !values.isEmpty()) {
            LMCommentInfo* comment = new LMCommentInfo();
            auto has = [&values](const char* name) { return values.hasAttribute(QLatin1String(name)); };
            auto text = [&values](const char* name) { return values.value(QLatin1String(name)).toString(); };
            if (has("Name"))
                comment->m_name = text("Name");
            if (has("Email"))
                comment->m_email = text("Email");
            if (has("Text"))
                comment->m_msg = text("Text");
            if (has("Date"))
                comment->m_date = text("Date").toUInt();
            if (has("Width"))
                comment->m_width = text("Width").toDouble();
            if (has("Height"))
                comment->m_height = text("Height").toDouble();
            m_comments.append(comment);
        }
        reader.skipCurrentElement();
    }
    return true;
}

void LMCommentSheet::saveTo(QDomElement& parent, unsigned int) const
{
    if (m_comments.isEmpty())
        return;
    QDomDocument document = parent.ownerDocument();
    QDomElement sheet = document.createElement(QStringLiteral("Comments"));
    sheet.setAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    sheet.setAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    for (const LMCommentInfo* comment : m_comments) {
        QDomElement element = document.createElement(QStringLiteral("Comment"));
        element.setAttribute(QStringLiteral("Name"), comment->m_name);
        element.setAttribute(QStringLiteral("Email"), comment->m_email);
        element.setAttribute(QStringLiteral("Text"), comment->m_msg);
        element.setAttribute(QStringLiteral("Date"), QString::number(comment->m_date));
        element.setAttribute(QStringLiteral("Width"), comment->m_width);
        element.setAttribute(QStringLiteral("Height"), comment->m_height);
        sheet.appendChild(element);
    }
    parent.appendChild(sheet);
}

void LMCommentSheet::saveTo(XmlStreamWriter& writer, unsigned int) const
{
    if (m_comments.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("Comments"));
    writer.writeAttribute(QStringLiteral("ICX"), m_iconPos.x());
    writer.writeAttribute(QStringLiteral("ICY"), m_iconPos.y());
    for (const LMCommentInfo* comment : m_comments) {
        writer.writeStartElement(QStringLiteral("Comment"));
        writer.writeAttribute(QStringLiteral("Name"), comment->m_name);
        writer.writeAttribute(QStringLiteral("Email"), comment->m_email);
        writer.writeAttribute(QStringLiteral("Text"), comment->m_msg);
        writer.writeAttribute(QStringLiteral("Date"), unsigned(comment->m_date));
        writer.writeAttribute(QStringLiteral("Width"), comment->m_width);
        writer.writeAttribute(QStringLiteral("Height"), comment->m_height);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
