#include "server/AddressedClient.h"
#include "server/ServerProcess.h"
#include "server/StoppedTogether.h"
#include "server/accounts/AccountKeys.h"
#include "server/core/Refusal.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <latch>
#include <map>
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

    // A device registered from the address.
    Device NewDeviceAt(const std::string& address, const std::string& name)
    {
        const std::string secret = SecretOf(name);
        const auto result =
            PostFromAddress(Url, address, "/auth/register", server::ToText(api::RegisterSend{.secret_key = secret}));
        EXPECT_TRUE(result && result->status == 200) << address;
        return {result ? server::FromText<api::RegisterReply>(result->body).device_id : "", secret};
    }

    Answer MigrateFrom(const std::string& address, const Device& device, const std::string& password,
                       const std::string& path, const std::string& name)
    {
        const auto result = PostFromAddress(Url, address, path,
                                            server::ToText(api::MigrateSend{name, password, device.Id, device.Secret}));
        return result ? Answer{result->status, result->body} : Answer();
    }

    // A new player, whose device becomes the old one and whose user code the code.
    void StartOwner(const std::string& name)
    {
        Token = SignUp(name);
        Old = NewDevice(name);
        UserCode = std::to_string(Home().player->short_id);
    }

    // What a try on the owner's secret names and where it goes: a new owner with a published migration code, or with
    // the membership address `address` linked.
    struct Secret
    {
        std::string Name;
        const char* Path;
    };
    Secret StartOwnerWithSecret(const std::string& owner, bool isCode, const std::string& address)
    {
        StartOwner(owner);
        if (isCode)
            EXPECT_EQ(Publish(Password).Status, 200);
        else
            EXPECT_EQ(
                Post("/api/velmarmembers/connect", api::MembersConnectSend{address, Password, true, Old.Id}).Status,
                200);
        return isCode ? Secret{UserCode, CodePath} : Secret{address, MemberPath};
    }

    static std::string CodeOf(const Answer& answer, bool isCode)
    {
        return isCode ? answer.As<api::MigrationError>().code : answer.Code();
    }

    // Players who each publish their own code: the device that publishes it, and the user code.
    struct Owner
    {
        Device Own;
        std::string Code;
    };
    std::vector<Owner> StartOwners(const std::string& name, int count)
    {
        std::vector<Owner> owners;
        for (int i = 0; i < count; ++i)
        {
            StartOwner(name + std::to_string(i));
            owners.push_back({Old, UserCode});
        }
        return owners;
    }
    // The status of the owner's code published from the address, or 0 when nothing was answered.
    int PublishFrom(const Owner& owner, const std::string& address)
    {
        const auto result = PostFromAddress(
            Url, address, "/auth/email/register",
            server::ToText(api::EmailRegisterSend{true, owner.Code, Password, owner.Own.Id, owner.Own.Secret}));
        return result ? result->status : 0;
    }

    static constexpr const char* CodePath = "/auth/email/migrate";
    static constexpr const char* MemberPath = "/auth/velmarmembers/migrate";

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
    // The old phone's token ends with the move.
    EXPECT_EQ(Post("/api/home/home").Status, 401);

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
    // Only the device that the account went to is told so: another naming an id that is not its own is not.
    const Device stranger = NewDevice("デルタ");
    EXPECT_EQ(Migrate({Old.Id, stranger.Secret}, Password).As<api::MigrationError>().code, server::code::Unauthorized);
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
        {Password, "12a", false, "000"}, {Password, "123", false, "002"}, {Password, std::string(19, '1'), true, ""},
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
    // Nor a second address for the same player.
    EXPECT_EQ(Post("/api/velmarmembers/connect", api::MembersConnectSend{"second@example.org", Password, true, device})
                  .Code(),
              "VME023");

    // Another player cannot take the same address.
    Token = SignUp("デルタ");
    const std::string other = Register(SecretOf("デルタ"));
    EXPECT_EQ(
        Post("/api/velmarmembers/connect", api::MembersConnectSend{"me@example.org", Password, true, other}).Code(),
        "VME023");

    const Device fresh = NewDevice("ベータ");
    const std::string path = "/auth/velmarmembers/migrate";
    EXPECT_EQ(Migrate(fresh, Password, path, "nobody@example.org").Code(), "VME004");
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

// A right password starts its device's count of wrong ones again: the owner's own device, which mistypes now and then,
// is never locked out of its own address by it.
TEST_F(ServerMigration, ARightPasswordStartsTheDevicesCountAgain)
{
    ASSERT_EQ(Publish(Password).Status, 200);
    ASSERT_EQ(
        Post("/api/velmarmembers/connect", api::MembersConnectSend{"me@example.org", Password, true, Old.Id}).Status,
        200);
    // The right password on the device that holds the account moves nothing, and is told so.
    const auto isCode = [](const Answer& answer) { return answer.As<api::MigrationError>().code; };
    const auto isMember = [](const Answer& answer) {
        return answer.Body.find("Missing DEVICE_ID") != std::string::npos ? "here" : answer.Code();
    };
    const struct
    {
        const char* Path;
        std::string Name;
        std::function<std::string(const Answer&)> Told;
        std::string Wrong;
        std::string Right;
    } cases[] = {{CodePath, UserCode, isCode, "001", "000"},
                 {MemberPath, "me@example.org", isMember, "VME004", "here"}};
    for (const auto& [path, name, told, wrong, right] : cases)
        for (int round = 0; round < 2; ++round)
        {
            for (int tries = 0; tries < 2; ++tries)
                EXPECT_EQ(told(Migrate(Old, "wrong1234", path, name)), wrong) << path << ' ' << round;
            EXPECT_EQ(told(Migrate(Old, Password, path, name)), right) << path << ' ' << round;
        }
}

// Wrong passwords sent all at once are each counted: three are tried, the third locks the key and the rest are turned
// away untried, or told that the server is busy. The right one among them takes the account only when it was one of
// the three.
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
        int busy = 0;
        bool taken = false;
        for (const Answer& answer : MigrateAtOnce(thief, passwords, path, name))
        {
            const auto error = answer.As<api::MigrationError>();
            const std::string code = isCode ? error.code : answer.Code();
            // A device that took the account is answered so again, as a device whose answer was lost is.
            taken = taken || answer.Status == 200;
            wrong += isCode ? code == "001" && error.trial_counter > 0 : code == "VME004" || code == "VME005";
            locked += code == (isCode ? "002" : "VME006");
            busy += code == server::code::Busy;
        }
        SCOPED_TRACE(engine::Format("{} tries at {}: {} wrong, {} locked, {} busy, {} taken", tries, path, wrong,
                                    locked, busy, taken));
        EXPECT_LE(wrong + (taken ? 1 : 0), 3);
        if (taken)
            continue;
        EXPECT_EQ(locked + busy, tries - wrong);
        // Those that were busy counted nothing: the thief may have its three tries only after them.
        for (; wrong < 3; ++wrong)
            EXPECT_EQ(CodeOf(Migrate(thief, "wrong1234", path, name), isCode), isCode ? "001" : "VME004");
        EXPECT_GT(locked, 0);
        // The right password after the lock is turned away too, and the owner keeps the account.
        const Answer late = Migrate(thief, Password, path, name);
        EXPECT_EQ(isCode ? late.As<api::MigrationError>().code : late.Code(), isCode ? "002" : "VME006") << late.Body;
        EXPECT_EQ(TokenOf(Old).Status, 200);
    }
}

