#pragma once

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// Another program whose standard output this one reads. It ends with this object, or with this process.
class ChildProcess
{
public:
    /// How the process ended.
    struct Ending
    {
        /// Its exit status, when it returned or exited.
        int ExitCode = 0;
        /// The signal that ended it, or 0.
        int Signal = 0;
        /// It did not end within the time it was given, and was then ended at once.
        bool WasForced = false;

        bool IsClean() const { return ExitCode == 0 && Signal == 0 && !WasForced; }
        /// Such as "exited with status 23", to follow the program's name.
        std::string Describe() const;
    };

    /// The time that the destructor gives the process to end by itself.
    static constexpr float StopSeconds = 10.0f;

    /// Empty when no process could be made. A program that cannot be run shows as one that prints nothing.
    static std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments);
    /// Stops the process as Stop does, if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next line of output, or nothing when the output ends or stays silent for that long. What the process
    /// printed before it ended can still be read.
    std::optional<std::string> ReadLine(float timeoutSeconds);
    /// Asks the process to end by that signal, waits up to that long for it to do so, and then ends it at once.
    /// Once the process has ended, gives the same ending again.
    Ending Stop(float timeoutSeconds, int signal = SIGTERM);
    /// Ends the process at once, giving it no chance to tidy up.
    void Kill();
    /// The process's id, by which the system names it.
    int Id() const { return _Id; }

private:
    ChildProcess(int id, int output) : _Id(id), _Output(output) {}
    /// Reaps the process, waiting up to that long; false when it still runs then.
    bool Reap(float timeoutSeconds);

    int _Id;
    int _Output;
    Ending _Ending;
};

} // namespace engine
