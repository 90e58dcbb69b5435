#include "engine/platform/Strings.h"
#include "net/api/records/EditRecords.h"
#include "server/AddressedClient.h"
#include "server/ServerProcess.h"
#include "server/core/Database.h"
#include "server/core/JsonText.h"
#include "server/core/Refusal.h"
#include "server/players/Player.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <latch>
#include <thread>

// What the server keeps in its database, and what it does with a database that it cannot trust.
class ServerStorage : public ServerProcess
{
protected:
    std::filesystem::path File() const { return Folder / "server.db"; }

    // Stops the server and lets the test change its database as damage would.
    SQLite::Database StoppedDatabase()
    {
        EXPECT_TRUE(Stop().IsClean());
        return SQLite::Database(File().string(), SQLite::OPEN_READWRITE);
    }

    // What the server says before it stops, given a database file of these bytes.
    std::string RefusalOf(const std::string& bytes)
    {
        Stop();
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        std::ofstream(File(), std::ios::binary) << bytes;
        const auto process = Launch({}, 0, true);
        const std::string said = process->ReadLine(30).value_or("");
        EXPECT_FALSE(process->Stop(engine::ChildProcess::StopSeconds).IsClean()) << said;
        EXPECT_EQ(*engine::ReadFile(File()), bytes) << "the file was changed";
        return said;
    }

    // Starts the server again, its log readable, at the time of the player's token.
    void Restart()
    {
        Start({"--debug-api"}, 0, true);
        SetClock("2026-03-01 12:00:00");
    }

    // A device registered with the secret that the name gives, as it asks for its tokens.
    api::AccessTokenSend Registered(const std::string& name)
    {
        const std::string secret = SecretOf(name);
        return {.device_id =
                    Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id,
                .secret_key = secret};
    }

    // Reads the server's log until a line holds the text.
    bool Logs(const std::string& text)
    {
        while (const auto line = ReadLine())
        {
            if (engine::Contains(*line, text))
                return true;
        }
        return false;
    }
};

TEST_F(ServerStorage, RepliesAreKeptForTheDevicesLatestTransactionsOnly)
{
    constexpr int Transactions = 3 * server::Database::RepliesPerDevice;
    // Only a full party can be the one in use: the second takes the first's members.
    std::vector<PacketObjectDataParty> parties = Ask<api::PartyListReply>("/api/party/list").parties;
    std::erase_if(parties, [](const PacketObjectDataParty& slot) { return slot.number != 1; });
    for (size_t i = 0, first = parties.size(); i < first; ++i)
        parties.push_back({parties[i].character_player_character_id, 2, parties[i].position});
    Ask("/api/party/set", api::PartySetSend{1, parties});
    for (int number = 1; number <= Transactions; ++number)
        Ask("/api/party/set_number", api::PartyNumberSend{number % 2 + 1}, engine::Format("t{}", number));
    // The latest is answered from what was kept, and changes nothing again.
    Ask("/api/party/set_number", api::PartyNumberSend{1}, engine::Format("t{}", Transactions));
    EXPECT_EQ(Home().player->party_number, Transactions % 2 + 1);

    SQLite::Database sql = StoppedDatabase();
    EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM replies").getInt(), server::Database::RepliesPerDevice);
    EXPECT_EQ(sql.execAndGet("SELECT min(key) FROM replies").getString(),
              engine::Format("/api/party/set_number t{}", Transactions - server::Database::RepliesPerDevice + 1));
}

// The tries on secrets that lapse are swept by an index, as lapsed tokens are (below), so that the sweep, which runs as
// tries are counted, costs what it removes rather than a walk of every try counted within the day.
TEST_F(ServerStorage, LapsedTriesAreSweptByAnIndex)
{
    const auto sweepPlan = [](SQLite::Database& sql) {
        std::string plan;
        for (SQLite::Statement step(
                 sql, "EXPLAIN QUERY PLAN DELETE FROM key_tries WHERE counted_at < 0 AND locked_until <= 0");
             step.executeStep();)
            plan += step.getColumn(3).getString() + "\n";
        return plan;
    };
    {
        SQLite::Database sql = StoppedDatabase();
        EXPECT_NE(sweepPlan(sql).find("key_tries_by_age"), std::string::npos) << sweepPlan(sql);
        // A file made when the index held the age alone, beside which the index by lock was taken instead.
        sql.exec("DROP INDEX key_tries_by_age; CREATE INDEX key_tries_by_age ON key_tries (counted_at)");
    }
    Restart();
    SQLite::Database sql = StoppedDatabase();
    EXPECT_NE(sweepPlan(sql).find("key_tries_by_age"), std::string::npos) << sweepPlan(sql);
}

