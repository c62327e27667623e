#include "theme.h"

#include "lmconfig.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmshapeformat.h"
#include "lmtextformat.h"
#include "themefile.h"
#include "thememanager.h"
#include "xmlparser.h"

#include <QDomElement>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

unsigned int Themes::s_themeMaxID = 0;

namespace {
const char* const kCustomThemeIdentity = "Tessaly custom theme";
}

Theme::Theme(const Theme& other)
{
    copyValues(other);
}

Theme& Theme::operator=(const Theme& other)
{
    if (this != &other)
        copyValues(other);
    return *this;
}

void Theme::copyValues(const Theme& other)
{
    m_id = other.m_id;
    m_name = other.m_name;
    m_rainbow = other.m_rainbow;
    m_effect = other.m_effect;
    m_isCloudTheme = other.m_isCloudTheme;
    m_clrThemeID = other.m_clrThemeID;
    m_effThemeID = other.m_effThemeID;
    m_textThemeID = other.m_textThemeID;
    m_shpThemeID = other.m_shpThemeID;
}

bool Theme::isSame(const Theme& other) const
{
    return m_rainbow == other.m_rainbow && m_effect == other.m_effect && m_clrThemeID == other.m_clrThemeID
        && m_effThemeID == other.m_effThemeID && m_textThemeID == other.m_textThemeID
        && m_shpThemeID == other.m_shpThemeID;
}

bool Theme::operator==(const Theme& other) const
{
    return m_name == other.m_name && m_id == other.m_id && isSame(other);
}

bool Theme::parse(const QDomElement& element)
{
    if (element.isNull())
        return false;
    m_name = element.attribute(QStringLiteral("Name"));
    auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    if (!text("Rainbow").isEmpty())
        m_rainbow = text("Rainbow").toUInt();
    if (!text("Effect").isEmpty())
        m_effect = text("Effect").toUInt();
    if (!text("ID").isEmpty())
        m_id = text("ID").toInt();
    if (!text("IsCloudTheme").isEmpty())
        m_isCloudTheme = text("IsCloudTheme").toInt();
    if (text("IsCloudTheme") == QLatin1String("8888"))
        return true;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString value = child.attribute(QStringLiteral("V"));
        if (value.isEmpty())
            continue;
        const QString tag = child.tagName();
        if (tag == QLatin1String("ThemeColor"))
            m_clrThemeID = value.toInt();
        else if (tag == QLatin1String("ThemeEffect"))
            m_effThemeID = value.toInt();
        else if (tag == QLatin1String("ThemeShape"))
            m_shpThemeID = value.toInt();
        else if (tag == QLatin1String("ThemeText"))
            m_textThemeID = value.toInt();
    }
    return true;
}

bool Theme::parse(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.isEmpty())
        return false;
    if (attributes.hasAttribute(QLatin1String("Name")))
        m_name = attributes.value(QLatin1String("Name")).toString();
    if (attributes.hasAttribute(QLatin1String("Rainbow")))
        m_rainbow = attributes.value(QLatin1String("Rainbow")).toUInt();
    if (attributes.hasAttribute(QLatin1String("Effect")))
        m_effect = attributes.value(QLatin1String("Effect")).toUInt();
    if (attributes.hasAttribute(QLatin1String("ID")))
        m_id = attributes.value(QLatin1String("ID")).toInt();
    if (attributes.hasAttribute(QLatin1String("IsCloudTheme")))
        m_isCloudTheme = attributes.value(QLatin1String("IsCloudTheme")).toInt();

    reader.readNext();
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.isStartElement()) {
            const QStringRef value = reader.attributes().value(QLatin1String("V"));
            if (!value.isNull()) {
                const QStringRef tag = reader.name();
                if (tag == QLatin1String("ThemeColor"))
                    m_clrThemeID = value.toInt();
                else if (tag == QLatin1String("ThemeEffect"))
                    m_effThemeID = value.toInt();
                else if (tag == QLatin1String("ThemeShape"))
                    m_shpThemeID = value.toInt();
                else if (tag == QLatin1String("ThemeText"))
                    m_textThemeID = value.toInt();
            }
            reader.skipCurrentElement();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("Theme")) {
            break;
        }
        reader.readNext();
    }
    return true;
}

