#pragma once

#include "lmobjectmodule_global.h"

#include <QMap>
#include <QSet>
#include <QString>

// Text forms of what a clipboard copy records for links into the current
// document: the source document (compared, never followed) and, per page,
// the topics that link to a copied topic.
class LMOBJECTMODULE_EXPORT LMHyperlinkFollowUtil
{
public:
    LMHyperlinkFollowUtil() = delete;

    static QString ptr2String(const void* pointer);
    static quint64 string2Ptr(const QString& text);
    static QString pageShapeIds2String(const QMap<quint32, QSet<quint32>>& ids);
    static QMap<quint32, QSet<quint32>> string2PageShapeIds(const QString& text);
};
