#include "formatmanager.h"

#include "lmcolor.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmpage.h"
#include "savefile.h"
#include "xmlparser.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QRegExp>
#include <QStringList>

std::atomic<unsigned int> FormatManager::s_fmtMapID(100);
std::atomic<unsigned int> FormatManager::s_listID(10000);

std::map<unsigned int, ColorFormat> FormatManager::s_parseColorFormatMap;
std::map<unsigned int, FillFormat> FormatManager::s_parseFillFormatMap;
std::map<unsigned int, LineFormat> FormatManager::s_parseLineFormatMap;
std::map<unsigned int, ShadowFormat> FormatManager::s_parseShadowFormatMap;
std::map<unsigned int, LMCharFormat> FormatManager::s_parseCharFormatMap;
std::map<unsigned int, LMBlockFormat> FormatManager::s_parseBlockFormatMap;
std::map<unsigned int, LMListFormat> FormatManager::s_parseListFormatMap;
std::map<unsigned int, LMImageFormat> FormatManager::s_parseImageFormatMap;
std::map<unsigned int, OutlineRtConfigFormat> FormatManager::s_parseOutlineConfigMap;
std::map<unsigned int, KanbanRtConfigFormat> FormatManager::s_parseKanbanConfigMap;
std::map<unsigned int, QString> FormatManager::s_parseRelatMap;
QHash<unsigned int, PageOption> FormatManager::s_pageOptions;

void PageFormatTables::clear()
{
    colors.clear();
    fills.clear();
    lines.clear();
    shadows.clear();
    chars.clear();
    blocks.clear();
    lists.clear();
    images.clear();
    outlineConfigs.clear();
    kanbanConfigs.clear();
    relations.clear();
}

namespace {

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0'));
}

} // namespace

unsigned int FormatManager::getLMColorID(LMColor& color, LMDocument* document, const unsigned& key)
{
    if (!document)
        return 0;
    const unsigned short theme = static_cast<unsigned short>(qMax(0, color.themeIndex()));
    const short tint = static_cast<short>(color.tint());
    QString value;
    QString ref;
    const QColor& shown = color.color();
    const QString argb = QLatin1Char('#') + hex2(shown.alpha()) + hex2(shown.red()) + hex2(shown.green())
        + hex2(shown.blue());
    if (!LMColor::s_genPreTheme || theme == 0) {
        value = argb;
        if (tint != 0) {
            const QColor base = color.refColor();
            ref = QLatin1Char('#') + hex2(base.red()) + hex2(base.green()) + hex2(base.blue());
        }
    } else if (shown.alpha() != 255) {
        value = argb;
    }
    return poolFormat(document->getSaveColorFormatMap(key), ColorFormat(theme, tint, value, ref));
}

void FormatManager::getLMColor(LMColor& color, const unsigned& id)
{
    auto found = s_parseColorFormatMap.find(id);
    if (found == s_parseColorFormatMap.end())
        return;
    const ColorFormat& record = found->second;
    const QColor ref(record.m_ref);
    const QColor shown(record.m_value);
    const int tint = qBound(-100, int(record.m_tint), 100);
    color.setColorValues(ref, shown, tint, record.m_theme);
}

void FormatManager::clearAllSaveMap(LMDocument* document, const unsigned&)
{
    if (document)
        document->clearAllSaveMap();
}

void FormatManager::clearAllParseMap()
{
    s_parseColorFormatMap.clear();
    s_parseFillFormatMap.clear();
    s_parseLineFormatMap.clear();
    s_parseShadowFormatMap.clear();
    s_parseCharFormatMap.clear();
    s_parseBlockFormatMap.clear();
    s_parseListFormatMap.clear();
    s_parseImageFormatMap.clear();
    s_parseRelatMap.clear();
    s_parseOutlineConfigMap.clear();
    s_parseKanbanConfigMap.clear();
    s_pageOptions = QHash<unsigned int, PageOption>();
}

// --- writing -------------------------------------------------------------

namespace {

class FormatWriter
{
public:
    explicit FormatWriter(XmlStreamWriter& writer)
        : w(writer)
    {
    }

