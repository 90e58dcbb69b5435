#pragma once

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
    /// Empty when no process could be made. A program that cannot be run shows as one that prints nothing.
    static std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next line of output, or nothing when the output ends or stays silent for that long.
    std::optional<std::string> ReadLine(float timeoutSeconds);
    /// Ends the process at once, giving it no chance to tidy up.
    void Kill();

private:
    ChildProcess(int id, int output) : _Id(id), _Output(output) {}
    void End(int signal);

    int _Id;
    int _Output;
};

} // namespace engine
