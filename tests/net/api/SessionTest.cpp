#include "app/overlay/ConnectionWaiter.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "server/AddressedClient.h"
#include "support/OnlineFixture.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/persist/Persist.h"

#include <httplib.h>

#include <atomic>
#include <random>
#include <thread>

using support::RunFrames;
using support::RunUntil;

class Session : public support::OnlineFixture
{
protected:
    static Ref<::Dialog> Dialog() { return CommonHudManager::Instance()->Dialog(); }

    static bool AwaitDialog(const std::string& title)
    {
        return RunUntil(
            [&] { return Dialog()->IsBusy() && !Dialog()->IsTransition() && Dialog()->TitleText->GetText() == title; },
            3000);
    }

    void Command(const std::string& name, const std::string& body)
    {
        ASSERT_EQ(httplib::Client(Server->Url()).Post("/api/debug/" + name, body, "application/json")->status, 200);
    }

    // Stands an empty scene in for the real one, so that only the arrival is seen.
    static void StubScene(const std::string& name)
    {
        support::MountAssets({{"scenes/" + name, R"({"$class":"Template","Root":{"Name":"stub"}})"}});
    }
    static bool AwaitScene(const std::string& name)
    {
        return RunUntil([&] { return engine::Scenes::CurrentName() == name; });
    }
};

TEST_F(Session, AFreshProfileSignsUpAndARestartKeepsItsDevice)
{
    const auto auth = NewAuthSystem::Instance();
    Authenticate();
    ASSERT_TRUE(auth->NeedSignUp());
    const std::string device = Persist::auth.Data().DeviceID;

    auth->RequestSignup("<>");
    ASSERT_TRUE(AwaitDialog("プレイヤー名入力"));
    EXPECT_TRUE(auth->IsNameRefused());
    auth->RequestSignup("テスト");
    ASSERT_TRUE(RunUntil([&] { return auth->IsReady(); }));

    Authenticate();
    EXPECT_TRUE(auth->IsReady() && auth->IsTutorialCleared());
    EXPECT_EQ(Persist::auth.Data().DeviceID, device);

    auth->Migrate("unknown-device");
    Authenticate();
    EXPECT_TRUE(auth->NeedUnRegister());
}

TEST_F(Session, ALostServerShowsTheSpinnerThenTheDialogAndARetryCompletesTheRequest)
{
    LogIn();
    Server->Kill();
    const auto outcome = UserDataSystem::Instance()->RequestUpdateUserData();
    ASSERT_TRUE(RunUntil([] { return CommonHudManager::Instance()->ConnectionWaiterForSystem()->IsBusy(); }));
    EXPECT_FALSE(Dialog()->IsBusy());
    ASSERT_TRUE(AwaitDialog("通信に失敗しました"));

    Server->Restart();
    RunFrames(300);
    EXPECT_FALSE(outcome->IsSuccess);
    Dialog()->OkButton->OnClick.Raise();
    Settle();
    EXPECT_TRUE(outcome->IsSuccess);
}

// However fast a lost server's refusals come, the login asks again only after one, two and three seconds more each
// time; the fourth failure in a row holds every request behind the dialog until the player retries, and the retry goes
// out at once and starts the waits again. A device never hammers a server that is down.
TEST_F(Session, ALostServerIsAskedAgainAfterLongerWaitsAndThenOnlyOnARetry)
{
    LogIn();
    Server->Kill();
    PacketSystem::Instance()->Initialize();
    NewAuthSystem::Instance()->Initialize();
    NewAuthSystem::Instance()->StartAuth();
    constexpr std::string_view Token = "/auth/accesstoken";
    const int before = PacketSystem::Instance()->SentCount(Token);
    // The frame of each send.
    std::vector<int> sends;
    int frame = 0;
    const auto play = [&](int frames) {
        for (int end = frame + frames; frame < end;)
        {
            RunFrames(1);
            ++frame;
            while (static_cast<int>(sends.size()) < PacketSystem::Instance()->SentCount(Token) - before)
                sends.push_back(frame);
        }
    };
    // Twenty seconds, of which the four tries and their waits take six.
    play(20 * 60);
    ASSERT_TRUE(AwaitDialog("通信に失敗しました"));
    ASSERT_EQ(sends.size(), 4u) << "the dialog holds every request back";
    // Each wait is that many seconds, and the few frames in which a failure is read and the request sent again.
    const auto expectWait = [&](size_t send, int seconds) {
        EXPECT_GE(sends[send] - sends[send - 1], 60 * seconds) << send;
        EXPECT_LE(sends[send] - sends[send - 1], 60 * seconds + 5) << send;
    };
    for (size_t send = 1; send < sends.size(); ++send)
        expectWait(send, static_cast<int>(send));

    Dialog()->OkButton->OnClick.Raise();
    const int retried = frame;
    play(2 * 60);
    ASSERT_EQ(sends.size(), 6u);
    EXPECT_LE(sends[4] - retried, 30) << "the retry goes out as the dialog closes";
    expectWait(5, 1);
}

