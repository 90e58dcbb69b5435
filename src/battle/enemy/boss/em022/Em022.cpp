/*
 * Runs the golem's body, its final mode and its turn sync. LimbRendererFlag says which limbs
 * differ from their default look, and Move turns it into visible meshes, hit parts and ring
 * effects. LimbUnitFlag separately keeps which limb units remain; at zero, erasing the golem also
 * reports its core parts and releases their drops. A countdown, lowered at the end of each player
 * turn, leads to the final mode. In multiplayer the master sends this state and the others take it
 * over.
 */
#include "battle/enemy/boss/em022/Em022.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em022/DawnHammerCtrl.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/fsm/Fsm.h"
#include "engine/render/Renderer.h"
#include "net/multi/sync/EnemyMessages.h"
#include "ui/battle/BattleHudManager.h"

REFLECT(Em022, EnemyBase);

const Vec3 Em022::VFX_SCALE_OFFSET{0.333f, 0.333f, 0.333f};

namespace em022
{
constexpr int StageStartPriority = 1000;
constexpr int PlayerTurnEndPriority = 1;
constexpr float BeamSignBillboardOffset = -15;
const Vec3 BeamSignPoint{0, 0, 6};

// Shift and State convert between Em022State and positions in this list, so the names must come in
// the enumerators' order.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em022State)).Values)
        names.emplace_back(name);
    return names;
}
// Searches the registered values instead of testing a range, so a number that falls between two
// enumerators is refused too.
bool IsKnown(int attackType)
{
    const auto values = engine::EnumValues<Em022AttackType>();
    return std::ranges::find(values, static_cast<Em022AttackType>(attackType)) != values.end();
}

/// Whether a peer's record holds what a golem can have: limbs and ring among its own bits, a countdown that has not
/// passed its end and a gauge that is not below empty. Random bytes of the right length read as a record too.
bool IsPossible(const MsgEm022Sync& record)
{
    using Flag = Em022LimbRendererFlag;
    constexpr int AllLimbs = Flag::R_ARM | Flag::L_ARM | Flag::R_LEG | Flag::L_LEG | Flag::RING;
    // -1 is the lowest countdown allowed because ForceFinalModeByCountdown leaves that value
    // behind. A single bit outside the five flags rejects the whole record.
    return (record.LimbFlag & ~AllLimbs) == 0 && record.ForceFinalModeTurn >= -1 && record.KnockDownGaugeMax >= 0;
}
} // namespace em022

// The name is that of the mesh's node, which Init looks for. The flag is the mesh's normal
// visibility: the limbs start visible and the ring hidden.
std::map<Em022::LIMBS, Em022::LimbMesh> Em022::DefaultLimbMeshes()
{
    return {{LIMBS::R_Arm, {"em022_02mod", true}},
            {LIMBS::L_Arm, {"em022_03mod", true}},
            {LIMBS::R_Leg, {"em022_04mod", true}},
            {LIMBS::L_Leg, {"em022_05mod", true}},
            {LIMBS::Ring, {"em022_06mod", false}}};
}

