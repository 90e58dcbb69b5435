/*
 * Builds a stage object from its set-ups and drives it frame by frame. CreateOm makes the node and
 * the unit, CreateComponent adds the controllers that the set-up asks for, and Init connects and
 * fills them. Move steps the flow, its act, the shapes and the sequences, while MoveSecond,
 * MoveExit and MoveAfter see to the shown position, walls, shadow and HUD panel. An object without
 * a flow has no OmActionManager, and the tests for it guard the controllers that come with a flow.
 */
#include "battle/object/framework/OmBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/ObjectPoolSingleton.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropData.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Strings.h"
#include "engine/render/Camera.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"
#include "ui/battle/BattleHudManager.h"

namespace om_base
{
constexpr int FallbackPower = 100;
constexpr float SmallestWallRadius = 0.000001f;

// Fills the caller's slot and gives the controller its unit in one step. The slot is a reference,
// so the member itself is set.
template <class Controller>
void Add(engine::Node& node, Ref<Controller>& slot, Ref<UnitBase> unit)
{
    slot = node.AddComponent<Controller>();
    slot->Unit = unit;
}
} // namespace om_base

Ref<OmBase> OmBase::CreateOm(Shared<::OmSetup> setup, Shared<::OmModelSetup> modelSetup)
{
    const auto root = BattleRootManager::Instance()->GetNode();
    // Without a prefab the object gets an empty node named after its model set-up, less the
    // suffix: "om0400.om_model_setup" becomes "om0400".
    const auto node = modelSetup->Prefab
                          ? engine::Instantiate(modelSetup->Prefab, root)
                          : engine::Node::Create(engine::ReplaceAll(modelSetup->Name, ".om_model_setup", ""), root);
    const auto object = setup->AddUnitComponent(node).As<OmBase>();
    // The node already hangs under the battle root here, so it has to be destroyed or it would
    // stay behind without a unit. The caller gets null and has to expect it.
    if (!object)
    {
        node->Destroy();
        return nullptr;
    }
    node->SetLocalScale(Vec3::One * modelSetup->ModelScale);
    object->ModelSetup = modelSetup;
    // Starts with nothing to drop. It has to exist before Init, as InitUnitParam writes the fruit
    // type from the master data into it.
    object->DropData =
        New<::DropData>(object, /*gold=*/0, /*treasureType=*/0, std::vector<int>{}, /*secretNoteType=*/0);
    object->UnitParam = UnitParam::GenerateUnitParam();
    object->UID = GameMain::Instance()->OmUID.generateUID();
    object->ChangeMoveLine(UnitManager::MOVE_LINE::OM);
    return object;
}

void OmBase::CreateComponent()
{
    using om_base::Add;
    UnitBase::CreateComponent();
    const auto setup = OmSetup();
    engine::Node& node = *GetNode();

    Animator = GetComponent<engine::Animator>();
    // Animator is emptied as the component is destroyed, so the test for MotionCtrl below no
    // longer counts it.
    if (Animator && !setup->AnimatorController)
        std::exchange(Animator, nullptr)->Destroy();
    SetAnimatorController(setup->AnimatorController);
    if (Animator || setup->FsmFlow)
        Add(node, MotionCtrl, this);
    if (setup->FsmFlow)
        CreateFlowComponents();
    if (setup->Collision)
        Add(node, CollisionManager, this);
    // Added without a condition, as InitDamage and UpdatePanel use it untested.
    Add(node, DamageCtrl, this);
}

void OmBase::CreateFlowComponents()
{
    using om_base::Add;
    engine::Node& node = *GetNode();
    // Exists only with a FsmFlow, so a test for it also answers whether the sequence controllers
    // and ShlManager below were created.
    Add(node, OmActionManager, this);
    CreateMainFsm();
    for (auto* effects :
         {&VfxSequenceCtrlBody, &VfxSequenceCtrlActionMain, &VfxSequenceCtrlActionSub, &VfxSequenceCtrlMotion})
        Add(node, *effects, this);
    for (auto* sounds : {&SeSequenceCtrlActionMain, &SeSequenceCtrlActionSub, &SeSequenceCtrlMotion})
        Add(node, *sounds, this);
    Add(node, QuakeSequenceCtrlMain, this);
    Add(node, QuakeSequenceCtrlSub, this);
    Add(node, CameraSequenceCtrl, this);
    Add(node, ShlManager, this);
}