// A crowd of networks holding the minute's new accounts, one each: the game's first start registers its device all the
// same, since a device grows no player until it signs up (and a player moving to this phone signs up nothing); its
// sign-up is told that the server is busy and asks again by itself, each time a little later, until the minute has
// passed and it gets in.
class SessionOfABusyMinute : public Session
{
protected:
    // 200 new players in a minute.
    std::vector<std::string> ServerArguments() const override { return {"--new-accounts-an-hour", "4000"}; }
};

TEST_F(SessionOfABusyMinute, AFirstStartRegistersBesideACrowdAndSignsUpOnARetryAfterTheMinute)
{
    Command("set_clock", R"({"now":"2026-03-01 12:00:00"})");
    const auto post = [&](const std::string& address, const std::string& path, const std::string& body,
                          const std::string& token = "") {
        const auto answer = PostFromAddress(Server->Url(), address, path, body, token);
        EXPECT_TRUE(answer && answer->status == 200) << path << ' ' << (answer ? answer->body : "no answer");
        return answer ? answer->body : "";
    };
    // A text field of an answer, as the server writes it.
    const auto field = [](const std::string& body, const std::string& name) {
        const std::string label = '"' + name + "\":\"";
        const size_t from = body.find(label);
        return from == std::string::npos
                   ? ""
                   : body.substr(from + label.size(), body.find('"', from + label.size()) - from - label.size());
    };
    // The minute's 200 places, and the tenth it gives networks new to it while it is full.
    for (int i = 0; i < 220; ++i)
    {
        const std::string address = LoopbackAddress(250 * (i + 1));
        const std::string secret = engine::Format("crowd-device-{:04}-secret", i);
        const std::string device =
            field(post(address, "/auth/register", engine::Format(R"({{"secret_key":"{}"}})", secret)), "device_id");
        const std::string token =
            field(post(address, "/auth/accesstoken",
                       engine::Format(R"({{"device_id":"{}","secret_key":"{}"}})", device, secret)),
                  "access_token");
        post(address, "/api/player/signup", R"({"name":"crowd","is_tutorial_clear":true})", token);
        ASSERT_FALSE(HasFailure()) << i;
    }

    const auto auth = NewAuthSystem::Instance();
    PacketSystem::Instance()->Initialize();
    auth->Initialize();
    UserDataSystem::Instance()->Initialize();
    auth->StartAuth();
    ASSERT_TRUE(RunUntil([&] { return auth->NeedSignUp(); }));
    EXPECT_EQ(PacketSystem::Instance()->SentCount("/auth/register"), 1);
    auth->RequestSignup("テスト");
    ASSERT_TRUE(RunUntil([] { return PacketSystem::Instance()->SentCount("/api/player/signup") >= 4; }, 3000));
    EXPECT_FALSE(auth->IsReady());

    Command("set_clock", R"({"now":"2026-03-01 12:01:00"})");
    ASSERT_TRUE(RunUntil([&] { return auth->IsReady(); }, 3000));
}