namespace {

QDomElement valueElement(QDomDocument& document, const QString& name, int value)
{
    QDomElement element = document.createElement(name);
    element.setAttribute(QStringLiteral("V"), QString::number(unsigned(value)));
    return element;
}

QDomElement themeElement(QDomElement& parent, const Theme& theme)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("Theme"));
    element.setAttribute(QStringLiteral("ID"), QString::number(unsigned(theme.m_id)));
    element.setAttribute(QStringLiteral("Rainbow"), QString::number(theme.m_rainbow));
    element.setAttribute(QStringLiteral("Effect"), QString::number(theme.m_effect));
    if (!theme.m_name.isEmpty())
        themefile::setText(element, QStringLiteral("Name"), theme.m_name);
    if (theme.m_isCloudTheme != 0)
        element.setAttribute(QStringLiteral("IsCloudTheme"), QString::number(theme.m_isCloudTheme));
    parent.appendChild(element);
    return element;
}

} // namespace

void Theme::saveTo(QDomElement& parent) const
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = themeElement(parent, *this);
    element.appendChild(valueElement(document, QStringLiteral("ThemeColor"), m_clrThemeID));
    element.appendChild(valueElement(document, QStringLiteral("ThemeEffect"), m_effThemeID));
    element.appendChild(valueElement(document, QStringLiteral("ThemeText"), m_textThemeID));
    element.appendChild(valueElement(document, QStringLiteral("ThemeShape"), m_shpThemeID));
}

void Theme::saveTo(XmlStreamWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("Theme"));
    writer.writeAttribute(QStringLiteral("ID"), unsigned(m_id));
    writer.writeAttribute(QStringLiteral("Rainbow"), m_rainbow);
    writer.writeAttribute(QStringLiteral("Effect"), m_effect);
    if (!m_name.isEmpty())
        writer.writeAttribute(QStringLiteral("Name"), m_name);
    if (m_isCloudTheme != 0)
        writer.writeAttribute(QStringLiteral("IsCloudTheme"), m_isCloudTheme);
    writer.writeSimNodeAttribute(QStringLiteral("ThemeColor"), unsigned(m_clrThemeID));
    writer.writeSimNodeAttribute(QStringLiteral("ThemeEffect"), unsigned(m_effThemeID));
    writer.writeSimNodeAttribute(QStringLiteral("ThemeText"), unsigned(m_textThemeID));
    writer.writeSimNodeAttribute(QStringLiteral("ThemeShape"), unsigned(m_shpThemeID));
    writer.writeEndElement();
}

ThemeColor* Theme::colorTheme() const
{
    return LMDocument::s_themeManager.clrThemeByID(unsigned(m_clrThemeID));
}

ThemeEffect* Theme::effectTheme() const
{
    return LMDocument::s_themeManager.effThemeByID(unsigned(m_effThemeID));
}

ThemeText* Theme::textTheme() const
{
    return LMDocument::s_themeManager.textThemeByID(unsigned(m_textThemeID));
}

ThemeShape* Theme::shpTheme() const
{
    return LMDocument::s_themeManager.shpThemeByID(unsigned(m_shpThemeID));
}

