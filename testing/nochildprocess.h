#pragma once

// Watches the process for any attempt to start another program: once
// armed, fork, vfork, a process-making clone, execve and execveat are
// refused by the kernel and counted, while threads may still be created.
// The filter stays for the rest of the process, so a case that arms it
// runs in a process of its own (TESSALY_IN_OWN_PROCESS, testing/ownprocess.h).

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>

#if defined(__linux__) && defined(__x86_64__)
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#endif

namespace tessaly::test {

class ProcessStartGuard
{
public:
    // False when this machine cannot install the filter (the test should
    // then be skipped).
    static bool arm()
    {
        counter() = 0;
#if defined(__linux__) && defined(__x86_64__)
        struct sigaction action
        {
        };
        action.sa_sigaction = &ProcessStartGuard::onTrap;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (sigaction(SIGSYS, &action, nullptr) != 0)
            return false;

        const auto argLow = static_cast<unsigned>(offsetof(seccomp_data, args));
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            // clone3 hides its flags in memory; "not implemented" makes the C
            // library fall back to clone, whose flags can be checked.
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fork, 5, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_vfork, 4, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execve, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_execveat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 2, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argLow),
            // Threads, and clones that share this memory without being a
            // vfork (the leak checker's tracer at exit): no program can run
            // in them without the execve trapped above.
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_VFORK, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_VM, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        };
        sock_fprog program { static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter };
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
            return false;
        return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
        return false;
#endif
    }

    static int attempts()
    {
        return counter().load();
    }

private:
    static std::atomic<int>& counter()
    {
        static std::atomic<int> value { 0 };
        return value;
    }

#if defined(__linux__) && defined(__x86_64__)
    static void onTrap(int, siginfo_t*, void* context)
    {
        counter().fetch_add(1);
        // The refused call returns "operation not permitted".
        static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RAX] = -EPERM;
    }
#endif
};

} // namespace tessaly::test
