#pragma once

#include "battle/framework/UIDGenerator.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/stage/BattleContext.h"
#include "core/Singleton.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/RaceID.h"
#include "net/api/records/ApiEnums.h"
#include "userdata/persist/PersistSetting.h"

#include <array>
#include <limits>
#include <span>

class BattleHudGameContext;
class MsgPlayerResurrect;
struct BattleDataCharacter;
struct CounterBanishData;
struct StatusPromotionData;

using PlayerList = std::vector<Ref<PlayerBase>>;

/// The battle's main loop, and the holder of the state that all of the battle shares.
class GameMain : public Singleton<GameMain>
{
public:
    using GRAPHICS_LEVEL = ::GRAPHICS_LEVEL;
    using FlickSetting = PersistSetting::Setting;

    enum class RNO
    {
        INIT,
        INIT2,
        LOAD_ASSET_BUNDLE,
        WAIT_ASSET_BUNDLE,
        WAIT_ASSET_BUNDLE2,
        INIT_GAME,
        MOVE,
    };

    enum class FPS_MODE
    {
        VARIABLE60_NO_LIMIT,
        VARIABLE60,
        VARIABLE30,
        FIXED60,
        FIXED30,
        DEFAULT,
    };

    enum class FIXED_FPS_MODE
    {
        V_SYNC,
        TARGET_FRAME_RATE,
        DEFAULT,
    };

    enum class INPUT_MODE
    {
        FLICK,
        HOLD,
    };

    /// The bits of GameMainFlag.
    enum GAME_MAIN_FLAG : int
    {
        PLAYER_NO_DEATH = 1,
        ENEMY_NO_DEATH = 2,
        NPC_NO_DEATH = 4,
        NO_PUSH = 8,
        NO_STAGE_CLEAR = 16,
        NO_MOTION_INTER = 32,
        DISP_WAY_TO_USE_SKILL_TUTORIAL = 64,
        PLAYER_STANDBY = 128,
    };

    enum class MEMORY_SAVE_MODE
    {
        NORMAL,
        LOW,
    };

    enum class PVP_JUDGE_RESULT
    {
        NONE,
        WIN,
        DRAW,
        LOSE,
    };

    static constexpr float FPS = 60;

    // The loop.
    RNO Rno = RNO::INIT;
    FPS_MODE FpsMode = FPS_MODE::VARIABLE60_NO_LIMIT;
    FIXED_FPS_MODE FixedFpsMode = FIXED_FPS_MODE::V_SYNC;
    FIXED_FPS_MODE DefaultFixedFpsMode = FIXED_FPS_MODE::V_SYNC;
    int RepeatCount = 1;
    int SystemCount = 0;
    bool IsBusy = false; ///< The busy check at the end of the last battle frame.
    std::array<float, 10> DeltaTimeHistory{};
    int DeltaTimeHistoryIndex = 0;
    float AverageDeltaTime = 0;
    float AverageFps = 0;
    float MaxFps = std::numeric_limits<float>::lowest();
    float MinFps = std::numeric_limits<float>::max();

    // Multiplayer.
    bool IsMulti = false;
    bool IsMaster = true; ///< This device runs the battle.
    uint32_t masterUserId = 0;
    Shared<::MsgPlayerResurrect> MsgPlayerResurrect;

    // Assets and the HUD.
    Shared<BattleCommonBundle> CommonParam;
    Shared<::BattleHudGameContext> BattleHudGameContext;
    Ref<engine::Node> BattleHudRoot;
    Ref<engine::Node> BattleResultMenu;
    std::vector<std::string> CurrentAssetBundleList;
    std::set<std::string> PoolCommonVfxList;
    bool LoadCache = true;
    bool LoadSeparate = true;
    bool LoadCacheLowDevice = true;

    // Units. The NPCs are the computer-played opposing party of an arena battle.
    PlayerList Players;
    PlayerList Npcs;
    UnitList AttackedUnits; ///< Hit since the turn began, each once, in the order of its latest hit.
    UnitList BuffedUnits;
    std::vector<ShlList> LimitShlList; ///< Indexed by ShlList::LIMIT_TYPE.
    std::vector<ShlList> LimitShlListNpc;
    Ref<CharacterBase> TopUnit;
    UIDGenerator CollisionUID{UIDGenerator::TYPE::NONE};
    UIDGenerator EnemyUID{UIDGenerator::TYPE::ENEMY};
    UIDGenerator OmUID{UIDGenerator::TYPE::OM};
    UIDGenerator ShellUID{UIDGenerator::TYPE::SHELL};

