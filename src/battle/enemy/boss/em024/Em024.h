#pragma once

#include "battle/enemy/boss/em024/Em024States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlSequence.h"
#include "masterdata/enums/ElementID.h"

class CharacterActBase;
class MsgEm024Sync;

/// One player's shadow while the light boss flashes: dark while the player turns its back on the boss, red while it
/// looks toward it.
class Em024ShadowControl
{
public:
    Em024ShadowControl(Ref<CharacterBase> boss, Ref<CharacterBase> player);

    /// Not called yet: a shadow that is set up after it is made would start with this.
    void Init() {}
    void Move(bool isActive, bool isRed);
    void Final();
    Ref<CharacterBase> PlUnit() const { return plUnit; }

    VfxHandle vfxSkill03PlShadow;
    Ref<CharacterBase> emUnit;
    Ref<CharacterBase> plUnit;
};

/// The flying light boss. Its flash raises a barrier that only smashes break, and breaking it, or losing most of its
/// life, shows its dark side: marks that chase the players and light that falls where they stood.
class Em024 : public EnemyBase
{
public:
    using EmSituation = Em024Situation;
    using EmStateIndex = Em024State;
    using ATTACK_COMBO = Em024AttackCombo;
    using MoveCheckType = Em024MoveCheckType;

    /// A mark that flies from the boss to its player on a curve, then follows the player.
    class VfxTargetSp01
    {
    public:
        VfxTargetSp01(VfxHandle vfx, Ref<PlayerBase> target, float delay)
            : Vfx(std::move(vfx)), TargetUnit(std::move(target)), delay(delay)
        {
        }

        VfxHandle Vfx;
        Ref<PlayerBase> TargetUnit;
        float SplineProgress = 0; ///< Along the first curve; the last step may pass 1.
        bool InitialMove = true;
        float delay = 0; ///< Seconds before it sets off.
    };

    static constexpr float FireInterval = 0.12f; ///< Seconds between two breath shells.
    static constexpr float Fire0Y = -0.5f;       ///< How steeply a high boss breathes down.
    static constexpr float OverloadTh = 0.75f;
    static constexpr float OverloadTh2 = 0.3f;
    static constexpr float ToAtkDist = 3.5f;
    static constexpr float MoveTimeOut = 2.5f; ///< Seconds.
    static constexpr float MoveRotRate = 0.025f;
    static constexpr float MoveSpd = 10;
    static constexpr float MoveBackSpd = 0.025f;
    static constexpr const char* Skill03VfxShadowStr = "efp_em024_04";
    static constexpr const char* Skill03VfxBarrierStr = "efp_em024_03";
    static constexpr const char* Skill03VfxLightFieldStr = "efp_em024_08";
    static constexpr float Skill03RingSize = 30;
    static constexpr float RegenerateRate = 0.02f;
    static constexpr float damageCutRate = 0;
    static constexpr float Sp01Delay = 10; ///< Frames between two falling lights.
    static constexpr float Sp01Speed = 0.05f;
    static constexpr int BarrierCrashNum = 7;

    Em024();

    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE; ///< The last one that was not IDLE.
    float ActTimer = 0;
    float AttackTimer = 0;
    Quat DefRot{0, 0, 0, 0};
    int flashnum = 0; ///< The steps of its life whose flash it has used.
    int smashnum = 0; ///< Smashes that the barrier took.
    std::vector<Em024ShadowControl> vfxSkill03PlShadowCtrlArr;
    bool hasShadows = false;
    VfxHandle vfxSkill03LightField;
    VfxHandle BarrierVfx;
    VfxHandle BarrierCrashVfx;
    VfxHandle ShineVfx;
    Ref<engine::Node> chestTrans;
    std::vector<VfxHandle> VfxTargetList;
    std::vector<VfxHandle> VfxTargetListSp2;
    std::vector<VfxTargetSp01> VfxTargetSp01List;
    std::vector<Vec3> TargetPosList; ///< Where light will fall.
    bool UseNeckCtrl = false;
    Shared<ShlSequence> breathShlSeq;
    float breathTimeout = 0;
    Shared<MsgEm024Sync> msgEm024Sync;
    bool isCrazy = false;
    bool isBarrier = false;
    bool canDown = false;   ///< The last hit was a smash.
    bool ToBarrier = false; ///< A knock-down asks the next think for the flash.
    int shadowAtkCount = 0;
    ATTACK_COMBO AttackCombo = ATTACK_COMBO::SP1;

    void Init() override;
    void Move() override;
    void Final() override;
    ElementID::ELEMENT GetElementType() const;
    EmStateIndex State() const;
    /// Not called yet: a step that reads the boss's state as a number would call this.
    int GetCurrentIndex() const { return static_cast<int>(State()); }
    void SetSituation(EmSituation value, bool overwrite = true);
    bool IsHpAtMost(float ratio) const;
    bool IsHpBelow(float ratio) const;
    /// A stunned player ahead, else the farthest stunned one; else one in a crowd; else whoever hurt it most alone;
    /// else the healthiest.
    Ref<PlayerBase> getTargetPlayer();
    bool playersAllDead() const;
    void SetBarrier(bool on);
    void OnBarrier() {}
    void OnBarrierEnd();
    /// One shell from the mouth, this many degrees off the boss's facing.
    void CreateHomingShl(float angle, const Shared<ShlSequence>& entry);
    /// Turns and flies for a frame. True on facing the goal, or on coming within `arrival` of it.
    bool DashMove(Vec3 goal, float speed, MoveCheckType check, float arrival);
    /// Breathes the entry's shells for a short while; the acts call it again to keep the breath going.
    void SetBreathEfc(Shared<ShlSequence> entry);

    // Marks, shadows and the light ring (Em024Marks.cpp).
    void SetVfxTarget(Vec3 position, float size);
    void SetVfxTargetSp1(bool targetting);
    void SetTargetSp01(float size, Ref<PlayerBase> player, float delay);
    void VfxSp01control();
    bool CanSp01move() const;
    void SetVfxTargetSp2();
    int GetVfxTargetNum() const;
    void ClearVfxTarget();
    void LoadShadowVfx();
    bool isFrontSide(Ref<UnitBase> unit) const;
    bool isInside(Ref<UnitBase> unit) const;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    // Hits (Em024Hit.cpp).
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override;
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override;
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPoisonDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void OnBigchef() override;
    void OffBigchef() override;
    void OnFreezeSync() override;
    void OnKnockDownSync() override;
    void OnCreateVfx(const VfxClipList& clips) override;
    void SetDamageReaction() override;
    bool ToTrap() override;
    bool ToBigchef() override;
    bool CheckAnger() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;
    void setDefaultReaction(bool down);
    void setStunReaction();

    // Turn sync (Em024Sync.cpp).
    void SendUnitTurnSyncEm024();
    void RecvUnitTurnSyncEm024();

private:
    void Shift(EmStateIndex state);
    void MoveShadows();
    void MoveBreath();
    void MoveBarrierVfx();
    void StartShine();

    ::EmState EmState;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
};