TEST_F(Session, ARefusalReachesTheCaller)
{
    // A Wednesday noon: the raid's week closes its quests at the end of Saturday and pays its rewards on Sunday.
    Command("set_clock", R"({"now":"2026-12-30 12:00:00"})");
    LogIn();
    // A new player's fever gauge holds no stock to start unlimited mode with.
    const auto outcome = UserDataSystem::Instance()->RequestRaidFever(1);
    Settle();
    EXPECT_TRUE(outcome->IsRefused);
    EXPECT_EQ(outcome->ErrorCode, "RUL001");
}

TEST_F(Session, MaintenanceLeavesWithItsMessage)
{
    LogIn();
    StubScene("maintenance");
    Command("set_maintenance", R"({"message":"\"点検\"中\nreason: 更新"})");
    UserDataSystem::Instance()->RequestUpdateUserData();
    ASSERT_TRUE(AwaitScene("maintenance"));
    EXPECT_EQ(PacketSystem::Instance()->MaintenanceMessage(), "\"点検\"中\nreason: 更新");
}

TEST_F(Session, StoppingCodesExplainThemselvesAndRelaunch)
{
    LogIn();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"タイトルへ戻ります", [] { NewAuthSystem::Instance()->AccessToken = "expired"; }},
        {"データの更新", [] { NewAuthSystem::Instance()->DlcVersion = "old"; }},
        {"アプリケーションの更新", [this] { Command("require_version", R"({"version":"2.0.10"})"); }},
    };
    StubScene("relaunch");
    StubScene("home");
    for (const auto& [title, cause] : cases)
    {
        engine::Scenes::Load("home");
        Authenticate();
        cause();
        UserDataSystem::Instance()->RequestUpdateUserData();
        ASSERT_TRUE(AwaitDialog(title)) << title;
        Dialog()->OkCenterButton->OnClick.Raise();
        ASSERT_TRUE(AwaitScene("relaunch")) << title;
    }
}

TEST_F(Session, AnswersAreJudgedByTheirParsedBody)
{
    const struct
    {
        int Status;
        const char* Body;
        const char* ErrorCode;
        bool IsProcessError;
    } cases[] = {
        {200, R"(["OK"])", "", false},
        {200, R"({"is_success":"says \"is_error\":true"})", "", false},
        {200, R"({ "is_error": true, "code": "ABC001" })", "ABC001", true},
        {200, "<html>", "Unknown", false},
        {200, R"({"is_success":7})", "Unknown", false},
        {200, R"({"is_success":["X has no field Y"]})", "Unknown", false},
        {200, R"({"is_success":"yes","added_later":[1]})", "", false},
        {403, "", "403", false},
    };
    for (const auto& answer : cases)
    {
        httplib::Server peer;
        peer.set_keep_alive_max_count(1);
        peer.Post(".*", [&](const auto&, httplib::Response& response) {
            response.status = answer.Status;
            response.set_content(answer.Body, "text/plain");
        });
        const int port = peer.bind_to_any_port("127.0.0.1");
        const std::jthread serving([&] { peer.listen_after_bind(); });

        const auto packet = PacketSystem::Instance()->CreatePacket<PacketObjectAuthEmailRegister>();
        packet->Setup("http://127.0.0.1<port>", port);
        packet->Send();
        EXPECT_TRUE(RunUntil([&] { return packet->IsDone(); }));
        peer.stop();
        EXPECT_EQ(packet->ErrorCode, answer.ErrorCode) << answer.Body;
        EXPECT_EQ(packet->IsProcessError, answer.IsProcessError) << answer.Body;
        EXPECT_EQ(static_cast<bool>(packet->ReceiveData), packet->ErrorCode.empty()) << answer.Body;
    }
}