void OmBase::Init()
{
    UnitBase::Init();
    InitMotion();
    // Goes before InitDamage, which takes the maximum HP from UnitParam.
    InitUnitParam();
    InitDamage();
    if (OmActionManager)
    {
        OmActionManager->ActionPool = ObjectPoolSingleton::Instance()->OmActionPool;
        Fsm->Flow = OmSetup()->FsmFlow;
        ListenToFsm(Fsm);
    }
    if (CollisionManager)
        InitCollision();
    CreateShadow();
    EnumMesh();
    if (HasPanel())
        InitPanel();
    UnBreakable = OmSetup()->UnBreakable;
}

void OmBase::InitMotion()
{
    if (!MotionCtrl)
        return;
    MotionCtrl->Init();
    MotionCtrl->Unit = this;
    if (const auto motions = OmSetup()->MotionList)
        MotionCtrl->AddMotionList(motions);
    // The controllers for motion effects and sounds come with the flow, so without one there is
    // nothing to connect.
    if (!OmActionManager)
        return;
    MotionCtrl->SetMotionCallback.Add(VfxSequenceCtrlMotion.Get(), &VfxSequenceCtrl::SetVfxSequenceByMotion);
    MotionCtrl->SetMotionCallback.Add(SeSequenceCtrlMotion.Get(), &SeSequenceCtrl::SetSeSequenceByMotion);
}

void OmBase::InitUnitParam()
{
    const auto row = MasterDataSystem::Instance()->OmData().GetData(om_id, /*noWarning=*/true);
    // An object without a row in the master data is still usable: it has 1 HP, a power and magic
    // of 100 and no fruit set here.
    if (!row)
    {
        UnitParam->Hp = 1;
        SetPower(om_base::FallbackPower);
        SetMagic(om_base::FallbackPower);
        return;
    }
    UnitParam->TypeId = row->type_id;
    UnitParam->Hp = row->hp;
    SetPower(row->atk_pl, row->atk_em);
    SetMagic(row->magic_pl, row->magic_em);
    DropData->FruitAddRate = 0;
    DropData->FruitType = row->fruit_type;
}

void OmBase::InitDamage()
{
    DamageCtrl->OnNoReaction = std::bind_front(&UnitBase::OnNoReaction, this);
    DamageCtrl->OnShrink = std::bind_front(&UnitBase::OnShrink, this);
    DamageCtrl->OnBlown = std::bind_front(&UnitBase::OnBlown, this);
    DamageCtrl->OnFreeze = std::bind_front(&UnitBase::OnFreezeDamage, this);
    // The maximum is set first, as FillHP depends on it.
    DamageCtrl->SetHPMax(UnitParam->Hp);
    DamageCtrl->FillHP();
}

void OmBase::InitCollision()
{
    CollisionManager->Init();
    CollisionManager->Unit = this;
    ListenToCollisions();
    // Shapes can exist without motions, so the callback is added only where there is a MotionCtrl
    // to call it.
    if (MotionCtrl)
        MotionCtrl->SetMotionCallback.Add(
            this, [this](Shared<MotionListData> motion) { CollisionManager->SetMotionCallback(*motion); });
    CollisionManager->SetHitGroup(HIT_GROUP::OM);
    CollisionManager->SetPushGroup(HIT_GROUP::OM);
    CollisionManager->PushWeightBase = OmSetup()->PushWeight;
    CollisionManager->SetCollisionSequence(OmSetup()->Collision);
    CollisionManager->SetGamePlane(StageCtrl::Instance()->WorldToGameRot);
}