void Em022::Init()
{
    EnemyBase::Init();
    toShrink = toBlown = toStun = toDown = false;
    EmState = ::EmState(em022::StateNames(), *Fsm);

    if (Meshes.empty())
        EnumMesh();
    for (size_t index = 0; index < RingNum; ++index)
    {
        // Cleared before the search, so a mesh that is not found leaves null, which
        // UpdateLimbRenderers skips.
        LimbRenderers[index] = nullptr;
        const std::string& name = LimbRendererDic[static_cast<LIMBS>(index)].RendererName;
        for (const Ref<engine::Renderer>& mesh : Meshes)
        {
            if (mesh && mesh->GetNode()->Name == name)
            {
                LimbRenderers[index] = mesh;
                break;
            }
        }
    }
    // Sets one bit for each limb: four limbs would give 1 + 2 + 4 + 8 = 15. The value falls to 0
    // when no limb unit is left.
    LimbUnitFlag = 0;
    for (size_t index = 0; index < LimbNum; ++index)
        LimbUnitFlag |= 1 << index;
    BrokenLimbs.clear();
    LimbRendererFlag = 0;
    for (size_t index = 0; index < RingNum; ++index)
    {
        RingTransList[index] = FindTransform(RingTransName[index]);
        RingVfxList[index] = nullptr;
    }

    AttackType = ATTACK_TYPE::THINK;
    BeforeAttackType = ATTACK_TYPE::DEFAULT;
    AttackCount = KnockDownCount = 0;
    // The message must exist before the sync handlers run, and Final gives its network id back.
    MsgEmSync = New<::MsgEm022Sync>();
    SendUnitTurnSync.Add(this, &Em022::SendUnitTurnSyncEm022);
    RecvUnitTurnSync.Add(this, &Em022::RecvUnitTurnSyncEm022);
    if (const auto stage = StageCtrl::Instance())
        stage->EntryOnStageStartEvent({this, &Em022::StageStartEvent}, this, em022::StageStartPriority);
    OnDropItems.Add(this, &Em022::OnDropItemsEm022);

    AdjustParam = CharacterSetup() ? CharacterSetup()->AdjustParam.As<Em022AdjustParam>() : nullptr;
    if (!AdjustParam)
    {
        // Default tuning stands in for the missing record, so the code below can read AdjustParam
        // without testing it.
        Log::Error("Em022: the set-up {} carries no Em022AdjustParam", GetNode()->Name);
        AdjustParam = New<Em022AdjustParam>();
    }
    // A way of appearing without a row of its own takes the defaults, among them no hammers (a wait of -1).
    PersonalTuning = AdjustParam->GetParam(AppearType);
    LimbDeadSparkVfx.clear();
    PileSignAttackRange = nullptr;
    PileSignVfx1 = PileSignVfx2 = nullptr;
    // Must come before the DawnHammerCtrl is made further down, since its constructor copies these
    // positions.
    LandMinePositions = AdjustParam->CommonParam.LandMinePositions;
    ShlLandMineList.clear();
    LandMinePositionIndex = 0;
    LandMineRot = Quat::Identity;
    CoreTrans = FindTransform("Core");
    CoreVfx = BeamSignVfx = nullptr;
    BeamType = BEAM_TYPE::N;
    BeamPosIndex = -1;

    DawnHammerWaitTurn = PersonalTuning.DawnHammerParam.WaitTurn;
    DawnHammerCounter = 1;
    DawnHammerAddNum = 0;
    DawnHammerCtrl = nullptr;
    // A wait below 1 leaves DawnHammerCtrl null, so its users have to test for that, as Final
    // does.
    if (DawnHammerWaitTurn >= 1)
        DawnHammerCtrl = New<::DawnHammerCtrl>(Ref<Em022>(this), AdjustParam->CommonParam.DawnHammerShlSetup);

    IsForceFinalMode = false;
    // A value of 1 or more makes StageStartEvent open with the countdown demo; 0 or less means no
    // countdown.
    ForceFinalModeTurn = PersonalTuning.ForceFinalModeTurn;
    if (const auto stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnEndEvent({this, &Em022::OnPlayerTurnEndEvent}, this, em022::PlayerTurnEndPriority);
}

void Em022::Move()
{
    EnemyBase::Move();
    // The ring appears only with both leg bits set and the golem not down. The bit is worked out
    // anew on every Move, so a ring bit taken from a sync record lasts only until then.
    if ((LimbRendererFlag & LIMB_RENDERER_FLAG::R_LEG) != 0 && (LimbRendererFlag & LIMB_RENDERER_FLAG::L_LEG) != 0 &&
        !IsInDown)
    {
        LimbRendererFlag |= LIMB_RENDERER_FLAG::RING;
        InstantFlag |= CharacterBase::NO_TRAP;
    }
    else
    {
        LimbRendererFlag &= ~LIMB_RENDERER_FLAG::RING;
    }
    // During BIGCHEF the meshes, hit parts and rings are left as they are.
    if (!IsBigchef())
        UpdateLimbRenderers();
    // On the ground while down or in BIGCHEF, otherwise in the air.
    SetLandType(IsInDown || IsBigchef() ? ActionParam::LAND_TYPE::LAND : ActionParam::LAND_TYPE::AIR);
    if (PileSignAttackRange && IsPileSignLoop())
        PileSignAttackRange->Move(DeltaTime60());
}

void Em022::UpdateLimbRenderers()
{
    for (size_t index = 0; index < RingNum; ++index)
    {
        const LimbMesh& mesh = LimbRendererDic[static_cast<LIMBS>(index)];
        // A set bit means the opposite of the default, not simply hidden. For an arm, visible by
        // default, it switches the mesh off; for the ring, hidden by default, it switches the mesh
        // on.
        const bool off = (LimbRendererFlag & (1 << index)) != 0;
        if (const Ref<engine::Renderer>& renderer = LimbRenderers[index])
            renderer->SetEnabled(off ? !mesh.DefaultOn : mesh.DefaultOn);
        // Only the limbs have hit parts, so the slots from LimbNum on are left out. The part's bit
        // is set while the limb is off and cleared when it comes back.
        if (index < LimbNum && CollisionManager)
        {
            if (off)
                CollisionManager->CollisionPartFlag |= 1u << index;
            else
                CollisionManager->CollisionPartFlag &= ~(1u << index);
        }
        SetRingVfx(index, off ? !mesh.DefaultOn : mesh.DefaultOn, false);
    }
}

void Em022::Final()
{
    EnemyBase::Final();
    // Each handler that Init added is taken off again, so that neither the sync nor the stage
    // calls a golem that has ended.
    SendUnitTurnSync.Remove(this, &Em022::SendUnitTurnSyncEm022);
    RecvUnitTurnSync.Remove(this, &Em022::RecvUnitTurnSyncEm022);
    if (MsgEmSync)
        MsgEmSync->releaseNetworkId();
    if (const auto stage = StageCtrl::Instance())
    {
        stage->RemoveOnStageStartEvent({this, &Em022::StageStartEvent});
        stage->RemoveOnPlayerTurnEndEvent({this, &Em022::OnPlayerTurnEndEvent});
    }
    OnDropItems.Remove(this, &Em022::OnDropItemsEm022);
    for (VfxHandle& ring : RingVfxList)
    {
        if (ring)
            std::exchange(ring, nullptr)->Stop();
    }
    // Stops the markers of hammers that were announced but not yet dropped.
    if (DawnHammerCtrl)
        DawnHammerCtrl->Final();
    StopAllSignVfx();
    StopCoreVfx(false);
}

void Em022::OnErase()
{
    EnemyBase::OnErase();
    const auto waves = WaveManager::Instance();
    // Waves hear of the core parts only when no limb unit is left. A golem erased with limbs
    // remaining reports nothing here.
    if (LimbUnitFlag != 0 || !waves)
        return;
    for (const WaveManager::EnemyPart& part : waves->EnemyPartList)
    {
        if (part.AppearType == WaveUnitAppearType::Em022Core)
            waves->NotifyDead(part.PositionId);
    }
}

void Em022::OnDropItemsEm022(Ref<EnemyBase> enemy)
{
    const auto waves = WaveManager::Instance();
    // The same condition as in OnErase: treasure of the parts falls only once all limb units are
    // gone, at the position of the enemy passed in.
    if (LimbUnitFlag != 0 || !waves || !enemy)
        return;
    for (const WaveManager::EnemyPart& part : waves->EnemyPartList)
    {
        if (part.DropData)
            part.DropData->DropTreasure(enemy->Position);
    }
}

// States -------------------------------------------------------------------------------------------------------------

Em022::EmStateIndex Em022::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em022::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

// dm_pile counts as part of the sign, so a hit does not interrupt the range display that Move
// advances. IsBeamSignLoop treats dm_beam alike.
bool Em022::IsPileSignLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::pile_sign_l || state == EmStateIndex::dm_pile;
}

