#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <latch>
#include <thread>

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

    // The tries go out together, each on a connection of its own, as a client that is not the game may send them.
    std::vector<Answer> MigrateAtOnce(const Device& device, const std::vector<std::string>& passwords,
                                      const std::string& path, const std::string& name)
    {
        std::vector<Answer> answers(passwords.size());
        std::latch ready(std::ssize(passwords));
        std::vector<std::jthread> senders;
        for (size_t i = 0; i < passwords.size(); ++i)
            senders.emplace_back([&, i] {
                httplib::Client http(Url);
                http.set_read_timeout(60);
                const std::string body = server::ToText(api::MigrateSend{name, passwords[i], device.Id, device.Secret});
                ready.arrive_and_wait();
                if (const auto result = http.Post(path, body, "application/json"))
                    answers[i] = {result->status, result->body};
            });
        senders.clear();
        return answers;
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

    // The right passwords counted no wrong try: three more are needed for the lock.
    const Device third = NewDevice("ガンマ");
    for (const char* code : {"VME004", "VME004", "VME005", "VME006"})
        EXPECT_EQ(Migrate(third, "wrong1234", path, "me@example.org").Code(), code);
}

// Wrong passwords sent all at once are each counted: three are tried, the third locks the key and the rest are turned
// away untried. The right one among them takes the account only when it was one of the three.
TEST_F(ServerMigration, PasswordsSentAtOnceAreTriedThreeTimesAtMost)
{
    const std::string codePath = "/auth/email/migrate";
    const std::string memberPath = "/auth/velmarmembers/migrate";
    const struct
    {
        std::string Path;
        int Tries;
    } cases[] = {{codePath, 30}, {codePath, 100}, {memberPath, 30}, {memberPath, 100}};
    for (int round = 0; round < std::ssize(cases); ++round)
    {
        const auto& [path, tries] = cases[round];
        const std::string owner = "持ち主" + std::to_string(round);
        Token = SignUp(owner);
        Old = NewDevice(owner);
        UserCode = std::to_string(Home().player->short_id);
        const std::string email = owner + "@example.org";
        const bool isCode = path == codePath;
        if (isCode)
            ASSERT_EQ(Publish(Password).Status, 200);
        else
            ASSERT_EQ(Post("/api/velmarmembers/connect", api::MembersConnectSend{email, Password, true, Old.Id}).Status,
                      200);

        std::vector<std::string> passwords(tries, "wrong1234");
        passwords[tries / 2] = Password;
        const Device thief = NewDevice("盗人" + std::to_string(round));
        const std::string name = isCode ? UserCode : email;
        int wrong = 0;
        int locked = 0;
        bool taken = false;
        for (const Answer& answer : MigrateAtOnce(thief, passwords, path, name))
        {
            const auto error = answer.As<api::MigrationError>();
            const std::string code = isCode ? error.code : answer.Code();
            // A device that took the account is answered so again, as a device whose answer was lost is.
            taken = taken || answer.Status == 200;
            wrong += isCode ? code == "001" && error.trial_counter > 0 : code == "VME004" || code == "VME005";
            locked += code == (isCode ? "002" : "VME006");
        }
        SCOPED_TRACE(
            engine::Format("{} tries at {}: {} wrong, {} locked, {} taken", tries, path, wrong, locked, taken));
        EXPECT_LE(wrong + (taken ? 1 : 0), 3);
        if (taken)
            continue;
        EXPECT_EQ(wrong, 3);
        EXPECT_EQ(locked, tries - 3);
        // The right password after the lock is turned away too, and the owner keeps the account.
        const Answer late = Migrate(thief, Password, path, name);
        EXPECT_EQ(isCode ? late.As<api::MigrationError>().code : late.Code(), isCode ? "002" : "VME006") << late.Body;
        EXPECT_EQ(TokenOf(Old).Status, 200);
    }
}
