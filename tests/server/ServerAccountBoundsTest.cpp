#include "net/api/records/BattleRecords.h"
#include "net/api/records/FriendRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/AddressedClient.h"
#include "server/CountsOfAnOlderFile.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <SQLiteCpp/SQLiteCpp.h>

// What one client address may make of accounts, and who is shown to others.
class ServerAccountBounds : public ServerProcess
{
protected:
    // As many as a party of players who start together may make at once from one address.
    static constexpr int Burst = 200;

    Answer PostAt(const std::string& address, const std::string& path, const std::string& body,
                  const std::string& token = "")
    {
        const auto result = PostFromAddress(Url, address, path, body, token);
        return result ? Answer{result->status, result->body} : Answer();
    }

    Answer RegisterAt(const std::string& address, const std::string& secret)
    {
        return PostAt(address, "/auth/register", server::ToText(api::RegisterSend{.secret_key = secret}));
    }

    // A new device's token, the device registered from the address.
    std::string TokenAt(const std::string& address, const std::string& secret)
    {
        const std::string device = RegisterAt(address, secret).As<api::RegisterReply>().device_id;
        return PostAt(address, "/auth/accesstoken",
                      server::ToText(api::AccessTokenSend{.device_id = device, .secret_key = secret}))
            .As<api::AccessTokenReply>()
            .access_token;
    }

    // A new player signed up from the address, on a device registered there.
    Answer NewPlayerAt(const std::string& address, const std::string& name)
    {
        return PostAt(address, "/api/player/signup", server::ToText(api::SignupSend{"新人", true}),
                      TokenAt(address, SecretOf(name)));
    }

    static bool IsBusy(const Answer& answer) { return answer.Status == 503 && answer.Code() == server::code::Busy; }
    // Busy, and saying which bound refused: the client's own pace, or what all clients have made.
    static bool IsBusySaying(const Answer& answer, const std::string& text)
    {
        return IsBusy(answer) && answer.Body.find(text) != std::string::npos;
    }
};

// A client that makes accounts in a loop gets a party's worth at once and then one a minute; a device that registers
// again, another network, and a rename are not held back by it. Its neighbours in its /24 share that network's twice
// as many: a fresh address in a crowded network does not start with a clean slate.
TEST_F(ServerAccountBounds, OneAddressMakesDevicesAndPlayersOnlyAtAPartysPace)
{
    // Away from the test's own 127.0.0.1, whose network holds the fixture's accounts.
    const std::string maker = LoopbackAddress(1250);
    for (int i = 0; i < Burst; ++i)
        ASSERT_EQ(RegisterAt(maker, SecretOf("端末" + std::to_string(i))).Status, 200) << i;
    EXPECT_TRUE(
        IsBusySaying(RegisterAt(maker, SecretOf("一つ多い端末")), "This address has asked for many new devices"));
    const Answer again = RegisterAt(maker, SecretOf("端末0"));
    ASSERT_EQ(again.Status, 200);
    const std::string elsewhere = LoopbackAddress(250);
    EXPECT_EQ(again.Body, RegisterAt(elsewhere, SecretOf("端末0")).Body);
    EXPECT_EQ(RegisterAt(elsewhere, SecretOf("隣の端末")).Status, 200);

    const std::string neighbour = LoopbackAddress(1251);
    for (int i = 0; i < Burst; ++i)
        ASSERT_EQ(RegisterAt(neighbour, SecretOf("隣人" + std::to_string(i))).Status, 200) << i;
    EXPECT_TRUE(IsBusy(RegisterAt(LoopbackAddress(1252), SecretOf("同じ網の新顔"))));

    // Devices made in two networks sign up from a third.
    std::vector<std::string> tokens;
    for (int i = 0; i <= Burst; ++i)
        tokens.push_back(TokenAt(LoopbackAddress(500 + i % 2 * 250), SecretOf("新人" + std::to_string(i))));
    const std::string signer = LoopbackAddress(1000);
    const auto signUp = [&](int i) {
        return PostAt(signer, "/api/player/signup", server::ToText(api::SignupSend{"新人", true}), tokens.at(i));
    };
    for (int i = 0; i < Burst; ++i)
        ASSERT_EQ(signUp(i).Status, 200) << i;
    EXPECT_TRUE(IsBusySaying(signUp(Burst), "This address has asked for many new players"));
    EXPECT_EQ(PostAt(signer, "/api/player/signup", server::ToText(api::SignupSend{"改名", true}), tokens.at(0)).Status,
              200);

    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(signUp(Burst).Status, 200);
    EXPECT_EQ(RegisterAt(maker, SecretOf("一つ多い端末")).Status, 200);
}

