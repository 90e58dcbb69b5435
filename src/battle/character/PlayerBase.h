#pragma once

#include "battle/character/CharacterBase.h"
#include "battle/character/SmashInfo.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/stage/BattleContext.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/SkillTables.h"

class JobSetup;
class MultiMessage;
class PlayerAdjustParam;
class PlMsgResurrect;
class PlMsgSkillExecute;
class PlMsgSkillStandby;
class ShlSkillCtrl;
struct BattleDataCharacter;

/// A party member on the arena, of the player's side or of an arena opponent's ("NPC") side.
class PlayerBase : public CharacterBase
{
public:
    enum class ATTACK_LEVEL
    {
        LEVEL1,
        LEVEL2,
        LEVEL3,
    };

    /// The index of a sub state machine; the first five belong to the skill slots.
    enum SUB_FSM : int
    {
        JOB,
        SKILL1,
        SKILL2,
        SKILL3,
        SKILL4,
        SMASH1,
        SMASH2,
        SUB_FSM_MAX,
    };

    enum PLAYER_FLAG : int
    {
        NO_INPUT = 1,
        NO_SMASH = 2,
        NO_SKILL_MENU = 4,
        AUTO = 8, ///< The computer plays this turn.
    };

    enum class SMASH_TYPE
    {
        NORMAL,
        FINISH,
    };

    enum START_BUFF_FLAG : int
    {
        LEADER_BUFF = 1,
        SEED_OF_POWER = 2,
        SEED_OF_DEFENCE = 4,
        MYSTERY_NUT = 8,
    };

    /// The step of a stand-by that the computer plays.
    enum class AUTO_MOVE_RNO
    {
        INIT,
        THINK,
        SELECT,
        WAIT,
        EXECUTE,
        IDLE,
        MANUAL,
    };

    enum class RESURRECT_REQ_TYPE
    {
        NONE,
        NORMAL,
        SELF_RESURRECTION,
    };

    struct ThiefNormalAttackHitData
    {
        Ref<CharacterBase> cbase;
        int count = 0;
        bool addmana = false; ///< This entry earned the mana reward.
    };

    static constexpr int SKILL_LEVEL_MAX = 3;
    static constexpr int SkillSlotCount = 5;
    static constexpr int SmashGaugeMax = 100;

    // Set-up and frame protocol
    void CreateComponent() override;
    void Init() override;
    void InitUnitParam() override;
    void Move() override;
    void Final() override;
    void InitPassiveParam();
    /// Applies the quest's item boosts and the side's race passives.
    void InitQuestStart();
    int getCriticalRate() const;
    static int getPassiveValueMax(const std::vector<Ref<PlayerBase>>& players, int effectId);
    bool HasPassiveId(int id) const;

    static bool IsArenaBattle();
    /// Whether a skill id is the flick attack of one of the seven skilled jobs.
    static bool IsPlainFlickAttack(int skillId);
    bool IsBrave() const;
    Shared<::JobSetup> JobSetup() const;
    static Shared<::PlayerAdjustParam> PlayerAdjustParam();
    const BattleDataCharacter& BattleData() const;
    const BattleContext::PartyMemberInfo& PartyMember() const;
    /// Not called yet: a think that singles out close-combat players would ask this.
    bool IsMeleeClass() const;
    /// Not called yet: a rule that treats magicians, monks and archers alike would ask this.
    bool IsRangedClass() const;
    bool IsAuto() const { return (PlayerFlag & AUTO) != 0; }

    // Sides
    bool IsOpponent(Ref<PlayerBase> other) const;
    UnitList EnemyUnits() override;
    UnitList TargetableEnemyUnits() override;
    UnitList FriendUnits() override;
    /// The characters of this side, the dead and this one included.
    const std::vector<Ref<PlayerBase>>& SideMembers() const;
    /// The character's index in its own side's party.
    int SideNo() const { return IsNpc ? NpcNo : PlayerNo; }
    std::vector<ShlList>& GameLimitShlList() const;

    void HPGaugeDemo() override;
    void HPGaugePlayerStandby() override;
    void HPGaugePlayerMove() override;
    void HPGaugeEnemyMove() override;
    void HPGaugeDamage() override;
    void HPGaugeDead() override;