// Outsiders who know a player's user code or membership address, each from an address of its own, lock only
// themselves out of it: the owner's new device, from another address, still has its own three tries.
TEST_F(ServerMigration, OutsidersWrongTriesLockOnlyTheirOwnAddressesOut)
{
    for (const bool isCode : {true, false})
    {
        SCOPED_TRACE(isCode ? "migration code" : "membership account");
        const std::string owner = isCode ? "持ち主甲" : "持ち主乙";
        const auto [name, path] = StartOwnerWithSecret(owner, isCode, "owner@example.org");
        ASSERT_FALSE(HasFailure());
        const std::vector<std::string> lockedOut =
            isCode ? std::vector<std::string>{"001", "001", "001", "002"}
                   : std::vector<std::string>{"VME004", "VME004", "VME005", "VME006"};
        for (int outsider = 0; outsider < 3; ++outsider)
        {
            const std::string address = LoopbackAddress(outsider);
            const Device device = NewDeviceAt(address, owner + "の敵" + std::to_string(outsider));
            std::vector<std::string> codes;
            for (size_t i = 0; i < lockedOut.size(); ++i)
                codes.push_back(CodeOf(MigrateFrom(address, device, "wrong1234", path, name), isCode));
            EXPECT_EQ(codes, lockedOut) << address;
        }

        const std::string home = LoopbackAddress(10);
        const Device fresh = NewDeviceAt(home, owner + "の新しい端末");
        EXPECT_EQ(CodeOf(MigrateFrom(home, fresh, "typo12345", path, name), isCode), lockedOut.front());
        const Answer moved = MigrateFrom(home, fresh, Password, path, name);
        ASSERT_EQ(moved.Status, 200) << moved.Body;
        EXPECT_EQ(moved.As<api::MigrateReply>().old_device_id, Old.Id);
    }
}

// A crowd of strangers, each address with its three wrong passwords, locks only itself out: the owner's right password
// from a new device at an address of its own still moves the account. Devices made at one address share its count,
// so that a new device does not start afresh there.
TEST_F(ServerMigration, ACrowdsWrongTriesLockOnlyTheCrowdOut)
{
    for (const bool isCode : {true, false})
    {
        SCOPED_TRACE(isCode ? "migration code" : "membership account");
        const std::string owner = isCode ? "群衆の的甲" : "群衆の的乙";
        const auto [name, path] = StartOwnerWithSecret(owner, isCode, "target@example.org");
        ASSERT_FALSE(HasFailure());
        const std::string lockedCode = isCode ? "002" : "VME006";
        // The membership login judges its tries as the code's does: a smaller crowd shows its answers.
        const int Crowd = isCode ? 100 : 20;
        std::atomic<int> next = 0;
        std::atomic<int> wrong = 0;
        std::vector<std::jthread> crowd;
        for (int sender = 0; sender < 8; ++sender)
            crowd.emplace_back([&] {
                for (int n = next++; n < Crowd; n = next++)
                {
                    const std::string address = LoopbackAddress(n * 250);
                    const Device device = NewDeviceAt(address, owner + "の群衆" + std::to_string(n));
                    for (int i = 0; i <= server::TriesBeforeLock; ++i)
                    {
                        // A try that finds every hashing slot taken counts nothing: send it again.
                        std::string code;
                        do
                            code = CodeOf(MigrateFrom(address, device, "wrong1234", path, name), isCode);
                        while (code == server::code::Busy);
                        wrong += code != lockedCode;
                    }
                }
            });
        crowd.clear();
        EXPECT_EQ(wrong, Crowd * server::TriesBeforeLock);

        // A second and a third device at one of the crowd's addresses: the address has had its share after two.
        const std::string crowded = LoopbackAddress(0);
        const Device second = NewDeviceAt(crowded, owner + "の二台目");
        for (int i = 0; i < server::TriesBeforeLock; ++i)
            EXPECT_NE(CodeOf(MigrateFrom(crowded, second, "wrong1234", path, name), isCode), lockedCode) << i;
        const Device third = NewDeviceAt(crowded, owner + "の三台目");
        EXPECT_EQ(CodeOf(MigrateFrom(crowded, third, Password, path, name), isCode), lockedCode);

        const std::string home = LoopbackAddress(100 * 250);
        const Device fresh = NewDeviceAt(home, owner + "の新しい端末");
        const Answer moved = MigrateFrom(home, fresh, Password, path, name);
        ASSERT_EQ(moved.Status, 200) << moved.Body;
        EXPECT_EQ(moved.As<api::MigrateReply>().old_device_id, Old.Id);
    }
}

// Addresses in one /24 share its tries, twice an address's: once their network has had them all, a fresh address
// there is locked out at its first try, while the owner elsewhere is not.
TEST_F(ServerMigration, AFreshAddressInACrowdedNetworkDoesNotStartAfresh)
{
    ASSERT_EQ(Publish(Password).Status, 200);
    // Away from the test's own 127.0.0.1.
    constexpr int Network = 1250;
    // A /24 is locked out after four times a device's tries: its addresses each try with a device of their own.
    constexpr int addresses = 4;
    for (int n = 0; n < addresses; ++n)
    {
        const std::string address = LoopbackAddress(Network + n);
        const Device device = NewDeviceAt(address, "網の" + std::to_string(n));
        for (int i = 1; i <= server::TriesBeforeLock; ++i)
            EXPECT_EQ(MigrateFrom(address, device, "wrong1234", CodePath, UserCode).As<api::MigrationError>().code,
                      "001")
                << address << " " << i;
    }
    const std::string fresh = LoopbackAddress(Network + addresses);
    const auto locked =
        MigrateFrom(fresh, NewDeviceAt(fresh, "網の新顔"), Password, CodePath, UserCode).As<api::MigrationError>();
    EXPECT_EQ(locked.code, "002");
    EXPECT_GT(locked.expires_in, 23 * 60 * 60);
    const std::string home = LoopbackAddress(Network + 250);
    EXPECT_EQ(MigrateFrom(home, NewDeviceAt(home, "持ち主の新しい端末"), Password, CodePath, UserCode).Status, 200);
}

// The passwords that an address may have judged, of every key together, are shared by its network too: once two
// addresses of one /24 have had theirs, each device there has one more try, and then is told that the server is busy,
// a fresh device at a third address too, while another network is not.
TEST_F(ServerMigration, JudgedPasswordsAreSharedByTheNetwork)
{
    constexpr int PerAddress = 30;
    // Away from the test's own 127.0.0.1; each try names a key of its own, so that no lock comes first.
    constexpr int Network = 1250;
    int key = 0;
    const auto tryFrom = [&](const std::string& address, const Device& device) {
        return MigrateFrom(address, device, "wrong1234", MemberPath, std::to_string(key++) + "@example.org").Code();
    };
    std::vector<Device> devices;
    for (int n = 0; n < 2; ++n)
    {
        const std::string address = LoopbackAddress(Network + n);
        devices.push_back(NewDeviceAt(address, "判定" + std::to_string(n)));
        for (int i = 0; i < PerAddress; ++i)
            ASSERT_EQ(tryFrom(address, devices.back()), "VME004") << address << " " << i;
    }
    EXPECT_EQ(tryFrom(LoopbackAddress(Network), devices.front()), "VME004");
    EXPECT_EQ(tryFrom(LoopbackAddress(Network), devices.front()), server::code::Busy);
    const std::string third = LoopbackAddress(Network + 2);
    const Device newcomer = NewDeviceAt(third, "判定の新顔");
    EXPECT_EQ(tryFrom(third, newcomer), "VME004");
    EXPECT_EQ(tryFrom(third, newcomer), server::code::Busy);
    const std::string elsewhere = LoopbackAddress(Network + 250);
    EXPECT_EQ(tryFrom(elsewhere, NewDeviceAt(elsewhere, "別の網")), "VME004");
}

