#include "testenv.h"

#include <QApplication>

#include <gmock/gmock.h>

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker, libraries are never unloaded: an allocation made
// by a plugin or driver that was unloaded at exit could only be reported
// against an unknown module, which no suppression can name.
extern "C" int dlclose(void*)
{
    return 0;
}
#endif

namespace {
// Every case starts with an empty configuration folder, whether it runs in
// a process of its own (ctest) or after others in one process.
class FreshConfigFolder : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { tessaly::test::freshConfigRoot(); }
};
} // namespace

int main(int argc, char** argv)
{
    tessaly::test::prepareEnvironment();
    QApplication app(argc, argv);
    // A death test forked from a process that already runs threads (Qt's,
    // the fuzz watch, earlier cases' workers) can hang on a lock one of them
    // held; the child re-runs its case from a fresh start instead. The
    // command line may still choose otherwise.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshConfigFolder);
    return RUN_ALL_TESTS();
}