    // Skill slots
    int ConvertSkillIdToIndex(int skillId, int level) const;
    SkillInfo::SKILL_ID ConvertSkillIndexToId(int index) const;
    Shared<::SkillParam> GetSkillParam(int skillId, int level) const;
    Shared<::SkillParam> GetSkillParam() const { return GetSkillParam(SelectedSkillId, SelectedSkillLevel); }
    Shared<SkillInfo> GetSkillInfo(int skillId, int level) const;
    Shared<SkillInfo> GetSkillInfo() const { return GetSkillInfo(SelectedSkillId, SelectedSkillLevel); }

    template <class T>
    Shared<T> GetSkillAdjustParam(int skillId, int level) const
    {
        const Shared<SkillInfo> info = GetSkillInfo(skillId, level);
        return info ? info->GetSkillAdjustParam<T>() : nullptr;
    }

    template <class T>
    Shared<T> GetSkillAdjustParam() const
    {
        return GetSkillAdjustParam<T>(SelectedSkillId, SelectedSkillLevel);
    }

    /// Selects the skill of a slot, at that slot's level.
    void SelectSkillSlot(int slot);
    ElementID::ELEMENT GetSkillElement(int skillId, int level) const;
    /// The element that the skill does well against, or -1.
    int GetAdvantageousElement(int skillId, int level) const;
    bool IsManaOK(int skillId, int level) const;
    void UseMana();
    void SetSkillReadyTimer(float frames) { SkillReadyTimer = frames; }
    float DecreaseSkillReadyTimer(float frames) { return SkillReadyTimer -= frames; }
    void CreateSkillMenu();
    void KillSkillMenu(int usedButton);
    void SetShlSkillCtrl(Ref<ShlSkillCtrl> controller, Ref<SorvaneLibrary::Fsm> skillFsm);
    void EnableSkillCtrl(int skillId);
    void IdleSkillCtrl(int skillId);
    /// Releases the main state machine from the states in which it waits for a lasting skill.
    void LeaveSkillStates();
    ::SmashParam& GetSmashParam() { return SmashParam[IsSmashBoost ? 1 : 0]; }
    /// Not called yet: a blow that fills the smash gauge by points would call this.
    void AddSmashGauge(int points);

    // Flick and wall assists
    void SetFlickAssist(bool on) { FlickAssist = on; }
    void SetAngleAssist(bool on) { AngleAssist = on; }
    void SetWallAssist(bool on) { WallAssist = on; }
    bool IsFlickAssist() const { return FlickAssist || IsAuto(); }
    bool IsAngleAssist() const { return AngleAssist || IsAuto(); }
    bool IsWallAssist() const { return WallAssist; }
    bool AngleAssistWall() const { return _AngleAssistWall && WallAssist; }
    void SetAngleAssistWall(bool on) { _AngleAssistWall = on; }
    static ATTACK_LEVEL LevelOfFlick(float flickLevel);
    /// The same, but always the highest level under the flick assist.
    ATTACK_LEVEL CalcAttackLevel(float flickLevel) const;
    void SetSubAction(SUB_FSM id, Vec3 dir, float flickLevel, const std::string& stateName);
    void SetLockOnTargetUnit(float range);
    bool IsApproachTargetUnit() const;
    bool OnScrPush(const BgHitInfo& contact) override;
    /// Bends the flick onto the line of a wall that it would graze.
    virtual void DoAngleAssistWall();
    /// Turns a grazing wall contact into a slide along the wall; false when the contact is too steep.
    virtual bool DoAlongWall(const BgHitInfo& contact);
    /// Ploughs on through a lighter unit, or bounces back from a heavier one.
    void PlayerAttackReflect(HitInfo& mine, HitInfo& other);

