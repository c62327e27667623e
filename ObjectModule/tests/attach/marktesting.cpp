#include "marktesting.h"

#include "lmfilepathmanager.h"
#include "lmmarkdata.h"
#include "lmmarkgroup.h"
#include "lmmarksheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <time.h>

namespace marktest {

ScopedTimeZone::ScopedTimeZone(const char* zone)
    : m_old(qgetenv("TZ"))
    , m_hadOld(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_hadOld)
        qputenv("TZ", m_old);
    else
        qunsetenv("TZ");
    tzset();
}

LMMarkGroup* makeGroup(const QString& name, bool text, const QStringList& marks)
{
    LMMarkGroup* group = new LMMarkGroup(text);
    group->m_name = name;
    group->m_displayName = name;
    for (const QString& markName : marks) {
        LMMarkData* mark = new LMMarkData();
        mark->m_groupName = name;
        mark->m_name = markName;
        mark->m_displayName = markName;
        group->m_marks.append(mark);
    }
    return group;
}

CatalogueFixture::CatalogueFixture()
{
    LMMarkSheet* catalogue = LMMarkSheet::getInstance();
    catalogue->clear(true);
    QStringList levels;
    for (int i = 1; i <= 9; ++i)
        levels << QStringLiteral("level%1").arg(i);
    LMMarkGroup* priority = makeGroup(QStringLiteral("priority"), false, levels);
    priority->m_predefine = true;
    LMMarkGroup* progress = makeGroup(QStringLiteral("progress"), false, levels);
    progress->m_predefine = true;
    LMMarkGroup* resource
        = makeGroup(QStringLiteral("resource"), true, { QStringLiteral("Ann"), QStringLiteral("Bob") });
    resource->m_resource = true;
    resource->m_predefine = true;
    catalogue->addMarkGroup(priority);
    catalogue->addMarkGroup(progress);
    catalogue->addMarkGroup(resource);
}

CatalogueFixture::~CatalogueFixture()
{
    LMMarkSheet::getInstance()->clear(true);
}

LMMarkSheet* CatalogueFixture::sheet() const
{
    return LMMarkSheet::getInstance();
}

LMMarkGroup* CatalogueFixture::group(const QString& name) const
{
    return LMMarkSheet::getInstance()->groupByName(name);
}

QDateTime local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

unsigned int at(int year, int month, int day, int hour, int minute, int second)
{
    return unsigned(local(year, month, day, hour, minute, second).toSecsSinceEpoch());
}

QString configFile(const QString& name)
{
    return LMFilePathManager::configPath(name);
}

void removeConfigFile(const QString& name)
{
    const QString path = configFile(name);
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace marktest
