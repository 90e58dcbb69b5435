#include "engine/platform/ChildProcess.h"

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine
{

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2];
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
    End(SIGTERM);
    ::close(_Output);
}

std::optional<std::string> ChildProcess::ReadLine(float timeoutSeconds)
{
    std::string line;
    pollfd output{.fd = _Output, .events = POLLIN, .revents = 0};
    char byte = 0;
    while (::poll(&output, 1, static_cast<int>(timeoutSeconds * 1000)) > 0 && ::read(_Output, &byte, 1) == 1)
    {
        if (byte == '\n')
            return line;
        line += byte;
    }
    return std::nullopt;
}

void ChildProcess::Kill()
{
    End(SIGKILL);
}

void ChildProcess::End(int signal)
{
    if (_Id == 0)
        return;
    ::kill(_Id, signal);
    ::waitpid(_Id, nullptr, 0);
    _Id = 0;
}

} // namespace engine
