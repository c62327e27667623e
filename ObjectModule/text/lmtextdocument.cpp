#include "lmtextdocument.h"

#include "lmdocument.h"
#include "runinglog.h"

#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <utility>

namespace {
// Stands in for a picture that is not read: Qt's image handler loads the
// named file directly when the document answers no picture, so a refused
// picture must still get one.
QImage refusedPicture()
{
    QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// The local file a resource name stands for, or empty when it names none.
QString localFileOf(const QUrl& name)
{
    if (name.isLocalFile())
        return name.toLocalFile();
    if (name.scheme().isEmpty())
        return name.path();
    return QString();
}
} // namespace

LMTextDocument::LMTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

LMTextDocument::LMTextDocument(OwnerLookup owner, QObject* parent)
    : QTextDocument(parent)
    , m_owner(std::move(owner))
{
}

QVariant LMTextDocument::loadResource(int type, const QUrl& name)
{
    // The program's own resources and pictures written into the text itself
    // read nothing of the machine.
    const QString scheme = name.scheme();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data")
        || (scheme.isEmpty() && name.path().startsWith(QLatin1Char(':'))))
        return QTextDocument::loadResource(type, name);

    if (type == ImageResource) {
        const QString path = localFileOf(name);
        const LMDocument* owner = m_owner ? m_owner() : nullptr;
        if (!path.isEmpty() && LMDocument::isOwnPictureFile(path, owner)) {
            const QImage picture(QFileInfo(path).canonicalFilePath());
            if (!picture.isNull()) {
                addResource(type, name, picture);
                return picture;
            }
            return refusedPicture();
        }
    }

    const QString shown = name.toString();
    if (!m_refused.contains(shown)) {
        m_refused.insert(shown);
        RuningLog::warning(RuningLog::formatLogMsg(QString(), QStringLiteral("LMTextDocument::loadResource"), QString(),
            QStringLiteral("resource %1 is not a file of the document; not read").arg(shown)));
    }
    return type == ImageResource ? QVariant(refusedPicture()) : QVariant();
}