// Only players whose finish reported a battle fought are shown to others: accounts made and never played, and accounts
// that send a start and a forged finish, stay out, however many of them there are. A forged finish is still paid.
TEST_F(ServerAccountBounds, PlayersWhoNeverFoughtAreNotRecommended)
{
    struct Finish
    {
        const char* name;
        int damage;
        int hits;
        bool byOwnMember;
        bool beatNobody;
    };
    // Quest 1 has a stage of a few units.
    const Finish honest = {"正直者", 180, 3, true, false};
    const Finish forged[] = {
        {"空", 0, 0, true, false},             // an empty report
        {"強", 2'000'000'000, 3, true, false}, // more than the quest's units can take in a turn
        {"他", 180, 3, false, false},          // by a character that is not the player's
        {"無打", 180, 0, true, false},         // damage without a hit
        {"零", 0, 3, true, false},             // hits that dealt no damage
        {"無敵", 180, 3, true, true},          // every enemy left standing
    };

    const std::string own = Token;
    const auto play = [&](const Finish& finish, const std::string& name) {
        Token = SignUp(name);
        const auto start = Ask<api::QuestStartReply>("/api/quest/start", api::QuestStartSend{1, 1});
        const std::string member =
            finish.byOwnMember ? Home().parties.at(0).character_player_character_id : "someone-else";
        api::QuestFinishSend report;
        report.quest_id = 1;
        if (finish.damage > 0 || finish.hits > 0)
        {
            report.max_damage = {member, finish.damage};
            report.max_hit = {member, finish.hits};
        }
        for (const api::stage_info& stage : start.stage_infos)
            if (finish.beatNobody)
                report.unbeat_enemies.push_back(
                    {stage.quest_stage.stage_number, records::Map(stage.enemy_list, [](const api::enemy_info& enemy) {
                         return enemy.position.position_id;
                     })});
        const auto paid = Ask<api::QuestFinishReply>("/api/quest/finish", report);
        EXPECT_GT(paid.other_info.total_player_exp, 0) << name;
        return Home().player->id;
    };
    const auto recommended = [&] {
        const std::string other = std::exchange(Token, own);
        const auto list = Ask<api::RecommendListReply>("/api/friend/recommend").recommend_list;
        Token = other;
        return records::Map(list, &PacketObjectDataSharedPlayer::player_id);
    };

    Token = SignUp("新顔");
    const std::string newcomer = Home().player->id;
    EXPECT_FALSE(records::Contains(recommended(), newcomer));

    const std::string honestId = play(honest, honest.name);
    std::vector<std::pair<std::string, std::string>> hollow;
    for (const Finish& finish : forged)
        for (int i = 0; i < 3; ++i)
            hollow.emplace_back(finish.name, play(finish, finish.name + std::to_string(i)));
    const std::vector<std::string> list = recommended();
    EXPECT_TRUE(records::Contains(list, honestId));
    for (const auto& [forgery, id] : hollow)
        EXPECT_FALSE(records::Contains(list, id)) << forgery;
}

// The new accounts of an hour for all clients, through the route that makes them, on a server that allows 40: one
// network that made the hour's worth is refused more, and a newcomer from another takes the place of its oldest. A new
// player counts against the address that signs it up, wherever its device was made; a device counts only once it
// grows a player.
class ServerAccountsOfAnHour : public ServerAccountBounds
{
protected:
    static constexpr int Hour = 40;

    void SetUp() override
    {
        Start({"--debug-api", "--new-accounts-an-hour", std::to_string(Hour)});
        SetClock("2026-03-01 12:00:00");
        // The fixture's own device and player take one place each.
        Token = SignUp("アルファ");
    }

    Answer SignUpAt(const std::string& address, const std::string& token)
    {
        return PostAt(address, "/api/player/signup", server::ToText(api::SignupSend{"新人", true}), token);
    }
};

TEST_F(ServerAccountsOfAnHour, ANetworkThatMadeTheHoursWorthGivesPlacesToANewcomer)
{
    // Addresses of one /24, each well within its own pace.
    const auto crowd = [](int i) { return LoopbackAddress(1750 + i); };
    std::vector<std::string> tokens;
    for (int i = 0; i < Hour - 1; ++i)
        tokens.push_back(TokenAt(crowd(i), SecretOf("群" + std::to_string(i))));
    const std::string newcomer = LoopbackAddress(2000);
    const std::string newToken = TokenAt(newcomer, SecretOf("新顔"));
    ASSERT_FALSE(newToken.empty());

    for (int i = 0; i < Hour - 1; ++i)
        ASSERT_EQ(SignUpAt(crowd(i), tokens[i]).Status, 200) << i;
    EXPECT_TRUE(IsBusySaying(SignUpAt(crowd(Hour), newToken), "Many new players have been made of late"));
    // The network still registers a device, as the phone that one of its players moves to would.
    EXPECT_FALSE(TokenAt(crowd(Hour), SecretOf("群の次")).empty());
    EXPECT_EQ(SignUpAt(newcomer, newToken).Status, 200);
}

// A refusal by the hour's pool spends nothing of the address's own pace: an address that made the hour's worth and
// asked on, refused, many times more than its pace allows makes the next hour's worth as soon as the hour has passed.
class ServerAccountsOfABusyHour : public ServerAccountsOfAnHour
{
protected:
    // Half an address's burst, so that its refusals could spend the rest.
    static constexpr int Hour = Burst / 2;

    void SetUp() override
    {
        Start({"--debug-api", "--new-accounts-an-hour", std::to_string(Hour)});
        SetClock("2026-03-01 12:00:00");
    }
};

TEST_F(ServerAccountsOfABusyHour, ARefusalByTheHoursPoolSpendsNothingOfTheAddresssPace)
{
    // Devices made in two other networks, signed up by the maker: a refused sign-up leaves its device as it was.
    std::vector<std::string> tokens;
    for (int i = 0; i <= 2 * Hour; ++i)
        tokens.push_back(TokenAt(LoopbackAddress(500 + i % 2 * 250), SecretOf("端末" + std::to_string(i))));
    const std::string maker = LoopbackAddress(1250);
    const auto signUp = [&](int i) { return SignUpAt(maker, tokens.at(i)); };
    for (int i = 0; i < Hour; ++i)
        ASSERT_EQ(signUp(i).Status, 200) << i;
    for (int i = 0; i < Burst; ++i)
        ASSERT_TRUE(IsBusy(signUp(Hour))) << i;
    // The hour's places have lapsed; the address has regained an hour's worth of its pace, fewer than the pool's.
    SetClock("2026-03-01 13:01:00");
    for (int i = Hour; i < 2 * Hour; ++i)
        EXPECT_EQ(signUp(i).Status, 200) << i;
}

// The hour's new accounts cannot all be made in one minute: a crowd of networks, each well within its own pace, makes
// a minute's worth (a twentieth of the hour, at least an address's burst), a newcomer still takes a place, and the
// crowd makes more once the minute has passed.
class ServerAccountsOfAMinute : public ServerAccountsOfAnHour
{
protected:
    void SetUp() override
    {
        Start({"--debug-api", "--new-accounts-an-hour", "4000"});
        SetClock("2026-03-01 12:00:00");
    }
};

TEST_F(ServerAccountsOfAMinute, ACrowdOfNetworksMakesOnlyAMinutesWorthInAMinute)
{
    constexpr int Minute = 200;
    constexpr int Networks = 10;
    // One address in each of ten /24s, each asking for 40 players in turn.
    const auto maker = [](int network) { return LoopbackAddress(250 * (network + 1)); };
    const auto makeRound = [&](const std::string& round) {
        int made = 0;
        for (int i = 0; i < 2 * Minute; ++i)
            made += NewPlayerAt(maker(i % Networks), round + std::to_string(i)).Status == 200;
        return made;
    };
    EXPECT_EQ(makeRound("群"), Minute);
    EXPECT_EQ(NewPlayerAt(LoopbackAddress(250 * (Networks + 1)), "新顔").Status, 200);

    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(makeRound("次の群"), Minute);
}

// The minute's 200 new players beside a crowd of networks asking as fast as it may: each network holds no more than its
// share, so a crowd one network short of the minute's places leaves a newcomer from a fresh network a place at its
// first try, and the crowd is refused more. A crowd of as many networks as places, each holding one, holds the minute
// once fresh networks have taken the tenth that it gives them, each the place of the crowd's newest: a newcomer's
// sign-up is then told the server is busy (SRV002), and its retry once the minute has passed gets in, the crowd
// taking none back meanwhile. Without the turns the first fresh network was refused.
TEST_F(ServerAccountsOfAMinute, ACrowdOfNetworksHoldsNoMoreThanItsSharesOfTheMinute)
{
    constexpr int Minute = 200;
    // A /24 each.
    const auto network = [](int i) { return LoopbackAddress(250 * (i + 1)); };
    const auto crowdSignsUp = [&](const std::string& round, int networks) {
        int made = 0;
        for (int i = 0; i < networks; ++i)
            made += NewPlayerAt(network(i), round + std::to_string(i)).Status == 200;
        return made;
    };
    EXPECT_EQ(crowdSignsUp("群", Minute - 1), Minute - 1);
    ASSERT_EQ(NewPlayerAt(network(0), "群の二つ目").Status, 200);
    EXPECT_EQ(crowdSignsUp("群の次", Minute - 1), 0);
    EXPECT_EQ(NewPlayerAt(network(Minute + 10), "新顔").Status, 200);
    EXPECT_EQ(crowdSignsUp("群の三つ目", Minute - 1), 0);

    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(crowdSignsUp("満ちた群", Minute), Minute);
    for (int i = 0; i < Minute / 10; ++i)
        EXPECT_EQ(NewPlayerAt(network(Minute + 30 + i), "新顔" + std::to_string(i)).Status, 200) << i;
    EXPECT_EQ(crowdSignsUp("取り返す群", Minute), 0);
    const std::string late = network(Minute + 20);
    const std::string lateToken = TokenAt(late, SecretOf("遅れた新顔"));
    EXPECT_TRUE(IsBusy(SignUpAt(late, lateToken)));
    SetClock("2026-03-01 12:02:00");
    EXPECT_EQ(SignUpAt(late, lateToken).Status, 200);
}

// A player moving to a new phone while a crowd of as many networks as the minute has places holds the minute's new
// accounts, one each, fresh networks beside it having taken the tenth that the minute gives: the new phone's device
// grows no player, so it registers, and takes the player over by its migration code at the first try, while a
// newcomer's new player beside it is told that the server is busy.
TEST_F(ServerAccountsOfAMinute, APlayerMovesToANewPhoneWhileACrowdHoldsTheMinute)
{
    constexpr int Minute = 200;
    constexpr const char* Password = "abc12345";
    const std::string oldSecret = SecretOf("旅人");
    Token = SignUp("旅人");
    const std::string oldDevice = RegisterAt("127.0.0.1", oldSecret).As<api::RegisterReply>().device_id;
    const int64_t shortId = Home().player->short_id;
    const std::string code = std::to_string(shortId);
    ASSERT_EQ(Post("/auth/email/register", api::EmailRegisterSend{true, code, Password, oldDevice, oldSecret}).Status,
              200);

    SetClock("2026-03-01 12:01:00");
    const auto network = [](int i) { return LoopbackAddress(250 * (i + 1)); };
    for (int i = 0; i < Minute; ++i)
        ASSERT_EQ(NewPlayerAt(network(i), "群" + std::to_string(i)).Status, 200) << i;
    for (int i = 0; i < Minute / 10; ++i)
        ASSERT_EQ(NewPlayerAt(network(Minute + 30 + i), "通り" + std::to_string(i)).Status, 200) << i;
    EXPECT_TRUE(
        IsBusySaying(NewPlayerAt(network(Minute + 10), "新顔"), "all clients together make a minute's worth at most"));

    // The new phone registers, is issued a token and signs in as the game's first start does, then moves the player.
    const std::string phone = network(Minute + 11);
    const std::string newSecret = SecretOf("新しい電話");
    const Answer registered = RegisterAt(phone, newSecret);
    ASSERT_EQ(registered.Status, 200) << registered.Body;
    const std::string newDevice = registered.As<api::RegisterReply>().device_id;
    const auto tokenOf = [&](const std::string& device) {
        return PostAt(phone, "/auth/accesstoken",
                      server::ToText(api::AccessTokenSend{.device_id = device, .secret_key = newSecret}));
    };
    ASSERT_EQ(tokenOf(newDevice).Status, 200);
    const Answer moved =
        PostAt(phone, "/auth/email/migrate", server::ToText(api::MigrateSend{code, Password, newDevice, newSecret}));
    ASSERT_EQ(moved.Status, 200) << moved.Body;
    EXPECT_EQ(moved.As<api::MigrateReply>().old_device_id, oldDevice);
    Token = tokenOf(oldDevice).As<api::AccessTokenReply>().access_token;
    EXPECT_EQ(Home().player->short_id, shortId);
}

// A crowd that takes turns at the minute's new players, on a server that makes 4,000 an hour and so 200 a minute, and
// gives 20 of them away while the minute is full: each minute one group of ten /24s makes the minute's places, 20 a
// network, and the other ten, which made theirs the minute before, ask three each. Without a bound on what the
// minute gives away, the ten asking took 30 of the first's places and the newcomers beside them one each; with the
// bound given to any network, the crowd spent the 20 and the newcomers were refused. The minute gives them only to
// networks that have had no place for two minutes, one each: ten to the crowd in its first minute alone, and to every
// newcomer.
TEST_F(ServerAccountsOfAMinute, ACrowdTakingTurnsLeavesTheMinutesGivenPlacesToNewcomers)
{
    constexpr int Minute = 200;
    constexpr int Networks = 10;
    const auto network = [](int group, int i) { return LoopbackAddress(250 * (1 + group * Networks + i)); };
    for (int minute = 0; minute < 3; ++minute)
    {
        SetClock(engine::Format("2026-03-01 12:{:02}:00", minute));
        const int holding = minute % 2;
        int made = 0;
        for (int i = 0; i < Minute; ++i)
            made += NewPlayerAt(network(holding, i % Networks), engine::Format("群{}-{}", minute, i)).Status == 200;
        ASSERT_EQ(made, Minute) << minute;
        int taken = 0;
        for (int i = 0; i < 3 * Networks; ++i)
        {
            const Answer answer = NewPlayerAt(network(1 - holding, i % Networks), engine::Format("次{}-{}", minute, i));
            taken += answer.Status == 200;
            EXPECT_TRUE(answer.Status == 200 || IsBusySaying(answer, "Many new players have been made of late"))
                << answer.Body;
        }
        EXPECT_EQ(taken, minute == 0 ? Networks : 0) << minute;
        for (int newcomer = 0; newcomer < 2; ++newcomer)
        {
            const Answer answer =
                NewPlayerAt(network(2, 2 * minute + newcomer), engine::Format("新顔{}-{}", minute, newcomer));
            EXPECT_EQ(answer.Status, 200) << minute << ' ' << answer.Body;
        }
    }
}

// The new devices of all clients together in a minute, on a server that keeps 60 devices without a player and
// registers 4 new devices a minute: a crowd of networks registering as fast as their addresses' pace allows makes
// its shares of each minute, never the file's worth of devices too young to give way, so a newcomer from a network
// of its own registers at its first try minute after minute, the ten minutes of the devices' least age too; and
// the crowd, refused by the minute, keeps its pace for the next.
class ServerDevicesOfAMinute : public ServerAccountBounds
{
protected:
    static constexpr int Kept = 60;
    static constexpr int Minute = 4;

    void SetUp() override
    {
        Start({"--debug-api", "--playerless-devices", std::to_string(Kept), "--devices-a-minute",
               std::to_string(Minute)});
        SetClock("2026-03-01 12:00:00");
    }
};

TEST_F(ServerDevicesOfAMinute, ACrowdOfNetworksCannotHoldANewcomersDeviceOutPastAMinute)
{
    constexpr int Networks = 3;
    constexpr int TriesEach = 30;
    const auto network = [](int i) { return LoopbackAddress(250 * (i + 1)); };
    for (int minute = 0; minute <= 11; ++minute)
    {
        SetClock(engine::Format("2026-03-01 12:{:02}:00", minute));
        int made = 0;
        int refusedByTheMinute = 0;
        for (int i = 0; i < Networks * TriesEach; ++i)
        {
            const Answer answer = RegisterAt(network(i % Networks), SecretOf(engine::Format("群{}-{}", minute, i)));
            made += answer.Status == 200;
            refusedByTheMinute += IsBusySaying(answer, "all clients together make a minute's worth at most");
        }
        EXPECT_EQ(made, Minute) << minute;
        EXPECT_EQ(refusedByTheMinute, Networks * TriesEach - Minute) << minute;
        const Answer newcomer = RegisterAt(network(Networks + minute), SecretOf(engine::Format("新顔{}", minute)));
        EXPECT_EQ(newcomer.Status, 200) << minute << ' ' << newcomer.Body;
    }
}

// A registration refused by the full file of devices without a player, on a server that keeps 11 and registers 4 new
// devices a minute: it gives its place of the minute back, so that a crowd of as many networks as the minute has
// places, each at its share of the file, cannot hold the minute against a newcomer that the file would take; and it
// keeps its turn of its address's pace, so that the crowd's refusals come no faster than that.
class ServerDevicesOfAFullFile : public ServerAccountBounds
{
protected:
    void SetUp() override
    {
        Start({"--debug-api", "--playerless-devices", "11", "--devices-a-minute", "4"});
        SetClock("2026-03-01 12:00:00");
    }
};

TEST_F(ServerDevicesOfAFullFile, ARegistrationRefusedByTheFileGivesItsPlaceOfTheMinuteBack)
{
    constexpr int Crowd = 4;
    const auto network = [](int i) { return LoopbackAddress(250 * (i + 1)); };
    // The older network's 3, old enough to go by 12:10:30; each of the crowd's 2, too young.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(RegisterAt(network(Crowd), SecretOf("古い" + std::to_string(i))).Status, 200);
    for (int i = 0; i < Crowd; ++i)
    {
        SetClock(i < 2 ? "2026-03-01 12:08:00" : "2026-03-01 12:09:00");
        for (int each = 0; each < 2; ++each)
            ASSERT_EQ(RegisterAt(network(i), SecretOf(engine::Format("群{}-{}", i, each))).Status, 200) << i;
    }

    SetClock("2026-03-01 12:10:30");
    const std::string fileIsFull = "The server holds as many new devices as it can";
    for (int i = 0; i < Crowd; ++i)
        EXPECT_TRUE(IsBusySaying(RegisterAt(network(i), SecretOf(engine::Format("群{}-2", i))), fileIsFull)) << i;
    const Answer newcomer = RegisterAt(network(Crowd + 1), SecretOf("新顔"));
    EXPECT_EQ(newcomer.Status, 200) << newcomer.Body;

    // The crowd's first address has its 200 back by now, less its one refusal above: its refusals by the file spend the
    // rest, and the next is refused by its pace.
    int refusedByTheFile = 0;
    Answer answer;
    while ((answer = RegisterAt(network(0), SecretOf("群0-" + std::to_string(3 + refusedByTheFile)))).Status == 503 &&
           answer.Body.find(fileIsFull) != std::string::npos && refusedByTheFile < Burst)
        ++refusedByTheFile;
    EXPECT_EQ(refusedByTheFile, Burst - 1);
    EXPECT_TRUE(IsBusySaying(answer, "This address has asked for many new devices")) << answer.Body;
}

// A crowd that takes turns at the minute's places, on a server that keeps 50 devices without a player, four fifths of
// it the minute's 4 over ten minutes: each minute one of three networks takes three places, another the fourth, and
// the third, which took three the minute before, asks for one more. Without a bound on what the minute gives away,
// the third and a newcomer each took one of the first's, six a minute filled the file with devices too young to give
// way within nine minutes, and the newcomer was then refused by the file; with the bound alone, the crowd's third
// spent it and the newcomer was refused by the minute. The minute gives one away, to a network that has had no place
// for two minutes: never the crowd's after its first minute, and every newcomer at its first try; and once the file
// is full the crowd, over its share of it, is refused by it.
class ServerDevicesOfAMinuteAndTheirFile : public ServerDevicesOfAMinute
{
protected:
    void SetUp() override
    {
        Start({"--debug-api", "--playerless-devices", "50", "--devices-a-minute", std::to_string(Minute)});
        SetClock("2026-03-01 12:00:00");
    }
};

TEST_F(ServerDevicesOfAMinuteAndTheirFile, ACrowdTakingTurnsLeavesTheMinutesGivenPlaceToANewcomerAndNeverFillsTheFile)
{
    const auto network = [](int i) { return LoopbackAddress(250 * (i + 1)); };
    for (int minute = 0; minute <= 11; ++minute)
    {
        SetClock(engine::Format("2026-03-01 12:{:02}:00", minute));
        int made = 0;
        int ask = 0;
        for (const int turn : {0, 0, 0, 1, 2})
            made +=
                RegisterAt(network((minute + turn) % 3), SecretOf(engine::Format("群{}-{}", minute, ask++))).Status ==
                200;
        EXPECT_EQ(made, minute == 0 ? Minute + 1 : minute < 10 ? Minute : 0) << minute;
        const Answer newcomer = RegisterAt(network(10 + minute), SecretOf(engine::Format("新顔{}", minute)));
        if (minute > 0)
            EXPECT_EQ(newcomer.Status, 200) << minute << ' ' << newcomer.Body;
    }
}

// The tokens of all devices together in a minute, on a server that issues 40: a crowd of networks, each of its devices
// well within its own pace and its address's, is issued the minute's worth, a device of another network still gets
// its own, and the crowd is issued more once the minute has passed.
class ServerTokensOfAMinute : public ServerAccountBounds
{
protected:
    static constexpr int Minute = 40;

    void SetUp() override
    {
        Start({"--debug-api", "--tokens-a-minute", std::to_string(Minute)});
        SetClock("2026-03-01 12:00:00");
    }

    struct Device
    {
        std::string address;
        std::string id;
        std::string secret;
    };

    Device RegisteredAt(const std::string& address, const std::string& name)
    {
        const std::string secret = SecretOf(name);
        return {address, RegisterAt(address, secret).As<api::RegisterReply>().device_id, secret};
    }

    Answer IssueTo(const Device& device)
    {
        return PostAt(device.address, "/auth/accesstoken",
                      server::ToText(api::AccessTokenSend{.device_id = device.id, .secret_key = device.secret}));
    }
};

TEST_F(ServerTokensOfAMinute, ACrowdOfNetworksIsIssuedOnlyAMinutesWorthAndANewcomerItsOwn)
{
    constexpr int Networks = 8;
    std::vector<Device> crowd;
    for (int i = 0; i < 2 * Networks; ++i)
        crowd.push_back(RegisteredAt(LoopbackAddress(250 * (i % Networks + 1)), "群" + std::to_string(i)));
    const auto askRound = [&] {
        int issued = 0;
        for (int round = 0; round < 5; ++round)
            for (const Device& device : crowd)
            {
                const Answer answer = IssueTo(device);
                EXPECT_TRUE(answer.Status == 200 || IsBusy(answer)) << answer.Status << ' ' << answer.Body;
                issued += answer.Status == 200;
            }
        return issued;
    };
    EXPECT_EQ(askRound(), Minute);

    const Device newcomer = RegisteredAt(LoopbackAddress(250 * (Networks + 1)), "新顔");
    const Answer own = IssueTo(newcomer);
    ASSERT_EQ(own.Status, 200) << own.Body;
    EXPECT_FALSE(own.As<api::AccessTokenReply>().access_token.empty());

    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(askRound(), Minute);
}

// A device that the minute's pool refuses has spent nothing of its own pace: asking far beyond its own burst
// meanwhile, it is issued the next minute's worth once the minute has passed.
TEST_F(ServerTokensOfAMinute, ARefusalByTheMinutesPoolSpendsNothingOfTheDevicesPace)
{
    constexpr int DeviceBurst = 200;
    const Device device = RegisteredAt(LoopbackAddress(250), "一台");
    const auto ask = [&](int times) {
        int issued = 0;
        for (int i = 0; i < times; ++i)
            issued += IssueTo(device).Status == 200;
        return issued;
    };
    EXPECT_EQ(ask(Minute), Minute);
    for (int i = 0; i < DeviceBurst; ++i)
        ASSERT_TRUE(IsBusySaying(IssueTo(device), "Many new tokens have been made of late")) << i;
    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(ask(Minute), Minute);
}

// A crowd that takes turns at the minute's tokens, on a server that issues 40 a minute and gives 4 away while the
// minute is full: each minute the two devices of each of four /24s are issued the minute's worth, and those of four
// others, issued theirs the minute before, ask once each. Without a bound on what the minute gives away, all eight
// were issued one; with the bound given to any network, four were and a newcomer's device was refused. The minute
// gives its four only to networks issued none for two minutes: the crowd's in its first minute alone, the newcomers'
// after.
TEST_F(ServerTokensOfAMinute, ACrowdTakingTurnsLeavesTheMinutesGivenTokensToNewcomers)
{
    constexpr int GivenAway = Minute / 10;
    constexpr int Networks = 4;
    const auto network = [](int group, int i) { return LoopbackAddress(250 * (1 + group * Networks + i)); };
    std::vector<Device> groups[2];
    for (int group = 0; group < 2; ++group)
        for (int i = 0; i < 2 * Networks; ++i)
            groups[group].push_back(RegisteredAt(network(group, i % Networks), engine::Format("群{}-{}", group, i)));
    for (int minute = 0; minute < 3; ++minute)
    {
        SetClock(engine::Format("2026-03-01 12:{:02}:00", minute));
        const int holding = minute % 2;
        int issued = 0;
        for (int round = 0; round < Minute / (2 * Networks); ++round)
            for (const Device& device : groups[holding])
                issued += IssueTo(device).Status == 200;
        ASSERT_EQ(issued, Minute) << minute;
        int taken = 0;
        for (const Device& device : groups[1 - holding])
        {
            const Answer answer = IssueTo(device);
            taken += answer.Status == 200;
            EXPECT_TRUE(answer.Status == 200 || IsBusySaying(answer, "Many new tokens have been made of late"))
                << answer.Body;
        }
        EXPECT_EQ(taken, minute == 0 ? GivenAway : 0) << minute;
        if (minute == 0)
            continue;
        const Answer newcomer = IssueTo(RegisteredAt(network(2, minute), engine::Format("新顔{}", minute)));
        EXPECT_EQ(newcomer.Status, 200) << minute << ' ' << newcomer.Body;
    }
}

// Players who have never fought, on a server that keeps 3 of them: a fourth is refused while none of the three has
// been idle for days; then a new player takes the place of the one idle longest, which is removed with its device,
// its tokens, its stored replies and its migration code, while a player who fought, idle longer still, stays.
class ServerUnfoughtPlayers : public ServerAccountBounds
{
protected:
    static constexpr int Kept = 3;

    void SetUp() override
    {
        Start({"--debug-api", "--unfought-players", std::to_string(Kept)});
        SetClock("2026-03-01 12:00:00");
    }

    struct Newcomer
    {
        std::string device;
        std::string secret;
        std::string token;
        // Its sign-up as it was answered.
        Answer answer;
    };

    Newcomer TrySignUp(const std::string& name, const std::string& address = "127.0.0.1")
    {
        Newcomer newcomer{.secret = SecretOf(name)};
        newcomer.device =
            Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = newcomer.secret}).device_id;
        newcomer.token =
            Ask<api::AccessTokenReply>(
                "/auth/accesstoken", api::AccessTokenSend{.device_id = newcomer.device, .secret_key = newcomer.secret})
                .access_token;
        newcomer.answer =
            PostAt(address, "/api/player/signup", server::ToText(api::SignupSend{name, true}), newcomer.token);
        return newcomer;
    }

    // Whether the device is still known, as a device whose token lapsed asks for another; the player is left as it was.
    bool IsKnown(const Newcomer& newcomer)
    {
        const Answer answer = Post("/auth/accesstoken",
                                   api::AccessTokenSend{.device_id = newcomer.device, .secret_key = newcomer.secret});
        EXPECT_TRUE(answer.Status == 200 || answer.Status == 401) << answer.Body;
        return answer.Status == 200;
    }

    // The players who never fought, which the counts kept beside them agree with.
    int64_t UnfoughtRows()
    {
        SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
        const int64_t rows = sql.execAndGet("SELECT count(*) FROM players WHERE unfought = 1").getInt64();
        EXPECT_EQ(sql.execAndGet("SELECT players FROM unfought_totals").getInt64(), rows);
        EXPECT_EQ(sql.execAndGet("SELECT total(players) FROM unfought_networks").getInt64(), rows);
        EXPECT_EQ(sql.execAndGet("SELECT networks FROM unfought_totals").getInt64(),
                  sql.execAndGet("SELECT count(DISTINCT network) FROM players WHERE unfought = 1").getInt64());
        EXPECT_EQ(NetworksOfAWrongAge(Folder / "server.db", CountedUnfoughtPlayers), 0);
        return rows;
    }
};

