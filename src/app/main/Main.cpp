#include "app/GameSession.h"
#include "app/LocalServer.h"
#include "engine/math/Random.h"
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Window.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace main_file
{
// The interface's darkest ink and its bronze edge, round the screen in a window of other proportions, where the
// screen shows again, blurred and drained to the navy of the panels.
constexpr engine::Color LetterboxInk = engine::Color::FromBytes(0x0b, 0x10, 0x30);
constexpr engine::Color LetterboxBronze = engine::Color::FromBytes(0xa8, 0x6f, 0x25);
constexpr engine::Color LetterboxShade = engine::Color::FromBytes(0x3a, 0x48, 0x8c);
} // namespace main_file

int main(int argc, char** argv)
{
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
        const std::unique_ptr<engine::Window> window = engine::Window::Open({.Title = "Vantorin",
                                                                             .Bars = main_file::LetterboxInk,
                                                                             .BarEdge = main_file::LetterboxBronze,
                                                                             .BarShade = main_file::LetterboxShade},
                                                                            error);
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