void OmBase::InitPanel()
{
    HpGaugeDisp = true;
    HpDisp = true;
    // The context is made even when there is no HUD yet; UpdatePanel hands it over in any later
    // frame that has one.
    BattleHudCharacterContext = New<::BattleHudCharacterContext>();
    BattleHudCharacterContext->IndexId = static_cast<int>(UID);
    BattleHudCharacterContext->Type = BattleHudCharacterContext::CharacterType::OM;
    if (const auto hud = BattleHudManager::Instance())
        hud->AddCharacter(BattleHudCharacterContext);
}

void OmBase::Move()
{
    // Requests made since the last Move become this frame's flags, and the request is cleared, so
    // each lasts for one Move.
    InstantFlag = std::exchange(InstantFlagReq, 0);
    UnitBase::Move();
    if (OmActionManager)
    {
        // The flow goes before the act, and the motion's state is published after both, so the
        // flow's next update can react to it.
        Fsm->CallUpdate();
        OmActionManager->Move();
        PublishMotionState();
    }
    if (CollisionManager)
    {
        // The shapes run on ElapsedTime, not on the motion's frame, so an act that resets it
        // starts them over.
        CollisionManager->SetMotionFrame(ElapsedTime);
        CollisionManager->Move(Busy());
    }
    if (OmActionManager)
        MoveSequences();
    // Kill waits until the flow, shapes and sequences have had their step.
    if (EraseReq)
        Kill();
    MoveTotalDamage();
}

void OmBase::PublishMotionState()
{
    if (!Animator)
        return;
    Fsm->SetParameter("MotionFrame", MotionFrame());
    // Only true is written here; SetMotion sets the parameter back to false when a new motion
    // starts.
    if (MotionCtrl->IsMotionEnd)
        Fsm->SetParameter("IsMotionEnd", true);
    if (MotionCtrl->IsMotionLoopEnd)
        Fsm->SetParameter("IsMotionLoopEnd", true);
}

void OmBase::MoveSequences()
{
    VfxSequenceCtrlBody->Move();
    VfxSequenceCtrlMotion->Move();
    SeSequenceCtrlMotion->Move();
    ShlManager->Move();
    QuakeSequenceCtrlMain->Move(MotionCtrl);
    QuakeSequenceCtrlSub->Move(MotionCtrl);
}

void OmBase::MoveTotalDamage()
{
    if (!TotalDamageDisp)
        return;
    // Counts in frames of 1/60 s. Clearing the flag below makes the total appear once per request.
    DamageDispTimer += DeltaTime60();
    if (DamageDispTimer < DamageDispTime)
        return;
    DamageCtrl->DispTotalDamage();
    TotalDamageDisp = false;
}

void OmBase::MoveSecond()
{
    if (OmActionManager)
        OmActionManager->MoveSecond();
    // The shown place follows the real one at a limited speed, so a jump of Position looks like a
    // quick slide. With a DispPositionInterSpeed of 0.5 and a DeltaTime60 of 2, it moves by 1 at
    // most.
    DispRotation = engine::RotateTowards(DispRotation, Rotation, DispRotationInterSpeed * DeltaTime60());
    DispPosition = engine::MoveTowards(DispPosition, Position, DispPositionInterSpeed * DeltaTime60());
    SweepWalls();
}

void OmBase::SweepWalls()
{
    const auto setup = OmSetup();
    // A radius of practically zero turns the test off, just as PushScr does.
    if (!setup->PushScr || setup->BgCollisionSize <= om_base::SmallestWallRadius)
        return;
    // The offset is along the world's Z axis and does not turn with the object.
    const Vec3 offset{0, 0, setup->BgCollisionOfsZ};
    BgHitInfo wall;
    // The whole way from OldPosition is tested, not just its end, so a fast object cannot pass
    // through a thin wall between two frames.
    if (!BgCollision::Instance()->IsHit(OldPosition + offset, Position + offset, setup->BgCollisionSize, wall, this))
        return;
    OnScrPush(wall);
    OnPostScrPush(wall);
}

void OmBase::MoveExit()
{
    GetNode()->SetPosition(UnitUtil::ToDispPosition(DispPosition));
    GetNode()->SetRotation(UnitUtil::ToDispRotation(DispRotation, DispRotationBlendRate));
}

