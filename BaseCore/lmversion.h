#pragma once

#include "lmbase_global.h"

#include <QFont>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

// A three-part version number (major.minor.build), and the class-wide data
// about the running program: interface language, product words, fonts and
// the base addresses of the maker's services.
class LMBASE_EXPORT LMVersion
{
public:
    LMVersion();
    explicit LMVersion(quint32 code);
    explicit LMVersion(const QString& text);

    void parseString(const QString& text);
    bool isNewerThan(const LMVersion& other) const;
    bool npsCheckVersion(const LMVersion& other) const;

    int getMajor() const { return m_major; }
    int getMinor() const { return m_minor; }
    int getBuild() const { return m_build; }
    bool isValid() const { return m_major > 0 && m_minor >= 0; }

    static double strToVal(const QString& text);
    static void initUIFont();
    static void parseCmdArgs();

    static bool isShortLang();
    static bool isKoSpecialProcessing();
    static QString langBrev();
    static QString getLang();
    static QLocale getLocaleLanguage();

    static QString productName();
    static QString productBrev();
    static QString lowProductName();
    static QString macName();
    static QString osNameBrev();
    static QString ohBundleName();

    static int s_langID;
    static int s_langPackingID;
    static int s_pid;
    static bool s_officeAddin;
    static QFont s_font;
    static QStringList s_fontFamilyList;
    static QList<double> s_fontSizeList;
    static QList<int> s_tableFontSizeList;
    static QMap<int, QStringList> s_fontMap;
    static QString s_did;
    static QString s_cefPreloadUrl;

    static QString s_cloud;
    static QString s_svg;
    static QString s_share;
    static QString s_homePage;
    static QString s_accountURL;
    static QString s_userApi;
    static QString s_aiWsUrl;
    static QString s_aiPPTWsUrl;
    static QString s_aiHttpUrl;
    static QString s_aiPPTHttpUrl;
    static QString s_TSHttpUrl;
    static QString s_apiHttpUrl;
    static QString s_newCefUrl;
    static QString s_teamCefUrl;
    static QString s_ohosUserInfoUrl;
    static QString s_refreshTokenAuthUrl;

private:
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
};