    void uintIf(const char* name, unsigned int value)
    {
        if (value != 0)
            w.writeAttribute(QLatin1String(name), value);
    }
    void intIf(const char* name, int value)
    {
        if (value != 0)
            w.writeAttribute(QLatin1String(name), value);
    }
    void textIf(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            w.writeAttribute(QLatin1String(name), value);
    }
    void doubleIf(const char* name, double value)
    {
        if (value != 0)
            w.writeAttribute(QLatin1String(name), value);
    }
    void flagIf(const char* name, bool value)
    {
        if (value)
            w.writeAttribute(QLatin1String(name), QStringLiteral("1"));
    }

    XmlStreamWriter& w;
};

template <typename Map, typename WriteEntry>
void writeSection(
    XmlStreamWriter& w, const char* section, const char* entry, const Map& map, WriteEntry writeEntry)
{
    if (map.empty())
        return;
    w.writeStartElement(QLatin1String(section));
    for (const auto& item : map) {
        w.writeStartElement(QLatin1String(entry));
        writeEntry(item);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void writeTables(XmlStreamWriter& w, LMDocument* document, const unsigned& key)
{
    FormatWriter f(w);
    writeSection(w, "Colors", "Color", document->getSaveColorFormatMap(key), [&](const auto& item) {
        const ColorFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.uintIf("ThemeColor", r.m_theme);
        f.intIf("Tint", r.m_tint);
        f.textIf("V", r.m_value);
        f.textIf("Ref", r.m_ref);
    });
    writeSection(w, "FillFmts", "Fill", document->getSaveFillFormatMap(key), [&](const auto& item) {
        const FillFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.textIf("Type", r.m_type);
        f.uintIf("ColorID", r.m_colorID);
        f.intIf("Direction", r.m_direction);
        f.intIf("FocusX", r.m_focusX);
        f.intIf("FocusY", r.m_focusY);
        f.uintIf("Style", r.m_style);
        f.uintIf("ForeColorID", r.m_foreColorID);
        f.uintIf("BackColorID", r.m_backColorID);
        f.intIf("Opacity", r.m_opacity);
        f.intIf("Predefine", r.m_predefine);
        if (r.m_imageID != -1)
            w.writeAttribute(QStringLiteral("ImageID"), int(r.m_imageID));
        f.flagIf("Fitto", r.m_fitto);
        f.intIf("FitToFixed", r.m_fitToFixed);
        for (const FillFormat::LinearStop& stop : r.m_stops) {
            w.writeStartElement(QStringLiteral("Stop"));
            w.writeAttribute(QStringLiteral("Offset"), int(stop.offset));
            w.writeAttribute(QStringLiteral("ColorID"), stop.colorID);
            w.writeEndElement();
        }
    });
    writeSection(w, "LineFmts", "Line", document->getSaveLineFormatMap(key), [&](const auto& item) {
        const LineFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.doubleIf("Weight", double(r.m_weight));
        f.uintIf("Rounding", r.m_rounding);
        if (r.m_cap == 0)
            w.writeAttribute(QStringLiteral("LineCap"), QStringLiteral("Flat"));
        else if (r.m_cap == 16)
            w.writeAttribute(QStringLiteral("LineCap"), QStringLiteral("Square"));
        f.uintIf("Pattern", r.m_pattern);
        f.uintIf("BeginID", r.m_beginID);
        f.uintIf("BeginSize", r.m_beginSize);
        f.uintIf("EndID", r.m_endID);
        f.uintIf("EndSize", r.m_endSize);
        f.uintIf("FillID", r.m_fillID);
    });
    writeSection(w, "ShadowFmts", "Shadow", document->getSaveShadowFormatMap(key), [&](const auto& item) {
        const ShadowFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.uintIf("Mode", r.m_mode);
        f.uintIf("Scale", r.m_scale);
        f.intIf("OffsetX", r.m_offsetX);
        f.intIf("OffsetY", r.m_offsetY);
        f.uintIf("Angle", r.m_angle);
        f.uintIf("Blur", r.m_blur);
        f.uintIf("ColorID", r.m_colorID);
    });
    writeSection(w, "CharFmts", "Char", document->getSaveCharFormatMap(key), [&](const auto& item) {
        const LMCharFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.doubleIf("Size", r.m_size);
        f.uintIf("Style", r.m_style);
        f.uintIf("Pos", r.m_pos);
        f.textIf("Family", r.m_family);
        f.textIf("Color", r.m_color);
        f.textIf("BkColor", r.m_bkColor);
        f.textIf("Bold", r.m_bold);
        f.textIf("Italic", r.m_italic);
        f.textIf("Underline", r.m_underline);
        f.textIf("StrikeOut", r.m_strikeOut);
    });
    writeSection(w, "BlockFmts", "Block", document->getSaveBlockFormatMap(key), [&](const auto& item) {
        const LMBlockFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.uintIf("SpLine", r.m_lineHeight);
        f.uintIf("Align", r.m_align);
        f.uintIf("IndFirst", r.m_indent);
    });
    writeSection(w, "ListFmts", "List", document->getSaveListFormatMap(key), [&](const auto& item) {
        const LMListFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.intIf("Bullet", r.m_bullet);
        f.intIf("Indent", r.m_indent);
    });
    writeSection(w, "Images", "Image", document->getSaveImageFormatMap(key), [&](const auto& item) {
        const LMImageFormat& r = item.first;
        w.writeAttribute(QStringLiteral("IX"), item.second);
        f.uintIf("Width", r.m_width);
        f.uintIf("Height", r.m_height);
        f.uintIf("Style", r.m_style);
        f.intIf("Size", r.m_size);
        f.uintIf("Pos", r.m_pos);
        if (r.m_imageID != -1)
            w.writeAttribute(QStringLiteral("ImageID"), r.m_imageID);
        f.textIf("Family", r.m_family);
        f.textIf("Color", r.m_color);
        f.textIf("BkColor", r.m_bkColor);
    });
    writeSection(
        w, "OutlineRtConfig", "Page", document->getSaveOutlineCfgFormatMap(key), [&](const auto& item) {
            const OutlineRtConfigFormat& r = item.second;
            w.writeAttribute(QStringLiteral("Idx"), item.first);
            f.flagIf("ModePaper", r.m_modePaper);
            if (!r.m_modeNarrow)
                w.writeAttribute(QStringLiteral("ModeNarrow"), QStringLiteral("0"));
            f.flagIf("IsTransparent", r.m_transparent);
            f.flagIf("IsGaussBlur", r.m_blurred);
            f.doubleIf("TransparentRatio", r.m_transparentRatio);
            f.doubleIf("GaussBlurRatio", r.m_blurRatio);
            f.textIf("BkSolidClr", r.m_solidColor);
            if (r.m_gradientIndex != -1)
                w.writeAttribute(QStringLiteral("BkGradientClrIdx"), r.m_gradientIndex);
            f.textIf("BkGradientStartClr", r.m_gradientStart);
            f.textIf("BkGradientEndClr", r.m_gradientEnd);
            f.textIf("BkImgUrl", r.m_image);
            f.textIf("BkType", r.m_kind);
        });
    writeSection(w, "KanbanRightPanelSetting", "Page", document->getSaveKanbanCfgFormatMap(key),
        [&](const auto& item) {
            const KanbanRtConfigFormat& r = item.second;
            w.writeAttribute(QStringLiteral("Idx"), item.first);
            w.writeAttribute(QStringLiteral("KanbanSimpleMode"),
                r.m_simpleMode ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("KanbanRPShowItem"), r.m_showItem);
            w.writeAttribute(QStringLiteral("KanbanRPCardColorScheme"), r.m_cardColorScheme);
            w.writeAttribute(QStringLiteral("KanbanRPCardSolidColorStr"), r.m_cardSolidColor);
            w.writeAttribute(QStringLiteral("KanbanRPCardMixedColorIndex"), r.m_cardMixedColorIndex);
            w.writeAttribute(QStringLiteral("KanbanRPCardStyle"), r.m_cardStyle);
            w.writeAttribute(
                QStringLiteral("KanbanRPColumnTitleFontSizeIndex"), r.m_columnTitleFontSizeIndex);
            w.writeAttribute(QStringLiteral("KanbanRPCardTitleFontSizeIndex"), r.m_cardTitleFontSizeIndex);
            w.writeAttribute(
                QStringLiteral("KanbanRPCardContentFontSizeIndex"), r.m_cardContentFontSizeIndex);
            w.writeAttribute(QStringLiteral("KanbanRPBackgroundType"), r.m_backgroundType);
            w.writeAttribute(QStringLiteral("KanbanRPBackgroundSolidColor"), r.m_backgroundSolidColor);
            w.writeAttribute(QStringLiteral("KanbanRPBackgroundGradientIndex"), r.m_backgroundGradientIndex);
            w.writeAttribute(QStringLiteral("KanbanRPBackgroundImgPath"), r.m_backgroundImagePath);
            w.writeAttribute(QStringLiteral("KanbanRPBackgroundTransparency"), r.m_backgroundTransparency);
        });
    const QList<LMPage*>& pages = document->pages();
    if (!pages.isEmpty()) {
        w.writeStartElement(QStringLiteral("PageOption"));
        for (LMPage* page : pages) {
            w.writeStartElement(QStringLiteral("Page"));
            w.writeAttribute(QStringLiteral("ID"), page->getID());
            f.flagIf("Overlap", page->m_isOverlap);
            f.flagIf("FreeFloating", page->m_isFreeFloating);
            f.flagIf("AlignWidth", page->m_isAlignWidth);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    writeSection(w, "Relationships", "Relationship", document->getSaveRelatMap(key), [&](const auto& item) {
        w.writeAttribute(QStringLiteral("IX"), item.first);
        w.writeAttribute(QStringLiteral("Target"), item.second);
    });
}

} // namespace

bool FormatManager::saveAllFormatToFile(LMDocument* document, const QString& path, const unsigned& key)
{
    if (!document)
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Format"));
    writeTables(writer, document, key);
    writer.writeEndElement();
    writer.writeEndDocument();
    // A cut file would lose every format of the document: the old file
    // stays unless all of the new one reached the disk.
    QString error;
    if (writer.hasError() || !zipex::replaceWholeFile(path, bytes, &error)) {
        qWarning().noquote() << "saveAllFormatToFile"
                             << "write file : " + path + " failed! error : " + error;
        return false;
    }
    return true;
}

// --- reading -------------------------------------------------------------

namespace {

qint64 number(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

unsigned int toUint(const QString& text)
{
    return static_cast<unsigned int>(number(text));
}
int toInt(const QString& text)
{
    return static_cast<int>(number(text));
}
unsigned short toUshort(const QString& text)
{
    return static_cast<unsigned short>(number(text));
}
short toShort(const QString& text)
{
    return static_cast<short>(static_cast<unsigned short>(number(text)));
}
double toDouble(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// Visits every attribute of the element with its name and text.
template <typename Visit> void forEachAttribute(const QDomElement& element, Visit visit)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        visit(attribute.name(), attribute.value());
    }
}

template <typename Read> void forEachEntry(const QDomElement& section, const QString& keyName, Read read)
{
    for (QDomElement entry = section.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        const QString key = entry.attribute(keyName);
        if (key.isEmpty())
            continue;
        read(entry, key);
    }
}

void readColor(const QDomElement& e, const QString& key)
{
    ColorFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("ThemeColor"))
            r.m_theme = toUshort(value);
        else if (name == QLatin1String("Tint"))
            r.m_tint = toShort(value);
        else if (name == QLatin1String("V"))
            r.m_value = value;
        else if (name == QLatin1String("Ref"))
            r.m_ref = value;
    });
    FormatManager::s_parseColorFormatMap[toUint(key)] = r;
}

void readFill(const QDomElement& e, const QString& key)
{
    FillFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("Type"))
            r.m_type = value;
        else if (name == QLatin1String("ColorID"))
            r.m_colorID = toUint(value);
        else if (name == QLatin1String("Direction"))
            r.m_direction = toShort(value);
        else if (name == QLatin1String("FocusX"))
            r.m_focusX = toShort(value);
        else if (name == QLatin1String("FocusY"))
            r.m_focusY = toShort(value);
        else if (name == QLatin1String("Style"))
            r.m_style = toUint(value);
        else if (name == QLatin1String("ForeColorID"))
            r.m_foreColorID = toUint(value);
        else if (name == QLatin1String("BackColorID"))
            r.m_backColorID = toUint(value);
        else if (name == QLatin1String("Opacity"))
            r.m_opacity = toShort(value);
        else if (name == QLatin1String("Predefine"))
            r.m_predefine = toShort(value);
        else if (name == QLatin1String("ImageID"))
            r.m_imageID = toShort(value);
        else if (name == QLatin1String("Fitto"))
            r.m_fitto = true;
        else if (name == QLatin1String("FitToFixed"))
            r.m_fitToFixed = toInt(value);
    });
    for (QDomElement stop = e.firstChildElement(); !stop.isNull(); stop = stop.nextSiblingElement()) {
        FillFormat::LinearStop s;
        s.offset = toShort(stop.attribute(QStringLiteral("Offset")));
        s.colorID = toUint(stop.attribute(QStringLiteral("ColorID")));
        r.m_stops.push_back(s);
    }
    FormatManager::s_parseFillFormatMap[toUint(key)] = r;
}

