#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ChildProcess;
}

/// A vantorin-server of the game's own, on a loopback port. It is stopped with this object.
class LocalServer
{
public:
    /// Starts the process and returns at once, so that the caller can go on with its own start meanwhile.
    LocalServer(std::filesystem::path dataFolder, std::vector<std::string> extraArguments = {});
    ~LocalServer();

    /// The first call waits until the server listens; throws std::runtime_error when it does not come up.
    const std::string& Url();

    /// Asks the process to stop, as Ctrl-C would, and ends it at once when it has not within a few seconds. Logs an
    /// error when a server that came up does not end cleanly.
    void Stop();
    /// Ends the process as a crash would.
    void Kill();
    /// Starts it again at the same address.
    void Restart();

private:
    void Start(const std::string& port);
    void AwaitListening();

    std::filesystem::path _DataFolder;
    std::vector<std::string> _ExtraArguments;
    std::unique_ptr<engine::ChildProcess> _Process;
    std::string _Url;
};
