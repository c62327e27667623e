#include "lmhyperlink.h"

#include "dataformat.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "unitutil.h"
#include "xmlparser.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QXmlStreamReader>

const QString LMHyperlink::kRelativeMarker = QStringLiteral("../");

namespace {
const QString kGenericLinkPicture = QStringLiteral(":/view/image/view/hyperlink.svg");

QString documentPath(LMDocument* document)
{
    return document ? document->m_filePath : QString();
}

QStringList linkParts(const QString& address)
{
    if (address.contains(QLatin1Char('/')))
        return address.split(QLatin1Char('/'));
    if (address.contains(QLatin1Char('\\')))
        return address.split(QLatin1Char('\\'));
    return {};
}

// The leading parts the link shares with the document's path, each followed
// by "/", and the number of folders to climb from the document's folder.
QString commonPrefix(const QString& address, const QString& docPath, int* levels)
{
    const QStringList link = linkParts(address);
    const QStringList doc = docPath.split(QLatin1Char('/'));
    QString prefix;
    int i = 0;
    while (i < link.size() && i < doc.size() && link[i] == doc[i]) {
        prefix += link[i] + QLatin1Char('/');
        ++i;
    }
    if (levels) {
        const bool differs = i < link.size() && i < doc.size();
        *levels = differs ? std::max(int(doc.size()) - 1 - i, 0) : 0;
    }
    return prefix;
}

// Probe files are named after the suffix; only a short alphanumeric
// extension may become part of a file name.
bool isProbeExtension(const QString& extension)
{
    if (extension.isEmpty() || extension.size() > 10)
        return false;
    for (QChar c : extension) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

// The chip label: the description, cut to 20 code points.
QString chipLabel(const QString& description)
{
    const QVector<uint> points = description.toUcs4();
    if (points.size() <= 20)
        return description;
    return QString::fromUcs4(points.constData(), 20) + QStringLiteral("...");
}
} // namespace

LMHyperlink::LMHyperlink(const LMHyperlink& other)
    : m_id(other.m_id)
    , m_type(other.m_type)
    , m_default(other.m_default)
    , m_name(other.m_name)
    , m_description(other.m_description)
    , m_address(other.m_address)
    , m_subAddress(other.m_subAddress)
    , m_relaAddress(other.m_relaAddress)
    , m_extraInfo(other.m_extraInfo)
    , m_icon(other.m_icon)
{
}

int LMHyperlink::hyperlinkType(const QString& address)
{
    if (address.isEmpty())
        return CurrentDocument;
    const QFileInfo info(address);
    if (info.isDir())
        return Folder;
    const int slash = address.lastIndexOf(QLatin1Char('/'));
    if (address.mid(slash + 1).isEmpty())
        return InternetAddress;
    return FileOrApplication;
}

bool LMHyperlink::isDocumentLink() const
{
    if (m_type == CurrentDocument || m_address.isEmpty())
        return true;
    if (m_type != FileOrApplication)
        return false;
    return m_address.endsWith(QLatin1String(".lmtx"), Qt::CaseInsensitive)
        || m_address.endsWith(QLatin1String(".qbxd")) || m_address.endsWith(QLatin1String(".vlq"));
}

QString LMHyperlink::linkedPageName() const
{
    if (!isDocumentLink())
        return QString();
    const int mark = m_subAddress.indexOf(QLatin1Char('?'));
    return mark < 0 ? m_subAddress : m_subAddress.left(mark);
}

QString LMHyperlink::linkedShapeName() const
{
    if (!isDocumentLink())
        return QString();
    const int mark = m_subAddress.indexOf(QLatin1Char('?'));
    return mark < 0 ? QString() : m_subAddress.mid(mark + 1);
}

QString LMHyperlink::getWebPageUrl() const
{
    if (m_type != InternetAddress)
        return QString();
    if (m_address.contains(QLatin1String("://")))
        return m_address;
    return QStringLiteral("http://") + m_address;
}

QString LMHyperlink::updateReleatPath(LMDocument* document) const
{
    if (!document)
        return kRelativeMarker;
    int levels = 0;
    const QString prefix = commonPrefix(m_address, documentPath(document), &levels);
    if (prefix.size() < 2)
        return kRelativeMarker;
    QString rest = m_address;
    rest.remove(prefix);
    return QString(kRelativeMarker).repeated(levels) + rest;
}

QString LMHyperlink::addressReal(LMDocument* document, bool resolve) const
{
    if (m_relaAddress.isEmpty())
        return m_address;
    const QString docPath = documentPath(document);
    if (m_relaAddress == kRelativeMarker) {
        if ((m_address == kRelativeMarker || m_address == QLatin1String(".") || m_address == QLatin1String(".."))
            && !docPath.isEmpty())
            return QFileInfo(docPath).absolutePath();
        return m_address;
    }
    if (docPath.isEmpty())
        return m_address;
    const QStringList relative = m_relaAddress.split(QLatin1Char('/'));
    QStringList base = QFileInfo(docPath).absolutePath().split(QLatin1Char('/'));
    for (const QString& part : relative) {
        if (part != QLatin1String(".."))
            break;
        if (!base.isEmpty())
            base.removeLast();
    }
    QString rest = m_relaAddress;
    rest.remove(kRelativeMarker);
    const QString joined = base.join(QLatin1Char('/'));
    if (!resolve || rest == joined)
        return m_relaAddress;
    return joined + QLatin1Char('/') + rest;
}

QString LMHyperlink::pieceSamePath(LMDocument* document) const
{
    if (!document)
        return QString();
    return commonPrefix(m_address, documentPath(document), nullptr);
}

void LMHyperlink::updateLinkIcon()
{
    QString suffix;
    auto addressSuffix = [this]() {
        const int dot = m_address.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? QString() : m_address.mid(dot);
    };
    switch (m_type) {
    case CurrentDocument:
        suffix = QStringLiteral(".lmtx");
        break;
    case FileOrApplication:
        suffix = addressSuffix();
        break;
    case InternetAddress:
        suffix = QStringLiteral(".html");
        break;
    case Folder:
        m_icon = QFileIconProvider().icon(QFileIconProvider::Folder);
        return;
    default:
        suffix = m_address.isEmpty() ? QString() : addressSuffix();
        break;
    }
    m_icon = getLinkIconBySuffix(suffix);
}

QIcon LMHyperlink::getLinkIconBySuffix(const QString& suffix)
{
    QIcon icon;
    if (!suffix.isEmpty()) {
        const QString extension = suffix.mid(suffix.lastIndexOf(QLatin1Char('.')) + 1);
        if (isProbeExtension(extension)) {
            const QString path = LMFilePathManager::templatePath(QString()) + QLatin1Char('/')
                + LMVersion::productBrev() + QStringLiteral("_temp_for_icon_") + extension
                + QLatin1Char('.') + extension;
            bool ready = QFileInfo(path).isFile();
            if (!ready && !QFileInfo(path).exists()) {
                QFile probe(path);
                ready = probe.open(QIODevice::ReadWrite | QIODevice::Truncate);
                probe.close();
            }
            if (ready)
                icon = QFileIconProvider().icon(QFileInfo(path));
        }
    }
    if (QFile::exists(kGenericLinkPicture))
        icon.addFile(kGenericLinkPicture, QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

QIcon LMHyperlink::getLinkIcon()
{
    if (m_icon.isNull())
        updateLinkIcon();
    return m_icon;
}

bool LMHyperlink::getDocLinkIds(unsigned int& pageId, unsigned int& topicId) const
{
    if (m_type != CurDocOtherPage && m_type != CurrentDocument)
        return false;
    const QStringList parts = m_subAddress.split(QLatin1Char('?'));
    if (parts.size() < 2)
        return false;
    pageId = parts[0].toUInt();
    topicId = parts[1].toUInt();
    return true;
}

// ---------------------------------------------------------------------------
// The sheet

LMHyperlinkSheet::LMHyperlinkSheet(const LMHyperlinkSheet& other)
{
    assign(other);
}

LMHyperlinkSheet::~LMHyperlinkSheet()
{
    clear();
}

LMHyperlinkSheet& LMHyperlinkSheet::assign(const LMHyperlinkSheet& other)
{
    if (&other == this)
        return *this;
    clear();
    for (const LMHyperlink* link : other.m_hyperlinks)
        m_hyperlinks.append(new LMHyperlink(*link));
    m_iconPos = other.m_iconPos;
    return *this;
}

void LMHyperlinkSheet::clear()
{
    qDeleteAll(m_hyperlinks);
    m_hyperlinks.clear();
}

LMHyperlink* LMHyperlinkSheet::autoAddHyperlink()
{
    // The largest ID plus one: the last link's ID may be smaller than an
    // earlier one's, and IDs must stay unique within the sheet.
    int id = 0;
    for (const LMHyperlink* link : m_hyperlinks)
        id = std::max(id, link->m_id);
    auto* link = new LMHyperlink();
    link->m_id = id == INT_MAX ? id : id + 1;
    link->m_name = QStringLiteral("%1%2").arg(QStringLiteral("H")).arg(link->m_id);
    m_hyperlinks.append(link);
    return link;
}

void LMHyperlinkSheet::appendHyperlink(LMHyperlink* link)
{
    if (link && !m_hyperlinks.contains(link))
        m_hyperlinks.append(link);
}

void LMHyperlinkSheet::assignFrom(const QVector<LMHyperlink>& links)
{
    clear();
    for (const LMHyperlink& value : links) {
        LMHyperlink* link = autoAddHyperlink();
        link->m_type = value.m_type;
        link->m_default = value.m_default;
        link->m_description = value.m_description;
        link->m_address = value.m_address;
        link->m_subAddress = value.m_subAddress;
        link->m_relaAddress = value.m_relaAddress;
        link->m_extraInfo = value.m_extraInfo;
    }
}

LMHyperlink* LMHyperlinkSheet::getAt(int index) const
{
    return index >= 0 && index < m_hyperlinks.size() ? m_hyperlinks.at(index) : nullptr;
}

int LMHyperlinkSheet::idToIndex(int id) const
{
    for (int i = 0; i < m_hyperlinks.size(); ++i) {
        if (m_hyperlinks[i]->m_id == id)
            return i;
    }
    return -1;
}

LMHyperlink* LMHyperlinkSheet::getByID(int id) const
{
    return getAt(idToIndex(id));
}

LMHyperlink* LMHyperlinkSheet::getByName(const QString& name, bool caseSensitive) const
{
    for (LMHyperlink* link : m_hyperlinks) {
        if (link->m_name.compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return link;
    }
    return nullptr;
}

bool LMHyperlinkSheet::isNameExist(int index, const QString& name) const
{
    for (int i = 0; i < m_hyperlinks.size(); ++i) {
        if (i != index && m_hyperlinks[i]->m_name == name)
            return true;
    }
    return false;
}

bool LMHyperlinkSheet::reNameHyperlink(int index, const QString& name)
{
    LMHyperlink* link = getAt(index);
    if (!link)
        return true;
    if (isNameExist(index, name))
        return false;
    link->m_name = name;
    return true;
}

bool LMHyperlinkSheet::deleteHyperlink(int index)
{
    if (!getAt(index))
        return false;
    delete m_hyperlinks.takeAt(index);
    return true;
}

void LMHyperlinkSheet::saveTo(QDomElement& parent, LMDocument* document)
{
    if (m_hyperlinks.isEmpty())
        return;
    QDomDocument dom = parent.ownerDocument();
    QDomElement sheet = dom.createElement(QStringLiteral("HyperLinks"));
    sheet.setAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    sheet.setAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    for (LMHyperlink* link : m_hyperlinks) {
        if (link->m_relaAddress == LMHyperlink::kRelativeMarker)
            link->m_relaAddress = link->updateReleatPath(document);
        QDomElement element = dom.createElement(QStringLiteral("HyperLink"));
        if (!link->m_name.isEmpty())
            element.setAttribute(QStringLiteral("Name"), link->m_name);
        element.setAttribute(QStringLiteral("ID"), link->m_id);
        element.setAttribute(QStringLiteral("Type"), link->m_type);
        auto value = [&](const char* name, const QString& text) {
            if (text.isEmpty())
                return;
            QDomElement child = dom.createElement(QLatin1String(name));
            child.setAttribute(QStringLiteral("V"), text);
            element.appendChild(child);
        };
        value("RelaAddress", link->m_relaAddress);
        value("Address", link->m_address);
        value("SubAddress", link->m_subAddress);
        value("Description", link->m_description);
        value("ExtraInfo", link->m_extraInfo);
        if (link->m_default)
            value("Default", QStringLiteral("1"));
        sheet.appendChild(element);
    }
    parent.appendChild(sheet);
}

void LMHyperlinkSheet::saveTo(XmlStreamWriter& writer, LMDocument* document)
{
    if (m_hyperlinks.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("HyperLinks"));
    writer.writeAttribute(QStringLiteral("ICX"), QString::number(m_iconPos.x(), 'g', 6));
    writer.writeAttribute(QStringLiteral("ICY"), QString::number(m_iconPos.y(), 'g', 6));
    for (LMHyperlink* link : m_hyperlinks) {
        if (link->m_relaAddress == LMHyperlink::kRelativeMarker)
            link->m_relaAddress = link->updateReleatPath(document);
        writer.writeStartElement(QStringLiteral("HyperLink"));
        if (!link->m_name.isEmpty())
            writer.writeAttribute(QStringLiteral("Name"), link->m_name);
        writer.writeAttribute(QStringLiteral("ID"), link->m_id);
        writer.writeAttribute(QStringLiteral("Type"), link->m_type);
        auto value = [&](const char* name, const QString& text) {
            if (!text.isEmpty())
                writer.writeSimNodeAttribute(QLatin1String(name), text);
        };
        value("RelaAddress", link->m_relaAddress);
        value("Address", link->m_address);
        value("SubAddress", link->m_subAddress);
        value("Description", link->m_description);
        value("ExtraInfo", link->m_extraInfo);
        if (link->m_default)
            value("Default", QStringLiteral("1"));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

bool LMHyperlinkSheet::parse(const QDomElement& element, LMDocument* document)
{
    if (!element.attribute(QStringLiteral("ICX")).isEmpty())
        m_iconPos.setX(element.attribute(QStringLiteral("ICX")).toDouble());
    if (!element.attribute(QStringLiteral("ICY")).isEmpty())
        m_iconPos.setY(element.attribute(QStringLiteral("ICY")).toDouble());
    for (QDomElement item = element.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        auto* link = new LMHyperlink();
        link->m_name = item.attribute(QStringLiteral("Name"));
        link->m_id = item.attribute(QStringLiteral("ID")).toInt();
        link->m_type = item.attribute(QStringLiteral("Type")).toInt();
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            const QString v = child.attribute(QStringLiteral("V"));
            if (name == QLatin1String("Description")) {
                link->m_description = v;
            } else if (name == QLatin1String("Address")) {
                link->m_address = v;
                if (!link->m_relaAddress.isEmpty() && link->m_relaAddress != LMHyperlink::kRelativeMarker)
                    link->m_address = link->addressReal(document, true);
            } else if (name == QLatin1String("SubAddress")) {
                link->m_subAddress = v;
            } else if (name == QLatin1String("RelaAddress")) {
                link->m_relaAddress = v;
            } else if (name == QLatin1String("ExtraInfo")) {
                link->m_extraInfo = v;
            } else if (name == QLatin1String("Default")) {
                link->m_default = DataFormat::stringToBool(v);
            }
        }
        link->updateLinkIcon();
        m_hyperlinks.append(link);
    }
    return true;
}

bool LMHyperlinkSheet::parse(QXmlStreamReader& reader, LMDocument* document)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("ICX")))
        m_iconPos.setX(attributes.value(QLatin1String("ICX")).toDouble());
    if (attributes.hasAttribute(QLatin1String("ICY")))
        m_iconPos.setY(attributes.value(QLatin1String("ICY")).toDouble());
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("HyperLink")) {
            reader.skipCurrentElement();
            continue;
        }
        auto* link = new LMHyperlink();
        m_hyperlinks.append(link);
        const QXmlStreamAttributes own = reader.attributes();
        if (own.hasAttribute(QLatin1String("Name")))
            link->m_name = own.value(QLatin1String("Name")).toString();
        if (own.hasAttribute(QLatin1String("ID")))
            link->m_id = own.value(QLatin1String("ID")).toInt();
        if (own.hasAttribute(QLatin1String("Type")))
            link->m_type = own.value(QLatin1String("Type")).toInt();
        while (reader.readNextStartElement()) {
            const QStringRef name = reader.name();
            const QXmlStreamAttributes inner = reader.attributes();
            const bool has = inner.hasAttribute(QLatin1String("V"));
            const QString v = inner.value(QLatin1String("V")).toString();
            if (name == QLatin1String("Address")) {
                if (has)
                    link->m_address = v;
                if (!link->m_relaAddress.isEmpty() && link->m_relaAddress != LMHyperlink::kRelativeMarker)
                    link->m_address = link->addressReal(document, true);
            } else if (!has) {
            } else if (name == QLatin1String("SubAddress")) {
                link->m_subAddress = v;
            } else if (name == QLatin1String("RelaAddress")) {
                link->m_relaAddress = v;
            } else if (name == QLatin1String("Description")) {
                link->m_description = v;
            } else if (name == QLatin1String("ExtraInfo")) {
                link->m_extraInfo = v;
            } else if (name == QLatin1String("Default")) {
                link->m_default = DataFormat::stringToBool(v);
            }
            reader.skipCurrentElement();
        }
        link->updateLinkIcon();
    }
    return true;
}

void LMHyperlinkSheet::outlinerLayout(double& width, double& height, double available)
{
    const double s = UnitUtil::dpiScale() > 0 ? UnitUtil::dpiScale() : 1.0;
    const double h = 24 * s;
    const double padding = 3 * (5 * s) + 16 * s;
    const double gap = 14 * s;
    const double rowStep = 8 * s + h;
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSizeF(12);
    const QFontMetricsF metrics(font);
    double x = 0;
    double y = 0;
    for (LMHyperlink* link : m_hyperlinks) {
        if (link->m_type == LMHyperlink::CloudDocuments || link->m_type == LMHyperlink::CloudDriveFiles)
            continue;
        link->m_outlineRect.moveTo(x, y);
        if (link->m_outlineText.isEmpty())
            link->m_outlineText = chipLabel(link->m_description);
        const double w = metrics.horizontalAdvance(link->m_outlineText) + padding;
        if (x > available - w) {
            y += rowStep;
            link->m_outlineRect.moveTo(0, y);
            x = w + gap;
        } else {
            x += w + gap;
        }
        width = std::max(width, x);
        link->m_outlineRect.setWidth(w);
        link->m_outlineRect.setHeight(h);
    }
    height += y + h;
}