// A device's stored replies are kept for a week: the next reply that it stores forgets those older, and keeps the
// rest.
TEST_F(ServerStorage, RepliesAreForgottenAfterAWeek)
{
    FillParty(2);
    Ask("/api/party/set_number", api::PartyNumberSend{2}, "eight days old");
    SetClock("2026-03-02 11:00:00");
    Ask("/api/party/set_number", api::PartyNumberSend{1}, "seven days old");
    SetClock("2026-03-09 10:00:00");
    // The day's token, on the same device.
    Token = NewToken(SecretOf("アルファ"));
    Ask("/api/party/set_number", api::PartyNumberSend{2}, "new");

    SQLite::Database sql = StoppedDatabase();
    SQLite::Statement kept(sql, "SELECT key FROM replies ORDER BY stored_at");
    std::vector<std::string> keys;
    while (kept.executeStep())
        keys.push_back(kept.getColumn(0).getString());
    EXPECT_EQ(keys, (std::vector<std::string>{"/api/party/set_number seven days old", "/api/party/set_number new"}));
}

// Replies that lapsed while the server was stopped are all dropped as it reads its shares, however many more there are
// than a reply drops as it is stored, so that none of them holds a place of the budget.
TEST_F(ServerStorage, RepliesThatLapsedWhileStoppedAreAllDroppedAtTheFirstReply)
{
    FillParty(2);
    {
        SQLite::Database sql = StoppedDatabase();
        // Eight days before the server's clock starts again.
        constexpr int64_t Lapsed = 1771675200;
        for (int i = 0; i < 100; ++i)
            sql.exec(
                engine::Format("INSERT INTO replies (device_id, key, request_hash, stored_at, body, address, bytes) "
                               "VALUES ('lapsed-{}', 'key', 'hash', {}, 'body', '127.0.0.9', 20)",
                               i, Lapsed));
    }
    Restart();
    Ask("/api/party/set_number", api::PartyNumberSend{2}, "after the stop");
    SQLite::Database sql = StoppedDatabase();
    EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM replies WHERE device_id LIKE 'lapsed-%'").getInt(), 0);
    EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM replies").getInt(), 1);
}

// A file made before replies were kept with their clients' addresses is taken up, its replies still answered.
TEST_F(ServerStorage, AFileOfRepliesWithoutTheirAddressesIsTakenUp)
{
    FillParty(2);
    Ask("/api/party/set_number", api::PartyNumberSend{2}, "before");
    StoppedDatabase().exec(
        "DROP INDEX replies_by_time; ALTER TABLE replies DROP COLUMN address; ALTER TABLE replies DROP COLUMN bytes");
    Restart();
    Ask("/api/party/set_number", api::PartyNumberSend{1}, "before");
    EXPECT_EQ(Home().player->party_number, 2);
    Ask("/api/party/set_number", api::PartyNumberSend{1}, "after");
    EXPECT_EQ(Home().player->party_number, 1);
}

// The replies kept for all devices share a budget by their clients' parties: on a server that keeps 1 MiB of them, a
// crowd of devices from many /24s, each storing its own sixteen, drops its own oldest and not a player's latest.
class ServerRepliesOfAllDevices : public ServerStorage
{
protected:
    static constexpr int Places = (1 << 20) / server::Database::ReplyPlaceBytes;

    void SetUp() override
    {
        Start({"--debug-api", "--stored-replies-mib", "1"});
        SetClock("2026-03-01 12:00:00");
        Token = SignUp("アルファ");
    }

    Answer PostAt(const std::string& address, const std::string& path, const std::string& body,
                  const std::string& token = "", const std::string& transaction = "")
    {
        const auto result = PostFromAddress(Url, address, path, body, token, transaction);
        return result ? Answer{result->status, result->body} : Answer();
    }

