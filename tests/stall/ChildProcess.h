#pragma once
// A program under test as its own process: started with its output in a file,
// stopped and continued as a loaded scheduler or a laptop's sleep would, and
// reaped whatever happens to the test.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
public:
    // `env` entries ("NAME=value") are added to this process's environment;
    // `cpu` >= 0 pins the child to that processor.
    ChildProcess(const std::string &path, const std::vector<std::string> &args,
                 const std::vector<std::string> &env = {}, int cpu = -1)
    {
        char name[] = "/tmp/tq62-child-XXXXXX";
        const int out = mkstemp(name);
        outPath = name;
        // Everything the child needs is built before fork: after it only
        // async-signal-safe calls run.
        std::vector<std::string> argStore{path};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        for (char **e = environ; *e; ++e)
            envStore.emplace_back(*e);
        envStore.insert(envStore.end(), env.begin(), env.end());
        std::vector<char *> envp;
        for (std::string &e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        cpu_set_t set;
        CPU_ZERO(&set);
        if (cpu >= 0)
            CPU_SET(cpu, &set);
        pid = fork();
        if (pid == 0) {
            if (cpu >= 0)
                sched_setaffinity(0, sizeof set, &set);
            dup2(out, 1);
            dup2(out, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out);
    }
    ~ChildProcess()
    {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            kill(pid, SIGCONT);
            waitpid(pid, nullptr, 0);
        }
        std::remove(outPath.c_str());
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t Pid() const { return pid; }
    void Stop() const { kill(pid, SIGSTOP); }
    void Continue() const { kill(pid, SIGCONT); }
    void Terminate() const { kill(pid, SIGTERM); }

    // Waits up to ms for the child to end; true when it did (then ExitCode).
    bool Wait(int ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!ended) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                ended = true;
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    int ExitCode() const { return exitCode; }
    std::string Output() const
    {
        std::ifstream in(outPath);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    pid_t pid = -1;
    bool ended = false;
    int exitCode = -1;
    std::string outPath;
};

// Processes that keep one processor busy, as other programs on a loaded
// machine do; they end with the object.
class BusyLoops {
public:
    BusyLoops(int count, int cpu)
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        for (int i = 0; i < count; ++i) {
            const pid_t p = fork();
            if (p == 0) {
                sched_setaffinity(0, sizeof set, &set);
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            }
            pids.push_back(p);
        }
    }
    ~BusyLoops()
    {
        for (pid_t p : pids)
            if (p > 0) {
                kill(p, SIGKILL);
                waitpid(p, nullptr, 0);
            }
    }
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

private:
    std::vector<pid_t> pids;
};
