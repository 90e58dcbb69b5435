/*
 * Checks what the migration menu tells the player when a request fails, and that a failed
 * migration leaves the account as it was. The first tests pass error records or raw replies
 * straight to the functions that choose the text. The later ones drive the real menu against an
 * HTTP server in this process, and wait until a dialog is up. They share the singletons for HUD,
 * network and login with other tests, so the server address, the dialog and the packet system are
 * put back before each ends.
 */
#include "ui/system/migration/MigrateExecMenu.h"
#include "ui/system/migration/VelmarMembersMenu.h"

#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "support/GameTest.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/persist/PersistSetting.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace migrate_exec_menu_test
{

using Error = MigrateExecMenu::ReceiveErrorFormat;

TEST(MigrateExecMenuTest, TheLockTellsHoursAndMinutesButNeverSeconds)
{
    // Seconds are cut down to whole minutes, so 59 gives "0時間": the hours always stand when time
    // is left, the minutes only when they are not zero. Zero or less gives no text at all.
    const std::pair<int, const char*> cases[] = {
        {5400, "1時間30分"}, {7200, "2時間"}, {1800, "0時間30分"}, {59, "0時間"}, {0, ""}, {-30, ""},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(MigrateExecMenu::_CreateRemainingTimeText(seconds), text) << seconds;
    // With no time left the remaining-time text is empty, so the sentence runs straight on from
    // "ロックは" to "後に". The whole text is compared here, line breaks included.
    EXPECT_EQ(MigrateExecMenu::MigrationCodeFailureText({.code = "002", .expires_in = 0}),
              "3回入力に失敗したため、\n入力がロックされました。\n\nロックは後に\n解除されます。");
}

// The same codes mean different things for the migration and for publishing the code.
TEST(MigrateExecMenuTest, EachRequestReadsItsOwnCodes)
{
    // These two carry a reason and no code: a filled email or password entry alone must select the
    // text, and both requests word it alike.
    const Error badCode{.is_valid_error = true, .reason = {.email = "x"}};
    const Error badPassword{.is_valid_error = true, .reason = {.password = "x"}};
    const struct
    {
        // Migration and Publishing hold a fragment to look for, not the whole text. Code "001"
        // stands twice because the migration turns from a warning at trial_counter 2 to the lock
        // text at 3, while publishing ignores the counter.
        Error Failure;
        const char* Migration;
        const char* Publishing;
    } cases[] = {
        {badCode, "ユーザーコードの文字数が不正です。", "ユーザーコードの文字数が不正です。"},
        {badPassword, "パスワードの文字数が不正です。", "パスワードの文字数が不正です。"},
        {{.is_valid_error = true}, "不明なエラーが発生しました。", "不明なエラーが発生しました。"},
        {{.code = "000"}, "現在プレイ中のアカウントと", "ユーザーコードに設定できない文字が"},
        {{.code = "001", .trial_counter = 2}, "3回入力に失敗すると、", "パスワードに設定できない文字が"},
        {{.code = "001", .trial_counter = 3}, "3回入力に失敗したため、", "パスワードに設定できない文字が"},
        {{.code = "002", .expires_in = 5400}, "ロックは1時間30分後に", "ユーザーコードが他の端末で"},
        {{.code = "003"}, "不明なエラーが発生しました。", "不明なエラーが発生しました。"},
    };
    for (const auto& each : cases)
    {
        EXPECT_NE(MigrateExecMenu::MigrationCodeFailureText(each.Failure).find(each.Migration), std::string::npos)
            << each.Failure.code << " " << each.Failure.trial_counter;
        EXPECT_NE(MigrateExecMenu::PublishFailureText(each.Failure).find(each.Publishing), std::string::npos)
            << each.Failure.code;
    }
}

TEST(MigrateExecMenuTest, TheMembershipReplyIsSearchedInOrder)
{
    // The replies go in as raw JSON text. VME004 and VME005 come with the same reason and need
    // different texts, so the code has to win over the reason; a reason without a code must still
    // be recognised.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code":"VLD115"})", "パスワードの文字数が不正です。"},
        {R"({"code":"VME004","reason":"Locked Device"})", "正しくありません。"},
        {R"({"code":"VME005","reason":"Locked Device"})", "24時間後にロックは解除されます。"},
        {R"({"code":"VME006"})", "ロックは24時間後に解除されます。"},
        {R"({"code":"VME022"})", "連携登録されていません。"},
        {R"({"reason":"Missing DEVICE_ID"})", "引き継ぎができません。"},
        {R"({"code":"SRV001"})", "不明なエラーが発生しました。"},
    };
    for (const auto& [reply, text] : cases)
        EXPECT_NE(MigrateExecMenu::VelmarMembersFailureText(reply).find(text), std::string::npos) << reply;

    // Connecting has its own set of codes: VME022, which the migration explains above, is unknown
    // here.
    EXPECT_NE(VelmarMembersMenu::ConnectFailureText("VME023").find("すでに連携済みです"), std::string::npos);
    EXPECT_EQ(VelmarMembersMenu::ConnectFailureText("VME022"), "不明なエラーが発生しました。");
}

} // namespace migrate_exec_menu_test

