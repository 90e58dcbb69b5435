#include "engine/platform/Strings.h"
#include "net/api/records/BattleRecords.h"
#include "net/api/records/DebugRecords.h"
#include "net/api/records/EditRecords.h"
#include "server/RawConnection.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <fstream>
#include <sstream>
#include <thread>

using ServerSafety = ServerProcess;

TEST_F(ServerSafety, TokensAndSecretsAreCheckedExpireAndAreNotStored)
{
    const std::string secret = SecretOf("アルファ");
    const std::string device =
        Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id;
    EXPECT_EQ(
        Post("/auth/accesstoken", api::AccessTokenSend{.device_id = device, .secret_key = SecretOf("other")}).Status,
        401);
    // A secret too short to be a device's own makes no device.
    EXPECT_EQ(Post("/auth/register", api::RegisterSend{.secret_key = std::string(15, 's')}).Code(),
              server::code::BadRequest);
    for (const auto& file : std::filesystem::recursive_directory_iterator(Folder))
    {
        if (!file.is_regular_file())
            continue;
        EXPECT_FALSE(engine::Contains(*engine::ReadFile(file), secret));
        EXPECT_FALSE(engine::Contains(*engine::ReadFile(file), Token));
    }

    SetClock("2026-03-02 12:00:01");
    EXPECT_EQ(Post("/api/home/home").Status, 401);
    Token = NewToken(secret);
    EXPECT_EQ(Home().player->name, "アルファ");

    Token = NewToken(SecretOf("nobody"));
    const Answer signin = Post("/api/player/signin");
    EXPECT_EQ(signin.Status, 403);
    EXPECT_EQ(signin.Body, "");
    for (const char* name : {"", "　", "<b>", "a\nb", "12345678901", "\u202Eアルファ", "ab\u2066c\u2069", "\u200F",
                             "\u200B\u200B", "\u3164", "\u2800 \uFEFF", "\U000E0041"})
        EXPECT_EQ(Post("/api/player/signup", api::SignupSend{name}).Code(), "PLY003") << name;
}

// A transaction id is kept with the answer to it, so that one beyond the longest is refused and changes nothing; the
// longest is taken.
TEST_F(ServerSafety, ATransactionIdBeyondTheLongestIsRefusedAndChangesNothing)
{
    FillParty(2);
    const std::string before = Post("/api/home/home").Body;
    const std::string setNumber = R"({"party_number":2})";
    EXPECT_EQ(PostText("/api/party/set_number", setNumber, std::string(65, 't')).Code(), server::code::BadRequest);
    EXPECT_EQ(Post("/api/home/home").Body, before);
    EXPECT_EQ(PostText("/api/party/set_number", setNumber, std::string(64, 't')).Status, 200);
    EXPECT_NE(Post("/api/home/home").Body, before);
}

// A game older than the version the server requires is told to update, by version numbers rather than text, and its
// request changes nothing; one at that version, or one that names none, is answered.
TEST_F(ServerSafety, AnOutdatedGameIsToldToUpdateAndChangesNothing)
{
    FillParty(2);
    ASSERT_EQ(Post("/api/debug/require_version", api::DebugRequiredVersion{"1.10.0"}).Status, 200);
    const std::string before = Post("/api/home/home").Body;
    const auto setNumber = [&](const std::string& version) {
        httplib::Headers headers = {{"Authorization", "velmar " + Token}};
        if (!version.empty())
            headers.emplace("X-velmar-Application-Version", version);
        const auto result = Http->Post("/api/party/set_number", headers, R"({"party_number":2})", "application/json");
        return result ? Answer{result->status, result->body} : Answer();
    };
    EXPECT_EQ(setNumber("1.9.9").Code(), server::code::AppOutdated);
    EXPECT_EQ(Post("/api/home/home").Body, before);
    for (const char* version : {"1.10.0", "1.10.1", ""})
        EXPECT_EQ(setNumber(version).Status, 200) << version;
}

TEST_F(ServerSafety, ForeignIdsAndGarbageChangeNothing)
{
    const std::string mine = Token;
    const api::HomeReply victim = Home();
    const std::string victimBefore = Post("/api/home/home").Body;
    Token = SignUp("ベータ");
    const std::string character = Home().characters.front().id;
    const std::string before = Post("/api/home/home").Body;

    std::string tooLarge = R"({"party_number":2})" + std::string(1 << 20, ' ');
    const std::pair<std::string, std::string> requests[] = {
        {"/api/equipment/set", server::ToText(api::EquipmentSetSend{character, victim.equipments.front().id, 10})},
        {"/api/party/set_helper", server::ToText(api::CharacterId{victim.characters.front().id})},
        {"/api/character/increment_hero_point", server::ToText(api::CharacterHeroPointSend{-5, character})},
        {"/api/character/evolve", server::ToText(api::CharacterEvolveSend{character, 6})},
        // The first two spheres are affordable, so this one fails half-way.
        {"/api/character/sphere", server::ToText(api::CharacterSphereSend{{1, 2, 3}, false, character})},
        {"/api/quest/start", R"({"quest_id":2,"party_number":1})"},
        {"/api/quest/finish", R"({"quest_id":1})"},
        {"/api/party/set", R"({"party_number":1,"member":5})"},
        {"/api/party/set", "{\"party_number\":"},
        {"/api/party/set", std::string(5000, '[')},
        {"/api/party/set_number", tooLarge},
        {"/api/raid/start", "{}"},
        {"/api/no/such", "{}"},
    };
    for (const auto& [path, body] : requests)
        EXPECT_NE(PostText(path, body).Status, 200) << path;
    Ask("/api/equipment/sell", api::EquipmentIds{{victim.equipments.front().id}});

    EXPECT_EQ(Post("/api/home/home").Body, before);
    Token = mine;
    EXPECT_EQ(Post("/api/home/home").Body, victimBefore);
}

