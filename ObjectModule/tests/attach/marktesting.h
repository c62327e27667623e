#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class LMMarkGroup;
class LMMarkSheet;

namespace marktest {

// Sets the process's time zone for one test and restores the old one.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};

// Fills the process-wide catalogue with a priority and a progress group of
// nine marks each and a resource text group ("Ann", "Bob"); empties it again
// at the end.
class CatalogueFixture
{
public:
    CatalogueFixture();
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    LMMarkSheet* sheet() const;
    LMMarkGroup* group(const QString& name) const;
};

// A group with the given flags and marks named by `marks` (display names
// equal to the names).
LMMarkGroup* makeGroup(const QString& name, bool text, const QStringList& marks);

// Local time of a date and clock time, as a stored time.
unsigned int at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The user's configuration folder of the test process, emptied of what the
// mark tests write there.
QString configFile(const QString& name);
void removeConfigFile(const QString& name);
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

} // namespace marktest
