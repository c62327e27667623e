#pragma once

// Readable failure messages for Qt values in GoogleTest assertions; every
// test source sees these (forced include from the test helper).

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray& value, std::ostream* os)
{
    if (value.size() > 200)
        *os << "QByteArray(" << value.size() << " bytes) \"" << value.left(200).toStdString() << "...\"";
    else
        *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '[' << value.join(QStringLiteral(", ")).toStdString() << ']';
}

inline void PrintTo(const QPointF& value, std::ostream* os)
{
    *os << '(' << value.x() << ", " << value.y() << ')';
}

inline void PrintTo(const QRectF& value, std::ostream* os)
{
    *os << "QRectF(" << value.x() << ", " << value.y() << ' ' << value.width() << 'x' << value.height() << ')';
}

inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}
