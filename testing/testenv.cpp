#include "testenv.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace tessaly::test {

namespace {
std::unique_ptr<QTemporaryDir>& configDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setDefault(const char* name, const char* value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}
} // namespace

void prepareEnvironment()
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("QT_FONT_DPI", "72");
    if (!configDir())
        freshConfigRoot();
}

void freshConfigRoot()
{
    auto& dir = configDir();
    dir.reset();
    dir = std::make_unique<QTemporaryDir>();
    if (dir->isValid())
        qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
}

QString configRoot()
{
    auto& dir = configDir();
    return dir ? dir->path() : QString();
}

} // namespace tessaly::test
