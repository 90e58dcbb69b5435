/*
 * Holds the golem's state that its acts read and change through Em. The think keeps its next step
 * in AttackType, with the last attack and the count of blows beside it, while the mine and beam
 * acts leave indexes, rotations and hammer counters here so that their next run carries on from
 * them. Two bit sets describe the limbs: LimbUnitFlag decides the final mode, and LimbRendererFlag
 * tells which limbs are off the body and so which attacks the think may choose. When
 * ForceFinalModeTurn stands at 0, the think or the pile attack calls ForceFinalModeByCountdown().
 */
#pragma once

#include "battle/enemy/boss/em022/Em022AdjustParam.h"
#include "battle/enemy/boss/em022/Em022States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <array>
#include <map>

class DawnHammerCtrl;
class Em022Limb;
class MsgEm022Sync;
class ShlEm022LandMine;
class VfxAttackrangeCtrl;

namespace engine
{
class Renderer;
}

/// The golem boss: a body with a core and four limbs, each limb a unit of its own that flies off when the golem is
/// knocked down and fights on its own until it re-unites. Knock-downs, not its life, anger it; with every limb dead, or
/// when its countdown runs out, its core lies bare and it only lays mines and fires its beam.
class Em022 : public EnemyBase
{
public:
    using ATTACK_TYPE = Em022AttackType;
    using COMBO_TYPE = Em022ComboType;
    using LIMBS = Em022Limbs;
    using LIMB_UNIT_FLAG = Em022LimbUnitFlag;
    using LIMB_RENDERER_FLAG = Em022LimbRendererFlag;
    using BEAM_TYPE = Em022BeamType;
    using EmStateIndex = Em022State;

    /// Which body renderer draws a limb, and whether it shows while the limb is on the body.
    struct LimbMesh
    {
        std::string RendererName;
        bool DefaultOn = true;
    };

    static constexpr size_t LimbNum = 4;
    // The name arrays below are filled with five entries, four limb rings and the body's own, so
    // NUM must not fall under 5.
    static constexpr size_t RingNum = static_cast<size_t>(LIMBS::NUM);
    static const Vec3 VFX_SCALE_OFFSET;

    void CreateComponent() override { EnemyBase::CreateComponent(); }
    void Init() override;
    void Move() override;
    void Final() override;
    void OnErase() override;

    // Hits, the knock-down gauge and anger (Em022Hit.cpp).
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override { return EnemyBase::OnDamage(mine, other); }
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void OnFreeze(int turnNum) override;
    void OnFreezeSync() override;
    void SetDamageReaction() override;
    bool ToTrap() override { return EnemyBase::ToTrap(); }
    bool ToBigchef() override;
    bool CheckAnger() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;
    void OnKnockDown() override;

    // Modes and states.
    bool IsFinalMode() const { return IsForceFinalMode || LimbUnitFlag == 0; }
    // Looks at the limb bits alone, whereas IsFinalMode() also holds when the mode was forced
    // while bits remained.
    bool IsCoreBreaked() const { return LimbUnitFlag == 0; }
    bool IsPileSignLoop() const;
    bool IsBeamSignLoop() const;
    bool CanPlayRingVfx() const;
    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    /// Breaks the limbs off for good, when the countdown has run out.
    void ForceFinalModeByCountdown();
    void ForceFinalMode();

    // Limbs (Em022Limbs.cpp).
    void SearchLimbUnits();
    void BreakLimb(bool forceFinalMode);
    void UniteLimb();
    // A set bit means the limb is off the body, so these four getters answer true while their bit
    // is clear.
    bool R_Arm() const { return (LimbRendererFlag & LIMB_RENDERER_FLAG::R_ARM) == 0; }
    bool L_Arm() const { return (LimbRendererFlag & LIMB_RENDERER_FLAG::L_ARM) == 0; }
    bool R_Leg() const { return (LimbRendererFlag & LIMB_RENDERER_FLAG::R_LEG) == 0; }
    bool L_Leg() const { return (LimbRendererFlag & LIMB_RENDERER_FLAG::L_LEG) == 0; }
    // These getters fix the slot order of LimbUnits: right arm 0, left arm 1, right leg 2, left
    // leg 3.
    Ref<Em022Limb> RightArmUnit() const { return LimbUnits[0]; }
    Ref<Em022Limb> LeftArmUnit() const { return LimbUnits[1]; }
    Ref<Em022Limb> RightLegUnit() const { return LimbUnits[2]; }
    Ref<Em022Limb> LeftLegUnit() const { return LimbUnits[3]; }
    void SetRightArmUnit(Ref<Em022Limb> unit);
    void SetLeftArmUnit(Ref<Em022Limb> unit);
    void SetRightLegUnit(Ref<Em022Limb> unit);
    void SetLeftLegUnit(Ref<Em022Limb> unit);
    const Em022AdjustParam::_PersonalParam& Personal() const { return PersonalTuning; }

    // Effects.
    void SetRingVfx(size_t index, bool play, bool forceStop);
    void StopResidentVfx(bool forceStop);
    void PlayCoreVfx();
    void StopCoreVfx(bool forceStop);
    void PlayPileSignVfx();
    void StopPileSignVfx();
    void PlayBeamSignVfx();
    void StopBeamSignVfx();
    void StopAllSignVfx();