    // The turn.
    bool IsPlayerTurn = false;
    bool IsNpcTurn = false;
    bool IsEnemyTurn = false;
    bool CutInPlaying = false;
    bool AutoPlay = false;
    bool PushPlayer = false;
    int GameMainFlag = 0;
    int BgPushIteration = 2;
    int LastFlickPlayerNo = 0;
    int LastFlickNpcNo = 0;
    SkillInfo::SKILL_ID CurrentSkillId = SkillInfo::NONE;
    ::RandomExt RandomExt{0}; ///< Differs between devices: only for what the host alone decides.
    /// The seed of a battle played alone, drawn before loading, whose own draws from the cosmetic source vary.
    int SoloSeed = 0;

    // The quest and its outcome.
    BATTLE_TYPE StageBattleType{};
    int VictoryTurnNum = 0;
    int CurrentTurnCount = 0;
    int PlayerActionCountInStage = 0;
    int CumulationBossDamage = 0;
    int AlivePlayerNum = 0;
    int AddGold = 0;
    bool IsEvacuation = false;
    std::string BossLoseTransactionId;
    float StagePlayTime = 0;
    float QuestPlayTime = 0;
    int PvPEndTurn = 3;
    PVP_JUDGE_RESULT pvpJudgeResult = PVP_JUDGE_RESULT::NONE;
    std::vector<int> PlayerPartyResultHp;
    std::vector<int> NpcPlayerPartyMaxHp;
    std::vector<int> NpcPlayerPartyResultHp;

    // Counters.
    int ComboNum = 0;
    int TotalDamage = 0;
    int LastComboNum = 0;
    int LastTotalDamage = 0;
    std::string ComboNumMaxId;
    int ComboNumMax = 0;
    std::string TotalDamageMaxId;
    int TotalDamageMax = 0;
    int MaxSmashHitCount = 0;
    int SmashCount = 0;
    int BackAttackCount = 0;
    int UseMagicCount = 0;
    int KillOnceNum = 0;
    int StatusAilmentCount = 0;
    int BossDownCount = 0;
    int HitWeakCount = 0;

    // Flick tuning of this device.
    INPUT_MODE InputMode = INPUT_MODE::FLICK;
    float FlickThresholdFlickCenter = 0;
    float FlickThresholdFlickMax = 0;
    float FlickThresholdFlickMin = 0;
    float FlickThresholdHoldCenter = 0;
    float FlickThresholdHoldMax = 0;
    float FlickThresholdHoldMin = 0;
    std::array<FlickSetting::FLICK_PARAM_MASTER, 4> FlickParamDefault{};

    GameMain();

    // The loop (GameMain.cpp).
    void Init() override;
    void Move() override;
    void MoveAfter();
    void Final() override;
    /// The battle frame's time in 1/60 s frames, before any slow motion.
    static float DeltaTime60();
    static float DeltaTimeSec();
    bool IsGameBusy() const { return IsBusy; }
    /// Whether any fighting unit but `mine` is busy; with `checkBattle`, also while the stage is between battles.
    bool CheckGameBusy(bool checkBattle, bool debug = false, Ref<UnitBase> mine = nullptr) const;
    bool HasFlag(GAME_MAIN_FLAG flag) const { return (GameMainFlag & flag) != 0; }
    void SetFlag(GAME_MAIN_FLAG flag, bool on) { GameMainFlag = on ? GameMainFlag | flag : GameMainFlag & ~flag; }
    void CalcFps();
    static float GetLimitedDeltaTime(float minimumFps);
    static GRAPHICS_LEVEL GetGraphicsLevel();
    static MEMORY_SAVE_MODE GetMemorySaveMode();

    // Loading (GameMainLoad.cpp, GameMainVfx.cpp).
    bool IsBundleCacheOn() const;
    void PoolCommonVfx();
    void LockCommonVfx();
    void LoadAssetBundle();
    void LoadPlayerAssetBundle();
    void GetAssetBundle();
    void LoadAssetBundle2();
    /// Adds the paths of the party's characters, weapons, skills and smashes.
    static void LoadNpcAssetBundle(std::set<std::string>& dst,
                                   const std::vector<BattleContext::PartyMemberInfo>& party);
    /// Adds the paths of the party's jobs; its character bundles must be loaded.
    static void LoadNpcAssetBundle2(std::set<std::string>& dst,
                                    const std::vector<BattleContext::PartyMemberInfo>& party);
    /// Empty for an item without an effect.
    static std::string GetItemVfxName(int id);
    /// The effects that every battle of this graphics level loads.
    static std::vector<std::string> CommonVfxNames(GRAPHICS_LEVEL level);

