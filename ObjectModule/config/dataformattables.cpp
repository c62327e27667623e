// The localised value-format tables, the format lists built from them and
// the usage-event forwarders.

#include "dataformat.h"
#include "dataformatdetail.h"

#include "datatrack.h"
#include "lmdocument.h"
#include "lmfilepathmanager.h"
#include "lmversion.h"
#include "resourcemgr.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMutexLocker>

#include <algorithm>

namespace {

QString attributeOf(const QDomElement& element, const char* name)
{
    return element.attribute(QLatin1String(name));
}

// A position read from a table file indexes its table: keep it inside.
int clampedPosition(int position, int size)
{
    return size > 0 ? std::clamp(position, 0, size - 1) : 0;
}

void readDefault(const QDomElement& element, int& position)
{
    const QString text = attributeOf(element, "Default");
    if (!text.isEmpty())
        position = text.toInt();
}

void readPictures(
    const QDomElement& element, QStringList& pictures, int& position, bool userChose, const QString& chosen)
{
    pictures.clear();
    readDefault(element, position);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString picture = attributeOf(child, "Format");
        if (!picture.isEmpty())
            pictures << picture;
    }
    if (userChose) {
        const int found = pictures.indexOf(chosen);
        if (found >= 0)
            position = found;
    }
}

void ensureLoaded()
{
    if (DataFormat::s_isLoaded.load(std::memory_order_acquire))
        return;
    QMutexLocker lock(&LMDocument::s_loadMutex);
    if (!DataFormat::s_isLoaded.load(std::memory_order_acquire))
        DataFormat::loadLocalize();
}

} // namespace

namespace dataformatdetail {

void loadTables(const QDomDocument& doc, quint32 userSetMask, const QString& dateFormat,
    const QString& timeFormat, const QString& currencyUnit)
{
    const QDomElement root = doc.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const QString name = element.tagName();
        if (name == QLatin1String("DTUnits")) {
            int i = 0;
            for (QDomElement child = element.firstChildElement(); !child.isNull() && i < 8;
                 child = child.nextSiblingElement(), ++i) {
                const QString local = attributeOf(child, "Local");
                if (!local.isEmpty())
                    DataFormat::s_dtUnits[i] = local;
            }
        } else if (name == QLatin1String("Strings")) {
            int i = 0;
            for (QDomElement child = element.firstChildElement(); !child.isNull() && i < 3;
                 child = child.nextSiblingElement(), ++i)
                DataFormat::s_strFormts[i] = attributeOf(child, "Local");
        } else if (name == QLatin1String("Durations")) {
            for (QDomElement child = element.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                const QString local = attributeOf(child, "Local");
                if (!local.isEmpty())
                    DataFormat::s_durUnits.append(local);
            }
        } else if (name == QLatin1String("Dates")) {
            readPictures(
                element, DataFormat::s_dateFormats, DataFormat::s_defDateFmt, userSetMask & 0x1, dateFormat);
        } else if (name == QLatin1String("Times")) {
            readPictures(
                element, DataFormat::s_timeFormats, DataFormat::s_defTimeFmt, userSetMask & 0x4, timeFormat);
        } else if (name == QLatin1String("Units")) {
            DataFormat::s_numberUnits.clear();
            for (QDomElement child = element.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement())
                DataFormat::s_numberUnits.append(
                    { attributeOf(child, "Local"), attributeOf(child, "Flag"), QString() });
        } else if (name == QLatin1String("Currency")) {
            DataFormat::s_currencyUnits.clear();
            readDefault(element, DataFormat::s_defCurrencyFmt);
            for (QDomElement child = element.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement()) {
                DataFormat::s_currencyUnits.append({ attributeOf(child, "Local"),
                    attributeOf(child, "NewFlag"), attributeOf(child, "Flag") });
            }
            if (userSetMask & 0x2) {
                for (int i = 0; i < DataFormat::s_currencyUnits.size(); ++i) {
                    if (DataFormat::s_currencyUnits.at(i).newFlag == currencyUnit) {
                        DataFormat::s_defCurrencyFmt = i;
                        break;
                    }
                }
            }
        }
    }
    // Callers index the tables with these; a file may say anything.
    DataFormat::s_defDateFmt = clampedPosition(DataFormat::s_defDateFmt, DataFormat::s_dateFormats.size());
    DataFormat::s_defTimeFmt = clampedPosition(DataFormat::s_defTimeFmt, DataFormat::s_timeFormats.size());
    DataFormat::s_defCurrencyFmt
        = clampedPosition(DataFormat::s_defCurrencyFmt, DataFormat::s_currencyUnits.size());
}

} // namespace dataformatdetail

// --- tables ------------------------------------------------------------------

void DataFormat::init()
{
    ensureLoaded();
}

