#pragma once

#include "battle/enemy/boss/em023/Em023AdjustParam.h"
#include "battle/enemy/boss/em023/Em023Lightning.h"
#include "battle/enemy/boss/em023/Em023States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "masterdata/enums/ElementID.h"

class MsgEm023IceSync;
class RetainUnitsCtrl;
class ShlEm023IceBall;
class ShlEm023IcePost;
class ShlEm023Pool;

/// The elemental boss. Its element chooses its repertoire: lasers and fire pools, ice and a healing sleep, rocks and
/// poison, or lightning.
class Em023 : public EnemyBase
{
public:
    using EmSituation = Em023Situation;
    using EmStateIndex = Em023State;

    enum class MoveCheckType
    {
        DISTANCE,
        ROTATION,
    };

    static constexpr float ToAtkDist = 2.5f;
    static constexpr float MoveTimeOut = 4; ///< Seconds.
    static constexpr float MoveRotRate = 0.18f;
    static constexpr float MoveSpd = 6; ///< Units a second.
    static constexpr float DashSpd = 9;
    static constexpr float BodySize = 2;
    static constexpr int SleepTurn = 2;
    static constexpr float RegenerateRate = 0.05f;
    static constexpr size_t IceAtkNum = 1; ///< New posts rise while no more than this many stand.

    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE; ///< The last one that was not IDLE.
    int TurnCount = 0;                            ///< Turns without an ice ball, or turns slept.

    std::vector<Vec3> plPosList; ///< Where the rocks will fall.
    float poisonTime = 0;        ///< Seconds between the pools of a dash.
    float poisonTimer = 0;

    bool area = false; ///< The storm falls in bands.
    /// Where and when the bolts of the coming storm strike: the points of its pattern or of its band layout.
    std::vector<LightningStrike> Strikes;
    std::vector<fixedLightningInfo> fixedlightning; ///< The band layout of the coming storm.
    // The band layouts over each half of the arena, settled at Init.
    std::vector<fixedLightningInfo> lightning_up;
    std::vector<fixedLightningInfo> lightning_down;
    std::vector<fixedLightningInfo> lightning_right;
    std::vector<fixedLightningInfo> lightning_left;
    std::vector<Vec3> IcePosList1; ///< Where the ice posts rise.

    std::vector<float> laserRotationList;
    Vec3 TempTargetUnitPosition; ///< What the lasers are aimed at.

    Em023AdjustParam::IceParam Ice;
    std::vector<Ref<ShlEm023IceBall>> iceBallList;
    std::vector<Ref<ShlEm023IcePost>> icePostList;
    bool toIceBallCreate = true;
    bool toIcePostCreate = false;
    bool NoSleep = false;
    float OrgSleepHP = 0;
    float SleepHP = 1000;
    VfxAttackrangeCtrl SleepAttackRangeVfx;

    // Life and situation (Em023.cpp).
    void Init() override;
    void Move() override;
    void Final() override;
    ElementID::ELEMENT Element() const;
    EmStateIndex State() const;
    void SetSituation(EmSituation value, bool overwrite = true);
    void ResetSleepHP() { SleepHP = OrgSleepHP; }
    bool toSleepBreak() const { return SleepHP <= 0; }
    /// Encases the boss, unless it already is.
    void PlayIceVfx();

    // Hits (Em023Hit.cpp).
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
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
    bool ToTrap() override;
    bool ToBigchef() override;
    bool CheckAnger() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;

