#pragma once

#include "battle/character/CharacterBase.h"

class DropData;
class EmLeaderBuffManager;
class EnemySetup;
struct MasterDataEnemyRow;

/// The base of every enemy: a character with statistics from the enemy table, anger and knock-down gauges, and drops.
class EnemyBase : public CharacterBase
{
public:
    using ON_DROP_ITEMS = engine::Event<Ref<EnemyBase>>;

    enum ENEMY_FLAG : int
    {
        NO_KNOCKDOWN = 1,
        NO_DEATH = 2, ///< Hides CharacterBase::NO_DEATH, which is a bit of Flag and not of EnemyFlag.
    };

    /// The damage that the players have dealt, for bosses that go for whoever hurt them most.
    class DamageHistory
    {
    public:
        enum class DamageCheckType
        {
            Sum,
            Max,
        };

        struct CheckInfo
        {
            Ref<PlayerBase> atkUnit;
            float atkDamage = 0;
        };

        /// The player itself, or the player behind a shell.
        static Ref<PlayerBase> getAsPlayer(Ref<UnitBase> unit);

        void addDamageList(const CheckInfo& info) { damageList.push_back(info); }
        void clearDamageList() { damageList.clear(); }
        /// The living player with the highest sum or single hit among the last `historyMax` hits.
        std::optional<CheckInfo> getMaxDamageInfo(DamageCheckType type, int historyMax) const;

        std::vector<CheckInfo> damageList;
    };

    static constexpr const char* SP_DAMAGE_FREEZE = "sp_damage0";
    static constexpr const char* SP_DAMAGE_STUN = "sp_damage1";

    /// Makes a summoned enemy, which the caller adds to the wave and the turn queue. A `uid` of 0 draws a new one,
    /// and without a bundle the enemy's own is used. None if the row or the bundle is missing.
    static Ref<EnemyBase> CreateEnemy(int enemyId, int agility, uint32_t uid = 0,
                                      Shared<::CharacterBundle> bundle = nullptr);