TEST_F(ServerUnfoughtPlayers, ANewPlayerTakesThePlaceOfTheIdlestWhoNeverFoughtAndIsRefusedWhileNoneIsIdleLongEnough)
{
    // One who fought: a quest whose finish reported a battle.
    const Newcomer fighter = TrySignUp("戦士");
    ASSERT_EQ(fighter.answer.Status, 200);
    Token = fighter.token;
    const auto start = Ask<api::QuestStartReply>("/api/quest/start", api::QuestStartSend{1, 1});
    ASSERT_FALSE(start.stage_infos.empty());
    api::QuestFinishSend report;
    report.quest_id = 1;
    const std::string member = Home().parties.at(0).character_player_character_id;
    report.max_damage = {member, 180};
    report.max_hit = {member, 3};
    Ask<api::QuestFinishReply>("/api/quest/finish", report);

    std::vector<Newcomer> kept;
    for (int i = 0; i < Kept; ++i)
    {
        SetClock(engine::Format("2026-03-01 12:0{}:00", i + 1));
        kept.push_back(TrySignUp("新人" + std::to_string(i)));
        ASSERT_EQ(kept.back().answer.Status, 200) << kept.back().answer.Body;
    }
    // The first has a stored reply and a migration code, which go with it.
    Token = kept[0].token;
    Ask("/api/player/signup", api::SignupSend{"改名", true}, "rename-1");
    const std::string code = std::to_string(Home().player->short_id);
    Ask("/auth/email/register", api::EmailRegisterSend{true, code, "abc12345", kept[0].device, kept[0].secret});

    SetClock("2026-03-04 12:01:00");
    Newcomer late = TrySignUp("早すぎ");
    EXPECT_TRUE(IsBusy(late.answer)) << late.answer.Status << ' ' << late.answer.Body;

    // Three days on, the second is seen again; the first and the third have been idle for three days, the first
    // longer, as it came first.
    SetClock("2026-03-04 12:05:00");
    Token = Post("/auth/accesstoken", api::AccessTokenSend{.device_id = kept[1].device, .secret_key = kept[1].secret})
                .As<api::AccessTokenReply>()
                .access_token;
    Ask<api::SigninReply>("/api/player/signin");
    late.answer =
        PostAt("127.0.0.1", "/api/player/signup", server::ToText(api::SignupSend{"早すぎ", true}), late.token);
    ASSERT_EQ(late.answer.Status, 200) << late.answer.Body;
    EXPECT_FALSE(IsKnown(kept[0]));
    EXPECT_TRUE(IsKnown(kept[1]));
    EXPECT_TRUE(IsKnown(fighter));
    EXPECT_NE(Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = kept[0].secret}).device_id,
              kept[0].device);

    const Newcomer next = TrySignUp("次の人");
    ASSERT_EQ(next.answer.Status, 200) << next.answer.Body;
    EXPECT_TRUE(IsKnown(kept[1]));
    EXPECT_FALSE(IsKnown(kept[2]));
    EXPECT_TRUE(IsKnown(fighter));

    // Nothing of the first is left: its device's rows, its reply and its code.
    ASSERT_TRUE(Stop().IsClean());
    SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
    const auto count = [&](const std::string& query) { return sql.execAndGet(query).getInt(); };
    EXPECT_EQ(count("SELECT count(*) FROM players"), Kept + 1);
    EXPECT_EQ(count("SELECT count(*) FROM account_keys"), 0);
    for (const Newcomer& gone : {kept[0], kept[2]})
        for (const char* table : {"devices WHERE id", "tokens WHERE device_id", "replies WHERE device_id"})
            EXPECT_EQ(count(engine::Format("SELECT count(*) FROM {} = '{}'", table, gone.device)), 0) << table;
}