    // Turn entry and markers
    void OnMyTurnEnterPlayerBase();
    bool IsNoDeadAndResurrectReq() const;
    /// Whether an ailment takes the turn away.
    bool IsHeldByAilment() const;
    /// Subscribed beside CharacterBase::OnPlayerTurn; both run.
    void OnPlayerTurn();
    void OnStageInit();
    /// Turns a pending win request into the main flow's "ToWin"; false when there is none.
    bool PassWinRequest();
    void ExecuteStartBuff();
    void ExecuteRaidBuff();
    void ExecuteHealBuff();
    void CreatePlayerMarker();
    void CreateOthersPlayerMarker();
    void DeletePlayerMarker(bool forceInArena);
    /// Lowers the marks over the head while their place lies under the boss's gauge, so that the mover's arrow stays in
    /// sight at the top of the arena; elsewhere they stand at their own height.
    void KeepHeadMarksInView();
    /// The height of the marks over the head by the model's size, before anything lowers them.
    float HeadMarkHeight() const;
    /// From the start of its turn to its end the mover shows through whatever stands in front of it, in gold; out of
    /// its turn a hero shows through a boss or a foe as a pale shape, so that none is lost behind them.
    void ShowAsMover(bool isMoving);
    /// The pale shape of a hero who is not moving: seen, but never taken for the mover.
    static constexpr engine::Color HeroTint{0.95f, 0.95f, 1.0f, 0.6f};
    static constexpr engine::Color HeroEdge{0.06f, 0.12f, 0.3f, 1.0f};
    /// The gold of the marks over the head, so that a figure lost behind a boss still reads as the one that moves.
    static constexpr engine::Color MoverTint{1.0f, 0.84f, 0.3f, 0.85f};
    /// Its rim, so that its shape stands out from a boss as light as the gold.
    static constexpr engine::Color MoverEdge{0.26f, 0.13f, 0.02f, 1.0f};
    /// Plays the attack voice, once in a turn.
    void PlayFirstAttackVoice();

