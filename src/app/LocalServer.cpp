/*
 * Runs the server as a child process and learns its address late: the constructor only launches
 * it, and the first Url call blocks until the process has reported its listeners. An empty _Url
 * stands for a server not yet known to listen.
 */
#include "app/LocalServer.h"

#include "core/ServerListeners.h"
#include "engine/net/HttpRequest.h"
#include "engine/object/Log.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/Files.h"

#include <stdexcept>

LocalServer::LocalServer(std::filesystem::path dataFolder, std::vector<std::string> extraArguments)
    : _DataFolder(std::move(dataFolder)), _ExtraArguments(std::move(extraArguments))
{
    // With port 0 the system picks a free port, so the real one is known only from the listeners.
    constexpr const char* AnyFreePort = "0";
    Start(AnyFreePort);
}

LocalServer::~LocalServer()
{
    Stop();
}

const std::string& LocalServer::Url()
{
    if (_Url.empty())
        AwaitListening();
    return _Url;
}

void LocalServer::Stop()
{
    // Makes a second Stop, or the destructor after Kill, do nothing.
    if (!_Process)
        return;
    // A server finishes with every open connection before it ends.
    engine::HttpRequest::CloseIdleConnections();
    const engine::ChildProcess::Ending ending = _Process->Stop(engine::ChildProcess::StopSeconds);
    _Process.reset();
    // One that never came up has been reported by Url.
    if (!ending.IsClean() && !_Url.empty())
        engine::Log::Error("The local server {}.", ending.Describe());
}

void LocalServer::Kill()
{
    if (_Process)
        _Process->Kill();
    _Process.reset();
}

void LocalServer::Restart()
{
    // Keeps the port, so that addresses already handed out stay valid: a URL ending in ":5000"
    // gives "5000".
    const std::string port = Url().substr(Url().rfind(':') + 1);
    Stop();
    // If the new process fails to come up, a later Url call then waits again instead of returning
    // the old address.
    _Url.clear();
    Start(port);
    AwaitListening();
}

void LocalServer::Start(const std::string& port)
{
    std::vector<std::string> arguments{"--data", _DataFolder.string(), "--port", port};
    arguments.insert(arguments.end(), _ExtraArguments.begin(), _ExtraArguments.end());
    _Process = engine::ChildProcess::Start(engine::ProgramFolder() / "vantorin-server", arguments);
}

void LocalServer::AwaitListening()
{
    constexpr float StartTimeoutSeconds = 60.0f;

    if (const std::optional<ServerListeners> listeners =
            _Process ? ServerListeners::Read(*_Process, StartTimeoutSeconds) : std::nullopt)
    {
        _Url = listeners->Url(ServerListeners::Api);
        return;
    }
    const std::filesystem::path program = engine::ProgramFolder() / "vantorin-server";
    throw std::runtime_error("The local server " + program.string() + " did not start.");
}