void readLine(const QDomElement& e, const QString& key)
{
    LineFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("Weight"))
            r.m_weight = float(toDouble(value));
        else if (name == QLatin1String("Rounding"))
            r.m_rounding = toUshort(value);
        else if (name == QLatin1String("LineCap"))
            r.m_cap = value == QLatin1String("Square") ? 16 : value == QLatin1String("Flat") ? 0 : -1;
        else if (name == QLatin1String("Pattern"))
            r.m_pattern = toUint(value);
        else if (name == QLatin1String("BeginID"))
            r.m_beginID = toUint(value);
        else if (name == QLatin1String("BeginSize"))
            r.m_beginSize = toUint(value);
        else if (name == QLatin1String("EndID"))
            r.m_endID = toUint(value);
        else if (name == QLatin1String("EndSize"))
            r.m_endSize = toUint(value);
        else if (name == QLatin1String("FillID"))
            r.m_fillID = toUint(value);
    });
    FormatManager::s_parseLineFormatMap[toUint(key)] = r;
}

void readShadow(const QDomElement& e, const QString& key)
{
    ShadowFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("Mode"))
            r.m_mode = toUshort(value);
        else if (name == QLatin1String("Scale"))
            r.m_scale = toUshort(value);
        else if (name == QLatin1String("OffsetX"))
            r.m_offsetX = toInt(value);
        else if (name == QLatin1String("OffsetY"))
            r.m_offsetY = toInt(value);
        else if (name == QLatin1String("Angle"))
            r.m_angle = toUshort(value);
        else if (name == QLatin1String("Blur"))
            r.m_blur = toUshort(value);
        else if (name == QLatin1String("ColorID"))
            r.m_colorID = toUint(value);
    });
    FormatManager::s_parseShadowFormatMap[toUint(key)] = r;
}

