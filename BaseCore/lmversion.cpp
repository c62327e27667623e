#include "lmversion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>

#ifndef TESSALY_VENDOR_PREFIX
#define TESSALY_VENDOR_PREFIX "com.apple"
#endif
#ifndef TESSALY_OH_BUNDLE_NAME
#define TESSALY_OH_BUNDLE_NAME "com.corvane.tessaly"
#endif

namespace {
const char* const kLibraryVersion = "13.0.16";

struct LanguageInfo
{
    const char* brev;
    const char* locale;
    QLocale::Language language;
};

// Indexed by language id. Indonesian has a short code but no locale of its
// own yet; it is treated like an unknown id for the locale forms.
const LanguageInfo kLanguages[] = {
    {"en", "en-US", QLocale::English},  {"fr", "fr-FR", QLocale::French},  {"de", "de-DE", QLocale::German},
    {"jp", "ja-JP", QLocale::Japanese}, {"cn", "zh-CN", QLocale::Chinese}, {"ch", "zh-TW", QLocale::Chinese},
    {"es", "es-ES", QLocale::Spanish},  {"it", "it-IT", QLocale::Italian}, {"pt", "pt-BR", QLocale::Portuguese},
    {"ru", "ru-RU", QLocale::Russian},  {"ko", "ko-KR", QLocale::Korean},  {"id", "", QLocale::English},
};

const LanguageInfo* currentLanguage()
{
    const int id = LMVersion::s_langID;
    if (id < 0 || id >= int(sizeof(kLanguages) / sizeof(kLanguages[0])))
        return nullptr;
    return &kLanguages[id];
}
} // namespace

int LMVersion::s_langID = 4;
int LMVersion::s_langPackingID = 4;
int LMVersion::s_pid = 5370;
bool LMVersion::s_officeAddin = false;
QFont LMVersion::s_font;
QStringList LMVersion::s_fontFamilyList;
QList<double> LMVersion::s_fontSizeList;
QList<int> LMVersion::s_tableFontSizeList;
QMap<int, QStringList> LMVersion::s_fontMap;
QString LMVersion::s_did;
QString LMVersion::s_cefPreloadUrl = QStringLiteral("/Config/formula/cefNetworkProxy.html");

QString LMVersion::s_cloud;
QString LMVersion::s_svg;
QString LMVersion::s_share;
QString LMVersion::s_homePage;
QString LMVersion::s_accountURL;
QString LMVersion::s_userApi;
QString LMVersion::s_aiWsUrl;
QString LMVersion::s_aiPPTWsUrl;
QString LMVersion::s_aiHttpUrl;
QString LMVersion::s_aiPPTHttpUrl;
QString LMVersion::s_TSHttpUrl;
QString LMVersion::s_apiHttpUrl;
QString LMVersion::s_newCefUrl;
QString LMVersion::s_teamCefUrl;
QString LMVersion::s_ohosUserInfoUrl;
QString LMVersion::s_refreshTokenAuthUrl;

LMVersion::LMVersion()
{
    parseString(QLatin1String(kLibraryVersion));
}

LMVersion::LMVersion(quint32 code)
    : m_major(int((code >> 8) & 0xFF))
    , m_minor(int(code & 0xFF))
{
    if (m_major == 0) {
        parseString(QLatin1String(kLibraryVersion));
        m_build = 0;
    }
}

LMVersion::LMVersion(const QString& text)
{
    parseString(text);
    if (m_major == 0)
        parseString(QLatin1String(kLibraryVersion));
}

void LMVersion::parseString(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    auto number = [](const QString& part) { return part.toInt(); }; // not a number gives 0
    if (parts.size() >= 1)
        m_major = number(parts.at(0));
    if (parts.size() >= 2)
        m_minor = number(parts.at(1));
    if (parts.size() >= 3)
        m_build = number(parts.at(2));
}

bool LMVersion::isNewerThan(const LMVersion& other) const
{
    if (!isValid() || !other.isValid())
        return false;
    if (m_major != other.m_major)
        return m_major > other.m_major;
    if (m_minor != other.m_minor)
        return m_minor > other.m_minor;
    return m_build > other.m_build;
}

bool LMVersion::npsCheckVersion(const LMVersion& other) const
{
    if (!isValid() || !other.isValid())
        return false;
    if (m_major > other.m_major)
        return true;
    return m_major == other.m_major && m_minor >= other.m_minor;
}

double LMVersion::strToVal(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return text.toDouble();
    QString joined = parts.at(0) + QLatin1Char('.');
    for (int i = 1; i < parts.size(); ++i)
        joined += parts.at(i);
    return joined.toDouble();
}

void LMVersion::initUIFont()
{
    s_fontFamilyList = QFontDatabase().families();
    for (double size : {9.0, 10.0, 10.5, 11.0, 12.0, 14.0, 16.0, 18.0, 20.0, 24.0, 32.0})
        s_fontSizeList.append(size);
    for (int size : {9, 10, 11, 12, 14, 16, 18, 20, 24, 32})
        s_tableFontSizeList.append(size);

    const QString yaheiName = QString::fromUtf8("\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91");
    const QByteArray yaheiLocal = yaheiName.toLocal8Bit();
    for (const QString& family : qAsConst(s_fontFamilyList)) {
        if (family.contains(QLatin1String("Microsoft YaHei")) || family.toLocal8Bit() == yaheiLocal
            || family == yaheiName) {
            s_font = QFont(family);
            s_font.setItalic(false);
            return;
        }
    }
    s_font = QApplication::font("QMenu");
    if (!s_fontFamilyList.isEmpty() && !s_fontFamilyList.contains(s_font.family()))
        s_font.setFamily(s_fontFamilyList.first());
}

void LMVersion::parseCmdArgs()
{
    if (QCoreApplication::arguments().contains(QStringLiteral("--office_addin")))
        s_officeAddin = true;
}

bool LMVersion::isShortLang()
{
    return s_langID == 4 || s_langID == 5;
}

bool LMVersion::isKoSpecialProcessing()
{
    return false;
}

QString LMVersion::langBrev()
{
    const LanguageInfo* info = currentLanguage();
    return info ? QLatin1String(info->brev) : QString();
}

QString LMVersion::getLang()
{
    const LanguageInfo* info = currentLanguage();
    return info ? QLatin1String(info->locale) : QString();
}

QLocale LMVersion::getLocaleLanguage()
{
    const LanguageInfo* info = currentLanguage();
    return QLocale(info ? info->language : QLocale::English, QLocale::AnyCountry);
}

QString LMVersion::productName()
{
    return QStringLiteral("Tessaly");
}

QString LMVersion::productBrev()
{
    return QStringLiteral("tsly");
}

QString LMVersion::lowProductName()
{
    return QStringLiteral("app_name_cn");
}

QString LMVersion::macName()
{
    return QStringLiteral(TESSALY_VENDOR_PREFIX ".") + productName();
}

QString LMVersion::osNameBrev()
{
    return QStringLiteral("mac");
}

QString LMVersion::ohBundleName()
{
    return QStringLiteral(TESSALY_OH_BUNDLE_NAME);
}
