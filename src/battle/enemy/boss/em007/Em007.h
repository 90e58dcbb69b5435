#pragma once

#include "battle/enemy/boss/em007/Em007States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlSequence.h"

class CharacterActBase;
class MsgEm007BrokenShieldSync;
class ShlEm007BrokenShield;

/// The shield knight's tuning.
class Em007AdjustParam : public AdjustParam
{
public:
    enum class THUNDER_POINT_TYPE
    {
        DEFAULT,
        EASY,
    };

    /// What each source adds to the light knight's thunder points.
    struct ThunderPoints
    {
        int Down = 0;
        int ShieldBreak = 0;
        int WeakHit = 0;
        float EnemyAppliedDamageRatio = 0;
        float PlayerAppliedDamageRatio = 0;
        int ShieldHit = 0;
        int TurnEnter = 0;
        int SP = 0;
    };

    /// The rates that a thunder level sets.
    struct damagerate
    {
        float defdamagerate = 0;
        float atkdamagerate = 0;
    };

    float Sp01LoopTime = 15; ///< Frames.
    int BehindPlayerNumber = 3;
    int Sp02BgHitNumEasy = 4;
    int Sp02BgHitNumEasyAnger = 8;
    int Sp02BgHitNum = 6;
    int Sp02BgHitNumAnger = 12;
    int Sp02BgHitNumVH = 8;
    int Sp02BgHitNumAngerVH = 14;
    float MoveTimeoutSec = 2;
    float MoveTimeoutSecVH = 2;
    int shieldBreakNum = 30;
    int shieldBreakNum2 = 50;
    int shieldBreakNum3 = 60;
    int shieldBreakNumVH = 30;
    int shieldBreakNum2VH = 50;
    int shieldBreakNum3VH = 60;
    int HitLimit = 30;
    float VacuumSpd = 0.05f;
    float VacuumRange = 5;
    float VacuumSpdVH = 0.05f;
    float VacuumRangeVH = 5;
    float GuardAngleFW = 180;
    float GuardAngleSp01 = 120;
    ThunderPoints thunderpoints;
    std::vector<ThunderPoints> thunderpointList; ///< By THUNDER_POINT_TYPE.
    std::vector<damagerate> damagerateList;      ///< By thunder level.
};

/// The knight with a shield in its left hand and a sword in its right. It guards blows from the front until its shield
/// breaks, throws the shield round the walls and the sword ahead of it, and in its light form charges itself with
/// thunder.
class Em007 : public EnemyBase
{
public:
    using EmSituation = Em007Situation;
    using EmStateIndex = Em007State;
    using POINT_TYPE = Em007PointType;
    using COUNTINCREMENT_TYPE = Em007Count;

    /// How a dropped shield comes to rest.
    enum class DropType : uint8_t
    {
        IDLE,
        MOVE,
    };

    static constexpr float OverloadTh = 0.4f;
    static constexpr float jumpspeed = 9;
    static constexpr float movespeed = 4;
    static constexpr float angerspeed = 8;
    static constexpr float ToAtkDist = 3;
    static constexpr float ToAtk2Dist = 6.2f;
    static constexpr float MoveRotRate = 0.15f;
    static constexpr int MaxThunderPoint = 300;

    int shieldBreakNum = 0;
    int BehindPlayers = 0;
    int Sp02BgHitNum = 0;
    int Sp02BgHitNumAnger = 0;
    float MoveTimeOut = 0;  ///< Seconds.
    float Sp01LoopTime = 0; ///< Frames.
    int HitLimit = 0;
    float GuardAngleFW = 0;
    float GuardAngleSp01 = 0;
    EmSituation NowSituation = EmSituation::IDLE;
    EmSituation OldSituation = EmSituation::IDLE;
    int turnCount = 0;
    int AngerEternalTurnCount = 0;
    float ActTimer = 0;
    float AttackTimer = 0;
    int shieldhit = 0;     ///< Guarded hits of earlier turns.
    int tempShieldhit = 0; ///< Guarded hits of this turn.
    bool isShield = true;
    Ref<ShlEm007BrokenShield> brokenShieldShl;
    bool sp02Flag = false; ///< The next throw is the shield's.
    bool guardResult = false;
    Vec3 BrokenShieldPos;
    int ThunderPoint = 50;
    std::array<int, 5> CountArray{};
    bool FixThunderPointZero = false;
    int Em007Flag = 0;
    std::vector<Ref<UnitBase>> GuardThunderExclusiveList;
    std::vector<Ref<UnitBase>> GuardThunderAlreadyHitList;
    float dischargeTimer = 0;
    bool isLoweredPoint = false;
    Shared<Em007AdjustParam> AdjustParam;
    Shared<MsgEm007BrokenShieldSync> msgBrokenShieldSync; ///< The shield's state, sent to the guests each turn.

    void Init() override;
    void Move() override;
    void Final() override;
    void OnTurnLeave() override;
    EmStateIndex State() const;
    ElementID::ELEMENT Element() const;
    /// The light rules: a light knight, or one that appears as such.
    bool IsLightRules() const;
    bool IsVeryHard() const;
    void SetSituation(EmSituation value, bool overwrite = true);
    bool debugShift(EmSituation situation);
    int TurnCount() const { return turnCount; }
    void SetTurnCount(int value) { turnCount = value; }
    bool AngerEternal() const { return AngerEternalTurnCount > 3; }
    /// Turns a step toward the largest group of players; true once it faces them, or has none to face.
    bool LookManyPlayers(CharacterActBase& act, float angle);
    /// Not called yet: an act that turns the boss back to its target would call this.
    bool LookBack(Ref<UnitBase> unit) const;
    int FindPlayersNumAround(Ref<UnitBase> targetUnit, float maxAng, float minAng, float maxDist) const;
    /// The player with the most others close around it.
    /// Not called yet: a choice of whom to strike would call this.
    Ref<UnitBase> FindTargetPlayer() const;

