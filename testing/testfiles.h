#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly::test {

bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// While alive, no file of this process can grow past `bytes`: writes beyond
// it fail as on a full disk (even as root, where permissions do not stop a
// write). SIGXFSZ is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_oldSoft;
    void (*m_oldHandler)(int);
};

} // namespace tessaly::test