// A sign-up refused by the full file of players who never fought, on a server that keeps 5 of them and makes 4 new
// players an hour: it gives its place of the hour back, so that a crowd of as many networks as the hour has places,
// each at its share of the file, cannot hold the hour against a newcomer that the file would take.
class ServerUnfoughtPlayersOfAnHour : public ServerUnfoughtPlayers
{
protected:
    void SetUp() override
    {
        Start({"--debug-api", "--unfought-players", "5", "--new-accounts-an-hour", "4"});
        SetClock("2026-03-01 07:00:00");
    }
};

TEST_F(ServerUnfoughtPlayersOfAnHour, ASignUpRefusedByTheFileGivesItsPlaceOfTheHourBack)
{
    constexpr int Crowd = 4;
    const auto network = [](int i) { return LoopbackAddress(250 * (i + 1)); };
    // One player of each of the crowd's networks and of an older one, made hours before, their hours' places lapsed;
    // the crowd's are seen again a moment before, so that only the older network's may go.
    std::vector<Newcomer> crowd;
    for (int i = 0; i < Crowd; ++i)
    {
        crowd.push_back(TrySignUp("群" + std::to_string(i), network(i)));
        ASSERT_EQ(crowd.back().answer.Status, 200) << crowd.back().answer.Body;
    }
    SetClock("2026-03-01 08:00:00");
    const Newcomer older = TrySignUp("古参", network(Crowd));
    ASSERT_EQ(older.answer.Status, 200) << older.answer.Body;
    SetClock("2026-03-01 13:10:00");
    for (const Newcomer& member : crowd)
        ASSERT_EQ(PostAt(LoopbackAddress(1), "/api/player/signin", "{}", member.token).Status, 200);

    SetClock("2026-03-01 13:20:00");
    const std::string fileIsFull = "The server holds as many new players as it can";
    for (int i = 0; i < Crowd; ++i)
    {
        const Answer refused = TrySignUp("群の次" + std::to_string(i), network(i)).answer;
        EXPECT_TRUE(IsBusySaying(refused, fileIsFull)) << i << ' ' << refused.Body;
    }
    const Newcomer newcomer = TrySignUp("新顔", network(Crowd + 1));
    ASSERT_EQ(newcomer.answer.Status, 200) << newcomer.answer.Body;
    EXPECT_FALSE(IsKnown(older));
    EXPECT_EQ(UnfoughtRows(), 5);
}