    // Hits (Em007Hit.cpp).
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnGuard(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override;
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void OnBigchef() override;
    void OffBigchef() override;
    void SetDamageReaction() override;
    void SetGuardReaction() override;
    void setDefaultReaction(bool down);
    float GetAngleForGuard(HitInfo& mine, HitInfo& other) const;
    bool CheckAnger() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    void AddAngerGauge(HitInfo& mine, HitInfo& other) override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;

    // The shield and the thrown weapons (Em007Shield.cpp).
    /// Not called yet: the shield's sync reads the field itself; a display of the held shield would read this.
    bool IsShield() const { return isShield; }
    /// Not called yet: a hit on the shield, apart from the body, would call this.
    int shieldHit() const { return shieldhit; }
    bool toShieldBreak() const;
    void SetShield();
    void DestroyShield();
    bool DispShield(bool disp);
    bool DispSword(bool disp);
    void CreateShieldShl(const Shared<ShlSequence>& ssq);
    void SetBrokenShieldShl(DropType dropType);
    void SetBrokenShieldPos();
    void SetShlSp01(const Shared<ShlSequence>& ssq, const std::string& joint);
    void SetShlSp02(const Shared<ShlSequence>& ssq, const std::string& joint);
    /// Takes the next, higher number of guarded hits that breaks the shield, or none after the last.
    void RaiseShieldBreakNum();

    // Thunder (Em007Thunder.cpp).
    int ThunderLevel() const;
    /// Not called yet: the light variant's thunder act would ask this.
    bool IsThunderBreak() const { return ThunderPoint == 0; }
    void ChangeThunderPoint(POINT_TYPE type);
    void ChangeThunderPoint(int point, bool limit);
    void OnThunderLevelChange(int newlevel, int oldlevel);
    void OnThunderBreak();
    void SetDamageRateByThunderLevel();
    void IncrementCount(COUNTINCREMENT_TYPE index);
    void ResetCount(COUNTINCREMENT_TYPE index);
    int Count(COUNTINCREMENT_TYPE index) const { return CountArray.at(static_cast<size_t>(index)); }
    void ResetEm007Frags();
    bool HasFlag(int flag) const { return (Em007Flag & flag) != 0; }
    void SetFlag(int flag) { Em007Flag |= flag; }
    void ClearFlag(int flag) { Em007Flag &= ~flag; }

    // Effects and marks (Em007Vfx.cpp).
    void createHeadVfx();
    void createShieldEyeVfx();
    void createSwordVfx();
    void createSwordThundervfx();
    void createShieldThundervfx();
    void createBodyThundervfx();
    void DispShieldVfx(bool disp);
    void CreateAllVfx();
    void StopVfx();
    void SetVfxTargetSp1();
    void SetVfxTargetSp2();
    void SetVfxTargetSp3(float size);
    void ClearVfxTarget();
    int GetVfxTargetNum() const { return static_cast<int>(VfxTargetList.size()); }
    void SpawnFallingArrowVFX(HitInfo& attacker, HitInfo& mine);
    /// Plays an effect at a joint of the knight, following it.
    VfxHandle PlayAttached(const std::string& name, const std::string& joint, Vec3 scale) const;

    std::string darkheadVfxName = "efp_em007head_00";
    std::string darkheadVfxNameAnger = "efp_em007headangry_00";
    std::string darkshieldEyeVfxName = "efp_em007eyes_00";
    std::string darkswordVfxName = "efp_em007swordlight_00";
    std::string lightheadVfxName = "efp_em007headthunder_04";
    std::string lightheadVfxName2 = "efp_em007head_00"; ///< Kept with the tuning of the effects; nothing plays it.
    std::string lightheadVfxName3 = "efp_em007head_00";
    std::string lightheadVfxNameAnger = "efp_em007headangry_00";
    std::string lightshieldthunderVfxName = "efp_em007shieldthunder_00";
    std::string lightshieldEyeVfxName = "efp_em007eyes_04";
    std::string lightswordVfxName = "efp_em007swordlight_04";
    std::string lightswordthunderVfxName = "efp_em007swordthunder_00";
    std::string lightbodythunderVfxName = "efp_em007bodythunder_00";
    std::string GuardVfxName = "efp_em007guard_00";

private:
    void Shift(EmStateIndex state);
    void Em007OnMyTurnEnter();
    void Em007OnTurnEnter();
    void SendUnitTurnSyncShield();
    void RecvUnitTurnSyncShield();
    Ref<engine::Renderer> PlainMesh(size_t index) const;
    void ReadTuning();

    ::EmState EmState;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    std::array<int, 8> pointList{};
    std::array<float, 8> damagerateList{};
    float enemydamageratio = 0;
    float playerdamageratio = 0;
    VfxAttackrangeCtrl VfxTarget;
    std::vector<VfxHandle> VfxTargetList;
    VfxHandle headVfx;
    VfxHandle shieldEyeVfx;
    VfxHandle swordVfx;
    VfxHandle ShieldThunderVfx;
    VfxHandle SwordThunderVfx;
    VfxHandle BodyThunderVfx;
    std::vector<VfxHandle> GuardVfxList;
};