bool Theme::applyTextFmt(
    LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const
{
    if (const ThemeText* texts = textTheme())
        texts->applyTextFmt(format, type, level, force);
    applyTextColor(format, type, level, branch, force);
    return true;
}

bool Theme::applyTextColor(
    LMTextFormat& format, unsigned int type, unsigned int level, int branch, bool force) const
{
    const ThemeColor* colors = colorTheme();
    if (!colors)
        return false;
    if (const ThemeEffect* effect = effectTheme())
        effect->applyTextColor(format, type, level, force);
    colors->applyTextFmt(format, m_rainbow != 0 ? branch : -1, false);
    return true;
}

bool Theme::applyShapeFmt(LMShapeFormat& format, unsigned int type, unsigned int layout, unsigned int level,
    int branch, bool force) const
{
    const ThemeEffect* effect = effectTheme();
    if (effect)
        effect->applyShapeFmt(format, type, layout, level, force);
    const ThemeColor* colors = colorTheme();
    if (!colors)
        return false;
    const int index = m_rainbow != 0 ? branch : -1;
    if (effect)
        colors->applyShapeFmtWithRainbow(format, *effect->rainbow(), index, force);
    else
        colors->applyShapeFmt(format, index, false);
    return true;
}

bool Theme::applyPageFmt(LMShapeFormat& format, bool force) const
{
    const ThemeColor* colors = colorTheme();
    const ThemeEffect* effect = effectTheme();
    if (!colors || !effect)
        return false;
    effect->applyPageFmt(format, force);
    colors->applyShapeFmtWithRainbow(format, *effect->rainbow(), -1, force);
    return true;
}

void Theme::defaultTextFormat(LMTextFormat& format)
{
    ThemeManager& manager = LMDocument::s_themeManager;
    const ThemeColor* colors = colorTheme();
    const ThemeText* texts = manager.m_texts.textThemeByID(unsigned(m_textThemeID));
    if (colors && texts)
        texts->applyTextFmt(format, 29, 2, true);
    if (colors && format.m_color.themeIndex() != 0)
        format.m_color.setRefColor(colors->baseColor(4), 5);
}

bool Theme::shapeStyle(
    ThemeShape::ShapeStyle& style, unsigned int type, unsigned int layout, unsigned int level) const
{
    if (const ThemeShape* shapes = shpTheme())
        shapes->applyShapeTheme(style, type, layout, level);
    return true;
}

// ---------------------------------------------------------------------------

Themes::~Themes()
{
    qDeleteAll(m_themeList);
}

bool Themes::parse(const QString& path)
{
    QDomDocument document;
    if (!themefile::read(path, document))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("Themes"))
        return false;
    unsigned int largest = 0;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto* theme = new Theme;
        theme->parse(child);
        m_themeList.append(theme);
        largest = std::max(largest, unsigned(theme->m_id));
    }
    s_themeMaxID = std::max(s_themeMaxID, largest);
    return true;
}

bool Themes::saveTo(const QString& path) const
{
    QDomElement root;
    QDomDocument document = themefile::create(QStringLiteral("Themes"), root);
    for (const Theme* theme : m_themeList)
        theme->saveTo(root);
    return themefile::write(path, document);
}

void Themes::append(Theme* theme)
{
    if (!theme)
        return;
    m_themeList.append(theme);
    s_themeMaxID = std::max(s_themeMaxID, unsigned(theme->m_id));
}

Theme* Themes::themeAt(int index) const
{
    return index >= 0 && index < m_themeList.size() ? m_themeList.at(index) : nullptr;
}

Theme* Themes::operator[](int index) const
{
    if (Theme* theme = themeAt(index))
        return theme;
    return m_themeList.isEmpty() ? nullptr : m_themeList.first();
}

Theme* Themes::themeByID(unsigned int id) const
{
    const int index = themeIdx(id);
    return index < 0 ? nullptr : m_themeList.at(index);
}

int Themes::themeIdx(unsigned int id) const
{
    for (int i = 0; i < m_themeList.size(); ++i) {
        if (m_themeList.at(i) && unsigned(m_themeList.at(i)->m_id) == id)
            return i;
    }
    return -1;
}

Theme* Themes::themeByName(const QString& name) const
{
    for (Theme* theme : m_themeList) {
        if (theme && theme->m_name == name)
            return theme;
    }
    return nullptr;
}

Theme* Themes::defaultTheme() const
{
    const LMConfig& config = LMDocument::s_config;
    Theme* found = nullptr;
    if (config.m_curDefaultTheme != -1)
        found = themeByID(unsigned(config.m_curDefaultTheme));
    else if (config.m_uiThemeIndex == 0)
        found = themeByID(unsigned(config.m_lightDefaultTheme));
    else if (config.m_uiThemeIndex == 2)
        found = themeByID(unsigned(config.m_darkDefaultTheme));
    if (found)
        return found;
    return m_themeList.isEmpty() ? nullptr : m_themeList.first();
}

int Themes::apendTheme(Theme* theme, bool custom)
{
    if (!theme)
        return -1;
    for (const Theme* listed : qAsConst(m_themeList)) {
        if (listed && listed->isSame(*theme))
            return listed->m_id;
    }
    if (theme->m_id == 0)
        theme->m_id = int(uqThemeID(custom));
    m_themeList.append(theme);
    return 0;
}