TEST_F(Session, AStartSurvivesItsSavedFormAndAFinishSharesItsReport)
{
    LogIn();
    const auto start = Exchange<PacketObjectQuestStart>({1, 1});
    const auto resumed = PacketSystem::Instance()->CreatePacket<PacketObjectQuestStart>();
    ASSERT_TRUE(resumed->JsonLoad(start->JsonSave()));
    resumed->ReParseFromJson();
    EXPECT_TRUE(resumed->IsSuccess);
    EXPECT_EQ(resumed->ReceiveData->stage_infos.size(), 3u);

    const auto finish = PacketSystem::Instance()->CreatePacket<PacketObjectDefenceRaidBossFinish>();
    finish->CreateEventquestFinish()->SendData->add_gold = 70;
    finish->SendData->damage = 9;
    finish->Send();
    const auto sent = *engine::Json::Parse(finish->SendJson);
    EXPECT_EQ(sent.Keys(), (std::vector<std::string>{"quest_id", "unbeat_enemies", "max_damage", "max_hit",
                                                     "smash_count", "add_gold", "alive_number", "damage"}));
    EXPECT_EQ(sent["add_gold"].AsInteger(), 70);
}

// The home request, but with its failures left to the caller instead of the retry dialog.
class DamagedHome : public ApiVariant<"/api/home/home", PacketObjectHomeHome, packet::Auth | packet::IgnoreFail>
{
};

TEST_F(Session, CutGarbledDroppedAndLateAnswersEndInARecordOrAnError)
{
    LogIn();
    const std::string home = Exchange<PacketObjectHomeHome>()->ResultJson;
    ASSERT_GT(home.size(), 100u);
    constexpr std::string_view Garble = "0123456789\"{}[],:-.eE tfn\xFF";
    std::mt19937 dice(5);
    struct Answer
    {
        std::string Body;
        int DelayMilliseconds = 0;
        bool IsDropped = false;
        std::optional<bool> Succeeds;   ///< None where either end is right.
        bool ComesAfterTimeOut = false; ///< Held back until the game has given up waiting.
    };
    // A late answer within the time-out is taken, also after the two seconds that a frame waits for it; one that never
    // comes, or comes only after the time-out, is a failure. The time-out counts the game's frames, which a busy
    // machine slows, so the answer after it waits for the game to give up rather than for a number of seconds.
    std::vector<Answer> answers = {
        {home, 500, false, true}, {home, 4000, false, true}, {home, 0, true, false}, {home, 0, false, false, true}};
    // Every cut leaves the record unclosed, so none of them can be taken.
    ASSERT_EQ(home.back(), '}');
    for (size_t length = 0; length < home.size(); length += 1 + home.size() / 30)
        answers.push_back({home.substr(0, length), 0, false, false});
    for (int round = 0; round < 60; ++round)
    {
        std::string body = home;
        for (int flip = 0; flip < 1 + round % 5; ++flip)
            body[dice() % body.size()] = Garble[dice() % Garble.size()];
        answers.push_back({body});
    }

    const support::ExpectedLog failed("is failed");
    for (const Answer& answer : answers)
    {
        httplib::Server peer;
        peer.set_keep_alive_max_count(1);
        std::atomic<bool> isGivenUp = false;
        peer.Post(".*", [&](const auto&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.DelayMilliseconds));
            for (int waited = 0; answer.ComesAfterTimeOut && !isGivenUp && waited < 60000; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (answer.IsDropped)
                response.set_content_provider(answer.Body.size(), "application/json",
                                              [](size_t, size_t, httplib::DataSink&) { return false; });
            else
                response.set_content(answer.Body, "application/json");
        });
        const int port = peer.bind_to_any_port("127.0.0.1");
        const std::jthread serving([&] { peer.listen_after_bind(); });

        const auto packet = PacketSystem::Instance()->CreatePacket<DamagedHome>();
        packet->Setup("http://127.0.0.1<port>", port);
        packet->Send();
        const std::string what = engine::Format("{} bytes after {} ms{}", answer.Body.size(), answer.DelayMilliseconds,
                                                answer.ComesAfterTimeOut ? ", after the time-out" : "");
        EXPECT_TRUE(RunUntil([&] { return packet->IsDone(); }, 3000)) << what;
        isGivenUp = true;
        peer.stop();
        EXPECT_EQ(packet->IsSuccess, packet->ErrorCode.empty()) << what;
        EXPECT_EQ(static_cast<bool>(packet->ReceiveData), packet->IsSuccess) << what;
        if (answer.Succeeds)
            EXPECT_EQ(packet->IsSuccess, *answer.Succeeds) << what;
        packet->IsUsed = true;
    }
}
