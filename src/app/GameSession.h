#pragma once

#include "engine/render/Window.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

class LocalServer;

/// One run of the game in this process: its profile, its server and its first scene. The caller runs the frames.
class GameSession
{
public:
    struct Options
    {
        /// Empty for the player's default.
        std::string Profile;
        /// Empty to start a local server, with its database in the profile.
        std::string ServerUrl;
        /// Where the local server keeps its database, when not in the profile: devices that share one server.
        std::string ServerFolder;
        std::vector<std::string> LocalServerArguments;
        /// The address that the game was opened with, if any.
        std::string DeepLink;
        /// Offers the debug overlay; without it no part of the debug tools exists.
        bool Debug = false;
    };

    /// The part of the start that can run while the window opens: the profile, the own server's process, and the
    /// content, which a worker thread mounts meanwhile.
    struct Prepared
    {
        Options Chosen;
        std::unique_ptr<LocalServer> Server;
        /// Holds the mount's failure, if any.
        std::future<void> Content;
    };
    static Prepared Prepare(const Options& options);
    /// The window as the player sees it, titled and framed in the interface's colours.
    static engine::Window::Options WindowOptions();

    /// Throws std::runtime_error, with a line for the player, when the game cannot start. The own server is not
    /// waited for here but by the first request, since the logos need none.
    explicit GameSession(Prepared prepared);
    explicit GameSession(const Options& options);
    ~GameSession();

    /// Waits for the own server to listen, the first time; throws std::runtime_error when it does not come up.
    std::string ServerUrl() const;
    /// Null when the game uses somebody else's server.
    LocalServer* OwnServer() const { return _OwnServer.get(); }
    /// Why the game asked to quit in the middle of its start (its own server did not come up, or the network library
    /// could not be opened), or empty.
    const std::string& StartFailure() const { return _StartFailure; }

    /// Tells the game that it has left the foreground, or come back.
    static void NotifyPause(bool isPaused);

private:
    /// What the first request waits for, the network library and the own server: on failure the game quits, and
    /// StartFailure says why.
    std::string AwaitConnection();

    std::unique_ptr<LocalServer> _OwnServer;
    std::string _ServerUrl;
    std::string _StartFailure;
};