// What a request cannot do without is refused as a bad request when it comes as null, or as a raise of nothing, and
// changes nothing; the empty list that the game may send is still taken.
TEST_F(ServerSafety, ANullOrARaiseOfNothingIsABadRequest)
{
    const std::string character = Home().characters.front().id;
    const std::string before = Post("/api/home/home").Body;
    const std::pair<std::string, std::string> requests[] = {
        {"/api/present/receive", R"({"present_ids":null})"},
        {"/api/party/set", R"({"party_number":1,"member":null})"},
        {"/api/character/sphere",
         R"({"positions":null,"is_coin":false,"character_player_character_id":")" + character + "\"}"},
        {"/api/character/luck", server::ToText(api::CharacterLuckSend{character, 0})},
        {"/api/character/increment_hero_point", server::ToText(api::CharacterHeroPointSend{0, character})},
        {"/api/character/increment_duplicate_point", server::ToText(api::DuplicatePointSend{0, character, 1})},
    };
    for (const auto& [path, body] : requests)
    {
        const Answer answer = PostText(path, body);
        EXPECT_EQ(answer.Status, 400) << path << ' ' << answer.Body;
        EXPECT_EQ(answer.Code(), server::code::BadRequest) << path << ' ' << answer.Body;
    }
    EXPECT_EQ(Post("/api/home/home").Body, before);
    EXPECT_EQ(PostText("/api/present/receive", R"({"present_ids":[]})").Status, 200);
}

TEST_F(ServerSafety, OnlyPublicContentIsServed)
{
    // Addresses that the server gives out are its own, whatever host a request names.
    const httplib::Headers forged = {{"Authorization", "velmar " + Token}, {"Host", "elsewhere.example"}};
    const auto locations = Http->Get("/dlc/locations", forged);
    const std::string url = server::FromText<api::LocationsReply>(locations->body).urls.at(0);
    EXPECT_TRUE(url.starts_with(Url + "/content/")) << url;
    const auto notices = Http->Post("/api/info/list", forged, "{}", "application/json");
    for (const api::Info& notice : server::FromText<api::InfoListReply>(notices->body).urls)
        EXPECT_TRUE(notice.url.starts_with(Url + "/notices/")) << notice.url;
    const std::string base = url.substr(url.find("/content/"));

    EXPECT_EQ(Http->Get(base + "/Android/Android")->status, 200);
    for (const char* escape :
         {"/../server.bundle", "/%2e%2e/server.bundle", "/Android/../../server.bundle", "//etc/passwd"})
        EXPECT_EQ(Http->Get(base + escape)->status, 404) << escape;
}

TEST_F(ServerSafety, AnsweredChangesSurviveAKillAndDebugCommandsNeedTheirOption)
{
    FillParty(3);
    Ask("/api/party/set_number", api::PartyNumberSend{3});
    Kill();
    Start({});

    Token = NewToken(SecretOf("アルファ"));
    EXPECT_EQ(Home().player->party_number, 3);
    EXPECT_EQ(PostText("/api/debug/money", R"({"quantity":5})").Status, 404);
}

// The state of the server's side of a loopback connection, as the kernel's table of IPv4 sockets names it: "01" for
// one established, "03" for one still half open.
static std::string ServerSideState(int serverPort, int clientPort)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    const auto portOf = [](const std::string& address) {
        return std::stoi(address.substr(address.find(':') + 1), nullptr, 16);
    };
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (portOf(local) == serverPort && portOf(remote) == clientPort)
            return state;
    }
    return "";
}

// On every listener where the game speaks first, the kernel holds a connection back until its first bytes come: a
// connection that says nothing stays half open there, rather than being handed over to take one of the server's places
// before it has shown anything.
TEST_F(ServerSafety, TheKernelHoldsASilentConnectionBackFromEachListenerThatTheGameSpeaksFirstOn)
{
    for (const auto& [name, port] : {std::pair{"api", Port}, {"matching", MatchingPort}, {"session", SessionPort}})
    {
        const RawConnection silent(port);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(ServerSideState(port, silent.LocalPort()), "03")
            << "the " << name << " listener took a silent connection in";
    }
}
