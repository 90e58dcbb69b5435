#include "ui/system/migration/MigrateExecMenu.h"
#include "ui/system/migration/VelmarMembersMenu.h"

#include <gtest/gtest.h>

namespace migrate_exec_menu_test
{

using Error = MigrateExecMenu::ReceiveErrorFormat;

TEST(MigrateExecMenuTest, TheLockTellsHoursAndMinutesButNeverSeconds)
{
    const std::pair<int, const char*> cases[] = {
        {5400, "1時間30分"}, {7200, "2時間"}, {1800, "0時間30分"}, {59, "0時間"}, {0, ""}, {-30, ""},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(MigrateExecMenu::_CreateRemainingTimeText(seconds), text) << seconds;
    EXPECT_EQ(MigrateExecMenu::MigrationCodeFailureText({.code = "002", .expires_in = 0}),
              "3回入力に失敗したため、\n入力がロックされました。\n\nロックは後に\n解除されます。");
}

// The same codes mean different things for the migration and for publishing the code.
TEST(MigrateExecMenuTest, EachRequestReadsItsOwnCodes)
{
    const Error badCode{.is_valid_error = true, .reason = {.email = "x"}};
    const Error badPassword{.is_valid_error = true, .reason = {.password = "x"}};
    const struct
    {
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

    EXPECT_NE(VelmarMembersMenu::ConnectFailureText("VME023").find("すでに連携済みです"), std::string::npos);
    EXPECT_EQ(VelmarMembersMenu::ConnectFailureText("VME022"), "不明なエラーが発生しました。");
}

} // namespace migrate_exec_menu_test
