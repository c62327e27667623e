#include "testenv.h"

#include <QApplication>

#include <gmock/gmock.h>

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
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshConfigFolder);
    return RUN_ALL_TESTS();
}