// A file kept before the players who never fought were counted cannot tell its players from those who fought: none of
// them is counted or removed, however long idle, and the players made after it are.
TEST_F(ServerUnfoughtPlayers, PlayersOfAnOlderFileAreNeverRemoved)
{
    const Newcomer older = TrySignUp("古参");
    ASSERT_EQ(older.answer.Status, 200);
    ASSERT_TRUE(Stop().IsClean());
    SQLite::Database((Folder / "server.db").string(), SQLite::OPEN_READWRITE)
        .exec("DROP TRIGGER unfought_added; DROP TRIGGER unfought_removed; DROP TRIGGER unfought_fought; DROP TRIGGER "
              "unfought_aged; DROP TABLE "
              "unfought_networks; DROP INDEX players_unfought_by_seen; DROP INDEX players_unfought_by_network; DROP "
              "INDEX players_shown; CREATE INDEX players_by_change ON players (changed_at); ALTER TABLE players DROP "
              "COLUMN network; ALTER TABLE players DROP COLUMN unfought; ALTER TABLE players DROP "
              "COLUMN seen_at");
    Start({"--debug-api", "--unfought-players", "1"});
    SetClock("2026-03-11 12:00:00");
    const Newcomer first = TrySignUp("初");
    ASSERT_EQ(first.answer.Status, 200) << first.answer.Body;
    EXPECT_TRUE(IsBusy(TrySignUp("二").answer));
    EXPECT_TRUE(IsKnown(older));

    SetClock("2026-03-14 12:00:00");
    const Newcomer third = TrySignUp("三");
    ASSERT_EQ(third.answer.Status, 200) << third.answer.Body;
    EXPECT_TRUE(IsKnown(older));
    EXPECT_FALSE(IsKnown(first));
}