bool Em022::IsBeamSignLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::beam_sign_l || state == EmStateIndex::dm_beam;
}

bool Em022::CanPlayRingVfx() const
{
    return State() != EmStateIndex::getup_unite && !IsDead && !IsBigchef();
}

// Final mode ---------------------------------------------------------------------------------------------------------

void Em022::ShowFinalModeCount() const
{
    if (const auto hud = BattleHudManager::Instance())
        hud->CallUpdateAllGolemFinalModeCount(ForceFinalModeTurn);
}

// ForceFinalMode has to run before LimbUnitFlag is cleared, because it returns at once when that
// is 0 and the limbs would not be broken. The lines after it set the final state even if it did
// return early.
void Em022::ForceFinalModeByCountdown()
{
    Fsm->SetParameter("ToBreak", true);
    ForceFinalMode();
    LimbUnitFlag = 0;
    // Ends the countdown: OnPlayerTurnEndEvent ignores anything at or below 0.
    ForceFinalModeTurn = -1;
    IsForceFinalMode = true;
    AttackType = ATTACK_TYPE::BEAM;
}

void Em022::ForceFinalMode()
{
    // Lets the limbs be broken once only: a golem without limb units, or one already in final
    // mode, is left alone.
    if (LimbUnitFlag == 0 || IsForceFinalMode)
        return;
    if (const auto hud = BattleHudManager::Instance())
        hud->CancelGolemFinalModeCount();
    BreakLimb(true);
    IsForceFinalMode = true;
}