    // What it leaves on the field, and how it moves (Em023Field.cpp).
    /// A pool this far from the boss, this many degrees off its facing.
    Ref<ShlEm023Pool> SetPoisonPool(float offset = 0, float angle = 0);
    Ref<ShlEm023Pool> SetFirePool(const UnitBase& at);
    /// Drops a pool whenever `poisonTime` has passed; without `drop` only the clock runs.
    void TrailPoison(bool drop);
    void AddPool(Ref<ShlEm023Pool> pool);
    void DeletePool(Ref<ShlEm023Pool> pool);
    void AllShlActionEnd();
    void AllIcePostBreak();
    bool NeedsIcePosts() const;
    /// The farthest ball that rests more than a body's length away.
    Ref<ShlEm023IceBall> FindIceBall() const;
    Ref<PlayerBase> FindPoisonPlayer() const;
    /// Four directions that depend on where the target stands, and so are the same on every device.
    void SetLaserRotation();
    /// The turn from the boss's facing to its remembered aim.
    Quat AimRotation() const;
    /// Turns and runs for a frame. True on facing the goal, or on coming within `arrival` of it.
    bool DashMove(CharacterActBase& act, Vec3 goal, float speed, MoveCheckType check, float arrival = 0,
                  float turnRate = MoveRotRate);
    void AddIgnoreList(Ref<UnitBase> unit);
    void ResetCollisionList();
    static Vec2 ArenaSize();
    /// How far from the centre the boss's whole body stays inside the arena.
    static Vec2 RoamingExtent();
    static Vec3 PlayersCentroid();

    // Telegraphs (Em023Markers.cpp).
    void ClearVfxTarget();
    void ClearVfxTargetSp2();
    int GetVfxTargetNum() const { return static_cast<int>(VfxTargetList.size() + VfxTargetListArea.size()); }
    void SetVfxTargetCircle(float range);
    void SetVfxTargetSp1();
    /// Settles `Strikes` from a pattern and marks each; a bolt for a player who is not there is left out.
    void SetVfxTargetSp2(const Em023Lightning::Pattern& pattern);
    /// Marks a band and settles `Strikes` from `fixedlightning`.
    void SetVfxTargetSp2Area(Vec3 targetpos, bool isVertical);
    void SetVfxTargetIcePost();
    void SetlaserVfxTarget(Quat rotation);
    const std::vector<VfxHandle>& AreaMarkers() const { return VfxTargetListArea; }
    /// Rows of bolts along x (`vertical`) or z over one half of the arena, earliest first; the boss of three bands
    /// covers the whole arena whichever half is asked for.
    std::vector<fixedLightningInfo> square(bool vertical, bool upOrRight) const;
    static Vec3 getFixedLightningPos(const fixedLightningInfo& linfo) { return {linfo.x, 0, linfo.z}; }

private:
    bool IsIn(EmStateIndex first, EmStateIndex last) const;
    bool IsInSleepState() const { return IsIn(EmStateIndex::sleep_s, EmStateIndex::regenerate); }
    void Shift(EmStateIndex state);
    void CleanUpTelegraphs();
    void MoveSleepEffects();
    void MoveChillEffect();
    void StopIceVfx();
    void SendMsgEm023IceSync();
    void RecvMsgEm023IceSync();

    void ReactToDeath(bool isStaggered);
    void ReactToStagger(bool isStunned);
    void setDefaultReaction(bool down);

    void CreatePoolChannel();
    Ref<ShlEm023Pool> CreatePool(size_t assetIndex, Vec3 position, Quat rotation);
    void AddRotationList(int number);
    Vec3 getLightningPos(const LightningInfo& bolt);
    /// The band layouts and the places of the ice posts, which follow from the arena.
    void fixedPosInit();
    Vec3 FindLaserEnd(Vec3 direction) const;

    ::EmState EmState;
    int StateIdOld = 0;
    // The reactions accepted since the last SetDamageReaction.
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    bool IsIceBallHit = false;

    VfxAttackrangeCtrl VfxTarget;
    std::vector<VfxHandle> VfxTargetList;
    std::vector<VfxHandle> VfxTargetListArea;
    std::vector<VfxHandle> AttachedVfxList;
    std::vector<VfxHandle> AttachedIceChillVfxList;

    Shared<RetainUnitsCtrl> Pools; ///< Of fire or of poison; the other elements have none.
    Shared<MsgEm023IceSync> msgEm023IceSync;
};
