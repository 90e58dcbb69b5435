#pragma once

#include "battle/enemy/boss/em028/Em028States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

class Em018AdjustParam;
class Em025;
class ShlEm018BlackHole;

/// The mother of slimes: it rushes from wall to wall and lays eggs that hatch into slimes of their own. Its flow
/// decides everything it does, by how much life it has left.
class Em028 : public EnemyBase
{
public:
    using EmSituation = Em028Situation;
    using EmStateIndex = Em028State;

    static constexpr const char* ChildBundle = "battle/em/em025_03_character_bundle.asset";
    /// The way of appearing of every slime hatched from an egg: it carries the poison body.
    static constexpr WaveUnitAppearType ChildAppearType = WaveUnitAppearType::Em025ChildOfEm028;

    float SKILL_SP2_RANGE = 7.5f;
    Shared<Em018AdjustParam> adjparam;
    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE;
    int turnCount = 0;
    float ActTimer = 0;
    float AttackTimer = 0;
    int StateIdOld = 0;
    int ChildEnemyId = 0;
    std::vector<Ref<Em025>> Children; ///< In the order of their birth.
    int BirthNum = 4;                 ///< Eggs of one egg attack.
    bool BirthChildReq = false;
    Vec3 BirthPos;
    Ref<ShlEm018BlackHole> ShlBlackHole; ///< A black hole of the gravity boss's kind, or none.

    void Init() override;
    void Move() override;
    void Final() override;
    /// Not called yet: a think step that tells the state machine the boss's situation would call this.
    void SetSituation(EmSituation value, bool overwrite = true);
    void ClearVfxTarget();
    /// Closes the black hole, if one is open.
    void DeleteBlackHole();
    /// An egg has landed there: a slime is born at the next frame.
    void SetBirthChildReq(Vec3 position);
    /// Where egg number `num` of an egg attack lands: a fan ahead of the boss, held inside the walls.
    Vec3 GetBirthChildrenPos(int num) const;
    void BirthChild();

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
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;

private:
    void Shift(EmStateIndex state);

    ::EmState EmState;
    bool toShrink = false;
    bool toBlown = false;
    bool toStun = false;
    bool toDown = false;
    VfxAttackrangeCtrl VfxTarget;
};