// A crowd's network that holds every place gives up its own players to a newcomer from elsewhere at once, though none
// has been idle for days, and nothing of its own in the meantime; a player who signed up minutes ago is never taken.
// Its addresses hold one each: the newest of them gives way first, as in every pool that strangers share.
TEST_F(ServerUnfoughtPlayers, ACrowdsNetworkGivesUpItsPlayersToANewcomerFromElsewhere)
{
    std::vector<Newcomer> crowd;
    for (int i = 0; i < Kept; ++i)
    {
        SetClock(engine::Format("2026-03-01 12:0{}:00", i));
        crowd.push_back(TrySignUp("群" + std::to_string(i), LoopbackAddress(250 + i)));
        ASSERT_EQ(crowd.back().answer.Status, 200) << crowd.back().answer.Body;
    }
    SetClock("2026-03-01 12:20:00");
    EXPECT_TRUE(IsBusy(TrySignUp("早い客", LoopbackAddress(500)).answer));

    SetClock("2026-03-01 12:40:00");
    EXPECT_TRUE(IsBusy(TrySignUp("群の次", LoopbackAddress(250 + Kept)).answer));
    const Newcomer honest = TrySignUp("客", LoopbackAddress(500));
    ASSERT_EQ(honest.answer.Status, 200) << honest.answer.Body;
    EXPECT_FALSE(IsKnown(crowd[2]));
    EXPECT_TRUE(IsKnown(crowd[1]));
    // The crowd holds two to the newcomer's one: a third network's newcomer takes the crowd's next.
    const Newcomer another = TrySignUp("別の客", LoopbackAddress(750));
    ASSERT_EQ(another.answer.Status, 200) << another.answer.Body;
    EXPECT_FALSE(IsKnown(crowd[1]));
    EXPECT_TRUE(IsKnown(crowd[0]));
    EXPECT_TRUE(IsKnown(honest));
    // Now every network holds one, the newcomer's among them: none holds more than the newcomer's would.
    EXPECT_TRUE(IsBusy(TrySignUp("客の隣", LoopbackAddress(501)).answer));
    EXPECT_EQ(UnfoughtRows(), Kept);
}

// A file whose counts by network were kept before their totals has the totals made from them at start, and a new
// player keeps them after.
TEST_F(ServerUnfoughtPlayers, TheTotalsOfAFileCountedWithoutThemAreMadeAtStart)
{
    ASSERT_EQ(TrySignUp("前", LoopbackAddress(250)).answer.Status, 200);
    ASSERT_EQ(TrySignUp("前の隣", LoopbackAddress(251)).answer.Status, 200);
    ASSERT_TRUE(Stop().IsClean());
    SQLite::Database((Folder / "server.db").string(), SQLite::OPEN_READWRITE).exec("DROP TABLE unfought_totals");
    Start({"--debug-api", "--unfought-players", std::to_string(Kept)});
    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(UnfoughtRows(), 2);
    ASSERT_EQ(TrySignUp("後", LoopbackAddress(500)).answer.Status, 200);
    EXPECT_EQ(UnfoughtRows(), 3);
    EXPECT_TRUE(IsBusy(TrySignUp("後の隣", LoopbackAddress(501)).answer));
}

