#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

// Taking an account to another device, by a migration code or by a membership account.
class ServerMigration : public ServerProcess
{
protected:
    struct Device
    {
        std::string Id;
        std::string Secret;
    };

    static constexpr const char* Password = "abc12345";

    void SetUp() override
    {
        ServerProcess::SetUp();
        Old = {Register(SecretOf("アルファ")), SecretOf("アルファ")};
        UserCode = std::to_string(Home().player->short_id);
    }

    Device NewDevice(const std::string& name) { return {Register(SecretOf(name)), SecretOf(name)}; }

    std::string Register(const std::string& secret)
    {
        return Ask<api::RegisterReply>("/auth/register", api::RegisterSend{.secret_key = secret}).device_id;
    }

    Answer TokenOf(const Device& device)
    {
        return Post("/auth/accesstoken", api::AccessTokenSend{.device_id = device.Id, .secret_key = device.Secret});
    }

    Answer Publish(const std::string& password, const std::string& userCode = "")
    {
        return Post("/auth/email/register",
                    api::EmailRegisterSend{true, userCode.empty() ? UserCode : userCode, password, Old.Id, Old.Secret});
    }

    Answer Migrate(const Device& device, const std::string& password, const std::string& path = "/auth/email/migrate",
                   const std::string& name = "")
    {
        return Post(path, api::MigrateSend{name.empty() ? UserCode : name, password, device.Id, device.Secret});
    }

    Device Old;
    std::string UserCode;
};

TEST_F(ServerMigration, ACodeMovesTheAccountOnceAndTheOldDeviceLosesIt)
{
    ASSERT_EQ(Publish(Password).Status, 200);
    const Device fresh = NewDevice("ベータ");
    const Answer moved = Migrate(fresh, Password);
    ASSERT_EQ(moved.Status, 200) << moved.Body;
    EXPECT_EQ(moved.As<api::MigrateReply>().old_device_id, Old.Id);

    // The new device signs in under the old id with its own secret, and is the same player.
    const Device taken = {Old.Id, fresh.Secret};
    ASSERT_EQ(TokenOf(taken).Status, 200);
    Token = TokenOf(taken).As<api::AccessTokenReply>().access_token;
    EXPECT_EQ(std::to_string(Home().player->short_id), UserCode);
    EXPECT_EQ(TokenOf(Old).Status, 401);

    // A lost answer asked for again gets it again; the code itself served once.
    EXPECT_EQ(Migrate(fresh, Password).As<api::MigrateReply>().old_device_id, Old.Id);
    const Answer again = Migrate(NewDevice("ガンマ"), Password);
    EXPECT_EQ(again.As<api::MigrationError>().code, "001") << again.Body;
}

TEST_F(ServerMigration, ThreeWrongPasswordsLockTheCodeForADay)
{
    ASSERT_EQ(Publish(Password).Status, 200);
    const Device fresh = NewDevice("ベータ");
    for (int tries = 1; tries <= 3; ++tries)
    {
        const auto error = Migrate(fresh, "wrong1234").As<api::MigrationError>();
        EXPECT_EQ(error.code, "001");
        EXPECT_EQ(error.trial_counter, tries);
    }
    const auto locked = Migrate(fresh, Password).As<api::MigrationError>();
    EXPECT_EQ(locked.code, "002");
    EXPECT_GT(locked.expires_in, 23 * 60 * 60);
    EXPECT_EQ(TokenOf(Old).Status, 200);

    SetClock("2026-03-02 12:30:00");
    EXPECT_EQ(Migrate(fresh, Password).Status, 200);
}

TEST_F(ServerMigration, PublishingChecksTheCodeAndThePasswordAndKeepsOnlyAHash)
{
    const struct
    {
        std::string Password;
        std::string UserCode;
        bool IsValidation;
        std::string Code;
    } refused[] = {
        {"short", "", true, ""},         {"thirteenchars", "", true, ""}, {"abc 1234", "", false, "001"},
        {Password, "12a", false, "000"}, {Password, "123", false, "002"},
    };
    for (const auto& input : refused)
    {
        const auto error = Publish(input.Password, input.UserCode).As<api::MigrationError>();
        EXPECT_EQ(error.is_valid_error, input.IsValidation) << input.Password << " " << input.UserCode;
        EXPECT_EQ(error.code, input.Code) << input.Password << " " << input.UserCode;
    }
    ASSERT_EQ(Publish(Password).Status, 200);
    // A device that names somebody else's code is refused.
    EXPECT_EQ(Migrate(Old, Password).As<api::MigrationError>().code, "000");

    Stop();
    std::string stored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder))
        stored += engine::ReadFile(entry.path()).value_or("");
    EXPECT_EQ(stored.find(Password), std::string::npos);
    Start({"--debug-api"});
}

TEST_F(ServerMigration, AMembershipAccountLinksOnceAndMovesTheAccount)
{
    const std::string device = Old.Id;
    EXPECT_EQ(Post("/api/velmarmembers/status", api::MembersStatusSend{device}).Code(), "VME022");
    EXPECT_EQ(Post("/api/velmarmembers/status", api::MembersStatusSend{"somebody"}).Code(), server::code::NotAllowed);
    ASSERT_TRUE(Ask<api::MembersConnectReply>("/api/velmarmembers/connect",
                                              api::MembersConnectSend{"Me@Example.org", Password, true, device})
                    .is_success);
    EXPECT_EQ(Ask<api::MembersStatusReply>("/api/velmarmembers/status", api::MembersStatusSend{device}).email,
              "Me@Example.org");

    // Another player cannot take the same address.
    Token = SignUp("デルタ");
    const std::string other = Register(SecretOf("デルタ"));
    EXPECT_EQ(
        Post("/api/velmarmembers/connect", api::MembersConnectSend{"me@example.org", Password, true, other}).Code(),
        "VME023");

    const Device fresh = NewDevice("ベータ");
    const std::string path = "/auth/velmarmembers/migrate";
    EXPECT_EQ(Migrate(fresh, Password, path, "nobody@example.org").Code(), "VME022");
    EXPECT_EQ(Migrate(fresh, "wrong1234", path, "me@example.org").Code(), "VME004");
    EXPECT_NE(Migrate(Old, Password, path, "me@example.org").Body.find("Missing DEVICE_ID"), std::string::npos);
    const Answer moved = Migrate(fresh, Password, path, "me@example.org");
    ASSERT_EQ(moved.Status, 200) << moved.Body;
    EXPECT_EQ(moved.As<api::MigrateReply>().old_device_id, Old.Id);
    EXPECT_EQ(TokenOf(Old).Status, 401);
}