    // A player of its own device at the address, with a second party to switch to.
    std::string PlayerAt(const std::string& address, const std::string& name)
    {
        const std::string secret = SecretOf(name);
        const std::string device =
            PostAt(address, "/auth/register", server::ToText(api::RegisterSend{.secret_key = secret}))
                .As<api::RegisterReply>()
                .device_id;
        const std::string token =
            PostAt(address, "/auth/accesstoken",
                   server::ToText(api::AccessTokenSend{.device_id = device, .secret_key = secret}))
                .As<api::AccessTokenReply>()
                .access_token;
        EXPECT_EQ(PostAt(address, "/api/player/signup", server::ToText(api::SignupSend{name, true}), token).Status,
                  200);
        api::PartySetSend send{.party_number = 1};
        send.member = PostAt(address, "/api/party/list", "{}", token).As<api::PartyListReply>().parties;
        std::erase_if(send.member, [](const PacketObjectDataParty& slot) { return slot.number != 1; });
        for (size_t i = 0, first = send.member.size(); i < first; ++i)
            send.member.push_back({send.member[i].character_player_character_id, 2, send.member[i].position});
        EXPECT_EQ(PostAt(address, "/api/party/set", server::ToText(send), token).Status, 200);
        return token;
    }
};

TEST_F(ServerRepliesOfAllDevices, ACrowdOfNetworksDropsItsOwnRepliesAndNotAPlayersLatest)
{
    const std::string mine = PlayerAt("127.0.0.1", "本人");
    ASSERT_EQ(
        PostAt("127.0.0.1", "/api/party/set_number", server::ToText(api::PartyNumberSend{2}), mine, "mine").Status,
        200);

    // Each device of the crowd in a /24 of its own, within its own sixteen; the server, started again halfway, reads
    // the shares back from its file.
    constexpr int Networks = Places;
    for (int network = 1; network <= Networks; ++network)
    {
        if (network == Networks / 2)
        {
            ASSERT_TRUE(Stop().IsClean());
            Start({"--debug-api", "--stored-replies-mib", "1"});
            SetClock("2026-03-01 12:00:00");
        }
        const std::string address = LoopbackAddress(250 * network);
        const std::string token = PlayerAt(address, "群" + std::to_string(network));
        for (int number = 1; number <= server::Database::RepliesPerDevice; ++number)
            ASSERT_EQ(PostAt(address, "/api/party/set_number", server::ToText(api::PartyNumberSend{number % 2 + 1}),
                             token, engine::Format("t{}", number))
                          .Status,
                      200)
                << network << ' ' << number;
    }

    // The player asks again: answered from what was kept, and nothing changes again.
    ASSERT_EQ(
        PostAt("127.0.0.1", "/api/party/set_number", server::ToText(api::PartyNumberSend{1}), mine, "mine").Status,
        200);
    const std::string previous = std::exchange(Token, mine);
    EXPECT_EQ(Home().player->party_number, 2);
    Token = previous;

    SQLite::Database sql = StoppedDatabase();
    const int rows = sql.execAndGet("SELECT count(*) FROM replies").getInt();
    EXPECT_LE(rows, Places);
    EXPECT_GE(rows, Places / 2) << "the budget is used";
    EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM replies WHERE key = '/api/party/set_number mine'").getInt(), 1);
    // The networks that came once the budget was full took their places from those that held more, each keeping its
    // latest, rather than being refused by the first few to come.
    const int latest =
        sql.execAndGet(engine::Format("SELECT count(*) FROM replies WHERE key = '/api/party/set_number t{}'",
                                      server::Database::RepliesPerDevice))
            .getInt();
    EXPECT_GE(latest, Networks / 2) << "of " << Networks << " networks keep their latest reply";
}

TEST_F(ServerStorage, AFileThatIsNoDatabaseIsRefusedAndKept)
{
    const std::string pageOfNoise(4096, '\x5A');
    EXPECT_TRUE(engine::Contains(RefusalOf(""), "server.db is empty")) << "an empty file";
    EXPECT_TRUE(engine::Contains(RefusalOf(pageOfNoise), "server.db is not a database")) << "noise";
    EXPECT_TRUE(engine::Contains(RefusalOf("SQLite format 3"), "server.db is not a database")) << "a cut header";
}