    // Stage events, drops and the turn sync.
    void StageStartEvent();
    void OnPlayerTurnEndEvent();
    void OnDropItemsEm022(Ref<EnemyBase> enemy);
    void SendUnitTurnSyncEm022();
    void RecvUnitTurnSyncEm022();

    bool toShrink = false;
    bool toBlown = false;
    bool toStun = false;
    bool toDown = false;
    Shared<Em022AdjustParam> AdjustParam;
    ::EmState EmState;
    // Written when an attack is handed to the flow; the think reads it to avoid choosing mines
    // twice running when nobody is near.
    ATTACK_TYPE BeforeAttackType = ATTACK_TYPE::DEFAULT;
    ATTACK_TYPE AttackType = ATTACK_TYPE::THINK;
    COMBO_TYPE ComboType = COMBO_TYPE::NONE;
    // Single punches and drills since the last special attack; at 2 the think resets it and picks
    // a pile or mines.
    int AttackCount = 0;
    int KnockDownCount = 0;
    std::array<Ref<Em022Limb>, LimbNum> LimbUnits;
    int LimbUnitFlag = 0;
    std::vector<LIMBS> BrokenLimbs;
    int LimbRendererFlag = 0;
    std::map<LIMBS, LimbMesh> LimbRendererDic = DefaultLimbMeshes();
    std::array<Ref<engine::Renderer>, RingNum> LimbRenderers;
    std::array<Ref<engine::Node>, RingNum> RingTransList;
    std::array<std::string, RingNum> RingTransName = {"R_Elbow_Ring", "L_Elbow_Ring", "R_Knee_Ring", "L_Knee_Ring",
                                                      "Ring"};
    std::array<std::string, RingNum> RingVfxName = {"efp_em022magiccircle_01", "efp_em022magiccircle_01",
                                                    "efp_em022magiccircle_00", "efp_em022magiccircle_00",
                                                    "efp_em022magiccircle_02"};
    std::array<VfxHandle, RingNum> RingVfxList;
    std::vector<VfxHandle> LimbDeadSparkVfx;
    Shared<VfxAttackrangeCtrl> PileSignAttackRange;
    VfxHandle PileSignVfx1;
    VfxHandle PileSignVfx2;
    float PileSignAttackRangeSize = 3;
    // In the golem's own frame: it is turned by the golem's rotation to give the centre of the
    // angry pile's shell ring.
    Vec3 PileSignAttackrangeOffset{0, 0, 2.4f};
    std::vector<Ref<ShlEm022LandMine>> ShlLandMineList;
    std::vector<Vec2> LandMinePositions;
    // The next layout entry to try; it outlives the act and wraps to 0 after the last entry.
    int LandMinePositionIndex = 0;
    Quat LandMineRot = Quat::Identity;
    VfxHandle CoreVfx;
    Ref<engine::Node> CoreTrans;
    VfxHandle BeamSignVfx;
    // Two beam paths of eight points, kept unturned; the beam's wind-up writes a copy turned by
    // quarter circles into BeamTurnPos.
    std::array<Vec3, 8> BeamTurnPosOrg_M = {Vec3{-6, 0, 6}, {6, 0, 6},  {6, 0, 2},  {-6, 0, 2},
                                            {-6, 0, -2},    {6, 0, -2}, {6, 0, -6}, {-6, 0, -6}};
    std::array<Vec3, 8> BeamTurnPosOrg_N = {Vec3{-6, 0, 6}, {-6, 0, 4},  {6, 0, 4},  {6, 0, 0},
                                            {-6, 0, 0},     {-6, 0, -4}, {6, 0, -4}, {6, 0, -6}};
    std::array<Vec3, 8> BeamTurnPos{};
    float BeamAngle = 0;
    BEAM_TYPE BeamType = BEAM_TYPE::N;
    // The corners stand in order round the arena, so adding 1 to the index moves to a neighbouring
    // corner.
    std::array<Vec3, 4> BeamMovePos = {Vec3{4, 0, 4}, {4, 0, -4}, {-4, 0, -4}, {-4, 0, 4}};
    // Negative until the first beam has ended, which makes Em022ActBeamEnd choose by distance
    // instead of stepping on.
    int BeamPosIndex = -1;
    // The leading :: is needed because the member has the same name as its type and hides it
    // inside the class.
    Shared<::DawnHammerCtrl> DawnHammerCtrl;
    int DawnHammerWaitTurn = -1;
    // Starts at 1 so that the first beam wind-up with a controller already marks hammers;
    // afterwards it restarts from DawnHammerWaitTurn.
    int DawnHammerCounter = 1;
    int DawnHammerAddNum = 0;
    bool IsForceFinalMode = false;
    // Only 0 counts as expired: the starting -1 lets the think carry on as normal.
    int ForceFinalModeTurn = -1;
    Shared<::MsgEm022Sync> MsgEmSync;

private:
    static std::map<LIMBS, LimbMesh> DefaultLimbMeshes();
    void UpdateLimbRenderers();
    void PlaceInTurnQueueAfterKnockDown();
    void ShowFinalModeCount() const;

    Em022AdjustParam::_PersonalParam PersonalTuning;
};
