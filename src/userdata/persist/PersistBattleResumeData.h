#pragma once

#include "engine/platform/DateTime.h"
#include "masterdata/enums/QuestCategory.h"
#include "net/api/records/BattleRecords.h"
#include "userdata/persist/SaveFile.h"

#include <array>

/// The snapshot from which an interrupted single-player battle can go on.
class PersistBattleResumeData
{
public:
    /// The bodies of Init and Update, which read the battle, are in battle/stage/BattleResumeSnapshot.cpp.
    class BattleResumeData
    {
    public:
        static constexpr int PartySize = 4;

        struct CharacterData
        {
            std::string PlayerId;
            int64_t ShortId = 0;
            std::string CharacterUserId;
            int CharacterId = 0;
            int64_t Hp = 0;
            int Mana = 0;
            int PlayerOrder = 0;
            Vec3 PlayerPosition;
            Quat PlayerRotation;
            bool OnceAliveFlag = false; ///< It can still survive one deadly hit.
            int SelfResurrectionCount = 0;
        };

        /// Starts the record for the quest that is about to begin, and writes the file.
        void Init();
        /// Takes the state of the running battle, and writes the file.
        void Update();
        /// The continue in flight has been given: the party goes into the saved stage whole, and the file says so in
        /// the same write that forgets the continue, so that a game going down on either side of it keeps what was
        /// paid.
        void GiveContinue();

        engine::DateTime BeginningDate; ///< Both in UTC.
        engine::DateTime ExpiryDate;
        int PartyNumber = 0;
        QUEST_CATEGORY QuestCategory = QUEST_CATEGORY::STORY;
        int WorldId = 0;
        int AreaId = 0;
        int QuestId = 0;
        int StageNo = 0;
        std::vector<api::StageResult> UnbeatEnemies;
        api::MaxDamage MaxDamage;
        api::MaxHit MaxHit;
        int TurnCount = 0;
        int AddGold = 0;
        std::string QuestStartJSON;  ///< The saved start request with its reply.
        std::string QuestFinishJSON; ///< The body of the quest's report, from the moment it is first sent.
        /// A continue being paid for, from the moment it is sent until its answer has been applied; empty when none.
        std::string ContinueTransactionId;
        std::string ContinueJSON; ///< That continue's body.
        std::array<std::optional<CharacterData>, PartySize> CharData;

        int EarnGold = 0;
        int EarnTreasureCopper = 0;
        int EarnTreasureSilver = 0;
        int EarnTreasureGold = 0;
        int EarnTreasureRainbow = 0;
        int EarnRaidPoint = 0; ///< Ranking points in a ranking quest.
        int EarnBackAttackCount = 0;
        int EarnUseMagicCount = 0;
        bool EarnIsAchievedBonusOrder = false;
        int EarnOneShotKillCount = 0;
        int EarnUsedManaCount = 0;
        std::vector<int> EarnIsAchievedOrderIds;
        int EarnStatusAilmentCount = 0;
        int EarnBossDownCount = 0;
        int EarnHitWeakCount = 0;
        int EarnAlivePlayerCount = 0;
        int EarnSecretNoteCopper = 0;
        int EarnSecretNoteSilver = 0;
        int EarnSecretNoteGold = 0;
        int EarnSecretNoteRainbow = 0;
        std::array<bool, PartySize> OnceAliveFlag{};
        bool EarnEvacuationFlg = false;
        std::string BossLoseTransactionId;
        int CumulationBossDamage = 0;

    private:
        void UpdateEarnings();
        void UpdateEventScore();
        void UpdateParty();
    };

    static constexpr bool Enable = true;

    /// Whether there is nothing to resume: no file, an unreadable one, or one that has expired.
    static bool IsOver();
    /// The record, or null if its file is missing or unreadable.
    static BattleResumeData* GetResumeData();
    static void CreateResumeData();
    /// Whether the snapshot is of this quest.
    static bool CheckResumeData(QUEST_CATEGORY category, int questId);

    static TemporaryData<BattleResumeData> ResumeData;
};