TEST_F(ServerStorage, ADamagedPlayerIsNamedWithItsTable)
{
    const std::string id = Home().player->id;
    StoppedDatabase().exec(engine::Format("UPDATE players SET state = '{{\"Account\":' WHERE id = '{}'", id));
    Restart();
    EXPECT_EQ(Post("/api/home/home").Status, 500);
    EXPECT_TRUE(Logs(engine::Format("table players, row of id {}: the state is not JSON", id)));

    // A page of the table that the disk spoilt.
    int page = 0;
    int pageSize = 0;
    {
        SQLite::Database sql = StoppedDatabase();
        page = sql.execAndGet("SELECT rootpage FROM sqlite_master WHERE name = 'players'").getInt();
        pageSize = sql.execAndGet("PRAGMA page_size").getInt();
    }
    std::fstream(File(), std::ios::binary | std::ios::in | std::ios::out)
        .seekp(std::streamoff(page - 1) * pageSize)
        .write(std::string(pageSize, '\xFF').data(), pageSize);
    Restart();
    EXPECT_EQ(Post("/api/home/home").Status, 500);
    EXPECT_TRUE(Logs("table players, row of device_id "));
}

// A stored player whose document holds a key that no field takes, such as a field renamed since it was written, or a
// value of another kind, such as a field retyped since, is still served with the rest of it, and the server logs what
// it left out.
TEST_F(ServerStorage, AKeyOfAStoredPlayerThatNoFieldTakesIsLoggedAndThePlayerKept)
{
    const struct
    {
        const char* Key;
        const char* Value;
    } changes[] = {
        {"IsTutorialCleared", "true"},
        {"KnownEquipmentIds", "\"many\""},
    };
    for (const auto& change : changes)
    {
        const auto home = Home();
        const std::string id = home.player->id;
        StoppedDatabase().exec(
            engine::Format("UPDATE players SET state = json_set(state, '$.{}', json('{}')) WHERE id = '{}'", change.Key,
                           change.Value, id));
        Restart();
        EXPECT_EQ(Home().player->gold, home.player->gold) << change.Key;
        std::string said;
        while (const auto line = ReadLine())
        {
            if (engine::Contains(*line, change.Key))
                said = *line;
        }
        EXPECT_TRUE(engine::Contains(said, engine::Format("table players, row of id {}: ", id))) << change.Key << said;
    }
}

// The server may keep a playing player's record between requests, but the database is what it answers from: a record
// changed beside it is read again, and every record reads back as the very text that it was written as.
TEST_F(ServerStorage, WhatThePlayerIsToldIsWhatTheDatabaseHolds)
{
    Ask("/api/quest/start", api::QuestStartSend{1, 1});
    const std::string id = Home().player->id;
    {
        SQLite::Database sql(File().string(), SQLite::OPEN_READWRITE);
        sql.setBusyTimeout(5000);
        const std::string state =
            sql.execAndGet(engine::Format("SELECT state FROM players WHERE id = '{}'", id)).getString();
        EXPECT_EQ(server::ToText(server::ReadPlayer({id, state})), state);
        sql.exec(
            engine::Format("UPDATE players SET state = json_set(state, '$.Account.gold', 123456) WHERE id = '{}'", id));
    }
    EXPECT_EQ(Home().player->gold, 123456);
}

// A new database is made with large pages; one made before with small pages opens as it is and keeps its players.
TEST_F(ServerStorage, ADatabaseWithSmallerPagesKeepsThemAndItsPlayers)
{
    const auto home = Home();
    EXPECT_EQ(StoppedDatabase().execAndGet("PRAGMA page_size").getInt(), 16384);
    {
        SQLite::Database sql(File().string(), SQLite::OPEN_READWRITE);
        sql.exec("PRAGMA journal_mode = DELETE; PRAGMA page_size = 4096; VACUUM; PRAGMA journal_mode = WAL");
    }
    Restart();
    EXPECT_EQ(Home().player->gold, home.player->gold);
    Ask("/api/quest/start", api::QuestStartSend{1, 1});
    EXPECT_EQ(Home().player->id, home.player->id);
    EXPECT_EQ(StoppedDatabase().execAndGet("PRAGMA page_size").getInt(), 4096);
}