void OmBase::MoveAfter()
{
    UnitBase::MoveAfter();
    if (OmActionManager)
        OmActionManager->MoveAfter();
    // Flat drops the height, so the shadow stays on the ground while the object is in the air.
    if (ShadowEff)
        ShadowEff->GetNode()->SetPosition(UnitUtil::ToDispPosition(DispPosition.Flat()));
    // Advanced after the shapes have used it in Move, so a reset to 0 during Move reaches them as
    // frame 0.
    ElapsedTime += DeltaTime60();
    UpdateIsInScreen();
    if (HasPanel() && BattleHudCharacterContext)
        UpdatePanel();
}

void OmBase::UpdateIsInScreen()
{
    const auto camera = engine::Camera::Main();
    // Without a camera the point is zero, which fails the test below, as the screen's edges do not
    // count as inside.
    const Vec3 point =
        camera ? camera->WorldToViewportPoint(GetNode()->Position() + Vec3::Up * OmSetup()->UIOffset) : Vec3::Zero;
    IsInScreen = point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

void OmBase::UpdatePanel()
{
    auto& panel = *BattleHudCharacterContext;
    // A living object never shows 0: an HP of 0.4 is cut to 0 and then raised to 1. Only a dead
    // one may show 0.
    panel.SetHp(std::max(static_cast<int>(DamageCtrl->HP()), IsDead ? 0 : 1));
    panel.SetHpMax(static_cast<int>(DamageCtrl->HPMax()));
    panel.Position = panel.DamagePosition = UnitUtil::ToDispPosition(Position);
    panel.Shapes = Meshes;
    panel.Height = OmSetup()->UIOffset;
    if (const auto hud = BattleHudManager::Instance())
    {
        hud->UpdateCharacter(BattleHudCharacterContext);
        UseHpGauge = true;
    }
}

void OmBase::Final()
{
    UnitBase::Final();
    DeleteShadow();
    // The sequence controllers are null without a flow. Those that belong to a single act are
    // ended by OmActBase::Final.
    if (OmActionManager)
    {
        OmActionManager->Final();
        VfxSequenceCtrlBody->Final();
        VfxSequenceCtrlMotion->Final();
        SeSequenceCtrlMotion->Final();
        QuakeSequenceCtrlMain->Final();
        QuakeSequenceCtrlSub->Final();
        CameraSequenceCtrl->Final();
        ShlManager->Final();
    }
    // The HUD may be gone already, and only an object with a panel has a context to remove.
    if (const auto hud = BattleHudManager::Instance(); hud && BattleHudCharacterContext)
        hud->RemoveCharacter(BattleHudCharacterContext);
}

void OmBase::OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm)
{
    // Cleared on entry, so the end of the previous state's act is not taken for the end of this
    // one's.
    fsm->SetParameter("IsActionEnd", false);
    // A state without this component sets no new act. The fsm is passed along because the act
    // tells main from sub by it.
    if (const auto state = fsm->CurrentState().FindData<FsmComponentOm>())
        OmActionManager->SetAction(state->ActionName.empty() ? "OmActDefault" : state->ActionName, state->OmActParam,
                                   fsm);
}

void OmBase::OnCreateVfx(const VfxClipList& clips)
{
    // Without a current act the clips are not placed here.
    if (const auto act = CurrentAct())
        act->OnCreateVfx(clips);
}

Shared<OmSetup> OmBase::OmSetup() const
{
    return UnitSetup.As<::OmSetup>();
}

Shared<OmModelSetup> OmBase::OmModelSetup() const
{
    return ModelSetup.As<::OmModelSetup>();
}

Shared<OmActBase> OmBase::CurrentAct() const
{
    return OmActionManager ? OmActionManager->CurrentAction : nullptr;
}

bool OmBase::IsMotionEnd() const
{
    return MotionCtrl && MotionCtrl->IsMotionEnd;
}

