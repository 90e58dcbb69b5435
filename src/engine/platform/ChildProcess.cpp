/*
 * Forks and execs a program with its standard output on a pipe, reads that pipe line by line and
 * collects the wait status. Start gives the object the child's id and the pipe's read end; Stop
 * and Kill send a signal and leave the waiting to Reap, which fills _Ending and sets _Id to 0.
 * That 0 marks a finished process and is checked before a signal is sent, because kill with id 0
 * would reach this process's whole group. The pipe stays open until the destructor closes it.
 */
#include "engine/platform/ChildProcess.h"

#include "engine/object/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine
{
namespace child_process
{

constexpr auto ReapInterval = std::chrono::milliseconds(5);

// The process's wait status once it has ended, or nothing while it still runs.
std::optional<int> Poll(pid_t id)
{
    int status = 0;
    pid_t reaped = 0;
    do
        reaped = ::waitpid(id, &status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    // An error means that there is no such child any more: it has gone all the same.
    if (reaped == 0)
        return std::nullopt;
    // A status of 0 decodes as an exit with code 0, so a child that is already gone counts as
    // that.
    return reaped < 0 ? 0 : status;
}

} // namespace child_process

std::string ChildProcess::Ending::Describe() const
{
    // Tested first, because a killed process also carries SIGKILL in Signal.
    if (WasForced)
        return "did not end in time and was killed";
    if (Signal != 0)
        return Format("was ended by signal {} ({})", Signal, ::strsignal(Signal));
    return Format("exited with status {}", ExitCode);
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments)
{
    // Built before the fork: in a program with threads, the child may not safely allocate between
    // fork and exec.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 makes on
    // standard output does not inherit the flag and stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return nullptr;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The parent may have died before the request took effect.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && ::getppid() == parent && ::dup2(pipeEnds[1], STDOUT_FILENO) >= 0)
            ::execv(argv.front(), argv.data());
        ::_exit(EXIT_FAILURE);
    }
    ::close(pipeEnds[1]);
    if (child < 0)
    {
        ::close(pipeEnds[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(child, pipeEnds[0]));
}

ChildProcess::~ChildProcess()
{
    Stop(StopSeconds);
    ::close(_Output);
}

std::optional<std::string> ChildProcess::ReadLine(float timeoutSeconds)
{
    std::string line;
    pollfd output{.fd = _Output, .events = POLLIN, .revents = 0};
    char byte = 0;
    // Reading one byte at a time takes nothing beyond the newline, so the next call starts at the
    // next line. The timeout starts afresh for each byte.
    while (::poll(&output, 1, static_cast<int>(timeoutSeconds * 1000)) > 0 && ::read(_Output, &byte, 1) == 1)
    {
        if (byte == '\n')
            return line;
        line += byte;
    }
    return std::nullopt;
}

ChildProcess::Ending ChildProcess::Stop(float timeoutSeconds, int signal)
{
    if (_Id == 0)
        return _Ending;
    ::kill(_Id, signal);
    if (!Reap(timeoutSeconds))
    {
        ::kill(_Id, SIGKILL);
        Reap(StopSeconds);
        // Set after Reap, which replaces the whole of _Ending.
        _Ending.WasForced = true;
    }
    return _Ending;
}

void ChildProcess::Kill()
{
    if (_Id == 0)
        return;
    ::kill(_Id, SIGKILL);
    // WasForced stays false here; a later Stop reports signal 9 instead.
    Reap(StopSeconds);
}

bool ChildProcess::Reap(float timeoutSeconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(timeoutSeconds));
    std::optional<int> status;
    // Polls before it looks at the clock, so even a timeout of 0 notices a process that has ended.
    while (!(status = child_process::Poll(_Id)) && Clock::now() < deadline)
        std::this_thread::sleep_for(child_process::ReapInterval);
    if (!status)
        return false;
    // An exit with 23 gives {23, 0}; a death by SIGTERM gives {0, 15}.
    _Ending = {.ExitCode = WIFEXITED(*status) ? WEXITSTATUS(*status) : 0,
               .Signal = WIFSIGNALED(*status) ? WTERMSIG(*status) : 0};
    // The system may reuse the id once it is reaped, so it must not be signalled again.
    _Id = 0;
    return true;
}

} // namespace engine