// A device that asks for tokens again and again keeps only its newest few: the older stop working, their rows go, and
// so do those of expired tokens, by an index that a database made before it was added is given too.
TEST_F(ServerStorage, ADeviceKeepsOnlyItsNewestTokens)
{
    const std::string secret = SecretOf("トークン");
    const std::string device =
        Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id;
    const auto issue = [&] {
        return Ask<api::AccessTokenReply>("/auth/accesstoken",
                                          api::AccessTokenSend{.device_id = device, .secret_key = secret})
            .access_token;
    };
    std::vector<std::string> tokens;
    for (int i = 0; i < 3 * server::Database::LiveTokensPerDevice; ++i)
        tokens.push_back(issue());
    const auto works = [&](const std::string& token) {
        const std::string own = std::exchange(Token, token);
        // A device that has not signed up is told so; an unknown token is not.
        const int status = Post("/api/player/signin").Status;
        Token = own;
        return status != 401;
    };
    EXPECT_FALSE(works(tokens.front()));
    EXPECT_FALSE(works(tokens.at(tokens.size() - server::Database::LiveTokensPerDevice - 1)));
    for (size_t i = tokens.size() - server::Database::LiveTokensPerDevice; i < tokens.size(); ++i)
        EXPECT_TRUE(works(tokens[i])) << i;

    // A day later the old tokens have expired, and the next token that anyone is issued deletes them.
    {
        SQLite::Database sql = StoppedDatabase();
        EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM tokens WHERE device_id = '" + device + "'").getInt(),
                  server::Database::LiveTokensPerDevice);
        sql.exec("DROP INDEX tokens_by_expiry");
    }
    Restart();
    SetClock("2026-03-02 12:00:01");
    Token = NewToken(SecretOf("翌日"));
    SQLite::Database sql = StoppedDatabase();
    EXPECT_EQ(sql.execAndGet("SELECT count(*) FROM tokens").getInt(), 1);
    std::string plan;
    for (SQLite::Statement step(sql, "EXPLAIN QUERY PLAN DELETE FROM tokens WHERE expires_at <= 0");
         step.executeStep();)
        plan += step.getColumn(3).getString() + "\n";
    EXPECT_NE(plan.find("tokens_by_expiry"), std::string::npos) << plan;
    Restart();
}

// A client that asks for a device's token in a loop is told that the server is busy, and the device is served again
// soon after.
TEST_F(ServerStorage, TokensAreIssuedToADeviceAtAGamesPace)
{
    const std::string secret = SecretOf("ループ");
    const std::string device =
        Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id;
    const auto issue = [&] {
        return Post("/auth/accesstoken", api::AccessTokenSend{.device_id = device, .secret_key = secret});
    };
    int issued = 0;
    Answer last;
    for (last = issue(); last.Status == 200 && issued < 1000; last = issue())
        ++issued;
    EXPECT_EQ(issued, 200);
    EXPECT_EQ(last.Status, 503);
    EXPECT_EQ(last.Code(), server::code::Busy);
    EXPECT_NE(last.Body.find("This device has been issued many tokens"), std::string::npos) << last.Body;
    EXPECT_EQ(Post("/auth/accesstoken", api::AccessTokenSend{.device_id = device, .secret_key = "wrong"}).Status, 401);
    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(issue().Status, 200);
}

// A client that spends its address's tokens in a loop, from many devices, holds back its own devices and not a player
// who starts the game behind the same address: a device that has asked for nothing for a while is issued its token,
// and asking again at once it is held back with the rest, also when it asks many times at once.
TEST_F(ServerStorage, ADeviceIdleBehindAnAddressWhoseTokensAreSpentIsIssuedItsOwn)
{
    const api::AccessTokenSend player = Registered("隣の客");
    Answer last;
    for (int i = 0; i < 11; ++i)
    {
        const api::AccessTokenSend device = Registered("荒らし" + std::to_string(i));
        for (int asked = 0; asked < 200; ++asked)
            last = Post("/auth/accesstoken", device);
    }
    ASSERT_EQ(last.Status, 503);
    ASSERT_EQ(last.Code(), server::code::Busy);

    const Answer own = Post("/auth/accesstoken", player);
    ASSERT_EQ(own.Status, 200) << own.Body;
    EXPECT_FALSE(own.As<api::AccessTokenReply>().access_token.empty());
    const Answer again = Post("/auth/accesstoken", player);
    EXPECT_EQ(again.Status, 503);
    EXPECT_EQ(again.Code(), server::code::Busy);

    // Idle devices that each ask many times at the same moment, more than the server has workers.
    constexpr int AtOnce = 48;
    for (int round = 0; round < 4; ++round)
    {
        const std::string body = server::ToText(Registered("急ぐ客" + std::to_string(round)));
        std::vector<int> statuses(AtOnce);
        std::latch ready(AtOnce);
        {
            std::vector<std::jthread> askers;
            for (int i = 0; i < AtOnce; ++i)
                askers.emplace_back([&, i] {
                    ready.arrive_and_wait();
                    const auto result = PostFromAddress(Url, "127.0.0.1", "/auth/accesstoken", body);
                    statuses[i] = result ? result->status : 0;
                });
        }
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1) << round;
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 503), AtOnce - 1) << round;
    }
}

