#pragma once

#include <QCryptographicHash>
#include <QString>

// Identifiers that name a machine or a person (the client sign, the distinct
// id of the usage tracking) never reach a log in the clear. This short
// digest still lets support tell two machines apart in a user's logs.
inline QString maskIdentifier(const QString& identifier)
{
    if (identifier.isEmpty())
        return QStringLiteral("<empty>");
    const QByteArray digest
        = QCryptographicHash::hash(identifier.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("<sha256:%1, %2 chars>")
        .arg(QString::fromLatin1(digest.left(8)))
        .arg(identifier.size());
}