void DataFormat::loadLocalize()
{
    const QString folder = ResourceMgr::configPath(QString()) + QStringLiteral("DataFormat/");
    QDomDocument doc;
    if (!LMFilePathManager::loadXmlFile(doc, folder + LMVersion::langBrev() + QStringLiteral(".xml"))) {
        doc = QDomDocument();
        LMFilePathManager::loadXmlFile(doc, folder + QStringLiteral("en.xml"));
    }
    const LMConfig& settings = LMDocument::s_config;
    dataformatdetail::loadTables(doc, settings.m_formatUserSetMask, settings.m_dateFormat,
        settings.m_timeFormat, settings.m_currencyUnit);
    s_isLoaded.store(true, std::memory_order_release);
}

// --- format lists --------------------------------------------------------------

void DataFormat::generateFormats(
    QList<QString>& list, eDataType type, bool grouping, int decimals, int unitIndex, const QString& unitText)
{
    ensureLoaded();
    list.clear();

    const QString decimalPart
        = decimals >= 1 ? QLatin1Char('.') + QString(decimals, QLatin1Char('0')) : QString();
    const QString body = (grouping ? QStringLiteral("#,###") : QString()) + QLatin1Char('0') + decimalPart;
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };

    switch (type) {
    case dtText:
        list << QStringLiteral("@") << QStringLiteral("@+") << QStringLiteral("@-");
        break;
    case dtNumber:
        if (!unitText.isEmpty()) {
            list << body + QLatin1Char(' ') + quoted(unitText);
        } else if (unitIndex >= 2 && unitIndex <= s_numberUnits.size() - 2) {
            const FmtUnit& unit = s_numberUnits.at(unitIndex);
            list << body + QLatin1Char(' ') + quoted(unit.newFlag)
                 << body + QLatin1Char(' ') + quoted(unit.local);
        } else {
            list << body;
        }
        break;
    case dtDate:
        list = s_dateFormats;
        break;
    case dtCurrency:
        if (unitIndex >= 1 && unitIndex < s_currencyUnits.size()) {
            const FmtUnit& unit = s_currencyUnits.at(unitIndex);
            list << quoted(unit.flag) + QLatin1Char(' ') + body
                 << quoted(unit.newFlag) + QLatin1Char(' ') + body
                 << body + QLatin1Char(' ') + quoted(unit.newFlag)
                 << body + QLatin1Char(' ') + quoted(unit.local);
        } else {
            list << body;
        }
        break;
    case dtPercent:
        list << QLatin1Char('0') + decimalPart + QLatin1Char('%');
        break;
    case dtScientific:
        list << QLatin1Char('0') + decimalPart + QStringLiteral("E+00")
             << QLatin1Char('0') + decimalPart + QStringLiteral("E+0");
        break;
    default:
        break;
    }
}

// --- usage events ----------------------------------------------------------------

void DataFormat::data_eventNsVec(const char* event, const char* key1, const char* value1, const char* key2,
    const char* value2, const char* key3, const char* value3, const char* key4, const char* value4,
    const char* key5, const char* value5, const char* key6, const char* value6, const char* key7,
    const char* value7, const char* key8, const char* value8, const char* key9, const char* value9,
    const char* key10, const char* value10, const char* key11, const char* value11, const char* key12,
    const char* value12, const char* key13, const char* value13, const char* key14, const char* value14,
    const char* key15, const char* value15, const char* key16, const char* value16, const char* key17,
    const char* value17, const char* key18, const char* value18, const char* key19, const char* value19,
    const char* key20, const char* value20, const char* key21, const char* value21, const char* key22,
    const char* value22, const char* key23, const char* value23, const char* key24, const char* value24,
    const char* key25, const char* value25, const char* key26, const char* value26, const char* key27,
    const char* value27)
{
    DataTrack::track(event, key1, value1, key2, value2, key3, value3, key4, value4, key5, value5, key6,
        value6, key7, value7, key8, value8, key9, value9, key10, value10, key11, value11, key12, value12,
        key13, value13, key14, value14, key15, value15, key16, value16, key17, value17, key18, value18, key19,
        value19, key20, value20, key21, value21, key22, value22, key23, value23, key24, value24, key25,
        value25, key26, value26, key27, value27);
}

void DataFormat::data_eventNs(
    const char* event, const char* key1, const char* value1, const char* key2, const char* value2, long extra)
{
    Q_UNUSED(extra);
    DataTrack::track(event, key1, value1, key2, value2);
}

void DataFormat::data_profile_set(const char* key, const char* value)
{
    DataTrack::sensorsProfileSet(key, value);
}

void DataFormat::dataRegisterProprerties(const char* key, const char* value)
{
    DataTrack::sensorsRegisterProprerties(key, value);
}