// A device is idle for its token only once it has asked for nothing for a minute after its own pace came back: a second
// short of that it is held back with its address's other devices, and at the minute it is issued its own.
TEST_F(ServerStorage, ADeviceIsIdleForItsOwnTokenAMinuteAfterItsPaceCameBack)
{
    const api::AccessTokenSend early = Registered("一秒早い客");
    const api::AccessTokenSend onTime = Registered("一分待った客");
    std::vector<api::AccessTokenSend> crowd;
    for (int i = 0; i < 11; ++i)
        crowd.push_back(Registered("荒らし" + std::to_string(i)));
    // The crowd asks until its address is refused, as it would again at any moment.
    const auto spendTheAddress = [&] {
        for (const api::AccessTokenSend& device : crowd)
            for (int asked = 0; asked < 200; ++asked)
                if (Post("/auth/accesstoken", device).Body.find("This address has asked") != std::string::npos)
                    return true;
        return false;
    };
    ASSERT_TRUE(spendTheAddress());
    // Never seen, so idle: each has its pace back 6 seconds on, at 12:00:06.
    for (const api::AccessTokenSend& device : {early, onTime})
        ASSERT_EQ(Post("/auth/accesstoken", device).Status, 200);

    SetClock("2026-03-01 12:01:05");
    ASSERT_TRUE(spendTheAddress());
    const Answer held = Post("/auth/accesstoken", early);
    EXPECT_EQ(held.Status, 503);
    EXPECT_NE(held.Body.find("This address has asked"), std::string::npos) << held.Body;
    SetClock("2026-03-01 12:01:06");
    ASSERT_TRUE(spendTheAddress());
    const Answer issued = Post("/auth/accesstoken", onTime);
    EXPECT_EQ(issued.Status, 200) << issued.Body;
}

// An address's devices together are issued their address's burst and no more, however many devices it has, while a
// device of another network is issued its own.
TEST_F(ServerStorage, AnAddresssDevicesShareItsTokens)
{
    constexpr int Devices = 11;
    int issued = 0;
    Answer last;
    for (int i = 0; i < Devices; ++i)
    {
        const std::string secret = SecretOf("群れ" + std::to_string(i));
        const std::string device =
            Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id;
        for (int asked = 0; asked < 200; ++asked)
        {
            last = Post("/auth/accesstoken", api::AccessTokenSend{.device_id = device, .secret_key = secret});
            issued += last.Status == 200;
        }
    }
    // The fixture's own sign-up took one of them.
    EXPECT_LE(issued, 2000);
    EXPECT_GE(issued, 1990);
    EXPECT_EQ(last.Status, 503);
    EXPECT_EQ(last.Code(), server::code::Busy);
    EXPECT_NE(last.Body.find("This address has asked for many new tokens"), std::string::npos) << last.Body;

    const std::string secret = SecretOf("よそ者");
    const std::string away = "127.0.1.2";
    const auto registered =
        PostFromAddress(Url, away, "/auth/register", server::ToText(api::RegisterSend{.secret_key = secret}));
    ASSERT_TRUE(registered && registered->status == 200);
    const std::string device = server::FromText<api::RegisterReply>(registered->body).device_id;
    const auto elsewhere =
        PostFromAddress(Url, away, "/auth/accesstoken",
                        server::ToText(api::AccessTokenSend{.device_id = device, .secret_key = secret}));
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 200);
}