void Em022::StageStartEvent()
{
    // The limb units are looked up at the start of the stage instead of in Init.
    SearchLimbUnits();
    if (ForceFinalModeTurn >= 1)
        Shift(EmStateIndex::final_mode_demo);
}

void Em022::OnPlayerTurnEndEvent()
{
    // From 2 the display goes to 1 and then 0. Further turn ends change nothing, so this handler
    // never takes the count below 0.
    if (ForceFinalModeTurn <= 0)
        return;
    --ForceFinalModeTurn;
    ShowFinalModeCount();
}

// Effects ------------------------------------------------------------------------------------------------------------

void Em022::SetRingVfx(size_t index, bool play, bool forceStop)
{
    VfxHandle& ring = RingVfxList.at(index);
    // Asking to play while CanPlayRingVfx refuses, as when dead, falls through to the stopping
    // part below and ends a running ring.
    if (play && CanPlayRingVfx())
    {
        // UpdateLimbRenderers asks on every pass, so a ring that is already playing must not be
        // started again.
        if (ring)
            return;
        const Ref<engine::Node>& bone = RingTransList.at(index);
        ring = VfxSystem::Instance()->Play(RingVfxName.at(index));
        if (ring && bone)
        {
            ring->SetAttachTarget(bone);
            ring->ScaleOffset = VFX_SCALE_OFFSET;
        }
        return;
    }
    if (!ring)
        return;
    if (forceStop)
        ring->StopForce();
    else
        ring->Stop();
    ring = nullptr;
}

void Em022::StopResidentVfx(bool forceStop)
{
    for (size_t index = 0; index < RingNum; ++index)
        SetRingVfx(index, false, false);
    StopCoreVfx(forceStop);
}

void Em022::PlayCoreVfx()
{
    if (CoreVfx)
        return;
    CoreVfx = VfxSystem::Instance()->Play("efp_em022beam_00");
    // Without the Core node the effect still plays, but unattached and at its own scale. The
    // handle is kept either way, so StopCoreVfx can end it.
    if (CoreVfx && CoreTrans)
    {
        CoreVfx->ScaleOffset = VFX_SCALE_OFFSET;
        CoreVfx->SetAttachTarget(CoreTrans);
    }
}

void Em022::StopCoreVfx(bool forceStop)
{
    if (!CoreVfx)
        return;
    if (forceStop)
        CoreVfx->StopForce();
    else
        CoreVfx->Stop();
    CoreVfx = nullptr;
}

void Em022::PlayPileSignVfx()
{
    // The range display and the two effects are checked separately, so a repeated call supplies
    // only what is absent.
    if (!PileSignAttackRange)
    {
        PileSignAttackRange = New<VfxAttackrangeCtrl>();
        PileSignAttackRange->InitCircle(Ref<UnitBase>(this), PileSignAttackrangeOffset, true, false);
        PileSignAttackRange->SetRange(PileSignAttackRangeSize);
    }
    const Ref<engine::Node> hand = FindTransform("R_Hand");
    const auto play = [&](VfxHandle& slot, const char* name) {
        if (slot)
            return;
        slot = VfxSystem::Instance()->Play(name, GetNode(), DeltaTimeCtrl);
        if (slot && hand)
            slot->SetAttachTarget(hand);
    };
    play(PileSignVfx1, "efp_em022terapile_01");
    play(PileSignVfx2, "efp_em022terapile_02");
}

