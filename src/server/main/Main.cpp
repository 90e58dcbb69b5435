#include "core/ServerListeners.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentLayout.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Strings.h"
#include "server/core/DescriptorBudget.h"
#include "server/core/HttpServer.h"
#include "server/multi/MatchingServer.h"
#include "server/multi/SessionServer.h"
#include "server/store/StoreServer.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace server_main
{

constexpr int DefaultPort = 8460;
constexpr int HighestPort = 65535;

// Set by SIGINT and SIGTERM, whose handler only notes what sent them; the server then stops as soon as it looks.
std::atomic<bool> StopRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free);
// The signal, the process that sent it and that process's command line, read while it is still there (a kill by name
// or from a script ends at once): a stop that nobody meant to ask for can then be traced to its sender.
std::atomic<int> StopSignal = 0;
std::atomic<pid_t> StopSender = 0;
static_assert(std::atomic<pid_t>::is_always_lock_free);
char StopSenderCommand[256];
std::atomic<ssize_t> StopSenderCommandSize = 0;

// Only calls that a signal handler may make: the path is written by hand, the file read with open and read.
void ReadCommandLine(pid_t process)
{
    char path[32] = "/proc/";
    char digits[16];
    int count = 0;
    for (auto rest = static_cast<unsigned long>(process); rest != 0 && count < 16; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    size_t at = 6;
    while (count > 0)
        path[at++] = digits[--count];
    for (const char letter : std::string_view("/cmdline"))
        path[at++] = letter;
    path[at] = '\0';
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    StopSenderCommandSize = ::read(file, StopSenderCommand, sizeof(StopSenderCommand));
    ::close(file);
}

void RequestStop(int signal, siginfo_t* info, void*)
{
    // The calls below may set errno under whatever the interrupted code was doing.
    const int interruptedError = errno;
    // A later signal of the other kind is told with its own sender, or with none where the kernel sent it.
    StopSignal = signal;
    StopSender = 0;
    StopSenderCommandSize = 0;
    const bool isSent = info && info->si_pid > 0 &&
                        (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL);
    if (isSent)
    {
        StopSender = info->si_pid;
        ReadCommandLine(info->si_pid);
    }
    StopRequested = true;
    errno = interruptedError;
}

// What stopped the server, for its log: a stop is always asked for by a signal.
void TellWhatStopped()
{
    if (StopSignal == 0)
        return;
    std::string line = engine::Format("asked to stop by signal {} ({})", StopSignal.load(), ::strsignal(StopSignal));
    if (StopSender != 0)
        line += engine::Format(" from process {}", StopSender.load());
    if (const ssize_t size = StopSenderCommandSize; size > 0)
    {
        std::string command(StopSenderCommand, static_cast<size_t>(size));
        std::ranges::replace(command, '\0', ' ');
        line += engine::Format(" ({})", engine::Trim(command));
    }
    std::cout << line << '\n';
}

// A second signal of the same kind ends the process at once, for a stop that hangs.
void StopOnSignals()
{
    struct sigaction action = {};
    action.sa_sigaction = RequestStop;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

// The minute's new devices over the least age of a device without a player leave a fifth of the file's room to the
// newcomers that their share lets in beyond a full minute, and the most that any minute makes, those counted, leaves
// a tenth of it to devices old enough to give way.
static_assert(server::ClientBounds::DevicesAMinute * server::Database::PlayerlessLeastAgeSeconds / 60 <=
              server::Database::PlayerlessDevices * 4 / 5);
static_assert((server::ClientBounds::DevicesAMinute +
               server::ClientBounds::GivenAway(server::ClientBounds::DevicesAMinute)) *
                  server::Database::PlayerlessLeastAgeSeconds / 60 <=
              server::Database::PlayerlessDevices * 9 / 10);

struct Options
{
    std::filesystem::path Data;
    int Port = DefaultPort;
    int MatchingPort = 0;
    int SessionPort = 0;
    int StorePort = 0;
    std::string Bind = "127.0.0.1";
    // Given to clients for the content and notices; by default the address listened on.
    std::string Url;
    uint64_t Seed = std::random_device()();
    bool DebugApi = false;
    size_t NewAccountsAnHour = server::ClientBounds::NewAccountsAnHour;
    size_t TokensAMinute = server::ClientBounds::TokensAMinute;
    size_t UnfoughtPlayers = server::Database::UnfoughtPlayers;
    size_t KeyTries = server::Database::KeyTries;
    size_t PlayerlessDevices = server::Database::PlayerlessDevices;
    size_t DevicesAMinute = server::ClientBounds::DevicesAMinute;
    size_t OrdersAMinute = server::ClientBounds::OrdersAMinute;
    size_t StoredRepliesMiB = server::Database::ReplyBytes >> 20;
};

std::optional<std::string> ReadTable(const std::string& path)
{
    const auto table = engine::Assets::Load<engine::TextAsset>(path);
    return table ? std::optional(table->Text) : std::nullopt;
}

int Fail(const std::string& message)
{
    std::cerr << "vantorin-server: " << message << '\n';
    return EXIT_FAILURE;
}

int Serve(const Options& options)
{
    const auto content = engine::PackedContentFolder();
    const auto versionFile = engine::ReadFile(content / engine::content_layout::VersionFile);
    if (!versionFile)
        return Fail("there is no packed content in " + content.string());
    engine::MountPackedContent(content, {.Server = true});
    const std::string version = engine::Trim(*versionFile);

    MasterDataTables master;
    server::ServerTables tables;
    if (std::string error; !master.LoadTables(ReadTable, error) || !tables.Load(ReadTable, error))
        return Fail(error);

    std::filesystem::create_directories(options.Data);
    server::Database store(options.Data / "server.db", options.StoredRepliesMiB << 20, options.UnfoughtPlayers,
                           server::Database::LongLogPages, options.KeyTries, options.PlayerlessDevices);
    server::GameApi api(store, tables, version, options.Seed, options.DebugApi, options.NewAccountsAnHour,
                        options.TokensAMinute, options.DevicesAMinute, options.OrdersAMinute);
    // Every listener's sockets wait on the front's threads; the HTTP server answers on them. Each listener holds at
    // most its share of the descriptors, so that none can be starved by a flood on another.
    const auto budget = server::DescriptorBudget::TakeForProcess();
    static_assert(server::store::StoreServer::MaxConnections + server::store::StoreServer::RefusalAllowance <=
                  server::DescriptorBudget::WantedStore);
    static_assert(server::HttpServer::MaxConnections + server::HttpServer::RefusalAllowance ==
                  server::DescriptorBudget::WantedApi);
    static_assert(server::HttpServer::RefusalAllowance == server::DescriptorBudget::WantedApiRefusals);
    server::NetworkFront front;
    server::HttpServer http(front, api, tables, content / engine::content_layout::PublicFolder, version,
                            budget.ApiConnections(), budget.ApiRefusals());

    // The matching and session servers share one set of rooms and the keys that the API hands out.
    const server::multi::Keys keys = server::multi::Keys::Random();
    server::multi::Rooms rooms(options.Seed);
    server::multi::GuessGuard guesses;
    server::multi::MatchingServer matching(front.Ready(), rooms, keys, guesses, budget.Matching);
    server::multi::SessionServer session(front.Ready(), rooms, keys, guesses, budget.Session);
    const auto matchingPort = matching.Bind(options.Bind, options.MatchingPort);
    const auto sessionPort = session.Bind(options.Bind, options.SessionPort);
    if (!matchingPort || !sessionPort)
        return Fail(engine::Format("cannot listen on {} for multiplayer", options.Bind));
    api.SetMatchingServer({.value = keys.AuthKey, .port = *matchingPort, .first = keys.ConvertKey}, rooms);
    front.AddListener({.Start =
                           [&] {
                               matching.Start(*sessionPort);
                               session.Start();
                           },
                       .Stop =
                           [&] {
                               matching.Stop();
                               session.Stop();
                           }});

    // The store keeps its signing key in a folder of its own, and the game API is told only its public half.
    server::store::StoreServer storeFront(front, options.Data / "store");
    const auto storePort = storeFront.Bind(options.Bind, options.StorePort);
    if (!storePort)
        return Fail(engine::Format("cannot listen on {} for the store", options.Bind));
    api.SetStore(*storePort, storeFront.PublicKey());

    const auto port = http.Bind(options.Bind, options.Port, server::HttpServer::ClientsFirstWordWait);
    if (!port)
        return Fail(engine::Format("cannot listen on {}:{}", options.Bind, options.Port));
    const std::string listening = engine::Format("http://{}:{}", options.Bind, *port);
    api.SetBaseUrl(options.Url.empty() ? listening : options.Url);
    // The game waits for the last line.
    const auto address = [&](std::string_view scheme, auto listenerPort) {
        return engine::Format("{}://{}:{}", scheme, options.Bind, listenerPort);
    };
    std::cout << ServerListeners::Announcement(ServerListeners::Matching, address("tcp", *matchingPort)) << '\n'
              << ServerListeners::Announcement(ServerListeners::Session, address("tcp", *sessionPort)) << '\n'
              << ServerListeners::Announcement(ServerListeners::Store, address("http", *storePort)) << '\n'
              << ServerListeners::Announcement(ServerListeners::Api, listening) << std::endl;
    front.Run(StopRequested);
    TellWhatStopped();
    return EXIT_SUCCESS;
}

} // namespace server_main

int main(int argumentCount, char** arguments)
{
    engine::ReadTimeZoneOnce();
    using namespace server_main;
    Options options;
    CLI::App command("Vantorin's game and content server.");
    command.add_option("--data", options.Data, "Folder of the database")->required();
    command.add_option("--port", options.Port, "0 takes a free one")
        ->check(CLI::Range(0, HighestPort))
        ->capture_default_str();
    command.add_option("--matching-port", options.MatchingPort, "The matching server's; 0 takes a free one")
        ->check(CLI::Range(0, HighestPort));
    command.add_option("--session-port", options.SessionPort, "The session server's; 0 takes a free one")
        ->check(CLI::Range(0, HighestPort));
    command.add_option("--store-port", options.StorePort, "The store's; 0 takes a free one")
        ->check(CLI::Range(0, HighestPort));
    command.add_option("--bind", options.Bind, "Address that all four listen on")->capture_default_str();
    command.add_option("--url", options.Url, "The address that clients reach, if not the one listened on");
    command.add_option("--seed", options.Seed, "Makes drops repeatable");
    command.add_flag("--debug-api", options.DebugApi,
                     "Accept /api/debug/ commands, which grant anything and set the clock");
    command
        .add_option("--new-accounts-an-hour", options.NewAccountsAnHour,
                    "New players, each with its device, that all clients together may make in an hour")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command
        .add_option("--tokens-a-minute", options.TokensAMinute,
                    "Access tokens that all devices together may be issued in a minute")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command
        .add_option("--unfought-players", options.UnfoughtPlayers,
                    "Players who have never fought that the database keeps; beyond them a new player takes the place "
                    "of the one idle longest, if it has been idle for days")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command
        .add_option("--playerless-devices", options.PlayerlessDevices,
                    "Devices without a player that the database keeps; beyond them a new device takes the place of "
                    "the oldest of the network that holds the most, or is refused as busy")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command
        .add_option("--key-tries", options.KeyTries,
                    "Rows of wrong passwords' counts that the database keeps; beyond them a try takes the place of the "
                    "oldest of the network that holds the most, or is refused as busy")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command
        .add_option("--stored-replies-mib", options.StoredRepliesMiB,
                    "The disk that the replies kept for clients that ask again may take, in MiB")
        ->check(CLI::Range(1, 1 << 20))
        ->capture_default_str();
    command
        .add_option("--devices-a-minute", options.DevicesAMinute,
                    "New devices that all clients together may register in a minute; keep ten minutes' worth within "
                    "four fifths of --playerless-devices, so that a crowd cannot fill those with devices too young to "
                    "give way")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    command
        .add_option("--orders-a-minute", options.OrdersAMinute,
                    "Orders of the store's receipts that all players together may have credited in a minute; those "
                    "beyond stay open in the game for later")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    CLI11_PARSE(command, argumentCount, arguments);

    // A client that hangs up must not take the server with it.
    std::signal(SIGPIPE, SIG_IGN);
    StopOnSignals();
    try
    {
        const int status = Serve(options);
        // The database has been closed by now.
        if (status == EXIT_SUCCESS)
            std::cout << "stopped" << std::endl;
        return status;
    }
    catch (const std::exception& error)
    {
        return Fail(error.what());
    }
}