// A client that spends its network's judged passwords, and then tries one more now and then, holds back its own
// devices: the owner moving to a new phone behind that network has its right password judged.
TEST_F(ServerMigration, AnOwnerBehindANetworkWhoseTriesAreSpentHasItsPasswordJudged)
{
    ASSERT_EQ(Publish(Password).Status, 200);
    constexpr int PerAddress = 30;
    constexpr int Network = 1250;
    int key = 0;
    for (int n = 0; n < 2; ++n)
    {
        const std::string address = LoopbackAddress(Network + n);
        const Device device = NewDeviceAt(address, "荒らし" + std::to_string(n));
        Answer last;
        for (int i = 0; i <= PerAddress + 1; ++i)
            last = MigrateFrom(address, device, "wrong1234", MemberPath, std::to_string(key++) + "@example.org");
        ASSERT_EQ(last.Code(), server::code::Busy) << address;
    }
    // At the first of those addresses, as behind a cafe's.
    const std::string home = LoopbackAddress(Network);
    const Answer moved = MigrateFrom(home, NewDeviceAt(home, "持ち主の新しい端末"), Password, CodePath, UserCode);
    ASSERT_EQ(moved.Status, 200) << moved.Body;
    EXPECT_EQ(moved.As<api::MigrateReply>().old_device_id, Old.Id);
}

// The counts of wrong tries in a small file: eight tries' rows from fresh parties fill it.
class ServerKeyTries : public ServerMigration
{
protected:
    static constexpr int Rows = 24;
    // A fresh device at a fresh IPv4 address adds a row for its /24, its address and itself.
    static constexpr int RowsATry = 3;

    void SetUp() override
    {
        Start({"--debug-api", "--key-tries", std::to_string(Rows)});
        SetClock("2026-03-01 12:00:00");
        Token = SignUp("アルファ");
        Old = NewDevice("アルファ");
        UserCode = std::to_string(Home().player->short_id);
    }

    // The rows kept, which the counts kept beside them agree with.
    int64_t KeptRows()
    {
        SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
        const int64_t rows = sql.execAndGet("SELECT count(*) FROM key_tries").getInt64();
        EXPECT_EQ(sql.execAndGet("SELECT tries FROM key_try_totals").getInt64(), rows);
        EXPECT_EQ(sql.execAndGet("SELECT total(tries) FROM key_try_networks").getInt64(), rows);
        EXPECT_EQ(sql.execAndGet("SELECT networks FROM key_try_totals").getInt64(),
                  sql.execAndGet("SELECT count(DISTINCT network) FROM key_tries").getInt64());
        return rows;
    }
};

// Once the rows are full, the party that holds them all is told the server is busy and counts nothing more, while a
// neighbour in its network takes the places of its oldest unlocked rows, as each newcomer from elsewhere does: a lock
// that the crowd earned outlasts its plain counts, and the owner's right password still moves the account.
TEST_F(ServerKeyTries, AFullTableMakesRoomFromTheHeaviestNetworksOldestUnlockedRows)
{
    const auto [target, path] = StartOwnerWithSecret("満杯の的", false, "full@example.org");
    ASSERT_FALSE(HasFailure());
    const std::string crowd = LoopbackAddress(1250);
    const Device guesser = NewDeviceAt(crowd, "満杯の群衆");
    for (const char* code : {"VME004", "VME004", "VME005"})
        ASSERT_EQ(MigrateFrom(crowd, guesser, "wrong1234", path, target).Code(), code);
    // The lock is the crowd's oldest row.
    SetClock("2026-03-01 12:01:00");
    int name = 0;
    const auto another = [&] { return "other" + std::to_string(name++) + "@example.org"; };
    for (int i = RowsATry; i < Rows; i += RowsATry)
        ASSERT_EQ(MigrateFrom(crowd, guesser, "wrong1234", path, another()).Code(), "VME004") << i;
    EXPECT_EQ(KeptRows(), Rows);
    EXPECT_EQ(MigrateFrom(crowd, guesser, "wrong1234", path, another()).Code(), server::code::Busy);
    const std::string neighbour = LoopbackAddress(1251);
    EXPECT_EQ(MigrateFrom(neighbour, NewDeviceAt(neighbour, "満杯の隣人"), "wrong1234", path, another()).Code(),
              "VME004");
    EXPECT_EQ(KeptRows(), Rows);

    // Newcomers from networks of their own, until the crowd holds little more than any of them.
    for (int n = 1; n < Rows / RowsATry; ++n)
    {
        const std::string address = LoopbackAddress(1250 + n * 250);
        const Device device = NewDeviceAt(address, "満杯の新顔" + std::to_string(n));
        EXPECT_EQ(MigrateFrom(address, device, "wrong1234", path, another()).Code(), "VME004") << address;
        EXPECT_LE(KeptRows(), Rows);
    }
    EXPECT_EQ(MigrateFrom(crowd, guesser, Password, path, target).Code(), "VME006");
    const std::string home = LoopbackAddress(1250 + Rows / RowsATry * 250);
    const Answer moved = MigrateFrom(home, NewDeviceAt(home, "満杯の持ち主"), Password, path, target);
    ASSERT_EQ(moved.Status, 200) << moved.Body;
    EXPECT_LE(KeptRows(), Rows);
}

// A try that finds no room in the full table is told that the server is busy and spends nothing of its address's share
// of judged passwords: another device there, whose rows the table takes from the first device's, has its tries judged.
TEST_F(ServerKeyTries, TriesThatFindNoRoomSpendNothingOfTheAddresssShare)
{
    const std::string address = LoopbackAddress(1250);
    const Device filler = NewDeviceAt(address, "埋める端末");
    int name = 0;
    const auto tryFrom = [&](const Device& device) {
        return MigrateFrom(address, device, "wrong1234", MemberPath, "room" + std::to_string(name++) + "@example.org")
            .Code();
    };
    for (int i = 0; i < Rows; i += RowsATry)
        ASSERT_EQ(tryFrom(filler), "VME004") << i;
    ASSERT_EQ(KeptRows(), Rows);
    // As many refusals as the address's whole share: had they spent it, the neighbour would have its one try beyond.
    constexpr int PerAddress = 30;
    for (int i = 0; i < PerAddress; ++i)
        ASSERT_EQ(tryFrom(filler), server::code::Busy) << i;
    const Device neighbour = NewDeviceAt(address, "隣の端末");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tryFrom(neighbour), "VME004") << i;
}