void Em022::StopPileSignVfx()
{
    if (PileSignAttackRange)
        std::exchange(PileSignAttackRange, nullptr)->Final();
    if (PileSignVfx1)
        std::exchange(PileSignVfx1, nullptr)->Stop();
    if (PileSignVfx2)
        std::exchange(PileSignVfx2, nullptr)->Stop();
}

void Em022::PlayBeamSignVfx()
{
    if (BeamSignVfx)
        return;
    // Played in the arena rather than on the golem, so that the golem's own pose cannot carry the path away.
    const Quat turn = Quat::Euler(0, BeamAngle, 0);
    // The point 6 units ahead is turned by BeamAngle before it is converted for display. At 0
    // degrees it lies along the arena's depth, at 90 degrees across it.
    BeamSignVfx = VfxSystem::Instance()->Play(
        BeamType == BEAM_TYPE::M ? "efp_em022beamline_00" : "efp_em022beamline_01",
        UnitUtil::ToDispPosition(turn * em022::BeamSignPoint), turn, Vec3::One, DeltaTimeCtrl);
    if (!BeamSignVfx)
        return;
    // The path is drawn in arena units; the arena's depth is stretched on the screen, and so is the drawing.
    const float depth = (UnitUtil::ToDispPosition(Vec3::Forward) - UnitUtil::ToDispPosition(Vec3::Zero)).Length();
    // Odd quarter turns run across: 90 / 90 = 1 and 270 / 90 = 3, while 180 gives 2. The scale
    // applies to the effect's own axes, so after such a turn its X axis lies along the arena's
    // depth and takes the stretch instead of Z.
    const bool isAcross = std::lround(BeamAngle / 90) % 2 != 0;
    BeamSignVfx->GetNode()->SetLocalScale(isAcross ? Vec3{depth, 1, 1} : Vec3{1, 1, depth});
    // The zigzag lies flat on the floor where the beam will run; turned to face the camera it would leave its path.
    BeamSignVfx->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    BeamSignVfx->BillboardOffset = em022::BeamSignBillboardOffset;
}

void Em022::StopBeamSignVfx()
{
    if (BeamSignVfx)
        std::exchange(BeamSignVfx, nullptr)->Stop();
}

void Em022::StopAllSignVfx()
{
    StopPileSignVfx();
    StopBeamSignVfx();
}

// Turn sync ----------------------------------------------------------------------------------------------------------

void Em022::SendUnitTurnSyncEm022()
{
    const GameMain& game = *GameMain::Instance();
    // Only the master of a multiplayer game sends, and RecvUnitTurnSyncEm022 has the reverse test,
    // so no peer does both.
    if (!game.IsMulti || !game.IsMaster || !MsgEmSync)
        return;
    ::MsgEm022Sync& msg = *MsgEmSync;
    msg.LimbFlag = LimbRendererFlag;
    msg.AttackType = static_cast<int>(AttackType);
    // Both counts travel as single bytes and arrive as values from 0 to 255.
    msg.AttackCount = static_cast<uint8_t>(AttackCount);
    msg.KnockDownCount = static_cast<uint8_t>(KnockDownCount);
    msg.KnockDownGaugeMax = KnockDownGaugeMax;
    msg.ForceFinalModeTurn = ForceFinalModeTurn;
    msg.send(false, true);
}

void Em022::RecvUnitTurnSyncEm022()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || game.IsMaster || !MsgEmSync)
        return;
    ::MsgEm022Sync& msg = *MsgEmSync;
    // Every record in the order sent, so that the newest one is what stays.
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        // A record that cannot be read or is not possible is skipped whole, and the state from the
        // last good one stays.
        if (!msg.receiveDataToClass(index, false) || !em022::IsPossible(msg))
            continue;
        LimbRendererFlag = msg.LimbFlag;
        // An attack that this golem does not know is a peer's mistake: keep ours.
        if (em022::IsKnown(msg.AttackType))
            AttackType = static_cast<ATTACK_TYPE>(msg.AttackType);
        AttackCount = msg.AttackCount;
        KnockDownCount = msg.KnockDownCount;
        KnockDownGaugeMax = msg.KnockDownGaugeMax;
        ForceFinalModeTurn = msg.ForceFinalModeTurn;
    }
    // Clears the skipped records too, so the next sync does not go through the same ones again.
    msg.deleteReceiveDataAll();
}