    // Hit hooks and ailments
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turns) override;
    void OnBurning() override;
    void OnFreeze(int turns) override;
    void OnPoison() override;
    void OnSpiderweb(int turns) override;
    void OnDeadlyPoison() override;
    bool ToBigchef() override;
    void SetDamageReaction() override;
    void InitThiefHitList() { ThiefNormalAttackHitList.emplace(); }
    void FinalThiefHitList() { ThiefNormalAttackHitList.reset(); }
    void AddThiefHitList(Ref<UnitBase> unit);

    // Boots and gravity
    void MoveUp(int moveUp, int turn) override;
    bool HasBootsBuff() const;
    bool CheckBoots() const { return ToBoots; }
    void SetBoots();
    void CheckBootsEndOnExecuteSkill(SkillInfo::SKILL_ID skillId);
    void CheckBootsEndOnMyTurnLeave();
    void SetGravityControlOnMove(Ref<UnitBase> owner, float flickRatio, int turn);
    bool CheckGravity() const { return ToGravity && !HasBootsBuff(); }
    void SetGravity();
    void CheckGravityEndOnMyTurnLeave() { ToGravity = false; }
    /// A normal move's distance or time with the movement passives applied.
    float CulcNormalMoveUp(float value) const;

    // Death and resurrection
    void OnDie(HitInfo& mine, HitInfo& other) override;
    void Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe) override;
    /// Lies fallen from a stage's start, as a character does that fell before it; its death was shown when it fell.
    void LieFallen();
    void SetPlayerResurrectReq(RESURRECT_REQ_TYPE type);
    void ResurrectRequest();
    void ResurrectBuffRequest();
    void PlayerResurrect(float hpRatio);
    void PlaySoulVfx();

    bool IsPlayer = false;
    bool IsNpc = false;
    int PlayerNo = 0; ///< -1 on the NPC side, as is the order.
    int PlayerOrder = 0;
    int NpcNo = 0; ///< -1 on the player side, as is the order.
    int NpcOrder = 0;
    std::string EnglishName;
    int CharacterId = 0;
    std::string WeaponName;
    Shared<::MasterDataCharacter::DataFormat> MasterDataCharacter;
    std::array<int, 12> PassiveId{};
    std::array<int, 3> AbilityId{};
    int PlayerFlag = 0;    ///< PLAYER_FLAG bits.
    int StartBuffFlag = 0; ///< START_BUFF_FLAG bits.
    bool IsMotionReplaced = false;
    bool ToWin = false;
    bool TurnSkip = false;
    bool GotStatusAbnormal = false; ///< An ailment was put on the character this frame.
    bool FirstAttackInTurn = false;
    std::optional<std::vector<ThiefNormalAttackHitData>> ThiefNormalAttackHitList;

    float MoveTimer = 0;
    float MoveTime = 0;
    Vec3 PlOrgPos;
    Vec3 FlickOrgPos;
    Vec3 FlickDir;
    float FlickLevel = 0;
    bool FlickAssist = false;
    bool AngleAssist = false;
    bool WallAssist = false;
    float LimitAngleAssistWall = 0;
    bool AlongWall = false;
    float LimitAngleAlongWall = 0;
    ATTACK_LEVEL InputAttackLevel = ATTACK_LEVEL::LEVEL1;
    ATTACK_LEVEL AttackLevel = ATTACK_LEVEL::LEVEL1;
    Vec3 TargetPosition;
    bool ToBoots = false;
    bool ToGravity = false;
    bool SmokeOn = false;
    float SmokeTimer = 0;
    std::string SmokeVfxName0;
    std::string SmokeVfxName1;
    std::string SmokeVfxName2;
    std::string SmokeVfxName3;

    SkillInfo::SKILL_ID SelectedSkillId = SkillInfo::NONE;
    int SelectedSkillLevel = 1;
    SkillInfo::SKILL_ID PreSelectedSkillId = SkillInfo::NONE;
    int PreSelectedSkillLevel = 1;
    int _selected_skill_idx = 0; ///< The slot chosen in the skill menu; 0 is the normal attack.
    bool IsSkillDone = false;
    bool IsSkillReceived = false;
    bool SkillMenuExist = false;
    float SkillReadyTimer = 0;
    SkillInfo::SKILL_ID SkillIdTmp = SkillInfo::NONE; ///< A skill outside the slots, looked up last.
    Shared<SkillInfo> SkillTmp;
    Shared<::SkillParam> SkillParamTmp;
    SUB_FSM SubActionID = JOB;
    std::string SubActionStateName;
    std::array<Ref<ShlSkillCtrl>, SkillSlotCount> ShlSkillCtrlList;

    AUTO_MOVE_RNO AutoMoveRno = AUTO_MOVE_RNO::INIT;
    int AISelectedSkillIndex = 0;
    Vec3 AISelectedFlickDir;
    float AISelectedFlickLevel = 0;
    Shared<::PlMsgSkillExecute> PlMsgSkillExecute;
    Shared<::PlMsgSkillStandby> PlMsgSkillStandby;
    Shared<::PlMsgResurrect> PlMsgResurrect;

    VfxHandle StandbyVfx;
    VfxHandle StandbyVfxHead;
    VfxHandle StandbyVfxHead2;

    engine::Event<> OnFootwork;
    engine::Event<Ref<PlayerBase>> OnStandby;
    engine::Event<SkillInfo::SKILL_ID> OnExecuteSkill;
    engine::Event<> OnEndSkill;
    engine::Handlers<bool(Vec3, float)> OnFlick; ///< Direction and level; false vetoes the flick.

    std::array<::SmashParam, 2> SmashParam;
    bool IsSmashDone = false;
    bool IsSmashAim = false;
    bool SmashSlow = false;
    Vec3 SmashDir;
    SMASH_TYPE SmashType = SMASH_TYPE::NORMAL;
    Ref<CharacterBase> SmashTarget;
    float SmashDelay = 0;
    int SmashCount = 0;
    int SmashGauge = 0;
    bool IsSmashBoost = false;
    bool UseForceSmashDir = false;
    Vec3 ForceSmashDir;

    int ResurrectCount = 1;   ///< Passes by allies that revive the character in a multiplayer battle.
    int ResurrectCounter = 1; ///< Passes still needed.
    bool Passed = false;
    RESURRECT_REQ_TYPE PlResurrectReq = RESURRECT_REQ_TYPE::NONE;
    VfxHandle ResurrectReqVfx;
    VfxHandle SoulVfx;
    float SoulOfs = 0.8f;
    bool PlResurrectBuffReq = false;
    bool WaitDieFlg = false;

protected:
    void OnDestroyed() override;

private:
    void ReplaceMotions();
    void CreateChannels();
    std::vector<Shared<MultiMessage>> Channels() const;
    void EndBootsIfSpent();
    void InitSubFlows();
    void SubscribeTurnEvents();
    void UpdateHudTags();
    void ReadEquipment(const BattleDataCharacter& record);
    void ReadAiSetting();
    void RemoveOverwrittenPassives();
    void ApplySidePassives();
    void ApplyRacePassives();
    void InitSkill();
    Shared<::SkillParam> SetNormalSkill(SkillInfo::SKILL_ID skillId, Shared<SkillBundle> bundle,
                                        Shared<MasterDataNormalSkill::DataFormat> row);
    Shared<::SkillParam> SetActiveSkill(int slot, SkillInfo::SKILL_ID skillId,
                                        Shared<MasterDataActiveSkill::DataFormat> row, Shared<SkillBundle> bundle);
    void ApplySkillPassives(::SkillParam& skill) const;
    void InitSmash();
    Shared<::SkillParam> FindSlot(int skillId, int level) const;
    bool IsOwnCharacterWithStamps() const;

    bool _AngleAssistWall = false;
};