// In a full table a network that holds its share is refused even against one that holds its rows and one try more,
// since taking them would only turn the two round; a newcomer's rows come from the heaviest networks, among those that
// hold alike the newest first, as in every pool that strangers share.
TEST_F(ServerKeyTries, AFullTableTakesNoTurnsBetweenNeighboursAndTakesTheNewestOfNetworksAlikeFirst)
{
    int name = 0;
    const auto tryFrom = [&](int network, const Device& device, int times) {
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(MigrateFrom(LoopbackAddress(network), device, "wrong1234", MemberPath,
                                  "alike" + std::to_string(name++) + "@example.org")
                          .Code(),
                      "VME004");
    };
    const auto rowsOf = [&](const std::string& network) {
        SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
        SQLite::Statement count(sql, "SELECT count(*) FROM key_tries WHERE network = ?");
        count.bind(1, network);
        count.executeStep();
        return count.getColumn(0).getInt64();
    };
    const auto newestNetwork = [&] {
        SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READONLY);
        return sql.execAndGet("SELECT network FROM key_tries ORDER BY rowid DESC LIMIT 1").getString();
    };
    const Device first = NewDeviceAt(LoopbackAddress(1250), "同数の古株");
    const Device second = NewDeviceAt(LoopbackAddress(1750), "同数の新顔");
    const Device lighter = NewDeviceAt(LoopbackAddress(1500), "少ない網");
    tryFrom(1250, first, 3);
    ASSERT_FALSE(HasFailure());
    const std::string older = newestNetwork();
    SetClock("2026-03-01 12:01:00");
    tryFrom(1750, second, 3);
    ASSERT_FALSE(HasFailure());
    const std::string newer = newestNetwork();
    SetClock("2026-03-01 12:02:00");
    tryFrom(1500, lighter, 2);
    ASSERT_EQ(KeptRows(), Rows);

    // 6 rows, and 9 against it with 3 more wanted: the lighter is turned away with nothing counted.
    EXPECT_EQ(MigrateFrom(LoopbackAddress(1500), lighter, "wrong1234", MemberPath, "turned@example.org").Code(),
              server::code::Busy);
    EXPECT_EQ(KeptRows(), Rows);

    // A fresh network's three rows: the newer network's oldest, then the older's, then the newer's again.
    tryFrom(2000, NewDeviceAt(LoopbackAddress(2000), "空きを待つ網"), 1);
    EXPECT_EQ(KeptRows(), Rows);
    EXPECT_EQ(rowsOf(older), 8);
    EXPECT_EQ(rowsOf(newer), 7);
}

// Whether an address has a membership account, or a player has published a migration code, cannot be told from the
// answers to wrong passwords, neither by what they say nor by how long they take.
TEST_F(ServerMigration, ASecretThatIsNotThereIsAnsweredAsOneThatIsInFieldsAndTime)
{
    ASSERT_EQ(Post("/api/velmarmembers/connect", api::MembersConnectSend{"linked@example.org", Password, true, Old.Id})
                  .Status,
              200);
    ASSERT_EQ(Publish(Password).Status, 200);
    const std::string published = UserCode;
    StartOwner("公開していない人");
    const std::string unpublished = UserCode;
    const struct
    {
        const char* Path;
        std::string There;
        std::string Absent;
    } cases[] = {{MemberPath, "linked@example.org", "unlinked@example.org"}, {CodePath, published, unpublished}};
    for (const auto& [path, there, absent] : cases)
    {
        SCOPED_TRACE(path);
        const Device fresh = NewDevice(std::string("試す人") + path);
        std::map<std::string, std::vector<std::string>> answers;
        std::map<std::string, double> work;
        // Three tries of each are judged, the fourth is locked out; the two names take turns, so that whatever else
        // the machine does weighs on both alike.
        for (int i = 0; i < 4; ++i)
            for (const std::string& name : {there, absent})
            {
                const double before = ServerCpuSeconds();
                const Answer answer = Migrate(fresh, "wrong1234", path, name);
                if (i < 3)
                    work[name] += ServerCpuSeconds() - before;
                answers[name].push_back(std::to_string(answer.Status) + " " + answer.Body);
            }
        EXPECT_EQ(answers[there], answers[absent]);
        EXPECT_NE(answers[absent].back().find(path == MemberPath ? "VME006" : "002"), std::string::npos);
        // The hashing is what a try costs the server, and what keeps its answer as late: without a key to hash
        // against, an answer came some forty times sooner. The processor time that the server spends on three tries
        // held to a hundredth beside a busy machine's other work, where the fastest of three answers varied by half,
        // so that a name without a key hashed two thirds as long shows here.
        EXPECT_GT(work[absent], work[there] * 0.8) << work[there] * 1000 << " ms of work for a key that is there, "
                                                   << work[absent] * 1000 << " for one that is not";
    }

    // A code whose week is over is answered as one that was never published.
    SetClock("2026-03-09 12:30:00");
    const Device late = NewDevice("遅れた人");
    EXPECT_EQ(Migrate(late, "wrong1234", CodePath, published).Body,
              Migrate(late, "wrong1234", CodePath, unpublished).Body);
}

// Text that is no address cannot have been linked: it is refused as a wrong password would be, and counts for
// nothing, so that it locks nobody out.
TEST_F(ServerMigration, TextThatIsNoAddressIsRefusedAndCountsForNothing)
{
    const Device fresh = NewDevice("宛先のない人");
    for (const char* text : {"no-address-here", "@example.org", "me@"})
        for (int i = 0; i < 2 * server::TriesBeforeLock; ++i)
            EXPECT_EQ(Migrate(fresh, "wrong1234", MemberPath, text).Code(), "VME004") << text << ' ' << i;
}

// A try that the server is too busy to judge counts nothing: each address that was told so has all its tries left.
TEST_F(ServerMigration, ATryRefusedAsBusyCountsNothing)
{
    ASSERT_EQ(Publish(Password).Status, 200);
    constexpr int Triers = 48;
    std::vector<std::string> addresses;
    std::vector<Device> devices;
    for (int i = 0; i < Triers; ++i)
    {
        addresses.push_back(LoopbackAddress(i * 250));
        devices.push_back(NewDeviceAt(addresses.back(), "忙しい時" + std::to_string(i)));
    }
    std::vector<std::string> first(Triers);
    std::latch ready(Triers);
    std::vector<std::jthread> senders;
    for (int i = 0; i < Triers; ++i)
        senders.emplace_back([&, i] {
            httplib::Client http(Url);
            http.set_interface(addresses[i]);
            http.set_read_timeout(60);
            const std::string body =
                server::ToText(api::MigrateSend{UserCode, "wrong1234", devices[i].Id, devices[i].Secret});
            ready.arrive_and_wait();
            if (const auto result = http.Post(CodePath, body, "application/json"))
            {
                const auto error = server::FromText<api::MigrationError>(result->body);
                first[i] = error.code + " " + std::to_string(error.trial_counter);
            }
        });
    senders.clear();

    const auto busy = std::ranges::count(first, std::string(server::code::Busy) + " 0");
    ASSERT_GT(busy, 0) << "all " << Triers << " tries at once were judged";
    EXPECT_EQ(busy + std::ranges::count(first, std::string("001 1")), Triers);
    for (int i = 0; i < Triers; ++i)
    {
        const auto error =
            MigrateFrom(addresses[i], devices[i], "wrong1234", CodePath, UserCode).As<api::MigrationError>();
        EXPECT_EQ(error.trial_counter, first[i] == "001 1" ? 2 : 1) << addresses[i] << " was first told " << first[i];
    }
}

// Nor does it spend its address's share of judged passwords: tries sent at once from one address, more than the hashing
// takes, leave the address as many more to be judged as were told that the server is busy.
TEST_F(ServerMigration, TriesToldTheServerIsBusySpendNothingOfTheirAddresssShare)
{
    constexpr int PerAddress = 30;
    const std::string address = LoopbackAddress(2500);
    // A device each, since one device's requests are carried out one after the other; a key each, so that no lock
    // comes first.
    std::vector<Device> devices;
    for (int i = 0; i < PerAddress; ++i)
        devices.push_back(NewDeviceAt(address, "忙しい網" + std::to_string(i)));
    int key = 0;
    std::vector<std::string> bodies;
    for (const Device& device : devices)
        bodies.push_back(server::ToText(
            api::MigrateSend{std::to_string(key++) + "@example.org", "wrong1234", device.Id, device.Secret}));
    std::vector<std::string> first(PerAddress);
    std::latch ready(PerAddress);
    std::vector<std::jthread> senders;
    for (int i = 0; i < PerAddress; ++i)
        senders.emplace_back([&, i] {
            httplib::Client http(Url);
            http.set_interface(address);
            http.set_read_timeout(60);
            ready.arrive_and_wait();
            if (const auto result = http.Post(MemberPath, bodies[i], "application/json"))
                first[i] = server::FromText<api::MigrationError>(result->body).code;
        });
    senders.clear();
    const auto busy = std::ranges::count(first, std::string(server::code::Busy));
    ASSERT_GT(busy, 1) << "the hashing took all " << PerAddress << " tries at once";
    ASSERT_EQ(busy + std::ranges::count(first, std::string("VME004")), PerAddress);

    // One at a time, the address has its share less those judged, and the device its one try beyond it; one more may
    // come back with the time taken.
    int judged = 0;
    while (
        judged <= PerAddress + 1 &&
        MigrateFrom(address, devices.front(), "wrong1234", MemberPath, std::to_string(key++) + "@example.org").Code() ==
            "VME004")
        ++judged;
    EXPECT_GE(judged, busy + 1) << "tries told that the server was busy spent the address's share";
    EXPECT_LE(judged, busy + 2);
}