unsigned int Themes::uqThemeID(bool custom)
{
    s_themeMaxID += (custom && s_themeMaxID < 10000) ? 10001 : 1;
    unsigned int candidate = newCustomThemeID();
    while (themeByID(candidate))
        ++candidate;
    return candidate;
}

void Themes::remove(int id)
{
    Theme* theme = themeByID(unsigned(id));
    if (!theme || unsigned(theme->m_id) < 10001)
        return;
    m_themeList.removeAll(theme);
    delete theme;
}

void Themes::clear()
{
    for (int i = m_themeList.size() - 1; i >= 0; --i) {
        if (i < m_themeList.size() && m_themeList.at(i))
            remove(m_themeList.at(i)->m_id);
    }
    m_themeList.clear();
}

void Themes::assign(const Themes& other)
{
    if (this == &other)
        return;
    m_themeList.clear();
    for (const Theme* theme : other.m_themeList) {
        if (theme)
            m_themeList.append(new Theme(*theme));
    }
}

int Themes::textUsedCount(int id) const
{
    return int(std::count_if(m_themeList.cbegin(), m_themeList.cend(),
        [id](const Theme* theme) { return theme && theme->m_textThemeID == id; }));
}

int Themes::effectUsedCount(int id) const
{
    return int(std::count_if(m_themeList.cbegin(), m_themeList.cend(),
        [id](const Theme* theme) { return theme && theme->m_effThemeID == id; }));
}

int Themes::shapeUsedCount(int id) const
{
    return int(std::count_if(m_themeList.cbegin(), m_themeList.cend(),
        [id](const Theme* theme) { return theme && theme->m_shpThemeID == id; }));
}

// ---------------------------------------------------------------------------

unsigned int APHash(const char* text)
{
    quint32 hash = 0;
    if (!text)
        return 0;
    for (int i = 0; text[i] != 0; ++i) {
        const quint32 byte = quint32(qint32(static_cast<signed char>(text[i])));
        if ((i & 1) == 0)
            hash ^= (hash << 7) ^ byte ^ (hash >> 3);
        else
            hash ^= ~((hash << 11) ^ byte ^ (hash >> 5));
    }
    return hash & 0x7FFFFFFFu;
}

unsigned int newCustomThemeID()
{
    // Any text that stays the same serves; this one hashes far above 10000,
    // so no custom theme gets 10000, which the lists never remove.
    static const unsigned int hash = APHash(kCustomThemeIdentity);
    return hash >= 10000 ? hash : hash + 10000;
}

// ---------------------------------------------------------------------------
// The page theme in a document's theme file

void Theme::saveToPage(QDomElement& parent) const
{
    const ThemeManager& manager = LMDocument::s_themeManager;
    QDomElement element = themeElement(parent, *this);
    if (const ThemeColor* colors = manager.m_colors.clrThemeByID(unsigned(m_clrThemeID)))
        colors->saveTo(element);
    if (const ThemeEffect* effect = manager.effThemeByID(unsigned(m_effThemeID)))
        effect->saveTo(element, false);
    if (const ThemeText* texts = manager.textThemeByID(unsigned(m_textThemeID)))
        texts->saveTo(element);
    if (const ThemeShape* shapes = manager.shpThemeByID(unsigned(m_shpThemeID)))
        shapes->saveTo(element);
}

namespace {

// Whether two schemes hold the same content, ID and name aside. They are
// compared in their written form: a scheme that went through a file once
// may differ in memory in values the file cannot tell apart (a line dash
// of 0 or 1, both solid), and such a scheme is still the same scheme.
template<typename Scheme, typename Write>
bool sameContent(const Scheme& a, const Scheme& b, Write write)
{
    auto text = [&](const Scheme& scheme) {
        Scheme copy(scheme);
        copy.m_id = 0;
        copy.m_name.clear();
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Root"));
        document.appendChild(root);
        write(copy, root);
        return document.toString(-1);
    };
    return text(a) == text(b);
}

bool sameColours(const ThemeColor& a, const ThemeColor& b)
{
    for (int i = 0; i < ThemeColor::kBaseCount; ++i) {
        if (a.m_baseColors[i] != b.m_baseColors[i])
            return false;
    }
    return true;
}

// A scheme ID that neither the preset nor the custom collection holds.
template<typename Taken, typename Next>
unsigned int freshID(Taken taken, Next next)
{
    unsigned int id = next();
    while (taken(id))
        id = next();
    return id;
}

} // namespace