    // Setting up (GameMainSetup.cpp).
    void CreateCamera();
    void CreatePlayer();
    void CreateNpc();
    Ref<PlayerBase> CreatePlayer(const BattleDataCharacter& record);
    Ref<PlayerBase> CreatePlayerUnit(JOB_TYPE job, const std::string& characterName, const std::string& weaponName);
    /// The model of the weapon with this id, or of the job's default weapon when there is no such weapon.
    static std::string GetWeaponModelId(int equipmentId, JOB_TYPE job);
    /// The job that a player's skills are set up for; kept as the one place to swap a job's skills, it swaps none.
    static JOB_TYPE ReplaceJobType(JOB_TYPE job) { return job; }
    void InitFlick();
    FlickSetting::FLICK_PARAM_MASTER GetFlickParam(FlickSetting::FLICK_MODE mode, FlickSetting::BUTTON_TYPE button,
                                                   FlickSetting::SKILL_TYPE skill) const;
    static FlickSetting::FLICK_PARAM_MIDDLE GetFlickParamMiddle(FlickSetting::BUTTON_TYPE button,
                                                                FlickSetting::SKILL_TYPE skill);
    static FlickSetting::FLICK_PARAM_MASTER GetFlickParamMaster(FlickSetting::BUTTON_TYPE button,
                                                                FlickSetting::SKILL_TYPE skill);
    /// Not called yet: a rule that depends on the player's flick setting would read this.
    static FlickSetting::FLICK_MODE GetFlickMode();
    void InitMasterUserId();
    void setMaster(uint32_t userId);
    bool checkDisconnectMasterUserId() const;

    // Counters (GameMainCounters.cpp).
    void InitCombo();
    void AddCombo();
    void CancelCombo();
    bool IsComboBusy() const;
    void CalcComboNumMax();
    void InitTotalDamage();
    void AddTotalDamage(int damage);
    void CancelTotalDamage();
    bool IsTotalDamageBusy() const;
    void CalcTotalDamageMax();
    void InitKillOnce() { KillOnceNum = 0; }
    void AddKillOnce();
    void AddRaidPoint(int point);
    void ShowAchievedBonusOrder();
    void ShowAchievedBonusOrderRanking();
    void AddBossTotalDamage(int damage);
    void SetQuestTurnCount();
    void AddQuestTurnCount();

    // Random numbers, passives and groups of units (GameMainUnits.cpp).
    void InitRondom();
    /// A number from `min` to `max`, both included.
    int Random(int min, int max);
    /// Re-seeds the units' generators for this turn and draws their rates.
    void CalcRandomRate();
    void UpdatePassive();
    /// Null for a level outside the table.
    const StatusPromotionData* GetStatusPromotionData(int level) const;
    const CounterBanishData* GetCounterBanishData(int level) const;
    /// Not called yet: a rule that counts the party's jobs would call this.
    int GetPartyJobNum(JOB_TYPE job) const;
    /// Not called yet: a rule that counts the party's races would call this.
    int GetPartyRaceNum(RaceID::PL race) const;
    Ref<PlayerBase> ActivePlayer() const;
    PlayerList TargetablePlayers() const;
    bool IsPlayerDestruction() const;
    /// The live lists of the ENEMY and OM lines.
    const UnitList& Enemies() const;
    const UnitList& Oms() const;
    UnitList HomingTargets() const;
    /// Not called yet: a homing shot of a guest character would read this.
    UnitList NpcHomingTargets() const;
    void AddHomingTargets(Ref<UnitBase> unit);
    void RemoveHomingTargets(Ref<UnitBase> unit);
    void SetHpGaugeRno(UnitBase::HP_GAUGE_RNO rno);
    void ClearLimitList();

private:
    void CreateServices();
    void ReceiveResurrection();
    void UpdateFrameTime();
    void StepPhase();
    void BeginLoad();
    void InitGame();
    void MoveBattle();
    void ReleaseUncachedBundles();
    void CreateParty(const BattleContext::BattleDataList& records, bool isPlayer);
    void UpdateBest(int value, int& best, std::string& bestCharacterId);

    UnitList _HomingTargets;
    float _DeltaTime60 = 0;
    float _DeltaTimeSec = 0;
};