// Tries sent together on a key that their device locks meanwhile are turned away untried by the count, and spend
// nothing of their address's share of judged passwords: the address's next device has each of its own tries judged.
TEST_F(ServerMigration, TriesTurnedAwayByTheirDevicesLockSpendNothingOfTheAddresssShare)
{
    constexpr int Keys = 8;
    constexpr int AtOnce = 8;
    const Device sender = NewDevice("一度に送る人");
    const auto isJudged = [](const Answer& answer) { return answer.Code() == "VME004" || answer.Code() == "VME005"; };
    for (int key = 0; key < Keys; ++key)
    {
        const std::vector<Answer> answers = MigrateAtOnce(sender, std::vector<std::string>(AtOnce, "wrong1234"),
                                                          MemberPath, engine::Format("nobody{}@example.org", key));
        EXPECT_EQ(std::ranges::count_if(answers, isJudged), server::TriesBeforeLock) << key;
    }
    const Device next = NewDevice("同じ住所の人");
    for (const char* code : {"VME004", "VME004", "VME005"})
        EXPECT_EQ(Migrate(next, "wrong1234", MemberPath, "somebody@example.org").Code(), code);
}

// A party locked out of a key is told so from what the file holds, before it asks the hashing for anything, whichever
// level of it is locked: a device by its own tries, a fresh device at an address whose devices had the address's, and
// a fresh address in a /24 whose addresses had the network's. While a crowd of networks keeps every slot and waiting
// place of the hashing taken, their tries are answered as locked, not as busy, though each one's network has had more
// turns of late than any of the crowd's.
TEST_F(ServerMigration, ALockedOutTryIsToldSoWhileTheHashingIsFull)
{
    const std::string name = "locked@example.org";
    const auto wrongFrom = [&](const std::string& address, const Device& device, const std::string& key) {
        return MigrateFrom(address, device, "wrong1234", MemberPath, key).Code();
    };
    struct Locked
    {
        const char* Level;
        std::string Address;
        Device Trier;
    };
    std::vector<Locked> locked;
    // Each locks its level with devices of its own, each of which has the three tries that lock a device, then takes
    // more turns of the hashing on other keys from the first of them.
    const auto lock = [&](const char* level, const std::vector<std::string>& addresses, int devicesEach,
                          const std::string& fresh) {
        std::vector<std::pair<std::string, Device>> triers;
        for (const std::string& address : addresses)
            for (int n = 0; n < devicesEach; ++n)
                triers.emplace_back(address, NewDeviceAt(address, engine::Format("{}の{}-{}", level, address, n)));
        for (const auto& [address, device] : triers)
            for (const char* code : {"VME004", "VME004", "VME005"})
                ASSERT_EQ(wrongFrom(address, device, name), code) << level << " " << address;
        for (int key = 0; key < 20; ++key)
            ASSERT_EQ(wrongFrom(triers.front().first, triers.front().second,
                                engine::Format("turn{}-{}@example.org", level, key)),
                      "VME004")
                << level;
        const Device trier = fresh == triers.front().first && devicesEach == 1
                                 ? triers.front().second
                                 : NewDeviceAt(fresh, std::string(level) + "の新しい端末");
        locked.push_back({level, fresh, trier});
    };
    const std::string own = LoopbackAddress(40 * 250);
    lock("device", {own}, 1, own);
    const std::string address = LoopbackAddress(41 * 250);
    lock("address", {address}, 2, address);
    std::vector<std::string> network;
    for (int n = 0; n < 4; ++n)
        network.push_back(LoopbackAddress(42 * 250 + n));
    lock("network", network, 1, LoopbackAddress(42 * 250 + 4));
    ASSERT_FALSE(HasFailure());
    for (const Locked& party : locked)
        ASSERT_EQ(MigrateFrom(party.Address, party.Trier, Password, MemberPath, name).Code(), "VME006")
            << party.Level << ": not locked before the crowd";

    constexpr int Crowd = 32;
    std::vector<std::string> addresses;
    std::vector<Device> devices;
    for (int n = 1; n <= Crowd; ++n)
    {
        addresses.push_back(LoopbackAddress(n * 250));
        devices.push_back(NewDeviceAt(addresses.back(), "満席の群衆" + std::to_string(n)));
    }
    std::atomic<int> busy = 0;
    // Each asks until it is stopped, as its thread is joined however the test ends.
    std::vector<std::jthread> crowd;
    for (int n = 0; n < Crowd; ++n)
        crowd.emplace_back([&, n](const std::stop_token& stop) {
            for (int key = 0; !stop.stop_requested(); ++key)
                busy += wrongFrom(addresses[n], devices[n], engine::Format("crowd{}-{}@example.org", n, key)) ==
                        server::code::Busy;
        });
    const auto start = std::chrono::steady_clock::now();
    while (busy < Crowd && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(busy, Crowd) << "the crowd never filled the hashing";
    for (int i = 0; i < 10; ++i)
        for (const Locked& party : locked)
            EXPECT_EQ(MigrateFrom(party.Address, party.Trier, Password, MemberPath, name).Code(), "VME006")
                << party.Level << " " << i;
}

// Nor does it spend a device's one try beyond its address's share: devices of an address whose share is spent, trying
// at once, more than the hashing takes, each have their try judged when they ask again if they were told that the
// server was busy, and are held back if theirs was judged.
TEST_F(ServerMigration, ATryBeyondTheAddressToldTheServerIsBusyIsGivenBack)
{
    constexpr int PerAddress = 30;
    constexpr int AtOnce = 24;
    const std::string address = LoopbackAddress(3750);
    int key = 0;
    const auto nextBody = [&](const Device& device) {
        return server::ToText(
            api::MigrateSend{std::to_string(key++) + "@example.org", "wrong1234", device.Id, device.Secret});
    };
    const auto codeOf = [](const httplib::Result& result) {
        return result ? server::FromText<api::MigrationError>(result->body).code : std::string("no answer");
    };
    const Device spender = NewDeviceAt(address, "使い切る人");
    for (int i = 0; i < PerAddress; ++i)
        ASSERT_EQ(codeOf(PostFromAddress(Url, address, MemberPath, nextBody(spender))), "VME004") << i;
    std::vector<Device> devices;
    std::vector<std::string> bodies;
    for (int i = 0; i < AtOnce; ++i)
    {
        devices.push_back(NewDeviceAt(address, "その先の一回" + std::to_string(i)));
        bodies.push_back(nextBody(devices.back()));
    }
    std::vector<std::string> first(AtOnce);
    std::latch ready(AtOnce);
    {
        std::vector<std::jthread> senders;
        for (int i = 0; i < AtOnce; ++i)
            senders.emplace_back([&, i] {
                ready.arrive_and_wait();
                first[i] = codeOf(PostFromAddress(Url, address, MemberPath, bodies[i]));
            });
    }
    const auto busy = std::ranges::count(first, std::string(server::code::Busy));
    ASSERT_GT(busy, 0) << "the hashing took all " << AtOnce << " tries at once";
    ASSERT_EQ(busy + std::ranges::count(first, std::string("VME004")), AtOnce);

    for (int i = 0; i < AtOnce; ++i)
        EXPECT_EQ(codeOf(PostFromAddress(Url, address, MemberPath, nextBody(devices[i]))),
                  first[i] == server::code::Busy ? "VME004" : server::code::Busy)
            << i << " was first told " << first[i];
}

// A try that waits for a slot of the hashing, or hashes, holds no snapshot of the database: while more tries come than
// the slots take, the log can start again from its beginning at any moment, as the server's own restart of a long log
// does, rather than wait for them, and every write with it.
TEST_F(ServerMigration, TheLogStartsAgainWhileTriesHash)
{
    constexpr int Senders = 2 * server::HashingSlots::Slots;
    std::vector<Device> devices;
    for (int i = 0; i < Senders; ++i)
        devices.push_back(NewDevice("ハッシュ中" + std::to_string(i)));
    std::atomic<bool> stop = false;
    std::atomic<int> next = 0;
    std::atomic<int> judged = 0;
    std::vector<std::jthread> senders;
    for (int sender = 0; sender < Senders; ++sender)
        senders.emplace_back([&, sender] {
            while (!stop)
            {
                // Each try from a network of its own, on a code of its own that nobody holds (and so is hashed
                // against a dummy), so that no bound or lock holds it back.
                const int n = next++;
                const std::string address = engine::Format("127.{}.{}.2", 1 + n / 256, n % 256);
                const Answer answer =
                    MigrateFrom(address, devices[sender], "wrong1234", CodePath, std::to_string(800'000'000 + n));
                judged += answer.Status != 0 && answer.As<api::MigrationError>().code != server::code::Busy;
            }
        });
    for (const auto start = std::chrono::steady_clock::now();
         judged < Senders && std::chrono::steady_clock::now() - start < std::chrono::seconds(20);)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // A restart that does not wait finds no reader on an old snapshot, unless a try is between its reads just then.
    // Under the address sanitizer a try hashes several times more slowly, and a round of tries can outlast the
    // restarts: there they go on until another try has been judged meanwhile.
#if defined(__has_feature) && __has_feature(address_sanitizer)
    constexpr bool IsUntilJudged = true;
#else
    constexpr bool IsUntilJudged = false;
#endif
    constexpr int Restarts = 20;
    int restarts = 0;
    int keptWaiting = 0;
    SQLite::Database sql((Folder / "server.db").string(), SQLite::OPEN_READWRITE);
    for (const auto start = std::chrono::steady_clock::now();
         restarts < Restarts ||
         (IsUntilJudged && judged <= Senders && std::chrono::steady_clock::now() - start < std::chrono::seconds(20));
         ++restarts)
    {
        SQLite::Statement restart(sql, "PRAGMA wal_checkpoint(RESTART)");
        ASSERT_TRUE(restart.executeStep());
        keptWaiting += restart.getColumn(0).getInt() != 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int judgedMeanwhile = judged;
    stop = true;
    senders.clear();
    EXPECT_GT(judgedMeanwhile, Senders);
    EXPECT_LT(keptWaiting, restarts / 2) << "restarts kept waiting by tries that waited to hash: " << keptWaiting
                                         << " of " << restarts;
}

// A crowd of networks that keeps every hashing slot and waiting place taken with wrong passwords, each network within
// its own share of judged passwords and on names of its own, so that no lock holds it back, and each retrying at once
// when told that the server is busy, still lets a player's own tries through: the player's network has had fewer
// turns lately than any of the crowd's, and takes the waiting place of the one that has had the most.
TEST_F(ServerMigration, ACrowdOfNetworksTryingPasswordsLetsAPlayersOwnTriesThrough)
{
    constexpr int Tries = 8;
    constexpr int CrowdThreads = 12;
    // A network to each thread, so that it holds at most one waiting place, as each of a crowd of many more networks
    // than places would; two addresses each, within their shares of 30 and their network's of 60.
    constexpr int Networks = CrowdThreads;
    constexpr int AddressesPerNetwork = 2;
    struct Mine
    {
        Secret Key;
        Device Fresh;
    };
    const std::string player = "127.250.0.2";
    std::vector<Mine> mine;
    for (int i = 0; i < Tries; ++i)
    {
        const std::string owner = "混雑の持ち主" + std::to_string(i);
        const Secret key = StartOwnerWithSecret(owner, i % 2 == 0, engine::Format("mine{}@example.org", i));
        mine.push_back({key, NewDeviceAt(player, owner + "の新しい端末")});
    }
    ASSERT_FALSE(HasFailure());
    std::vector<Device> crowdDevices;
    for (int thread = 0; thread < CrowdThreads; ++thread)
        crowdDevices.push_back(NewDevice("混雑" + std::to_string(thread)));

    std::atomic<int> crowdTurns = 0;
    std::atomic<int> crowdBusy = 0;
    std::vector<std::atomic<int>> turnsOf(Networks);
    // Stopped on every way out of the test, an assertion's too.
    StoppedTogether crowd;
    for (int thread = 0; thread < CrowdThreads; ++thread)
        crowd.Start([&, thread](const std::stop_token& stop) {
            for (int n = 0; !stop.stop_requested(); ++n)
            {
                const int network = thread;
                const std::string address = engine::Format("127.{}.0.{}", 100 + network, 2 + n % AddressesPerNetwork);
                // Every try names a key of its own, a code or a membership address that nobody holds.
                const int key = thread * 1'000'000 + n;
                const bool isCode = n % 2 == 0;
                const Answer answer = MigrateFrom(
                    address, crowdDevices[thread], "wrong1234", isCode ? CodePath : MemberPath,
                    isCode ? std::to_string(800'000'000 + key) : engine::Format("crowd{}@example.org", key));
                if (answer.Status == 0)
                    continue;
                if (answer.As<api::MigrationError>().code == server::code::Busy)
                {
                    ++crowdBusy;
                    // It asks again a moment later: soon enough to keep the line full, without spending the machine's
                    // time on refusals.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                else
                {
                    ++crowdTurns;
                    ++turnsOf[network];
                }
            }
        });
    // A crowd whose busy tries spent its shares stops being judged altogether: a wait ends once the crowd has had no
    // turn for a while, so that such a server fails the test in seconds, while a loaded machine that hashes slowly
    // (some 6 turns a second under the address sanitizer at a load of 45) still moves on.
    constexpr auto Stalled = std::chrono::seconds(8);
    const auto waitForCrowdTurns = [&](int turns) {
        const int mark = crowdTurns + turns;
        int seen = crowdTurns;
        auto movedAt = std::chrono::steady_clock::now();
        while (crowdTurns < mark)
        {
            if (const int now = crowdTurns; now != seen)
            {
                seen = now;
                movedAt = std::chrono::steady_clock::now();
            }
            else if (std::chrono::steady_clock::now() - movedAt > Stalled)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return crowdTurns >= mark;
    };
    // The crowd has had some turns before the player comes, and the player tries once while each of the crowd's
    // networks has about one more, however fast the machine runs.
    ASSERT_TRUE(waitForCrowdTurns(2 * Networks))
        << "the crowd stopped being judged, told busy " << crowdBusy << " times";
    int through = 0;
    std::string answers;
    for (const Mine& try_ : mine)
    {
        ASSERT_TRUE(waitForCrowdTurns(Networks))
            << "the crowd stopped being judged after " << crowdTurns << " turns, told busy " << crowdBusy << " times";
        const Answer answer = MigrateFrom(player, try_.Fresh, Password, try_.Key.Path, try_.Key.Name);
        through += answer.Status == 200;
        answers += answer.Status == 200 ? " moved" : " " + answer.As<api::MigrationError>().code;
    }
    const int busy = crowdBusy;
    const int turns = crowdTurns;
    crowd.Stop();
    int mostOfANetwork = 0;
    for (const std::atomic<int>& turnsOfOne : turnsOf)
        mostOfANetwork = std::max(mostOfANetwork, turnsOfOne.load());
    // Well within each address's 30 and its network's 60, so that the line held the crowd back, not its bounds.
    EXPECT_LT(mostOfANetwork, 25 * AddressesPerNetwork) << "the crowd came near its own bounds";
    EXPECT_GT(busy, 10 * Tries) << "the crowd never kept the line full";
    EXPECT_GE(through, Tries - 1) << "of " << Tries << " tries (" << answers << ") while the crowd was told busy "
                                  << busy << " times and had " << turns << " turns";
}

// Each device may publish a few codes and each address a few more, then one now and then; the player's own next code
// waits for its turn, a device beyond its address's publishes one per 2 minutes, and another address is not held back
// by the first.
TEST_F(ServerMigration, PublishingIsBoundedPerDeviceAndPerAddress)
{
    constexpr int PerDevice = 5;
    constexpr int PerAddress = 20;
    const std::vector<Owner> owners = StartOwners("出す人", PerAddress / PerDevice + 1);
    const std::string address = LoopbackAddress(0);
    for (int i = 0; i < PerDevice; ++i)
        ASSERT_EQ(PublishFrom(owners[0], address), 200) << i;
    // What its own pace refuses spends nothing of its address's.
    for (int i = 0; i < PerAddress; ++i)
        ASSERT_EQ(PublishFrom(owners[0], address), 503) << i;
    for (int n = 1; n < PerAddress / PerDevice; ++n)
        for (int i = 0; i < PerDevice; ++i)
            ASSERT_EQ(PublishFrom(owners[n], address), 200) << n << " " << i;
    // Beyond its address's, a device publishes one per 2 minutes, so that the address's others hold back only
    // themselves.
    EXPECT_EQ(PublishFrom(owners.back(), address), 200);
    EXPECT_EQ(PublishFrom(owners.back(), address), 503);
    EXPECT_EQ(PublishFrom(owners.back(), LoopbackAddress(250)), 200);

    SetClock("2026-03-01 12:10:00");
    EXPECT_EQ(PublishFrom(owners[0], address), 200);
}

// A device whose own codes are spent spends nothing of its one code beyond its address's share when it is refused:
// once its own pace gives it a code back, it publishes beyond the address that the others spent.
TEST_F(ServerMigration, APublishRefusedByTheDevicesOwnPaceGivesItsTurnBeyondTheAddressBack)
{
    constexpr int PerDevice = 5;
    constexpr int PerAddress = 20;
    const std::vector<Owner> owners = StartOwners("返す人", PerAddress / PerDevice + 1);
    const std::string address = LoopbackAddress(0);
    const auto publish = [&](const Owner& owner) { return PublishFrom(owner, address); };
    const Owner& refused = owners.front();
    for (int i = 0; i < PerDevice; ++i)
        ASSERT_EQ(publish(refused), 200) << i;
    // The device's first code comes back 10 minutes on; a second before, the others spend the address's whole share.
    SetClock("2026-03-01 12:09:59");
    for (size_t n = 1; n < owners.size(); ++n)
        for (int i = 0; i < PerDevice; ++i)
            ASSERT_EQ(publish(owners[n]), 200) << n << " " << i;
    EXPECT_EQ(publish(refused), 503);
    SetClock("2026-03-01 12:10:00");
    EXPECT_EQ(publish(refused), 200);
    EXPECT_EQ(publish(refused), 503);
}

// A new code starts with no tries counted from the publisher's own network, where the owner's new phone most likely is:
// its count and its lock are gone. A stranger's elsewhere go on, as on a code never published, so that no one who
// counted or locked itself out on a player's code learns from its next answer that the player has just published one.
TEST_F(ServerMigration, PublishingANewCodeClearsItsOwnNetworksCountsAndTellsNoStranger)
{
    const std::string unpublished = UserCode;
    StartOwner("公開する人");
    ASSERT_EQ(Publish(Password).Status, 200);
    // The owner publishes from the loopback's first /24; LoopbackAddress(250) is another.
    const std::string own = LoopbackAddress(0);
    const std::string elsewhere = LoopbackAddress(250);
    const Device newPhone = NewDeviceAt(own, "新しい電話");
    const Device counting = NewDeviceAt(elsewhere, "数える人");
    const Device locked = NewDeviceAt(elsewhere, "締め出された人");
    const auto tryFrom = [&](const std::string& address, const Device& device, const std::string& code) {
        return MigrateFrom(address, device, "wrong1234", CodePath, code).As<api::MigrationError>();
    };
    for (int i = 0; i < server::TriesBeforeLock; ++i)
        tryFrom(own, newPhone, UserCode);
    for (const std::string& code : {UserCode, unpublished})
    {
        tryFrom(elsewhere, counting, code);
        for (int i = 0; i < server::TriesBeforeLock; ++i)
            tryFrom(elsewhere, locked, code);
    }
    ASSERT_EQ(tryFrom(own, newPhone, UserCode).code, "002");

    ASSERT_EQ(Publish("new12345").Status, 200);
    const auto error = tryFrom(own, newPhone, UserCode);
    EXPECT_EQ(error.code, "001");
    EXPECT_EQ(error.trial_counter, 1);
    // The one that counted one try on each is told of its next, the one locked out of each is still locked out; and
    // so again once the owner's new phone has taken the account, which deletes the code.
    const auto strangersAreToldAlike = [&](int counted) {
        const struct
        {
            const Device& Trier;
            const char* Code;
            int TrialCounter;
        } strangers[] = {{counting, "001", counted}, {locked, "002", 0}};
        for (const auto& [trier, code, trialCounter] : strangers)
            for (const std::string& name : {UserCode, unpublished})
            {
                const auto answer = tryFrom(elsewhere, trier, name);
                EXPECT_EQ(answer.code, code) << trier.Id << " " << name;
                EXPECT_EQ(answer.trial_counter, trialCounter) << trier.Id << " " << name;
            }
    };
    strangersAreToldAlike(2);
    ASSERT_EQ(MigrateFrom(own, newPhone, "new12345", CodePath, UserCode).Status, 200);
    strangersAreToldAlike(3);
}

// An address linked already is told so only as late as a link is made: answered before the hashing, it let any
// player learn which addresses have a membership account, some forty times faster than a link.
TEST_F(ServerMigration, AnAddressLinkedAlreadyIsToldSoAsLateAsALinkIsMade)
{
    const auto linkTook = [&](const std::string& address, int status) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(Post("/api/velmarmembers/connect", api::MembersConnectSend{address, Password, true, Old.Id}).Status,
                  status)
            << address;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    };
    double fastestLink = 1e9;
    double fastestTaken = 1e9;
    for (int i = 0; i < 3; ++i)
    {
        StartOwner("連携する人" + std::to_string(i));
        fastestLink = std::min(fastestLink, linkTook("taken" + std::to_string(i) + "@example.org", 200));
        StartOwner("探る人" + std::to_string(i));
        fastestTaken = std::min(fastestTaken, linkTook("taken" + std::to_string(i) + "@example.org", 400));
    }
    // The fastest of three still varies by half on a busy machine, so the bound tells only the hashing's absence.
    EXPECT_GT(fastestTaken, fastestLink / 4) << fastestLink << " ms for a link";
}

// Players who link one new address at once, each from an address of its own: one is linked and told so, and every
// other is told that the address is taken.
TEST_F(ServerMigration, PlayersLinkingOneAddressAtOnceAreEachToldTheTruth)
{
    constexpr int Players = 30;
    std::vector<std::string> tokens;
    std::vector<std::string> devices;
    for (int i = 0; i < Players; ++i)
    {
        const std::string name = "連携" + std::to_string(i);
        tokens.push_back(SignUp(name));
        devices.push_back(NewDevice(name).Id);
    }
    std::vector<Answer> answers(Players);
    std::latch ready(Players);
    std::vector<std::jthread> senders;
    for (int i = 0; i < Players; ++i)
        senders.emplace_back([&, i] {
            const std::string body =
                server::ToText(api::MembersConnectSend{"shared@example.org", Password, true, devices[i]});
            ready.arrive_and_wait();
            if (const auto result =
                    PostFromAddress(Url, LoopbackAddress(i), "/api/velmarmembers/connect", body, tokens[i]))
                answers[i] = {result->status, result->body};
        });
    senders.clear();

    int told = 0;
    int linked = 0;
    int refused = 0;
    for (int i = 0; i < Players; ++i)
    {
        const bool isTold = answers[i].Status == 200;
        told += isTold;
        Token = tokens[i];
        const Answer status = Post("/api/velmarmembers/status", api::MembersStatusSend{devices[i]});
        const bool isLinked = status.Status == 200;
        linked += isLinked;
        EXPECT_EQ(isTold, isLinked) << answers[i].Body;
        // Those that came while the server was busy hashing the others' passwords are told to try again.
        if (!isTold)
            EXPECT_TRUE(answers[i].Code() == "VME023" || answers[i].Code() == server::code::Busy) << answers[i].Body;
        refused += answers[i].Code() == "VME023";
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(linked, 1);
}

// A flood of publishing from 48 devices on 8 addresses: each device and each address has its share (and each device one
// beyond its address's) and is then told that the server is busy, and the hashing of the passwords leaves the workers
// that another player's requests need.
TEST_F(ServerMigration, APublishingFloodIsBoundedAndLeavesWorkersForOthers)
{
    constexpr int Flooders = 48;
    constexpr int Addresses = 8;
    constexpr int PerDevice = 5;
    constexpr int PerAddress = 20;
    constexpr auto Flood = std::chrono::seconds(4);
    struct Flooder
    {
        Device Own;
        std::string Code;
        std::string Address;
        int Published = 0;
        int Busy = 0;
        int Other = 0;
    };
    std::vector<Flooder> flooders;
    const std::string own = Token;
    for (int i = 0; i < Flooders; ++i)
    {
        const std::string name = "洪水" + std::to_string(i);
        Token = SignUp(name);
        flooders.push_back({NewDevice(name), std::to_string(Home().player->short_id), LoopbackAddress(i % Addresses)});
    }
    Token = own;

    // The bystander's own pace without the flood, so that a slow build or a busy machine is not taken for a flood
    // that holds the workers.
    const auto paceOf = [this](std::chrono::milliseconds span) {
        std::vector<double> waits;
        for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < span;)
        {
            const auto asked = std::chrono::steady_clock::now();
            Home();
            waits.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count());
        }
        std::ranges::sort(waits);
        return waits;
    };
    const std::vector<double> alone = paceOf(std::chrono::seconds(1));
    const double aloneP90 = alone.at(alone.size() * 9 / 10);

    std::atomic<bool> isOver = false;
    std::vector<std::jthread> flood;
    for (Flooder& flooder : flooders)
        flood.emplace_back([&] {
            httplib::Client http(Url);
            http.set_interface(flooder.Address);
            http.set_read_timeout(60);
            const std::string body = server::ToText(
                api::EmailRegisterSend{true, flooder.Code, Password, flooder.Own.Id, flooder.Own.Secret});
            while (!isOver)
            {
                const auto result = http.Post("/auth/email/register", body, "application/json");
                const int status = result ? result->status : 0;
                const bool isBusy =
                    status == 503 && server::FromText<api::MigrationError>(result->body).code == server::code::Busy;
                (status == 200 ? flooder.Published : isBusy ? flooder.Busy : flooder.Other)++;
            }
        });
    const std::vector<double> waits = paceOf(Flood);
    isOver = true;
    flood.clear();

    // A flood that took every worker held each of the bystander's requests for a whole hashing, some 20,000 rounds.
    const double p90 = waits.at(waits.size() * 9 / 10);
    EXPECT_LT(p90, std::max(100.0, 10 * aloneP90))
        << "the bystander's p90 in ms, over " << waits.size() << " requests, against " << aloneP90 << " alone";
    std::map<std::string, int> byAddress;
    int busy = 0;
    int published = 0;
    for (const Flooder& flooder : flooders)
    {
        EXPECT_LE(flooder.Published, PerDevice) << flooder.Address;
        EXPECT_EQ(flooder.Other, 0) << flooder.Address;
        byAddress[flooder.Address] += flooder.Published;
        busy += flooder.Busy;
        published += flooder.Published;
    }
    EXPECT_GT(published, 0);
    // Beyond its address's share, each of the address's devices publishes one per 2 minutes.
    for (const auto& [address, published] : byAddress)
        EXPECT_LE(published, PerAddress + Flooders / Addresses) << address;
    EXPECT_GT(busy, 0);
}

// Publishing hashes its password in one of the few slots that every hashing shares: of codes published together
// beyond the slots and their waiters, some are told that the server is busy, and none is answered otherwise.
TEST_F(ServerMigration, CodesPublishedTogetherShareTheHashingSlots)
{
    constexpr int Together = 2 * (server::HashingSlots::Slots + server::HashingSlots::Waiters);
    struct Owner
    {
        Device Own;
        std::string Code;
    };
    std::vector<Owner> owners;
    for (int i = 0; i < Together; ++i)
    {
        const std::string name = "同時" + std::to_string(i);
        Token = SignUp(name);
        owners.push_back({NewDevice(name), std::to_string(Home().player->short_id)});
    }
    std::vector<Answer> answers(owners.size());
    std::latch ready(std::ssize(owners));
    std::vector<std::jthread> senders;
    for (size_t i = 0; i < owners.size(); ++i)
        senders.emplace_back([&, i] {
            httplib::Client http(Url);
            http.set_read_timeout(60);
            const Owner& owner = owners[i];
            const std::string body =
                server::ToText(api::EmailRegisterSend{true, owner.Code, Password, owner.Own.Id, owner.Own.Secret});
            ready.arrive_and_wait();
            if (const auto result = http.Post("/auth/email/register", body, "application/json"))
                answers[i] = {result->status, result->body};
        });
    senders.clear();
    int published = 0;
    int busy = 0;
    for (const Answer& answer : answers)
    {
        published += answer.Status == 200;
        busy += answer.Status == 503 && answer.As<api::MigrationError>().code == server::code::Busy;
    }
    EXPECT_EQ(published + busy, Together);
    EXPECT_GE(published, server::HashingSlots::Slots);
    EXPECT_GT(busy, 0) << "every code was hashed at once";
}