void readChar(const QDomElement& e, const QString& key)
{
    LMCharFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("Size"))
            r.m_size = toDouble(value);
        else if (name == QLatin1String("Style"))
            r.m_style = toUshort(value);
        else if (name == QLatin1String("Pos"))
            r.m_pos = toUshort(value);
        else if (name == QLatin1String("Family"))
            r.m_family = value;
        else if (name == QLatin1String("Color"))
            r.m_color = value;
        else if (name == QLatin1String("BkColor"))
            r.m_bkColor = value;
        else if (name == QLatin1String("Bold"))
            r.m_bold = value;
        else if (name == QLatin1String("Italic"))
            r.m_italic = value;
        else if (name == QLatin1String("Underline"))
            r.m_underline = value;
        else if (name == QLatin1String("StrikeOut"))
            r.m_strikeOut = value;
    });
    FormatManager::s_parseCharFormatMap[toUint(key)] = r;
}

void readBlock(const QDomElement& e, const QString& key)
{
    LMBlockFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("SpLine"))
            r.m_lineHeight = toUshort(value);
        else if (name == QLatin1String("Align"))
            r.m_align = toUshort(value);
        else if (name == QLatin1String("IndFirst"))
            r.m_indent = toUshort(value);
    });
    FormatManager::s_parseBlockFormatMap[toUint(key)] = r;
}

