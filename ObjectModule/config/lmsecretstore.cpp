#include "lmsecretstore.h"

#include "lmversion.h"
#include "runinglog.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <qt5keychain/keychain.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// A desktop keyring may ask the user to unlock it; give that time, but never
// hang the settings forever when the service does not answer.
constexpr int kStoreTimeoutMs = 15000;

struct Outcome
{
    QSemaphore done;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QString text;
};

// The system credential store through QtKeychain. QtKeychain queues its jobs
// on an executor that lives in the thread of its first use and needs that
// thread's event loop; the settings are read on the start-up thread and
// written on the GUI thread, so every job runs on one thread of our own and
// callers wait for its answer.
class KeychainStore : public LMSecretStore
{
public:
    KeychainStore() { m_thread.setObjectName(QStringLiteral("credential store")); }

    ~KeychainStore() override
    {
        if (m_thread.isRunning()) {
            m_thread.quit();
            m_thread.wait(2000);
        }
        delete m_context;
    }

    ReadResult readSecret(const QString& key, QString& value) override
    {
        auto outcome = run(key, [key](const std::shared_ptr<Outcome>& out) {
            auto* job = new QKeychain::ReadPasswordJob(serviceName());
            job->setKey(key);
            return start(job, out, true);
        });
        if (!outcome)
            return Failed;
        if (outcome->error == QKeychain::NoError) {
            value = outcome->text;
            return Found;
        }
        if (outcome->error == QKeychain::EntryNotFound)
            return NotFound;
        logFailure("read", key, *outcome);
        return Failed;
    }

    bool writeSecret(const QString& key, const QString& value) override
    {
        auto outcome = run(key, [key, value](const std::shared_ptr<Outcome>& out) {
            auto* job = new QKeychain::WritePasswordJob(serviceName());
            job->setKey(key);
            job->setTextData(value);
            return start(job, out, false);
        });
        if (!outcome)
            return false;
        if (outcome->error == QKeychain::NoError)
            return true;
        logFailure("write", key, *outcome);
        return false;
    }

    bool removeSecret(const QString& key) override
    {
        auto outcome = run(key, [key](const std::shared_ptr<Outcome>& out) {
            auto* job = new QKeychain::DeletePasswordJob(serviceName());
            job->setKey(key);
            return start(job, out, false);
        });
        if (!outcome)
            return false;
        if (outcome->error == QKeychain::NoError || outcome->error == QKeychain::EntryNotFound)
            return true;
        logFailure("remove", key, *outcome);
        return false;
    }

private:
    static QString serviceName() { return LMVersion::productName(); }

    static bool start(QKeychain::Job* job, const std::shared_ptr<Outcome>& out, bool isRead)
    {
        job->setAutoDelete(true);
        // Never let the library fall back to a plain-text settings file.
        job->setInsecureFallback(false);
        QObject::connect(job, &QKeychain::Job::finished, [out, isRead](QKeychain::Job* finished) {
            out->error = finished->error();
            out->errorText = finished->errorString();
            if (isRead && out->error == QKeychain::NoError)
                out->text = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
            out->done.release();
        });
        job->start();
        return true;
    }

    template <typename Starter> std::shared_ptr<Outcome> run(const QString& key, Starter starter)
    {
        // The session bus connection behind the store needs the application
        // object.
        if (!QCoreApplication::instance()) {
            RuningLog::errorLog(QStringLiteral("credential store unavailable (no application) for ") + key);
            return nullptr;
        }
        {
            std::lock_guard<std::mutex> lock(m_startMutex);
            if (!m_context) {
                m_context = new QObject;
                m_context->moveToThread(&m_thread);
                m_thread.start();
            }
        }
        if (QThread::currentThread() == &m_thread)
            return nullptr;
        auto outcome = std::make_shared<Outcome>();
        QMetaObject::invokeMethod(
            m_context, [starter, outcome]() { starter(outcome); }, Qt::QueuedConnection);
        if (!outcome->done.tryAcquire(1, kStoreTimeoutMs)) {
            RuningLog::errorLog(QStringLiteral("credential store did not answer for ") + key);
            return nullptr;
        }
        return outcome;
    }

    static void logFailure(const char* what, const QString& key, const Outcome& outcome)
    {
        // Only the key name and the store's own message: never the secret.
        RuningLog::errorLog(QStringLiteral("credential store could not %1 %2: %3 (%4)")
                                .arg(QLatin1String(what), key, outcome.errorText)
                                .arg(int(outcome.error)));
    }

    QThread m_thread;
    QObject* m_context = nullptr;
    std::mutex m_startMutex;
};

std::atomic<LMSecretStore*> s_installed { nullptr };

} // namespace

LMSecretStore::~LMSecretStore() = default;

LMSecretStore* LMSecretStore::instance()
{
    if (LMSecretStore* store = s_installed.load())
        return store;
    static KeychainStore systemStore;
    return &systemStore;
}

void LMSecretStore::setInstance(LMSecretStore* store)
{
    s_installed.store(store);
}
