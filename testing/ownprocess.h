#pragma once

// Some cases exercise state that a process sets up once and never resets:
// the run log (started by its first line, final after shutdown), the
// analytics client, class data loaded when a library is loaded, a filter
// that forbids starting programs. When such a case runs among others in one
// process, it re-runs itself alone in a child process of the same test
// binary (with its own configuration folder) and reports the child's
// outcome. Run alone (as ctest runs every case), it simply goes on.
//
//     TEST(RuningLog, ShutdownIsFinal)
//     {
//         TESSALY_IN_OWN_PROCESS();
//         ...
//     }

namespace tessaly::test {

enum class OwnProcess
{
    RunHere, // this process runs only this case: go on
    Passed, // the child ran the case and it passed
    Skipped, // the child skipped it
    Failed, // the child failed (already reported)
};

// Decides where the current case runs; starts the child when needed.
OwnProcess runInOwnProcess();

// Whether this process was started by runInOwnProcess() for one case.
bool isOwnProcessChild();

} // namespace tessaly::test

#define TESSALY_IN_OWN_PROCESS()                                                                         \
    switch (::tessaly::test::runInOwnProcess()) {                                                        \
    case ::tessaly::test::OwnProcess::RunHere:                                                           \
        break;                                                                                           \
    case ::tessaly::test::OwnProcess::Skipped:                                                           \
        GTEST_SKIP() << "skipped in its own process";                                                    \
    default:                                                                                             \
        return;                                                                                          \
    }