    void CreateComponent() override;
    void Init() override;
    void InitUnitParam() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    void Kill() override;
    void Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe) override;

    Shared<::EnemySetup> EnemySetup() const;
    /// The down circle while the enemy is off its feet, lying or blown or staggering, and the dead circle once it has
    /// died, when its set-up gives them.
    float WallRadius() const override;
    /// Faster in a heavy stagger, whose pose throws the body back faster than a fall does.
    float WallRadiusGrowth() const override;
    bool IsLeader() const;
    UnitList EnemyUnits() override;
    UnitList TargetableEnemyUnits() override;
    UnitList FriendUnits() override;

    virtual std::string GetFootworkMotionName() { return "fw"; }
    virtual std::string GetAbnormalFootworkMotionName() { return "dm_piyo"; }
    /// The idle motion while it has an ailment.
    std::string GetAilingMotionName();
    /// Ends the enemy's turn, if it has the turn, and re-queues it by its agility.
    virtual void ChangeTurnByTime();
    /// Gives up its turn once nothing moves; false while it has the turn and must still wait.
    bool PassTurnWhenFree();
    bool CanMove() override;
    /// Turns towards the bottom of the screen.
    void TurnToFront(float interRate, float dirOffset);

    // Flows. A parameter is written to every flow that declares it.
    void SetFsmParameter(Ref<SorvaneLibrary::Fsm> fsm) const;
    void SetFsmParameter(const std::string& name, bool value) const;
    void SetFsmParameter(const std::string& name, int value) const;
    /// Not called yet: a think that feeds its flows a number would call this.
    void SetFsmParameter(const std::string& name, float value) const;
    void SetFlying(bool flying);
    void SetSubAction(const std::string& stateName);
    /// Not called yet: a think that waits out a freeze would ask this.
    bool IsFsmFreeze() const;
    /// Not called yet: a think that waits out a stun would ask this.
    bool IsFsmStun() const;
    /// Not called yet: a family that takes special damage would set it up here.
    bool SpecialDamageSetup(AttackParam::DAMAGE_REACTION reaction);
    /// Blows the enemy out of a special damage state; false if it is in none.
    /// Not called yet: a family that takes special damage would check it here.
    bool SpDamageCheck(HitInfo& mine, HitInfo& other);

    // Hits and ailments (EnemyBaseHit.cpp).
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPush(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    void SetDamageReaction() override;
    /// A boss's answer to a blow that moves it not: the default one, with the stun that it is owed, if any.
    bool BossNoReaction(HitInfo& mine, HitInfo& other, bool isStunOwed);
    /// A boss's shrink, away from the blow.
    bool BossShrink(HitInfo& mine, HitInfo& other);
    /// A boss's blow-off, away from the blow; spinning by where the blow met its core where the boss does.
    bool BossBlown(HitInfo& mine, HitInfo& other, bool spinsByCore);
    /// `BossNoReaction`, with the boss's cry of pain while it lives.
    bool BossNoReactionCrying(HitInfo& mine, HitInfo& other, bool isStunOwed);
    /// A boss's knock-down, unless it is already down or cannot be knocked down.
    bool BossKnockDown(HitInfo& mine, HitInfo& other);
    /// A boss catching fire.
    bool BossBurning(HitInfo& mine, HitInfo& other);
    /// A boss freezing.
    bool BossFreeze(HitInfo& mine, HitInfo& other);

    /// The reaction states that the situation bosses share, as a damage reaction calls for them.
    enum class BossReaction
    {
        None,
        Shrink,
        Heavy,
        BlowHead,
        BlowRoll,
    };
    /// The shared reaction that this hit's damage reaction calls for; a knock-down lays the boss in its down when
    /// `down`.
    BossReaction DefaultBossReaction(bool down);
    /// Shifts a boss into the state of its graph that stands for a shared reaction (`dm_f`, `dm_heavy`, `dm_blow_head`,
    /// `dm_blow_roll_s` of its own `State`), through its own `shift`.
    template <class State, class Shift>
    static void ShiftToBossReaction(BossReaction reaction, Shift&& shift)
    {
        switch (reaction)
        {
        case BossReaction::Shrink: shift(State::dm_f); break;
        case BossReaction::Heavy: shift(State::dm_heavy); break;
        case BossReaction::BlowHead: shift(State::dm_blow_head); break;
        case BossReaction::BlowRoll: shift(State::dm_blow_roll_s); break;
        case BossReaction::None: break;
        }
    }
    /// Leads a ground boss's hit to its state: death and a blow on the dead, a knock-down (the bound of one already
    /// down, else the shared reaction laid down), freezing, the feast and the trap, and for a hit that moves it
    /// (`isHit`) the bound of the down, the feast's flinch, `signHit` when the boss was holding a sign, or the shared
    /// reaction.
    template <class State, class Shift>
    void ShiftToGroundBossHit(AttackParam::DAMAGE_REACTION reaction, bool isHit, bool isFelled,
                              std::optional<State> signHit, Shift&& shift)
    {
        using REACTION = AttackParam::DAMAGE_REACTION;
        if (IsDead)
        {
            if (!IsInDieState)
                shift(State::dead);
            else if (isHit)
                shift(State::dead_bound);
            return;
        }
        if (isFelled)
        {
            if (IsInDown)
                shift(State::dm_bound);
            else
                ShiftToBossReaction<State>(DefaultBossReaction(true), shift);
            return;
        }
        if (reaction == REACTION::FREEZE)
            shift(State::freeze);
        else if (reaction == REACTION::BIGCHEF)
            shift(State::bigchef);
        else if (reaction == REACTION::TRAP)
            shift(IsInDown ? State::dm_bound : State::trap);
        else if (!isHit)
            return;
        else if (IsInDown)
            shift(State::dm_bound);
        else if (IsBigchef())
            shift(State::dm_f);
        else if (signHit)
            shift(*signHit);
        else
            ShiftToBossReaction<State>(DefaultBossReaction(false), shift);
    }
    void OnStun(int turnNum) override;
    void OnFreeze(int turnNum) override;
    void OnSpiderweb(int turnNum) override;
    void OnBigchef() override;
    bool ToBigchef() override;
    static bool IsHitWeak(const HitInfo& mine);

    void addHitList(Ref<UnitBase> unit) { hitList.push_back(unit); }
    void ClearHitList() { hitList.clear(); }
    bool checkHitList(Ref<UnitBase> unit) const;
    int getNotHitPlayerCount() const;
    Ref<PlayerBase> getNotHitNearestPlayer() const;

    // Death.
    void OnDie(HitInfo& mine, HitInfo& other) override;
    void OnSyncDie() override;
    void OnErase() override;
    /// Whether the death is certain. A guest waits for the host's word, giving up its turns meanwhile; while it waits
    /// the body keeps nothing busy and lets the turn change, whose unit sync settles a death that the host never saw.
    bool AwaitDeathFromHost();
    void DropItems();

    // Anger and knock-down (EnemyBaseGauges.cpp).
    virtual bool CheckAnger();
    virtual void AddAngerGauge(HitInfo& mine, HitInfo& other);
    virtual void OnAnger();
    virtual void OnAngerEnd();
    /// Ends anger that has lasted its turns; the families call it. Always false.
    bool CheckAngerEnd();
    /// Acts that add to the gauge without a hit pass empty records.
    virtual void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker);
    virtual bool CheckKnockDown();
    virtual void OnKnockDown();
    /// With `check`, an enemy that is not knocked down keeps its gauge.
    virtual void OnKnockDownEnd(bool check);
    void ResetKnockDownGauge();
    void SetKnockDownGauge(int value) { KnockDownGauge = value; }
    void SetKnockDownGaugeMax(int value) { KnockDownGaugeMax = value; }

    // The arena and the players around (EnemyBaseTargets.cpp). Quadrants run 0 1 across the top, 2 3 across the bottom.
    static int CalcArea(Vec3 position);
    /// The first quadrant without a living player.
    static int FindEscapeArea();
    static Vec3 CalcEscapePos(int area, float distance, Ref<UnitBase> unit);
    Ref<PlayerBase> FindNearestPlayer() const;
    static std::vector<Ref<PlayerBase>> FindPlayersAround(Ref<UnitBase> unit, float maxAngle, float minAngle,
                                                          float maxDistance);
    /// The player in whose direction a sweep of that half-angle catches the most players.
    Ref<UnitBase> FindMoreInvolvePlayer(float angle) const;
    /// The turn that points `eye` at `target`; beyond the limit it fades out.
    static Quat NeckCtrl(Ref<engine::Node> target, Ref<engine::Node> eye, float limitAngle);
    /// Eases the neck towards the target and shares the turn among its joints. Call it after the pose, with its last
    /// result.
    static Quat MoveAfterNeckCtrl(Quat neckRot, const std::vector<Ref<engine::Node>>& joints, Ref<UnitBase> baseUnit,
                                  Ref<UnitBase> targetUnit, float limit);

    void HPGaugeDemo() override { HPGaugeDemoForEnemy(); }
    void HPGaugePlayerStandby() override { HPGaugePlayerStandbyForEnemy(IsBoss); }
    void HPGaugePlayerMove() override { HPGaugePlayerMoveForEnemy(); }
    void HPGaugeEnemyMove() override { HPGaugeEnemyMoveForEnemy(); }
    void HPGaugeDamage() override { HPGaugeDamageForEnemy(IsBoss); }
    void HPGaugeDead() override { HPGaugeDeadForEnemy(IsBoss); }

    // Set by whoever creates the enemy.
    int enemy_id = 0;
    int64_t start_hp = 0;
    Shared<::DropData> DropData;
    int RaidPoint = 0;
    bool IsBoss = false;
    /// Set when the act under way gives up the turn; cleared as each act of the main flow begins.
    bool TurnGivenUpInAct = false;
    std::string AppearState; ///< The sub flow's state that plays its entrance.
    int EnemyFlag = 0;
    bool MarkerVfxOff = false;

    bool IsAnger = false;
    int AngerGauge = 0;
    int AngerTurnCount = 0;
    VfxHandle AngerVfx;
    bool IsKnockDown = false;
    int KnockDownGauge = 0;
    int KnockDownGaugeMax = 0; ///< 0 is never.

    bool IsFlying = false;
    bool IsInDieState = false;
    bool DoneDropItemsItems = false;
    ON_DROP_ITEMS OnDropItems;
    std::string SubActionStateName;
    Ref<EmLeaderBuffManager> LeaderBuffManager;
    UnitList hitList; ///< Those hit since the list was cleared.
    DamageHistory damageHistory;

private:
    float LivingWallRadius(const ::EnemySetup& setup) const;
    void InitFlows();
    void InitParamFromRow(const MasterDataEnemyRow& row);
    void InitParamFromModel();
    void TakeWeaponElement(int equipmentId);
    void UpdateBossGauges() const;
    void HealBigchefAttacker(const HitInfo& mine, const HitInfo& other) const;
    void SetDownReaction();
    bool IsBelowAngerBorder() const;
    void CountAngerTurn();
    void EmptyAngerGauge() { AngerGauge = 0; }
};