// A crowd of networks holding one each takes turns: a newcomer whose network holds nothing takes the place of one of
// them, each of them holding more than its share: the newest network's player, or while that one has not been idle
// long enough, the idlest of theirs that has.
TEST_F(ServerUnfoughtPlayers, ACrowdOfNetworksHoldingOneEachTakesTurns)
{
    std::vector<Newcomer> crowd;
    for (int i = 0; i < Kept; ++i)
    {
        SetClock(engine::Format("2026-03-01 12:0{}:00", Kept - i));
        crowd.push_back(TrySignUp("網" + std::to_string(i), LoopbackAddress(250 * (i + 1))));
        ASSERT_EQ(crowd.back().answer.Status, 200) << crowd.back().answer.Body;
    }
    // The first of them was seen last, the last first.
    SetClock("2026-03-01 13:00:00");
    const Newcomer first = TrySignUp("一番", LoopbackAddress(250 * (Kept + 1)));
    ASSERT_EQ(first.answer.Status, 200) << first.answer.Body;
    EXPECT_FALSE(IsKnown(crowd[0]));
    // The newest network is the first newcomer's, seen a moment ago: the idlest of the crowd goes instead.
    const Newcomer second = TrySignUp("二番", LoopbackAddress(250 * (Kept + 2)));
    ASSERT_EQ(second.answer.Status, 200) << second.answer.Body;
    EXPECT_FALSE(IsKnown(crowd[Kept - 1]));
    EXPECT_TRUE(IsKnown(crowd[1]));
    // A network that holds one already takes no place from another holding one.
    EXPECT_TRUE(IsBusy(TrySignUp("一番の隣", LoopbackAddress(250 * (Kept + 1) + 1)).answer));
    const Newcomer third = TrySignUp("三番", LoopbackAddress(250 * (Kept + 3)));
    ASSERT_EQ(third.answer.Status, 200) << third.answer.Body;
    EXPECT_FALSE(IsKnown(crowd[1]));
    // Those left were seen a moment ago, in their first minutes.
    EXPECT_TRUE(IsBusy(TrySignUp("四番", LoopbackAddress(250 * (Kept + 4))).answer));
    EXPECT_TRUE(IsKnown(first));
}

// Within a crowded network the address that holds most of its players gives way first, though another of its
// addresses holds one idler still; and a newcomer of that network is judged among its addresses, taking nothing from
// one that holds no more than one more than it.
TEST_F(ServerUnfoughtPlayers, WithinACrowdedNetworkTheAddressHoldingMostGivesWayFirst)
{
    const std::vector<std::string> addresses = {"127.0.1.2", "127.0.1.3", "127.0.1.3"};
    std::vector<Newcomer> crowd;
    for (int i = 0; i < Kept; ++i)
    {
        SetClock(engine::Format("2026-03-01 12:0{}:00", i));
        crowd.push_back(TrySignUp("群" + std::to_string(i), addresses[i]));
        ASSERT_EQ(crowd.back().answer.Status, 200) << crowd.back().answer.Body;
    }
    SetClock("2026-03-01 12:40:00");
    const Newcomer stranger = TrySignUp("客", "127.0.2.2");
    ASSERT_EQ(stranger.answer.Status, 200) << stranger.answer.Body;
    EXPECT_TRUE(IsKnown(crowd[0])) << "the idlest, alone at its address, went before the address holding two";
    EXPECT_FALSE(IsKnown(crowd[1]));
    EXPECT_TRUE(IsKnown(crowd[2]));
    // The network holds two of three: its own newcomer is over its share there, and takes nothing.
    EXPECT_TRUE(IsBusy(TrySignUp("隣", "127.0.1.4").answer));
    EXPECT_TRUE(IsKnown(crowd[0]));
    EXPECT_TRUE(IsKnown(crowd[2]));
}