void Theme::parseToPage(QDomElement& element)
{
    if (element.isNull())
        return;
    ThemeManager& manager = LMDocument::s_themeManager;
    m_name = element.attribute(QStringLiteral("Name"));
    themefile::readInt(element, QStringLiteral("ID"), m_id);
    int value = 0;
    if (themefile::readInt(element, QStringLiteral("Rainbow"), value))
        m_rainbow = unsigned(value);
    if (themefile::readInt(element, QStringLiteral("Effect"), value))
        m_effect = unsigned(value);
    if (element.hasAttribute(QStringLiteral("IsCloudTheme")))
        m_isCloudTheme = element.attribute(QStringLiteral("IsCloudTheme")).toInt();

    // Schemes register by ID, but IDs come from the same counters on every
    // machine: a known ID may hold another user's scheme. A scheme whose ID
    // is taken by different content joins under a fresh ID, and this theme
    // points at it, so the document keeps its own look.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("ThemeColor")) {
            auto scheme = std::make_unique<ThemeColor>();
            scheme->parse(child);
            const ThemeColor* known = manager.m_colors.clrThemeByID(unsigned(quint16(scheme->m_id)));
            if (known && !sameColours(*known, *scheme))
                scheme->m_id = short(freshID(
                    [&](unsigned int id) { return manager.m_colors.clrThemeByID(id) != nullptr || quint16(id) == 0; },
                    [&] { return manager.m_colors.uqClrThemeID(); }));
            else if (known)
                scheme.reset();
            m_clrThemeID = scheme ? int(scheme->m_id) : int(known->m_id);
            if (scheme)
                manager.m_colors.append(scheme.release());
        } else if (tag == QLatin1String("ThemeEffect")) {
            auto scheme = std::make_unique<ThemeEffect>();
            scheme->parse(child);
            // The scheme follows this theme's rainbow kind before it is
            // compared, as it did when the document was saved.
            manager.fixRainbow(m_rainbow, scheme->rainbow());
            const ThemeEffect* known = manager.effThemeByID(scheme->m_id);
            if (known
                && !sameContent(*known, *scheme,
                    [](const ThemeEffect& e, QDomElement& root) { e.saveTo(root, false); }))
                scheme->m_id = freshID([&](unsigned int id) { return manager.effThemeByID(id) != nullptr; },
                    [&] { return manager.m_effects.uqEffThemeID(true); });
            else if (known)
                scheme.reset();
            m_effThemeID = int(scheme ? scheme->m_id : known->m_id);
            if (scheme)
                manager.m_effects.append(scheme.release());
        } else if (tag == QLatin1String("ThemeText")) {
            auto scheme = std::make_unique<ThemeText>();
            scheme->parse(child);
            const ThemeText* known = manager.textThemeByID(unsigned(scheme->m_id));
            if (known
                && !sameContent(*known, *scheme, [](const ThemeText& t, QDomElement& root) { t.saveTo(root); }))
                scheme->m_id = int(freshID([&](unsigned int id) { return manager.textThemeByID(id) != nullptr; },
                    [&] { return manager.m_texts.uqTextThemeID(true); }));
            else if (known)
                scheme.reset();
            m_textThemeID = scheme ? scheme->m_id : known->m_id;
            if (scheme)
                manager.m_texts.append(scheme.release());
        } else if (tag == QLatin1String("ThemeShape")) {
            auto scheme = std::make_unique<ThemeShape>();
            scheme->parse(child);
            const ThemeShape* known = manager.shpThemeByID(scheme->m_id);
            if (known
                && !sameContent(*known, *scheme, [](const ThemeShape& t, QDomElement& root) { t.saveTo(root); }))
                scheme->m_id = freshID([&](unsigned int id) { return manager.shpThemeByID(id) != nullptr; },
                    [&] { return manager.m_shapes.uqShpThemeID(true); });
            else if (known)
                scheme.reset();
            m_shpThemeID = int(scheme ? scheme->m_id : known->m_id);
            if (scheme)
                manager.m_shapes.append(scheme.release());
        }
    }
}
