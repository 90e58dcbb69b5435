/*
 * Runs the save files through restarts, damage, failed writes and kills, using real files in a
 * folder of their own. The records are static objects that keep their data in memory, so a test
 * calls ForgetAll to make the next access read the disk again, as after a restart. Two policies
 * run through the tests: login files that cannot be read are left in place and refuse to be
 * written, while other files are set aside under a suffix and start again from defaults. Problems
 * are collected as they occur and handed out by TakeProblems.
 */
#include "support/engine/EngineTest.h"
#include "userdata/persist/Persist.h"
#include "userdata/persist/PersistBattleResumeData.h"
#include "userdata/persist/PersistConversation.h"
#include "userdata/persist/PersistFlag.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistHiddenEventInfo.h"
#include "userdata/persist/PersistNewInfo.h"
#include "userdata/persist/PersistProgress.h"
#include "userdata/persist/PersistSetting.h"
#include "userdata/persist/PersistSort.h"

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace save_file_test
{
namespace fs = std::filesystem;

class SaveFileTest : public testing::Test
{
protected:
    SaveFileTest()
    {
        // The folder has to exist before it becomes the profile. ForgetAll then drops whatever an
        // earlier test left in the static records, which would otherwise hide the empty folder.
        fs::create_directories(_Profile);
        engine::SetProfileFolder(_Profile);
        SaveFileBase::ForgetAll();
    }

    ~SaveFileTest() override
    {
        SaveFileBase::ForgetAll();
        fs::remove_all(_Profile);
    }

    // Replaces the content with JSON that breaks off inside a string. The temporary stream closes
    // at the end of the statement, so the damage is on disk on return; a record already in memory
    // does not change.
    static void Damage(const SaveFileBase& file) { std::ofstream(file.FilePath()) << R"({"Class": "Pers)"; }

private:
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path _Profile = fs::temp_directory_path() / engine::Format("vantorin-saves-{}", getpid());
};

TEST_F(SaveFileTest, CredentialsSurviveARestartAndOnlyTheOwnerCanReadThem)
{
    // Taken as a copy, because ForgetAll below drops the record it comes from. No file exists yet,
    // so the key has to be made on first use.
    const std::string secret = Persist::auth.Data().SecretKey;
    ASSERT_FALSE(secret.empty());
    ASSERT_TRUE(Persist::auth.Flush());

    SaveFileBase::ForgetAll();
    EXPECT_EQ(Persist::auth.Data().SecretKey, secret);
    EXPECT_EQ(fs::status(Persist::auth.FilePath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveFileTest, UnreadableCredentialsAreNeverReplaced)
{
    Damage(Persist::auth);
    const auto damaged = engine::ReadFile(Persist::auth.FilePath());
    // Nothing is in memory at this point, so the flush meets the damaged file itself. Writing a
    // fresh record here would cost the player the account, hence the exception and the unchanged
    // bytes.
    EXPECT_THROW(Persist::auth.Flush(), SaveFileError);
    EXPECT_EQ(engine::ReadFile(Persist::auth.FilePath()), damaged);

    // This file is sound JSON but names the class of another record, so parsing alone would not
    // catch it. The rename replaces the damaged login file.
    ASSERT_TRUE(Persist::dlc.Flush());
    fs::rename(Persist::dlc.FilePath(), Persist::auth.FilePath());
    EXPECT_THROW(Persist::auth.Data(), SaveFileError) << "the file holds a record of another class";
}

TEST_F(SaveFileTest, DamagedSettingsGiveAWarningAndTheDefaultsAndAreKeptForThePlayer)
{
    Damage(PersistSetting::setting);
    const auto damaged = engine::ReadFile(PersistSetting::setting.FilePath());
    // Both expectations have to stand before the first Data() call, since that is the call that
    // reads, warns and moves the file.
    const support::ExpectedLog warning("PersistData setting.dat read error. Creating new data");
    const support::ExpectedLog kept("setting.dat cannot be read and is kept as setting.dat.damaged");
    EXPECT_EQ(engine::ToJson(PersistSetting::setting.Data()), engine::ToJson(PersistSetting::Setting()));
    EXPECT_EQ(engine::ReadFile(PersistSetting::setting.FilePath().string() + SaveFileBase::DamagedSuffix), damaged);

    // A flush writes the defaults without touching what was kept, and the player hears of it once.
    ASSERT_TRUE(PersistSetting::setting.Flush());
    EXPECT_EQ(engine::ReadFile(PersistSetting::setting.FilePath().string() + SaveFileBase::DamagedSuffix), damaged);
    const std::vector<SaveFileProblem> problems = SaveFileBase::TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].FileName, "setting.dat");
    EXPECT_FALSE(problems[0].IsUnwritable);
    EXPECT_EQ(problems[0].KeptAs, "setting.dat.damaged");
}

TEST_F(SaveFileTest, ARecordThatCannotBeWrittenStaysInMemoryAndIsReported)
{
    // A folder that is not empty where the new file is first written.
    fs::create_directories(Persist::dlc.FilePath().string() + ".tmp/stray");
    const support::ExpectedLog warning("dlc.dat cannot be written");
    Persist::dlc.Data().Version = "7";
    // A failed write is a return value, not an exception, so the game can go on with the record in
    // memory. The second attempt must fail the same way without adding another problem.
    EXPECT_FALSE(Persist::dlc.Flush());
    EXPECT_FALSE(Persist::dlc.Flush());
    EXPECT_EQ(Persist::dlc.Data().Version, "7");
    const std::vector<SaveFileProblem> problems = SaveFileBase::TakeProblems();
    ASSERT_EQ(problems.size(), 1u) << "each file is reported once while the player has not been told";
    EXPECT_EQ(problems[0].FileName, "dlc.dat");
    EXPECT_TRUE(problems[0].IsUnwritable);
}

TEST_F(SaveFileTest, AKillDuringFlushLeavesAWholeRecord)
{
    // Long enough that writing takes a while, which gives the kill a chance to land in the middle
    // of it.
    constexpr size_t Length = 200'000;
    Persist::dlc.Data().Version.assign(Length, 'a');
    ASSERT_TRUE(Persist::dlc.Flush());

    for (int round = 1; round <= 8; ++round)
    {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child never leaves this loop and so never runs the rest of the test; only the kill
        // ends it.
        while (writer == 0)
            Persist::dlc.Flush();
        // The delay grows from 1.7 ms in round 1 to 13.6 ms in round 8, so the kills fall at
        // different points of a write.
        usleep(round * 1700);
        kill(writer, SIGKILL);
        // Waits until the writer is really gone, so that nothing changes the file during the read
        // below.
        waitpid(writer, nullptr, 0);

        // Forces a read from disk. The old and the new record have the same length, so either may
        // be found; a torn file would give another length or the defaults.
        SaveFileBase::ForgetAll();
        ASSERT_EQ(Persist::dlc.Data().Version.size(), Length);
    }
}

TEST_F(SaveFileTest, OnlyAReadableUnexpiredSnapshotCanBeResumed)
{
    auto& file = PersistBattleResumeData::ResumeData;
    // Writes a snapshot that expires the given number of hours from now, then forgets it, so that
    // IsOver judges what the file says and not the record in memory.
    const auto isOverWhenExpiringIn = [&](int hours) {
        file.Data().ExpiryDate = engine::WallClock::UtcNow().AddHours(hours);
        file.Flush();
        SaveFileBase::ForgetAll();
        return PersistBattleResumeData::IsOver();
    };

    // No snapshot has been written yet, which counts as over.
    EXPECT_TRUE(PersistBattleResumeData::IsOver());
    EXPECT_TRUE(isOverWhenExpiringIn(-1));
    EXPECT_FALSE(isOverWhenExpiringIn(1));

    Damage(file);
    SaveFileBase::ForgetAll();
    const support::ExpectedLog kept("battle_resume.dat cannot be read and is kept");
    EXPECT_TRUE(PersistBattleResumeData::IsOver());
    // The read has moved the damaged file away, so the next start finds no snapshot instead of the
    // same damage.
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(SaveFileBase::TakeProblems().at(0).KeptAs, "battle_resume.dat.damaged");

    // A folder in its place, with a file in it, is set aside when the snapshot is deleted, as a read would.
    fs::remove_all(file.FilePath().string() + SaveFileBase::DamagedSuffix);
    fs::create_directories(file.FilePath());
    std::ofstream(file.FilePath() / "stray.txt") << "not a save";
    {
        const support::ExpectedLog keptAgain("battle_resume.dat cannot be read and is kept");
        file.Delete();
    }
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(fs::exists(file.FilePath().string() + SaveFileBase::DamagedSuffix + "/stray.txt"));
}
// A continue in flight outlives the game, and a snapshot written before the game kept one reads as having none.
TEST_F(SaveFileTest, ASnapshotKeepsItsContinueInFlightAndAnOlderOneHasNone)
{
    auto& file = PersistBattleResumeData::ResumeData;
    file.Data().QuestId = 7;
    file.Data().ContinueTransactionId = "4f1c";
    file.Data().ContinueJSON = R"({"quest_id":7})";
    ASSERT_TRUE(file.Flush());
    SaveFileBase::ForgetAll();
    EXPECT_EQ(file.Data().ContinueTransactionId, "4f1c");
    EXPECT_EQ(file.Data().ContinueJSON, R"({"quest_id":7})");

    // Writes the older form by hand: Class names the record type and Record holds its fields, here
    // without the two for the continue. Fields that are absent must read as empty, not make the
    // file unreadable.
    ASSERT_TRUE(engine::WriteFileUnsynced(
        file.FilePath(),
        R"({"Class":"PersistBattleResumeData.BattleResumeData","Record":{"QuestId":7,"QuestFinishJSON":""}})"));
    SaveFileBase::ForgetAll();
    ASSERT_TRUE(PersistBattleResumeData::GetResumeData());
    EXPECT_EQ(file.Data().QuestId, 7);
    EXPECT_TRUE(file.Data().ContinueTransactionId.empty());
    EXPECT_TRUE(file.Data().ContinueJSON.empty());
}

TEST_F(SaveFileTest, EveryFileCutGarbledEmptiedOrReplacedByAFolderGivesARecordOrAClearError)
{
    // Fills the records with nested JSON, a character and a list entry, so that the damage below
    // also hits inner structures and not just flat fields.
    auto& resume = PersistBattleResumeData::ResumeData;
    resume.Data().QuestStartJSON = R"({"ResultJson":"{\"stage_infos\":[]}"})";
    resume.Data().CharData[0] = PersistBattleResumeData::BattleResumeData::CharacterData{.Hp = 900};
    PersistConversation::info.Data().ConversationInfoList.push_back({});
    PersistProgress::progress.Data();
    struct File
    {
        SaveFileBase* File;
        // The login files are read with TryData, because Data throws when they cannot be read; the
        // others go through their normal access.
        std::function<void()> Read;
        std::function<bool()> Flush;
        bool IsKept; ///< Whether a damaged file is kept aside and the defaults taken, or the file left alone.
    };
    const auto use = [](auto& file) { return [&file] { file.Data(); }; };
    const auto flush = [](auto& file) { return [&file] { return file.Flush(); }; };
    const File files[] = {
        {&Persist::auth, [] { Persist::auth.TryData(); }, flush(Persist::auth), false},
        {&Persist::auth_alias, [] { Persist::auth_alias.TryData(); }, flush(Persist::auth_alias), false},
        {&resume, [] { PersistBattleResumeData::IsOver(); }, flush(resume), true},
        {&Persist::dlc, use(Persist::dlc), flush(Persist::dlc), true},
        {&PersistSetting::setting, use(PersistSetting::setting), flush(PersistSetting::setting), true},
        {&PersistSort::sortdatas, use(PersistSort::sortdatas), flush(PersistSort::sortdatas), true},
        {&PersistProgress::progress, use(PersistProgress::progress), flush(PersistProgress::progress), true},
        {&PersistNewInfo::info, use(PersistNewInfo::info), flush(PersistNewInfo::info), true},
        {&PersistFlag::info, use(PersistFlag::info), flush(PersistFlag::info), true},
        {&PersistHiddenEventInfo::info, use(PersistHiddenEventInfo::info), flush(PersistHiddenEventInfo::info), true},
        {&PersistConversation::info, use(PersistConversation::info), flush(PersistConversation::info), true},
        {&PersistGame::info, use(PersistGame::info), flush(PersistGame::info), true},
    };
    // Every file is written whole first, as the source from which the damaged versions are made.
    for (const File& file : files)
        ASSERT_TRUE(file.Flush()) << file.File->FileName();

    const support::ExpectedLog unreadable("read error");
    const support::ExpectedLog kept("cannot be read and is kept");
    // Mostly characters that mean something in JSON, so a replacement often changes the structure
    // and not only a value. The last byte can never occur in valid UTF-8.
    constexpr std::string_view Garble = "0123456789\"{}[],:-.eE tfn\xFF";
    // The fixed seed gives the same draws on each run, so a failure can be repeated.
    std::mt19937 dice(12);
    for (const File& file : files)
    {
        const std::string whole = *engine::ReadFile(file.File->FilePath());
        std::vector<std::string> damaged = {"", std::string(512, '\0')};
        // The step grows with the file, which limits it to 40 cuts: 400 bytes give a step of 11
        // and the lengths 1, 12, 23 up to 397.
        for (size_t length = 1; length < whole.size(); length += 1 + whole.size() / 40)
            damaged.push_back(whole.substr(0, length));
        for (int round = 0; round < 100; ++round)
        {
            std::string text = whole;
            // One to four bytes are replaced, depending on the round. A draw may hit the same byte
            // twice or put back what was there, so some texts stay readable.
            for (int flip = 0; flip < 1 + round % 4; ++flip)
                text[dice() % text.size()] = Garble[dice() % Garble.size()];
            damaged.push_back(text);
        }
        for (const std::string& text : damaged)
        {
            // Up to 142 texts are written for each file, so the writes are not synced to disk.
            ASSERT_TRUE(engine::WriteFileUnsynced(file.File->FilePath(), text));
            SaveFileBase::ForgetAll();
            EXPECT_NO_THROW(file.Read()) << file.File->FileName() << ": " << text;
        }

        // A folder in the file's place is kept aside like any damage, or, for the login, left alone and refused.
        fs::remove_all(file.File->FilePath().string() + SaveFileBase::DamagedSuffix);
        fs::remove(file.File->FilePath());
        fs::create_directories(file.File->FilePath() / "stray");
        SaveFileBase::ForgetAll();
        EXPECT_NO_THROW(file.Read()) << file.File->FileName();
        if (file.IsKept)
        {
            // The read has already moved the folder aside, so the path is free for a new file.
            EXPECT_TRUE(file.Flush()) << file.File->FileName();
            EXPECT_TRUE(fs::exists(file.File->FilePath().string() + SaveFileBase::DamagedSuffix + "/stray"));
        }
        else
        {
            // TryData put up with the folder, but a flush must still refuse, or it would replace a
            // login that might be recovered.
            EXPECT_THROW(file.Flush(), SaveFileError) << file.File->FileName();
            EXPECT_TRUE(fs::exists(file.File->FilePath() / "stray"));
        }
    }
}
} // namespace save_file_test
