#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ChildProcess;
}

/// A vantorin-server of the game's own, on a loopback port. It ends with this object.
class LocalServer
{
public:
    /// Returns once it listens; throws std::runtime_error when it does not come up.
    LocalServer(std::filesystem::path dataFolder, std::vector<std::string> extraArguments = {});
    ~LocalServer();

    const std::string& Url() const { return _Url; }

    /// Ends the process as a crash would.
    void Kill();
    /// Starts it again at the same address.
    void Restart();

private:
    void Start(const std::string& port);

    std::filesystem::path _DataFolder;
    std::vector<std::string> _ExtraArguments;
    std::unique_ptr<engine::ChildProcess> _Process;
    std::string _Url;
};
