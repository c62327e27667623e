#pragma once

// A minimal HTTP collector on 127.0.0.1 for tests: accepts connections on a
// thread of its own, reads one request per connection, records its request
// line and body, and answers with a fixed status.

#include <QByteArray>
#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessaly::test {

class LoopbackCollector
{
public:
    explicit LoopbackCollector(int status = 200)
        : m_status(status)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackCollector()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // Scheme, host and port, without a path.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    void setStatus(int status) { m_status = status; }
    int connections() const { return m_connections; }

    QList<QByteArray> bodies() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bodies;
    }

    QList<QByteArray> requestLines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requestLines;
    }

    bool waitForRequests(int count, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(
            lock, std::chrono::milliseconds(timeoutMs), [&] { return m_bodies.size() >= count; });
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd fd { m_listener, POLLIN, 0 };
            if (::poll(&fd, 1, 50) <= 0)
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_connections;
            handle(client);
            ::close(client);
        }
    }

    void handle(int client)
    {
        QByteArray data;
        int headerEnd = -1;
        qint64 contentLength = 0;
        char buffer[65536];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
                break;
            if (std::chrono::steady_clock::now() > deadline)
                return;
            pollfd fd { client, POLLIN, 0 };
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                return;
            data.append(buffer, int(n));
            if (headerEnd < 0) {
                headerEnd = data.indexOf("\r\n\r\n");
                if (headerEnd >= 0) {
                    for (const QByteArray& line : data.left(headerEnd).split('\n')) {
                        if (line.toLower().startsWith("content-length:"))
                            contentLength = line.mid(15).trimmed().toLongLong();
                    }
                }
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requestLines << data.left(data.indexOf("\r\n"));
            m_bodies << data.mid(headerEnd + 4, int(contentLength));
        }
        const QByteArray reply = "HTTP/1.1 " + QByteArray::number(int(m_status))
            + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)::write(client, reply.constData(), size_t(reply.size()));
        m_arrived.notify_all();
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<int> m_status;
    std::atomic<int> m_connections { 0 };
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    QList<QByteArray> m_bodies;
    QList<QByteArray> m_requestLines;
    std::thread m_thread;
};

} // namespace tessaly::test
