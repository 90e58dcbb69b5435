#pragma once

#include "battle/enemy/boss/em016/Em016States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/shell/framework/ShlSequence.h"
#include "masterdata/enums/ElementID.h"

class CharacterActBase;
class MsgRetainUnitsSync;
class RetainUnitsCtrl;
class ShlEm016Firepool;

/// How strongly the walls that the fire boss's shells raise hurt.
class Em016AdjustParam : public AdjustParam
{
public:
    float DamageWallPowerRate = 1;
    float DamageWallMagicRate = 1;
};

/// The flying fire boss. It breathes fire from its head and leaves burning pools on the arena, which a knock-down or
/// its death puts out.
class Em016 : public EnemyBase
{
public:
    using EmSituation = Em016Situation;
    using EmStateIndex = Em016State;

    static constexpr float FireInterval = 0.08f; ///< Seconds between two breath shells.
    static constexpr float Fire0Y = -0.5f;       ///< How steeply a high boss breathes down.
    static constexpr float Fire1Rot = 360;       ///< Degrees of the spinning breath.
    static constexpr float OverloadTh = 0.5f;
    static constexpr float ToAtkDist = 3;
    static constexpr float MoveTimeOut = 2; ///< Seconds.
    static constexpr float MoveSpd = 10;
    static constexpr float MoveRotRate = 0.03f;
    static constexpr int DamagewallRemainingTurn = -1;
    static constexpr int sp01TurnInterval = 3;

    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE; ///< The last one that was not IDLE.
    int turnCount = 0;
    float ActTimer = 0;
    float AttackTimer = 0;
    Quat DefRot;
    int ActType = 0;
    Shared<Em016AdjustParam> AdjustParam;
    bool UseDamageWall = false;

    void Init() override;
    void Move() override;
    void Final() override;
    ElementID::ELEMENT GetElementType() const;
    EmStateIndex State() const;
    /// Angry, at half its life or less, or made to appear so.
    bool IsCrazy() const;
    void SetSituation(EmSituation value, bool overwrite = true);
    int IncrementTurnCount() { return ++turnCount; }
    /// The farthest player in a multiplayer battle, else whoever hurt it most lately, else the nearest.
    Ref<PlayerBase> getTargetPlayer();
    /// Breathes the entry's shells from the head until it is changed; none stops the breath.
    void SetBreathEfc(Shared<ShlSequence> entry);

    // Hits (Em016Hit.cpp).
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void SetDamageReaction() override;
    bool ToBigchef() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;
    void OnFreezeSync() override;
    void OnKnockDownSync() override;
    /// The announcing states carry a fire look and a light look; the boss's element keeps one.
    void OnCreateVfx(const VfxClipList& clips) override;
    void setDefaultReaction(bool down);
    void setStunReaction();

    // Marks and fire pools (Em016Field.cpp).
    void SetVfxTargetSp1();
    void SetVfxTargetSp2();
    void SetVfxTargetExplosion();
    size_t GetVfxTargetNum() const { return VfxTargetList.size(); }
    void ClearVfxTarget();
    /// A pool this far ahead, this many degrees off the boss's facing.
    Ref<ShlEm016Firepool> SetFirePool(float offset, float angle);
    Shared<MsgRetainUnitsSync> CreateMessage();
    void AddFireList(Ref<ShlEm016Firepool> pool);
    void DelFireList(Ref<ShlEm016Firepool> pool);
    size_t FirePoolCount() const;
    /// Each pool bursts with the entry's shell, and all are gone.
    void FirePoolExplosion(Shared<ShlSequence> entry);
    void AllShlActionEnd();
    /// Turns and flies for a frame. True on facing the goal, or on coming within `arrival` of it.
    bool DashMove(CharacterActBase& act, Vec3 goal, float speed, bool byRotation, float arrival = 0);

private:
    void Shift(EmStateIndex state);
    void MoveBreath();
    void ClearEverything();

    ::EmState EmState;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    VfxAttackrangeCtrl VfxTarget;
    std::vector<VfxHandle> VfxTargetList;
    Shared<RetainUnitsCtrl> fireCtrl;
    Shared<ShlSequence> breathShlSeq;
    float breathTimeout = 0;
};
