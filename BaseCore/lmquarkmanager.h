#pragma once

#include "lmbase_global.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <atomic>

// The fixed table of the element, attribute and settings-key names of the
// program's files, numbered 1 to 530 by position. The numbers are the type
// codes stored in documents and never change; 0 means "no name".
class LMBASE_EXPORT QuarkManager
{
public:
    QuarkManager() = delete;

    static QString quarkToString(int id);
    static unsigned int quarkFromString(const QString& name);

    // Fills the table once; the lookups call it on first use.
    static void init();

private:
    static void fill();
    static void addAndVerify(unsigned int number, const QString& name);

    static std::atomic<bool> m_inited;
    static QVector<QString> m_names;
    static QHash<QString, unsigned int> m_idMap;
};
