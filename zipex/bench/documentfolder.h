#pragma once

// A document folder of about 30 MB as the program saves one: a large XML
// description, one binary file per page and pictures that do not compress.

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

namespace tessaly::bench {

inline void makeDocumentFolder(const QString& root)
{
    QRandomGenerator random(42);
    QDir().mkpath(root + QStringLiteral("/pages"));
    QDir().mkpath(root + QStringLiteral("/media"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    QByteArray xml;
    for (int i = 0; xml.size() < 6 << 20; ++i)
        xml += "<Topic ID=\"" + QByteArray::number(i) + "\"><Text V=\"Topic number " + QByteArray::number(i)
            + "\"/><Pos X=\"" + QByteArray::number(i * 7 % 1000) + "\" Y=\"12.5\"/></Topic>\n";
    write(root + QStringLiteral("/document.xml"), xml);
    for (int page = 0; page < 60; ++page) {
        QByteArray data(64 << 10, '\0');
        for (int i = 0; i < data.size(); i += 4)
            data[i] = char(random.bounded(16));
        write(root + QStringLiteral("/pages/page%1.bin").arg(page), data);
    }
    for (int picture = 0; picture < 20; ++picture) {
        QByteArray data(1 << 20, '\0');
        random.fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
        write(root + QStringLiteral("/media/picture%1.png").arg(picture), data);
    }
}

} // namespace tessaly::bench