namespace migrate_exec_menu_test
{

// Points the packet system at another address, as though it had been set at start-up.
struct Readdress : PacketSystem
{
    static void To(const std::string& url)
    {
        PacketSystem::UrlBaseOverride = url;
        // Naming OnCreated through the derived class satisfies the access check for a protected
        // member. The pointer still belongs to the base class that declares it, so it can be
        // applied to the running instance, which is not a Readdress.
        const auto reopen = &Readdress::OnCreated;
        (PacketSystem::Instance().Get()->*reopen)();
        PacketSystem::UrlBaseOverride.clear();
    }
};

// The migration by code against a server that answers as the test says, on a loopback port of its own.
class MigrateExecMenuAnswers : public support::GameTest
{
protected:
    void Migrate(const std::string& answer)
    {
        httplib::Server peer;
        // Each connection closes after one request, so none stays open and idle when the server is
        // stopped.
        peer.set_keep_alive_max_count(1);
        peer.Post(".*", [&answer](const auto&, httplib::Response& response) {
            response.status = 200;
            response.set_content(answer, "application/json");
        });
        // Binding before the thread starts makes the port known here, and letting the system
        // choose it keeps parallel runs apart.
        const int port = peer.bind_to_any_port("127.0.0.1");
        // The thread is joined when it goes out of scope, before the server is destroyed, and that
        // join returns only once stop() has been called. The wait for the dialog is therefore an
        // EXPECT: an ASSERT would leave the function early and hang in the join.
        const std::jthread serving([&peer] { peer.listen_after_bind(); });
        while (!peer.is_running())
            std::this_thread::yield();

        const std::string before = PacketSystem::Instance()->RuntimeUrlBase();
        Readdress::To("http://127.0.0.1:" + std::to_string(port));
        const Ref<MigrateExecMenu> menu = CommonHudManager::Instance()->MigrateExecMenu();
        menu->RequestStart(nullptr);
        menu->MigrateMigrationCodeUserCode->SetText("123456789");
        menu->MigrateMigrationCodePassword->SetText("password1");
        menu->OnMigrateMigrationCodeMigrate();
        EXPECT_TRUE(Await([] { return Dialogs()->IsBusy() && !Dialogs()->IsTransition(); }));
        peer.stop();
        Readdress::To(before);
    }

    static Ref<Dialog> Dialogs() { return CommonHudManager::Instance()->Dialog(); }
};

TEST_F(MigrateExecMenuAnswers, AnAnswerWithoutTheOldDeviceChangesNothing)
{
    const std::string device = NewAuthSystem::Instance()->AuthData().DeviceID;
    // Set beforehand so that a reset by the failed migration would show.
    PersistSetting::setting.Data().IsFlasher = true;
    Migrate(R"({"old_device_id":""})");
    EXPECT_EQ(Dialogs()->MessageText->GetText(), "不明なエラーが発生しました。");
    EXPECT_EQ(NewAuthSystem::Instance()->AuthData().DeviceID, device);
    EXPECT_TRUE(PersistSetting::setting.Data().IsFlasher);
    Dialogs()->OnOk();
    PacketSystem::Instance()->Initialize();
}

// The packet system's own notice holds all traffic until it is answered; the menu's error must not replace it.
TEST_F(MigrateExecMenuAnswers, TheSystemsOwnNoticeStaysUp)
{
    Migrate(R"({"is_error":true,"code":"DLC002"})");
    // A few more frames give the menu's own error time to appear, should it try to take the
    // notice's place.
    support::RunFrames(3);
    EXPECT_TRUE(PacketSystem::Instance()->IsFailPause());
    EXPECT_EQ(Dialogs()->MessageText->GetText(), "データの更新が必要です。\nタイトル画面に戻ります。");
    Dialogs()->RequestEnd();
    PacketSystem::Instance()->Initialize();
}

} // namespace migrate_exec_menu_test
