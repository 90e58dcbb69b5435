#include "app/GameSession.h"
#include "app/LocalServer.h"
#include "engine/math/Random.h"
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Window.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    GameSession::Options options;
    CLI::App commandLine("Vantorin, a flick-battle role-playing game.", "vantorin");
    commandLine.add_option("--profile", options.Profile, "The folder for saves and downloads")->type_name("DIR");
    commandLine.add_option("--server", options.ServerUrl, "A server to use instead of the game's own")
        ->type_name("URL");
    commandLine.add_option("--link", options.DeepLink, "An invitation link to open the game with")->type_name("URL");
    commandLine.add_flag("--debug", options.Debug,
                         "Offers the debug overlay on F1, and lets the game's own server take debug commands");
    bool verbose = false;
    commandLine.add_flag("--verbose", verbose, "Also prints the log's notes");
    CLI11_PARSE(commandLine, argc, argv);
    engine::Log::SetConsoleLevel(verbose ? engine::Log::Level::Info : engine::Log::Level::Warning);
    if (options.Debug)
        options.LocalServerArguments.emplace_back("--debug-api");

    try
    {
        // The server starts while the window opens, and is first waited for by the first request.
        GameSession::Prepared prepared = GameSession::Prepare(options);
        std::string error;
        const std::unique_ptr<engine::Window> window = engine::Window::Open(GameSession::WindowOptions(), error);
        if (!window)
            throw std::runtime_error(error);
        engine::Random::SetSeed(engine::WallClock::UtcNow().Ticks);
        const GameSession session(std::move(prepared));
        engine::MainLoop::RunInWindow(*window, GameSession::NotifyPause);
        if (!session.StartFailure().empty())
            throw std::runtime_error(session.StartFailure());
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "vantorin: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