void readList(const QDomElement& e, const QString& key)
{
    LMListFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("Bullet"))
            r.m_bullet = toShort(value);
        else if (name == QLatin1String("Indent"))
            r.m_indent = toShort(value);
    });
    FormatManager::s_parseListFormatMap[toUint(key)] = r;
}

void readImage(const QDomElement& e, const QString& key)
{
    LMImageFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("Width"))
            r.m_width = toUint(value);
        else if (name == QLatin1String("Height"))
            r.m_height = toUint(value);
        else if (name == QLatin1String("Style"))
            r.m_style = toUshort(value);
        else if (name == QLatin1String("Size"))
            r.m_size = toShort(value);
        else if (name == QLatin1String("Pos"))
            r.m_pos = toUshort(value);
        else if (name == QLatin1String("ImageID"))
            r.m_imageID = toInt(value);
        else if (name == QLatin1String("Family"))
            r.m_family = value;
        else if (name == QLatin1String("Color"))
            r.m_color = value;
        else if (name == QLatin1String("BkColor"))
            r.m_bkColor = value;
    });
    FormatManager::s_parseImageFormatMap[toUint(key)] = r;
}

void readOutline(const QDomElement& e, const QString& key)
{
    OutlineRtConfigFormat r;
    r.m_modePaper = false;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("ModePaper"))
            r.m_modePaper = true;
        else if (name == QLatin1String("ModeNarrow"))
            r.m_modeNarrow = false;
        else if (name == QLatin1String("IsTransparent"))
            r.m_transparent = true;
        else if (name == QLatin1String("IsGaussBlur"))
            r.m_blurred = true;
        else if (name == QLatin1String("TransparentRatio"))
            r.m_transparentRatio = toDouble(value);
        else if (name == QLatin1String("GaussBlurRatio"))
            r.m_blurRatio = toDouble(value);
        else if (name == QLatin1String("BkSolidClr"))
            r.m_solidColor = value;
        else if (name == QLatin1String("BkGradientClrIdx"))
            r.m_gradientIndex = toInt(value);
        else if (name == QLatin1String("BkGradientStartClr"))
            r.m_gradientStart = value;
        else if (name == QLatin1String("BkGradientEndClr"))
            r.m_gradientEnd = value;
        else if (name == QLatin1String("BkImgUrl"))
            r.m_image = value;
        else if (name == QLatin1String("BkType"))
            r.m_kind = value;
    });
    FormatManager::s_parseOutlineConfigMap[toUint(key)] = r;
}