// A player who has paid an order is never taken for a newcomer's place, however idle it is and however its address
// crowds the pool: the next idlest of its address goes instead, and three days on the idlest of those who paid nothing.
TEST_F(ServerUnfoughtPlayers, APlayerWhoPaidAnOrderIsNeverRemoved)
{
    std::vector<Newcomer> crowd;
    for (int i = 0; i < Kept; ++i)
    {
        SetClock(engine::Format("2026-03-01 12:0{}:00", i));
        crowd.push_back(TrySignUp("客" + std::to_string(i), LoopbackAddress(250)));
        ASSERT_EQ(crowd.back().answer.Status, 200) << crowd.back().answer.Body;
    }
    ASSERT_TRUE(Stop().IsClean());
    SQLite::Database((Folder / "server.db").string(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO orders VALUES ('注文', '" + crowd[0].answer.As<api::SignupReply>().player_id + "')");
    Start({"--debug-api", "--unfought-players", std::to_string(Kept)});

    SetClock("2026-03-01 12:40:00");
    const Newcomer first = TrySignUp("新一", LoopbackAddress(500));
    ASSERT_EQ(first.answer.Status, 200) << first.answer.Body;
    EXPECT_TRUE(IsKnown(crowd[0]));
    EXPECT_FALSE(IsKnown(crowd[1]));

    SetClock("2026-03-05 12:00:00");
    const Newcomer second = TrySignUp("新二", LoopbackAddress(750));
    ASSERT_EQ(second.answer.Status, 200) << second.answer.Body;
    EXPECT_TRUE(IsKnown(crowd[0]));
    EXPECT_FALSE(IsKnown(crowd[2]));
    EXPECT_TRUE(IsKnown(first));
}

// A file whose players who never fought kept no network has them counted at start, all as one network apart from
// every client, which gives way as any other.
TEST_F(ServerUnfoughtPlayers, PlayersWhoKeptNoNetworkAreCountedAsOneNetworkAtStart)
{
    const Newcomer first = TrySignUp("古一");
    SetClock("2026-03-01 12:01:00");
    const Newcomer second = TrySignUp("古二");
    ASSERT_EQ(second.answer.Status, 200) << second.answer.Body;
    ASSERT_TRUE(Stop().IsClean());
    SQLite::Database((Folder / "server.db").string(), SQLite::OPEN_READWRITE)
        .exec("DROP TRIGGER unfought_added; DROP TRIGGER unfought_removed; DROP TRIGGER unfought_fought; DROP TRIGGER "
              "unfought_aged; DROP TABLE "
              "unfought_networks; DROP INDEX players_unfought_by_seen; DROP INDEX players_unfought_by_network; DROP "
              "INDEX players_shown; CREATE INDEX players_by_change ON players (changed_at); ALTER TABLE players DROP "
              "COLUMN network");
    Start({"--debug-api", "--unfought-players", std::to_string(Kept)});
    SetClock("2026-03-01 12:02:00");
    ASSERT_EQ(TrySignUp("新", LoopbackAddress(250)).answer.Status, 200);
    SetClock("2026-03-01 12:40:00");
    const Newcomer later = TrySignUp("後", LoopbackAddress(500));
    ASSERT_EQ(later.answer.Status, 200) << later.answer.Body;
    EXPECT_FALSE(IsKnown(first));
    EXPECT_TRUE(IsKnown(second));
}

// Devices without a player in a small file.
class ServerPlayerlessDevices : public ServerAccountBounds
{
protected:
    static constexpr int Kept = 3;

    void SetUp() override
    {
        Start({"--debug-api", "--playerless-devices", std::to_string(Kept)});
        SetClock("2026-03-01 12:00:00");
    }

    bool IsKnown(const std::string& device, const std::string& secret)
    {
        const Answer answer =
            Post("/auth/accesstoken", api::AccessTokenSend{.device_id = device, .secret_key = secret});
        EXPECT_TRUE(answer.Status == 200 || answer.Status == 401) << answer.Body;
        return answer.Status == 200;
    }
};

// Once the file holds its devices without a player, the network that made them all is refused, and a newcomer from
// elsewhere takes the place of that network's oldest once it is old enough not to be on its way to a sign-up; a
// device that signs up leaves the count.
TEST_F(ServerPlayerlessDevices, ANewDeviceTakesThePlaceOfTheHeaviestNetworksOldestAndAPlayerLeavesTheCount)
{
    const std::string crowd = LoopbackAddress(1250);
    std::vector<std::string> devices;
    for (int i = 0; i < Kept; ++i)
    {
        const Answer made = RegisterAt(crowd, SecretOf("空の端末" + std::to_string(i)));
        ASSERT_EQ(made.Status, 200) << made.Body;
        devices.push_back(made.As<api::RegisterReply>().device_id);
        SetClock(engine::Format("2026-03-01 12:0{}:00", i + 1));
    }
    EXPECT_TRUE(IsBusy(RegisterAt(crowd, SecretOf("一つ多い空の端末"))));
    const std::string elsewhere = LoopbackAddress(250);
    EXPECT_TRUE(IsBusy(RegisterAt(elsewhere, SecretOf("早すぎる新顔"))));

    SetClock("2026-03-01 12:15:00");
    EXPECT_EQ(RegisterAt(elsewhere, SecretOf("新顔")).Status, 200);
    EXPECT_FALSE(IsKnown(devices[0], SecretOf("空の端末0")));
    EXPECT_TRUE(IsKnown(devices[1], SecretOf("空の端末1")));
    EXPECT_TRUE(IsBusy(RegisterAt(crowd, SecretOf("一つ多い空の端末"))));

    const std::string token =
        PostAt(crowd, "/auth/accesstoken",
               server::ToText(api::AccessTokenSend{.device_id = devices[2], .secret_key = SecretOf("空の端末2")}))
            .As<api::AccessTokenReply>()
            .access_token;
    ASSERT_EQ(PostAt(crowd, "/api/player/signup", server::ToText(api::SignupSend{"空の人", true}), token).Status, 200);
    EXPECT_EQ(RegisterAt(crowd, SecretOf("一つ多い空の端末")).Status, 200);
    EXPECT_TRUE(IsKnown(devices[1], SecretOf("空の端末1")));
    EXPECT_TRUE(IsKnown(devices[2], SecretOf("空の端末2")));
}

// Where the devices that the share names are all too young to go, the oldest old enough of the heaviest other
// networks goes instead, rather than the newcomer being refused.
TEST_F(ServerPlayerlessDevices, TooYoungDevicesNamedLeaveThePlaceToTheOldestOfTheHeaviestOtherNetworks)
{
    std::vector<std::string> devices;
    for (const auto& [address, name, at] : {std::tuple{250, "古い網", "2026-03-01 12:00:00"},
                                            {500, "若い網0", "2026-03-01 12:10:00"},
                                            {750, "若い網1", "2026-03-01 12:10:00"}})
    {
        SetClock(at);
        const Answer made = RegisterAt(LoopbackAddress(address), SecretOf(name));
        ASSERT_EQ(made.Status, 200) << made.Body;
        devices.push_back(made.As<api::RegisterReply>().device_id);
    }
    SetClock("2026-03-01 12:12:00");
    const Answer newcomer = RegisterAt(LoopbackAddress(1000), SecretOf("新顔"));
    EXPECT_EQ(newcomer.Status, 200) << newcomer.Body;
    EXPECT_FALSE(IsKnown(devices[0], SecretOf("古い網")));
    EXPECT_TRUE(IsKnown(devices[1], SecretOf("若い網0")));
    EXPECT_TRUE(IsKnown(devices[2], SecretOf("若い網1")));
}

// A network that holds one device fewer than the heaviest is refused rather than turned round with it: the two would
// only take each other's places.
TEST_F(ServerPlayerlessDevices, ANetworkOneShortOfTheHeaviestTakesNoPlaceFromIt)
{
    const std::string heavier = LoopbackAddress(1250);
    const std::string lighter = LoopbackAddress(250);
    std::vector<std::string> devices;
    for (const auto& [address, name] : {std::pair{heavier, "重い網0"}, {heavier, "重い網1"}, {lighter, "軽い網0"}})
    {
        const Answer made = RegisterAt(address, SecretOf(name));
        ASSERT_EQ(made.Status, 200) << made.Body;
        devices.push_back(made.As<api::RegisterReply>().device_id);
    }
    SetClock("2026-03-01 12:15:00");
    EXPECT_TRUE(IsBusy(RegisterAt(lighter, SecretOf("軽い網1"))));
    EXPECT_TRUE(IsKnown(devices[0], SecretOf("重い網0")));
}

// A file made before devices without a player were counted counts them at start, as one network and the oldest of
// all, whatever addresses made them, and leaves out every device that has a player.
TEST_F(ServerPlayerlessDevices, DevicesOfAnOlderFileAreCountedAtStartWithoutThoseThatHaveAPlayer)
{
    const std::string older = LoopbackAddress(1250);
    const std::string device = RegisterAt(older, SecretOf("古い空の端末")).As<api::RegisterReply>().device_id;
    const std::string another =
        RegisterAt(LoopbackAddress(1750), SecretOf("古い別の空の端末")).As<api::RegisterReply>().device_id;
    Token = SignUp("古い人");
    ASSERT_TRUE(Stop().IsClean());
    SQLite::Database((Folder / "server.db").string(), SQLite::OPEN_READWRITE)
        .exec("DROP TRIGGER playerless_added; DROP TRIGGER playerless_removed; DROP TRIGGER playerless_played; DROP "
              "TRIGGER playerless_aged; DROP "
              "TABLE playerless_networks; DROP TABLE playerless_totals; DROP INDEX devices_playerless_by_network; DROP "
              "INDEX "
              "devices_playerless_by_age; ALTER TABLE devices DROP COLUMN playerless; ALTER TABLE devices DROP COLUMN "
              "network; ALTER TABLE devices DROP COLUMN made_at; ALTER TABLE devices DROP COLUMN address");
    Start({"--debug-api", "--playerless-devices", "3"});
    SetClock("2026-03-01 12:01:00");
    ASSERT_EQ(RegisterAt(LoopbackAddress(250), SecretOf("新しい空の端末")).Status, 200);
    SetClock("2026-03-01 12:15:00");
    EXPECT_EQ(RegisterAt(LoopbackAddress(500), SecretOf("後の空の端末")).Status, 200);
    EXPECT_FALSE(IsKnown(device, SecretOf("古い空の端末")));
    EXPECT_TRUE(IsKnown(another, SecretOf("古い別の空の端末")));
    EXPECT_EQ(Ask<api::HomeReply>("/api/home/home").player->name, "古い人");
}