float OmBase::MotionFrame() const
{
    return MotionCtrl ? MotionCtrl->MotionFrame : 0;
}

void OmBase::SetMotion(const std::string& name, float startFrame, float interFrame, Shared<CollisionSequence> collision)
{
    // Objects without motions ignore the call, including its shapes, so acts need not ask first.
    if (!MotionCtrl)
        return;
    MotionCtrl->SetMotion(name, startFrame, interFrame);
    if (collision && CollisionManager)
        CollisionManager->RequestCollisionSequence(collision);
    // Without this, the flow would still see the end of the previous motion, since
    // PublishMotionState never writes false.
    if (Fsm)
        Fsm->SetParameter("IsMotionEnd", false);
}

void OmBase::SetAnimatorController(Shared<engine::AnimatorController> controller)
{
    if (controller && Animator)
        Animator->SetController(controller);
}

void OmBase::CreateShadow()
{
    // Init and OmResurrect both come here, so an old shadow is removed first and there are never
    // two.
    DeleteShadow();
    const auto model = OmModelSetup();
    if (model->ShadowType != OmModelSetup::SHADOW_TYPE::CIRCLE)
        return;
    ShadowEff = VfxSystem::Instance()->Play("efp_shadowfix_00", GetNode(), DeltaTimeCtrl);
    ShadowEff->GetNode()->SetLocalScale({model->ShadowScaleX, 1, model->ShadowScaleZ});
    // The shadow hangs on the object's node, so without this the node's scale would be applied on
    // top of the model's shadow scale.
    ShadowEff->IgnoreParentScale = true;
}

void OmBase::DeleteShadow()
{
    // The member is emptied as the effect is stopped, so a second call does nothing and MoveAfter
    // no longer moves it.
    if (ShadowEff)
        std::exchange(ShadowEff, nullptr)->StopForce();
}

void OmBase::DropItems()
{
    if (!DropData)
        return;
    DropData->DropItems(/*isBoss=*/false);
    DropData->DropFruitOm();
}

void OmBase::SetPower(int vsPlayer, int vsEnemy)
{
    UnitParam->Power = UnitParam->Power_vsPl = vsPlayer;
    // A negative vsEnemy means the same value as against players: (100, -1) gives 100 for both,
    // while (100, 0) gives 0 against enemies.
    UnitParam->Power_vsEm = vsEnemy < 0 ? vsPlayer : vsEnemy;
}

void OmBase::SetMagic(int vsPlayer, int vsEnemy)
{
    UnitParam->MagicPower = UnitParam->Magic_vsPl = vsPlayer;
    UnitParam->Magic_vsEm = vsEnemy < 0 ? vsPlayer : vsEnemy;
}

void OmBase::OmResurrect()
{
    // Brings back the state, the shadow and the display, but neither HP nor scale, which callers
    // restore themselves if needed.
    IsDead = false;
    CreateShadow();
    SetDisp(true);
}

void OmBase::HPGaugeDemo()
{
    // Objects without a panel have no gauge, so this and the gauge methods below do nothing for
    // them.
    if (HasPanel())
        HPGaugeDemoForOM();
}

void OmBase::HPGaugePlayerStandby()
{
    if (HasPanel())
        HPGaugePlayerStandbyForOM(TurnDisp, HpDisp);
}

void OmBase::HPGaugePlayerMove()
{
    if (HasPanel())
        HPGaugePlayerMoveForOM();
}

void OmBase::HPGaugeEnemyMove()
{
    if (HasPanel())
        HPGaugeEnemyMoveForOM();
}

void OmBase::HPGaugeDamage()
{
    if (HasPanel())
        HPGaugeDamageForOM(HpDisp);
}

void OmBase::HPGaugeDead()
{
    if (HasPanel())
        HPGaugeDeadForOM(HpDisp);
}

/// Kinds that behave wholly through their set-ups and flows.
class Om0908 : public OmBase
{
};

class Om9999 : public OmBase
{
};

REFLECT(OmBase, UnitBase);
REFLECT(Om0908, OmBase);
REFLECT(Om9999, OmBase);