void readKanban(const QDomElement& e, const QString& key)
{
    KanbanRtConfigFormat r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        if (name == QLatin1String("KanbanSimpleMode"))
            r.m_simpleMode = value == QLatin1String("1");
        else if (name == QLatin1String("KanbanRPShowItem"))
            r.m_showItem = toUint(value);
        else if (name == QLatin1String("KanbanRPCardColorScheme"))
            r.m_cardColorScheme = qMax(0, toInt(value));
        else if (name == QLatin1String("KanbanRPCardSolidColorStr"))
            r.m_cardSolidColor = value;
        else if (name == QLatin1String("KanbanRPCardMixedColorIndex"))
            r.m_cardMixedColorIndex = toInt(value);
        else if (name == QLatin1String("KanbanRPCardStyle"))
            r.m_cardStyle = toInt(value);
        else if (name == QLatin1String("KanbanRPColumnTitleFontSizeIndex"))
            r.m_columnTitleFontSizeIndex = toInt(value);
        else if (name == QLatin1String("KanbanRPCardTitleFontSizeIndex"))
            r.m_cardTitleFontSizeIndex = toInt(value);
        else if (name == QLatin1String("KanbanRPCardContentFontSizeIndex"))
            r.m_cardContentFontSizeIndex = toInt(value);
        else if (name == QLatin1String("KanbanRPBackgroundType"))
            r.m_backgroundType = toInt(value);
        else if (name == QLatin1String("KanbanRPBackgroundSolidColor"))
            r.m_backgroundSolidColor = value;
        else if (name == QLatin1String("KanbanRPBackgroundGradientIndex"))
            r.m_backgroundGradientIndex = toInt(value);
        else if (name == QLatin1String("KanbanRPBackgroundImgPath"))
            r.m_backgroundImagePath = value;
        else if (name == QLatin1String("KanbanRPBackgroundTransparency"))
            r.m_backgroundTransparency = toInt(value);
    });
    FormatManager::s_parseKanbanConfigMap[toUint(key)] = r;
}

