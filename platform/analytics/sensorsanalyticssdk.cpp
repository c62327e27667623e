#include "sensorsanalyticssdk.h"

#include "replacementfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QUrl>
#include <QtDebug>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace sensors_analytics {

namespace {

constexpr std::size_t kMaxDistinctIdBytes = 255;
constexpr int kBatchSize = 30;
constexpr long kConnectTimeoutSecs = 5;
constexpr long kRequestTimeoutSecs = 15;
constexpr auto kShutdownGrace = std::chrono::milliseconds(1000);
// The staging file holds at most the queue's worth of records; a file far
// larger than that was not written by us and is read only this far.
constexpr qint64 kMaxStagingBytes = 64ll << 20;

std::atomic<bool> s_logEnabled { false };

void debugLog(const QString& text)
{
    if (s_logEnabled)
        qDebug().noquote() << "sensors_analytics:" << text;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Usage records name the machine; they leave it only over TLS, or to a
// collector on this machine itself (a local relay, or a test).
bool isAcceptableCollector(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

size_t discardBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

int abortCheck(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

void globalCurlInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class Client
{
public:
    Client(QString stagingPath, QUrl collector, std::string distinctId, std::size_t maxRecords)
        : m_stagingPath(std::move(stagingPath))
        , m_collector(std::move(collector))
        , m_distinctId(std::move(distinctId))
        , m_maxRecords(maxRecords)
    {
    }

    ~Client() { stopWorker(); }

    void registerSuperProperties(const utils::PropertiesNode& properties)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_superProperties.Merge(properties);
    }

    void track(const std::string& event, const utils::PropertiesNode& properties)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        utils::PropertiesNode merged = m_superProperties;
        merged.Merge(properties);
        QJsonObject record;
        record.insert(QStringLiteral("type"), QStringLiteral("track"));
        record.insert(QStringLiteral("event"), QString::fromStdString(event));
        record.insert(QStringLiteral("properties"), merged.ToJson());
        enqueueLocked(std::move(record));
    }

    void profileSet(const std::string& key, const std::string& value)
    {
        utils::PropertiesNode properties;
        properties.SetString(key, value);
        std::lock_guard<std::mutex> lock(m_mutex);
        QJsonObject record;
        record.insert(QStringLiteral("type"), QStringLiteral("profile_set"));
        record.insert(QStringLiteral("properties"), properties.ToJson());
        enqueueLocked(std::move(record));
    }

    std::size_t queued()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.size();
    }

    void requestFlush()
    {
        if (m_collector.isEmpty())
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
        m_flushRequested = true;
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
        m_wake.notify_all();
    }

    // Gives a flush in progress a short grace, then cuts the transfer off.
    void stopWorker()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
        if (!m_worker.joinable())
            return;
        if (!m_idle.wait_for(lock, kShutdownGrace, [this] { return !m_busy && !m_flushRequested; }))
            m_abort = true;
        lock.unlock();
        m_worker.join();
    }

    // Earlier staged records first, then the queue, the newest kept when
    // together they exceed the queue's bound.
    void writeStaging()
    {
        std::deque<QByteArray> records = readStagingFile();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const QByteArray& record : m_queue)
                records.push_back(record);
            m_queue.clear();
        }
        while (records.size() > m_maxRecords)
            records.pop_front();
        if (records.empty()) {
            QFile::remove(m_stagingPath);
            return;
        }
        QByteArray bytes;
        for (const QByteArray& record : records)
            bytes += record + '\n';
        if (zipex::replaceWholeFile(m_stagingPath, bytes))
            return;
        qWarning().noquote() << "sensors_analytics: cannot write the staging file" << m_stagingPath;
    }

