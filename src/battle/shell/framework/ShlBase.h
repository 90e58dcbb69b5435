#pragma once

#include "battle/character/RateTable.h"
#include "battle/framework/UnitBase.h"
#include "battle/shell/framework/ShlSetup.h"

class ActionBase;
class ShlActBase;
class ShlActionManager;
class SkillParam;

/// A unit that another unit spawns: a shot, a field, a trap, a summon or a controller. Its acts do the work.
class ShlBase : public UnitBase
{
public:
    /// The bits of ShlFlag and InstantFlag.
    enum SHL_FLAG : int
    {
        NO_STICK_ARROW = 1,
        SPLASHABLE = 2, ///< Water washes it away.
        NO_DEATH = 4,
        NO_DAMAGE = 8,
    };

    enum class ATK_DAMAGE_RATE_CALC_TYPE
    {
        NONE,   ///< The parent's rates do not count.
        CREATE, ///< The parent's rates count as they were at the spawn.
        REALTIME,
        MAX,
    };

    /// The slots of each of the three rate tables.
    enum class ATK_DAMAGE_RATE
    {
        PARENT,
        SHL,
        NUM,
    };
    using ATK_PHYSICAL_DAMAGE_RATE = ATK_DAMAGE_RATE;
    using ATK_MAGIC_DAMAGE_RATE = ATK_DAMAGE_RATE;

    Shared<CollisionSequence> CollisionSequecne; ///< Set by the shell's template, for acts that switch to it.
    Ref<::ShlActionManager> ShlActionManager;
    Ref<ShlBase> ParentShl;
    Ref<UnitBase> ParentUnit; ///< The root of the chain of spawns.
    Ref<UnitBase> HitUnit;
    Ref<UnitBase> AttachUnit;
    std::vector<int> IntParam;
    float ElapsedTime = 0; ///< Frames; the collision sequence follows it.
    int Level = 0;         ///< The casting player's skill level.
    Shared<::SkillParam> SkillParam;
    int ShlFlag = 0;
    int InstantFlag = 0; ///< Cleared at the start of every Move.
    int InitBuffCount = 0;
    float targetDistance = 0;
    ATK_DAMAGE_RATE_CALC_TYPE AtkDamageRateCalcType = ATK_DAMAGE_RATE_CALC_TYPE::CREATE;

    /// Makes a shell and puts it on the line after its spawner's, which initialises it. None without a set-up or
    /// parent.
    static Ref<ShlBase> CreateShl(Shared<::ShlSetup> setup, Vec3 position, Quat rotation, std::vector<int> intParam,
                                  Ref<UnitBase> parentUnit, Ref<ShlBase> parentShl = nullptr,
                                  Ref<UnitBase> attachUnit = nullptr, Shared<::SkillParam> skillParam = nullptr);

    void CreateComponent() override;
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveExit() override;
    void MoveAfter() override;
    void Final() override;
    void OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm) override;

    Shared<::ShlSetup> ShlSetup() const { return UnitSetup.As<::ShlSetup>(); }
    Shared<ShlActBase> CurrentAct() const;
    bool CheckFlag(int flag) const { return ((ShlFlag | InstantFlag) & flag) != 0; }
    UnitList EnemyUnits() override;
    UnitList TargetableEnemyUnits() override;
    UnitList FriendUnits() override;

    /// Marks the shell dead; the next turn change erases it.
    void KillRequest() { IsDead = true; }
    void ShlResurrect() { IsDead = false; }
    /// Shells with a channel also tell the guests.
    virtual void KillRequestSendMsg() { KillRequest(); }
    virtual void Splash() { KillRequestSendMsg(); }

    /// Joins the unit's list of the set-up's attach type, pushing out the oldest shell of a full list.
    void Attach(Ref<UnitBase> unit);
    void Detach();
    /// Called on a shell that is pushed out of a full attach list.
    virtual void OverrideMyAttach() {}

    // Hits (ShlBaseHit.cpp).
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;
    bool OnCalcDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitCheck(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitBuff(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDebuff(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnGuard(HitInfo& mine, HitInfo& other) override;
    bool OnGuarded(HitInfo& mine, HitInfo& other) override;
    void OnPushNotify(HitInfo& mine, HitInfo& other) override;
    void OnPushReboundNotify(HitInfo& mine, HitInfo& other) override;
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
    bool OnBuffed(HitInfo& mine, HitInfo& other) override;
    bool OnDebuff(HitInfo& mine, HitInfo& other) override;
    bool OnDebuffed(HitInfo& mine, HitInfo& other) override;
    bool OnScrPush(const BgHitInfo& wall) override;
    bool OnPostScrPush(const BgHitInfo& wall) override;
    void OnCreateShl(const ShlClipList& clips) override;
    void OnCreateVfx(const VfxClipList& clips) override;

    // Attack rates.
    float GetAtkDamageRate() const override { return Combine(AtkDamageRate); }
    float GetAtkPhysicalDamageRate() const override { return Combine(AtkPhysicalDamageRate); }
    float GetAtkMagicDamageRate() const override { return Combine(AtkMagicDamageRate); }
    float GetAtkDamageRate(ATK_DAMAGE_RATE slot) const { return AtkDamageRate[slot]; }
    /// Not called yet: a rule that reads one source's physical rate would call this.
    float GetAtkPhysicalDamageRate(ATK_DAMAGE_RATE slot) const { return AtkPhysicalDamageRate[slot]; }
    float GetAtkMagicDamageRate(ATK_DAMAGE_RATE slot) const { return AtkMagicDamageRate[slot]; }
    void SetAtkDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkDamageRate[slot] = rate; }
    void SetAtkPhysicalDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkPhysicalDamageRate[slot] = rate; }
    void SetAtkMagicDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkMagicDamageRate[slot] = rate; }
    void AddAtkDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkDamageRate[slot] += rate; }
    /// Not called yet: a shell whose physical damage is raised by a share would call this.
    void AddAtkPhysicalDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkPhysicalDamageRate[slot] += rate; }
    /// Not called yet: a shell whose magic damage is raised by a share would call this.
    void AddAtkMagicDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkMagicDamageRate[slot] += rate; }

    // Lock-on: counts down the distance to the unit that the casting player aims at.
    void SetLockOnTargetUnit(float range, bool half);
    bool IsApproachTargetUnit(float dt);
    bool IsApproachTargetUnitDeltaDistance(float distance);
    int GetAttackLevelToTargetUnit() const;

    /// Takes the parent's buffs anew, for a shell that started with some.
    void OnTurnEnterShlBase();

private:
    using Rates = RateTable<ATK_DAMAGE_RATE>;

    void InheritRecords(const UnitBase& spawner);
    void InheritRates(Shared<::SkillParam> skillParam);
    void InitCollision();
    void InitDamage();
    void InitFlow();
    void InitSequences();
    ShlList* AttachList() const;
    float Combine(const Rates& rates) const;
    /// The current act's answer to a hit hook, or `fallback` without an act.
    bool AskAct(bool (ActionBase::*hook)(HitInfo&, HitInfo&), HitInfo& mine, HitInfo& other, bool fallback = true);
    void BreakAmbush(const HitInfo& mine) const;

    Rates AtkDamageRate;
    Rates AtkPhysicalDamageRate;
    Rates AtkMagicDamageRate;
};
