#include "lmhyperlinkfollowutil.h"

#include <QStringList>

QString LMHyperlinkFollowUtil::ptr2String(const void* pointer)
{
    if (!pointer)
        return QString();
    return QString::number(quint64(reinterpret_cast<quintptr>(pointer)), 16);
}

quint64 LMHyperlinkFollowUtil::string2Ptr(const QString& text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 16);
    return ok ? value : 0;
}

QString LMHyperlinkFollowUtil::pageShapeIds2String(const QMap<quint32, QSet<quint32>>& ids)
{
    QString text;
    bool first = true;
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it) {
        if (!first)
            text += QLatin1Char('|');
        first = false;
        if (it.value().isEmpty())
            continue;
        QStringList topics;
        for (quint32 id : it.value())
            topics << QString::number(id);
        text += QString::number(it.key()) + QLatin1Char(':') + topics.join(QLatin1Char(','));
    }
    return text;
}

QMap<quint32, QSet<quint32>> LMHyperlinkFollowUtil::string2PageShapeIds(const QString& text)
{
    QMap<quint32, QSet<quint32>> ids;
    if (text.isEmpty())
        return ids;
    for (const QString& piece : text.split(QLatin1Char('|'))) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        QSet<quint32> topics;
        for (const QString& topic : parts[1].split(QLatin1Char(',')))
            topics.insert(topic.toUInt());
        ids.insert(parts[0].toUInt(), topics);
    }
    return ids;
}