private:
    void enqueueLocked(QJsonObject record)
    {
        record.insert(QStringLiteral("distinct_id"), QString::fromStdString(m_distinctId));
        record.insert(QStringLiteral("time"), QDateTime::currentMSecsSinceEpoch());
        if (m_queue.size() >= m_maxRecords) {
            m_queue.pop_front();
            // The dropped record may be one being sent right now.
            if (m_inFlight > 0)
                --m_inFlight;
        }
        m_queue.push_back(QJsonDocument(record).toJson(QJsonDocument::Compact));
    }

    std::deque<QByteArray> readStagingFile() const
    {
        std::deque<QByteArray> records;
        QFile file(m_stagingPath);
        if (!file.open(QIODevice::ReadOnly))
            return records;
        const QByteArray content = file.read(kMaxStagingBytes);
        for (const QByteArray& line : content.split('\n')) {
            if (line.isEmpty())
                continue;
            // A damaged line is dropped; the others still go out.
            if (!QJsonDocument::fromJson(line).isObject())
                continue;
            records.push_back(line);
            if (records.size() > m_maxRecords)
                records.pop_front();
        }
        return records;
    }

    void loadStaging()
    {
        std::deque<QByteArray> staged = readStagingFile();
        if (staged.empty()) {
            QFile::remove(m_stagingPath);
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = staged.rbegin(); it != staged.rend(); ++it)
            m_queue.push_front(*it);
        while (m_queue.size() > m_maxRecords)
            m_queue.pop_front();
        QFile::remove(m_stagingPath);
        debugLog(QStringLiteral("loaded %1 staged records").arg(staged.size()));
    }

    bool post(const QByteArray& body)
    {
        CURL* curl = curl_easy_init();
        if (!curl)
            return false;
        const QByteArray url = m_collector.toEncoded();
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, "Content-Type: application/json");
        // No "100 Continue" round trip before each batch.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSecs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, kRequestTimeoutSecs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_abort);
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        debugLog(QStringLiteral("batch of %1 bytes: curl %2, status %3")
                     .arg(body.size())
                     .arg(int(result))
                     .arg(status));
        return result == CURLE_OK && status >= 200 && status < 300;
    }

    void flushOnce()
    {
        loadStaging();
        while (!m_abort) {
            QByteArray body;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_queue.empty())
                    break;
                m_inFlight = int(std::min<std::size_t>(kBatchSize, m_queue.size()));
                body.append('[');
                for (int i = 0; i < m_inFlight; ++i) {
                    if (i > 0)
                        body.append(',');
                    body.append(m_queue[std::size_t(i)]);
                }
                body.append(']');
            }
            const bool sent = post(body);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (sent) {
                for (int i = 0; i < m_inFlight && !m_queue.empty(); ++i)
                    m_queue.pop_front();
            }
            m_inFlight = 0;
            // A failed batch stays queued for the next flush or run.
            if (!sent)
                break;
        }
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_flushRequested || m_stop; });
            if (m_flushRequested && !m_abort) {
                m_flushRequested = false;
                m_busy = true;
                lock.unlock();
                flushOnce();
                lock.lock();
                m_busy = false;
                m_idle.notify_all();
                continue;
            }
            m_flushRequested = false;
            m_idle.notify_all();
            if (m_stop)
                return;
        }
    }

    const QString m_stagingPath;
    const QUrl m_collector;
    const std::string m_distinctId;
    const std::size_t m_maxRecords;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QByteArray> m_queue;
    utils::PropertiesNode m_superProperties;
    int m_inFlight = 0;
    bool m_flushRequested = false;
    bool m_busy = false;
    bool m_stop = false;
    std::atomic<bool> m_abort { false };
    std::thread m_worker;
};

std::mutex s_clientMutex;
std::shared_ptr<Client> s_client;

std::shared_ptr<Client> currentClient()
{
    std::lock_guard<std::mutex> lock(s_clientMutex);
    return s_client;
}

} // namespace

bool Sdk::Init(const std::string& staging_file_path, const std::string& server_url,
    const std::string& distinct_id, bool, int max_staging_record_size)
{
    if (distinct_id.empty() || distinct_id.size() > kMaxDistinctIdBytes)
        return false;
    QUrl collector;
    if (!server_url.empty()) {
        const QUrl url(QString::fromStdString(server_url), QUrl::StrictMode);
        if (isAcceptableCollector(url)) {
            collector = url;
            globalCurlInit();
        } else {
            qWarning()
                << "sensors_analytics: the collector address is refused (https, or http to this machine,"
                   " only); events are staged and not sent";
        }
    }
    const std::size_t maxRecords = std::size_t(std::max(1, max_staging_record_size));
    std::lock_guard<std::mutex> lock(s_clientMutex);
    if (s_client)
        return false;
    s_client = std::make_shared<Client>(
        QString::fromStdString(staging_file_path), collector, distinct_id, maxRecords);
    return true;
}

void Sdk::EnableLog(bool enable)
{
    s_logEnabled = enable;
}

void Sdk::RegisterSuperProperties(const utils::PropertiesNode& properties)
{
    if (auto client = currentClient())
        client->registerSuperProperties(properties);
}

bool Sdk::Track(const std::string& event_name, const utils::PropertiesNode& properties)
{
    if (event_name.empty())
        return false;
    auto client = currentClient();
    if (!client)
        return false;
    client->track(event_name, properties);
    return true;
}

bool Sdk::Track(const std::string& event_name)
{
    return Track(event_name, utils::PropertiesNode());
}

bool Sdk::ProfileSetString(const std::string& key, const std::string& value)
{
    if (key.empty())
        return false;
    auto client = currentClient();
    if (!client)
        return false;
    client->profileSet(key, value);
    return true;
}

void Sdk::Flush()
{
    if (auto client = currentClient())
        client->requestFlush();
}

void Sdk::Shutdown()
{
    std::shared_ptr<Client> client;
    {
        std::lock_guard<std::mutex> lock(s_clientMutex);
        client.swap(s_client);
    }
    if (!client)
        return;
    client->stopWorker();
    client->writeStaging();
}

bool Sdk::IsInitialized()
{
    return bool(currentClient());
}

std::size_t Sdk::QueuedRecordCount()
{
    auto client = currentClient();
    return client ? client->queued() : 0;
}

} // namespace sensors_analytics
