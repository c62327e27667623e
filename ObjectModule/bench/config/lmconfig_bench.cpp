#include "lmconfig.h"
#include "lmsecretstore.h"

#include <QDomDocument>

#include <benchmark/benchmark.h>

namespace {
// The system store would ask the desktop; these runs measure the file.
class NoSecrets : public LMSecretStore
{
public:
    ReadResult readSecret(const QString&, QString&) override { return NotFound; }
    bool writeSecret(const QString&, const QString&) override { return true; }
    bool removeSecret(const QString&) override { return true; }
};
} // namespace

static void BM_SettingsWriteAndApply(benchmark::State& state)
{
    NoSecrets secrets;
    LMSecretStore::setInstance(&secrets);
    LMConfig config;
    for (auto _ : state) {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("Settings"));
        doc.appendChild(root);
        config.saveTo(root);
        LMConfig target;
        benchmark::DoNotOptimize(target.loadFrom(root));
    }
    LMSecretStore::setInstance(nullptr);
}
BENCHMARK(BM_SettingsWriteAndApply)->Unit(benchmark::kMicrosecond);

static void BM_SettingsSaveFile(benchmark::State& state)
{
    NoSecrets secrets;
    LMSecretStore::setInstance(&secrets);
    LMConfig config;
    for (auto _ : state)
        benchmark::DoNotOptimize(config.saveXml(QStringLiteral("settings.xml")));
    LMSecretStore::setInstance(nullptr);
}
BENCHMARK(BM_SettingsSaveFile)->Unit(benchmark::kMicrosecond);
