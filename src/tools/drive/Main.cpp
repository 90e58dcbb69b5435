/*
 * Plays one Lua script against the game and turns the outcome into an exit code. Options are read
 * first, then the clock and the random seed are set, and only then is the DriveScript built and
 * run, so that the session starts with both in place. Success means that the log holds no errors
 * beyond those the script forgave.
 */
#include "app/GameSession.h"
#include "engine/math/Random.h"
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Digest.h"
#include "tools/drive/DriveScript.h"

#include <CLI/CLI.hpp>

namespace drive
{

/// A profile that lasts for one run, so that a script never touches the player's own.
struct TemporaryProfile
{
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("vantorin-drive-" + engine::NewGuid());

    // Uses the overload that reports through an error code, since an exception must not leave a
    // destructor. With --profile the folder may never have been made, and removing it then does
    // nothing.
    ~TemporaryProfile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

} // namespace drive

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    const drive::TemporaryProfile temporaryProfile;
    GameSession::Options options;
    options.Profile = temporaryProfile.Folder;
    std::string script, clock;
    std::vector<std::string> scriptArguments;
    uint32_t seed = 1;

    CLI::App commandLine("Plays the game without a window, by the touches of a Lua script.", "vantorin-drive");
    commandLine.add_option("--profile", options.Profile, "The profile; by default a fresh one")->type_name("DIR");
    commandLine.add_option("--server", options.ServerUrl, "A server to use instead of the game's own")
        ->type_name("URL");
    commandLine.add_option("--seed", seed, "Seeds the game and the server that it starts");
    // CLI11 takes an empty string from a check as approval and any other as the error message.
    commandLine.add_option("--clock", clock, "The starting time in UTC, such as \"2026-01-31 09:00\"")
        ->check([](const std::string& text) { return engine::DateTime::Parse(text) ? "" : "not a date and time"; });
    commandLine.add_option("--link", options.DeepLink, "An invitation link to open the game with")->type_name("URL");
    commandLine.add_option("script", script, "The Lua script")->required()->check(CLI::ExistingFile);
    commandLine.add_option("arguments", scriptArguments, "Passed to the script as ...");
    commandLine.add_flag("--debug", options.Debug, "Offers the debug overlay on F1 (debug_key() in the script)");
    bool verbose = false;
    commandLine.add_flag("--verbose", verbose, "Also prints the log's notes");
    // Returns from main on a bad command line, and also after --help.
    CLI11_PARSE(commandLine, argc, argv);
    engine::Log::SetConsoleLevel(verbose ? engine::Log::Level::Info : engine::Log::Level::Warning);

    int forgiven = 0;
    try
    {
        // Somebody else's server keeps the real time. Otherwise every run starts at the same noon, and so repeats
        // exactly.
        const engine::DateTime usual =
            options.ServerUrl.empty() ? engine::DateTime(2026, 6, 1, 3) : engine::WallClock::UtcNow();
        // A given --clock wins even with --server; without one the usual time applies.
        engine::WallClock::Set(engine::DateTime::ParseOr(clock, usual));
        engine::Random::SetSeed(seed);
        options.LocalServerArguments = {"--seed", std::to_string(seed), "--debug-api"};
        drive::DriveScript::StopOnSignal();
        forgiven = drive::DriveScript(options).Run(script, scriptArguments);
    }
    catch (const std::exception& error)
    {
        // The exit code comes from the log's error count alone, so an exception has to be logged
        // to matter. `forgiven` is then still 0, and nothing is subtracted.
        engine::Log::Error("{}", error.what());
    }
    const int errors = engine::Log::ErrorCount() - forgiven;
    if (errors > 0)
        fmt::print(stderr, "vantorin-drive: failed with {} error(s)\n", errors);
    return errors == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
