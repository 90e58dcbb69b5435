#pragma once

#include "battle/enemy/boss/em018/Em018States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"

class Em018AdjustParam;
class ShlEm018BlackHole;
class ShlEm018ChoJyuBarrier;
class ShlEm018GravitonSphereCtrl;

/// The gravity boss: it pulls the players in, opens a black hole that strikes on its next turn, blasts the ground
/// around it, punches and tackles; one of its kinds also fills the arena with graviton spheres and raises a barrier.
class Em018 : public EnemyBase
{
public:
    using EmSituation = Em018Situation;
    using EmStateIndex = Em018State;

    float SKILL_SP2_RANGE = 7.5f;
    float SKILL_SP2_RANGE_VH = 10;
    Shared<Em018AdjustParam> adjparam;
    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE;
    std::vector<int> Rno;
    std::vector<int> EmRno;
    int turnCount = 0;
    bool mistakeBlackHole = false; ///< The last black hole has caught no player yet.
    float ActTimer = 0;            ///< Seconds.
    float AttackTimer = 0;         ///< Seconds, at most 1.
    int StateIdOld = 0;
    int AttackCount = 0; ///< Punches left in the chain.
    bool ToBlackHoleAttackCombo = false;
    bool AbaddonGravityFlg = false;
    bool ToWallBlownPunch = false;
    bool IsAnother = false;
    bool AnotherBlackHoleTriggerFlg = false;
    int AnotherBlackHoleInterval = 0;
    bool AddGravitonWaveToPunch = false;
    bool AnotherChoJyuBariierFlg = false;
    bool AnotherHalvingHpFlg = false;
    int AnotherGravitonSphereCount = 1;
    Ref<ShlEm018BlackHole> ShlBlackHole;
    VfxAttackrangeCtrl VfxTarget;
    std::vector<VfxHandle> VfxTargetList;
    Ref<ShlEm018GravitonSphereCtrl> GravitonSphereCtrl;
    Ref<ShlEm018ChoJyuBarrier> ShlChoJyuBarrier;
    Vec3 AvoidDir;

    void Init() override;
    void Move() override;
    void Final() override;
    EmStateIndex State() const;
    void Shift(EmStateIndex state);

    void SetSituation(EmSituation value, bool overwrite);
    void CreateBlackHole();
    void AttackBlackHole();
    void DeleteBlackHole();
    /// Closes the black hole unless the flow has gone on to another state of the black-hole special.
    void CheckFinalBlackHole();
    void CreateAbaddon();
    void FinishChoJyuBarrier();
    /// Forgets spheres that are gone; true while spheres remain or a barrier stands.
    bool CheckGravitonSphere();
    void InitSphere();
    void ClearVfxTarget();
    void SetVfxTargetSp2();
    void InitVacuumPlayers();
    /// One frame of the pull; true while it lasts.
    bool MoveVacuumPlayers(const std::vector<Ref<PlayerBase>>& players);
    /// Not called yet: a drawing-in of every player at once would call this.
    int VacuumPlayers(float spd);
    /// One frame of a straight move; true on arrival.
    bool MoveToTarget(Ref<UnitBase> unit, float speed);
    bool MoveToTarget(Vec3 position, float speed);
    void OnCounter(HitInfo& attackerHit);
    void ForceAddKnockDownGauge(int value);
    /// Not called yet: a think step that acts on the boss's own turn count would read this.
    int TurnCount() const { return turnCount; }
    /// Not called yet: a think that counts its own turns would call this.
    int IncrementTurnCount() { return ++turnCount; }
    bool MisstakeBlackHole() const { return mistakeBlackHole; }
    void MisstakeBlackHole(bool value) { mistakeBlackHole = value; }
    bool IsVeryHard() const;
    bool HasBarrier() const;

    // Hits.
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
    void setDefaultReaction(bool down);
    bool ToTrap() override;
    bool ToBigchef() override;
    bool CheckAnger() override;
    void OnAnger() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;

private:
    /// The vacuum's duration, speed and the distance down to which it pulls.
    struct VacuumTuning
    {
        float time = 0;
        float speed = 0;
        float limit = 0;
    };
    VacuumTuning Vacuum() const;
    /// The set-up of the first shell that the current act's state lists.
    Shared<::ShlSetup> FirstShellOfAct() const;

    ::EmState EmState;
    bool toShrink = false;
    bool toBlown = false;
    bool toStun = false;
    bool toDown = false;
};
