#pragma once

#include "lmobjectmodule_global.h"

#include <QString>

// Where the settings keep their secrets (the proxy password and the access
// tokens of outside services): the desktop's credential store, never a file.
// Every operation answers whether the store confirmed it, so a caller can
// keep an older copy until the secret is known to be safe.
class LMOBJECTMODULE_EXPORT LMSecretStore
{
public:
    enum ReadResult { Found, NotFound, Failed };

    virtual ~LMSecretStore();

    virtual ReadResult readSecret(const QString& key, QString& value) = 0;
    virtual bool writeSecret(const QString& key, const QString& value) = 0;
    // Removing an entry that does not exist counts as success.
    virtual bool removeSecret(const QString& key) = 0;

    // The store the settings use: the system credential store, unless
    // another one was installed (tests use an in-memory store). An installed
    // store is not owned; pass null to go back to the system store.
    static LMSecretStore* instance();
    static void setInstance(LMSecretStore* store);
};
