#pragma once

#include "lmobjectmodule_global.h"

#include <QSet>
#include <QTextDocument>

#include <functional>

class LMDocument;

// A text document that reads no file of the machine on its own: pictures an
// HTML text names are loaded only from the document's own folders (the
// program's temporary folder, the unpacked document), nothing else is read.
// Resources added with addResource() are used as they are.
class LMOBJECTMODULE_EXPORT LMTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    // The document whose folders count as its own; none gives the
    // program's temporary folder and the document being loaded only.
    using OwnerLookup = std::function<const LMDocument*()>;

    explicit LMTextDocument(QObject* parent = nullptr);
    explicit LMTextDocument(OwnerLookup owner, QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    OwnerLookup m_owner;
    QSet<QString> m_refused;
};