void readPageOption(const QDomElement& e, const QString& key)
{
    PageOption r;
    forEachAttribute(e, [&](const QString& name, const QString& value) {
        const bool one = number(value) == 1;
        if (name == QLatin1String("Overlap"))
            r.overlap = one;
        else if (name == QLatin1String("FreeFloating"))
            r.freeFloating = one;
        else if (name == QLatin1String("AlignWidth"))
            r.alignWidth = one;
    });
    FormatManager::s_pageOptions.insert(static_cast<unsigned int>(toInt(key)), r);
}

// The target's text after its first "/", under the document's folder.
// Targets come from the file, so one that would lead out of the folder
// (a ".." part, an absolute path, a link) is refused.
bool relationPath(const QString& folder, const QString& target, QString& path)
{
    const int slash = target.indexOf(QLatin1Char('/'));
    const QString relative = slash < 0 ? QString() : target.mid(slash + 1);
    if (relative.startsWith(QLatin1Char('/')) || relative.startsWith(QLatin1Char('\\')))
        return false;
    const QStringList parts = relative.split(QRegExp(QStringLiteral("[/\\\\]")));
    if (parts.contains(QStringLiteral("..")))
        return false;
    path = folder + relative;
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    return true;
}

void readRelation(const QDomElement& e, const QString& key, const QString& folder)
{
    const QString target = e.attribute(QStringLiteral("Target"));
    QString path;
    if (!relationPath(folder, target, path)) {
        qWarning().noquote() << "parseFormats refused relationship" << key << "target :" << target;
        return;
    }
    FormatManager::s_parseRelatMap[toUint(key)] = path;
}

} // namespace

bool FormatManager::parseFormats(const QString& folder, const QString& path)
{
    QDomDocument document;
    if (!LMFilePathManager::loadXmlFile(document, path))
        return false;
    const QDomElement root = document.documentElement();
    const QString ix = QStringLiteral("IX");
    const QString idx = QStringLiteral("Idx");
    for (QDomElement section = root.firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        const QString name = section.tagName();
        if (name == QLatin1String("Colors"))
            forEachEntry(section, ix, readColor);
        else if (name == QLatin1String("FillFmts"))
            forEachEntry(section, ix, readFill);
        else if (name == QLatin1String("LineFmts"))
            forEachEntry(section, ix, readLine);
        else if (name == QLatin1String("ShadowFmts"))
            forEachEntry(section, ix, readShadow);
        else if (name == QLatin1String("CharFmts"))
            forEachEntry(section, ix, readChar);
        else if (name == QLatin1String("BlockFmts"))
            forEachEntry(section, ix, readBlock);
        else if (name == QLatin1String("ListFmts"))
            forEachEntry(section, ix, readList);
        else if (name == QLatin1String("Images"))
            forEachEntry(section, ix, readImage);
        else if (name == QLatin1String("OutlineRtConfig"))
            forEachEntry(section, idx, readOutline);
        else if (name == QLatin1String("KanbanRightPanelSetting"))
            forEachEntry(section, idx, readKanban);
        else if (name == QLatin1String("PageOption"))
            forEachEntry(section, QStringLiteral("ID"), readPageOption);
        else if (name == QLatin1String("Relationships"))
            forEachEntry(
                section, ix, [&](const QDomElement& e, const QString& key) { readRelation(e, key, folder); });
    }
    return true;
}
