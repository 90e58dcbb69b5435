/*
 * Builds a shell from its set-up and makes it ready to run. CreateShl chooses the move line,
 * creates the node and the unit, and then fills in the pose, the parents, the inherited records,
 * the attachment and the attack rates. CreateComponent only adds the parts, and Init connects them
 * to the shell, its flow and the stage. Init reads ParentShl and ParentUnit, so both are set
 * before the shell joins its move line.
 */
#include "battle/character/PlayerBase.h"
#include "battle/character/VelocityCtrl.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/ObjectPoolSingleton.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/platform/Strings.h"

namespace shl_base_create
{
using MOVE_LINE = UnitManager::MOVE_LINE;

constexpr float BlownMax = 10000;
constexpr float TurnSpeed = 30;
constexpr int EffectSlotCount = 10;

/// A shell runs after its spawner, so that it starts in the same frame; chains of spawns alternate between two lines.
const std::map<MOVE_LINE, MOVE_LINE> MoveLineReplace = {
    {MOVE_LINE::PLAYER, MOVE_LINE::PLAYER_SHELL},
    {MOVE_LINE::PLAYER_SHELL, MOVE_LINE::PLAYER_SHELL_SUB},
    {MOVE_LINE::PLAYER_SHELL_SUB, MOVE_LINE::PLAYER_SHELL_SUB2},
    {MOVE_LINE::PLAYER_SHELL_SUB2, MOVE_LINE::PLAYER_SHELL_SUB},
    {MOVE_LINE::NPC, MOVE_LINE::NPC_SHELL},
    {MOVE_LINE::NPC_SHELL, MOVE_LINE::NPC_SHELL_SUB},
    {MOVE_LINE::NPC_SHELL_SUB, MOVE_LINE::NPC_SHELL_SUB2},
    {MOVE_LINE::NPC_SHELL_SUB2, MOVE_LINE::NPC_SHELL_SUB},
    {MOVE_LINE::ENEMY, MOVE_LINE::ENEMY_SHELL},
    {MOVE_LINE::ENEMY_IDLE, MOVE_LINE::ENEMY_SHELL},
    {MOVE_LINE::ENEMY_DEAD, MOVE_LINE::ENEMY_SHELL},
    {MOVE_LINE::ENEMY_SHELL, MOVE_LINE::ENEMY_SHELL_SUB},
    {MOVE_LINE::ENEMY_SHELL_SUB, MOVE_LINE::ENEMY_SHELL_SUB2},
    {MOVE_LINE::ENEMY_SHELL_SUB2, MOVE_LINE::ENEMY_SHELL_SUB},
    {MOVE_LINE::OM, MOVE_LINE::OM_SHELL},
    {MOVE_LINE::OM_SHELL, MOVE_LINE::OM_SHELL_SUB},
    {MOVE_LINE::OM_SHELL_SUB, MOVE_LINE::OM_SHELL_SUB2},
    {MOVE_LINE::OM_SHELL_SUB2, MOVE_LINE::OM_SHELL_SUB},
    {MOVE_LINE::STAGE_CTRL, MOVE_LINE::STAGE_CTRL},
};

Ref<engine::Node> CreateNode(const ShlSetup& setup)
{
    // A template is instantiated under the battle root. Without one the shell gets a plain node
    // named after the set-up, so "arrow.setup" becomes "arrow".
    if (setup.Template)
    {
        return engine::Instantiate(setup.Template, BattleRootManager::Instance()->GetNode());
    }
    return BattleRootManager::CreateChild(engine::ReplaceAll(setup.Name, ".setup", ""));
}

/// The two enemy families whose shells share their attack rates.
bool PassesRatesOn(const UnitBase& unit)
{
    // Classes are looked up by name, so a family that is not registered simply does not match. IsA
    // also accepts classes derived from the family.
    return std::ranges::any_of(std::array{"Em019", "Em052"}, [&unit](const char* name) {
        const engine::ClassInfo* family = engine::FindClass(name);
        return family && engine::ClassOf(unit).IsA(*family);
    });
}

/// Turns on "EffectN" for each "EffectIdN" of the flow that names a passive of the caster.
void SwitchOnPassiveBranches(SorvaneLibrary::Fsm& fsm, const PlayerBase& caster)
{
    for (int slot = 0; slot < EffectSlotCount; ++slot)
    {
        const std::string id = engine::Format("EffectId{}", slot);
        const std::string branch = engine::Format("Effect{}", slot);
        // If EffectId3 holds 120 and the caster has passive 120, Effect3 becomes true. Both
        // parameters must exist in the flow, and a branch is never switched off here, so its
        // default stays when nothing matches.
        if (fsm.IsIntParameterExist(id) && fsm.IsBoolParameterExist(branch) &&
            std::ranges::find(caster.PassiveId, fsm.GetIntParameter(id)) != caster.PassiveId.end())
        {
            fsm.SetParameter(branch, true);
        }
    }
}
} // namespace shl_base_create

Ref<ShlBase> ShlBase::CreateShl(Shared<::ShlSetup> setup, Vec3 position, Quat rotation, std::vector<int> intParam,
                                Ref<UnitBase> parentUnit, Ref<ShlBase> parentShl, Ref<UnitBase> attachUnit,
                                Shared<::SkillParam> skillParam)
{
    if (!setup || !parentUnit)
    {
        return nullptr;
    }
    // A spawner that has left its move line, as every unit does while the battle closes, spawns nothing.
    const Ref<UnitBase> spawner = parentShl ? Ref<UnitBase>(parentShl) : parentUnit;
    // A player's shell goes to PLAYER_SHELL, its own spawn to PLAYER_SHELL_SUB, the next to
    // PLAYER_SHELL_SUB2 and the one after that back to PLAYER_SHELL_SUB. The look-up comes before
    // the node is made, so a refusal leaves nothing to clean up.
    const auto line = shl_base_create::MoveLineReplace.find(spawner->MoveLine());
    if (line == shl_base_create::MoveLineReplace.end())
    {
        return nullptr;
    }
    const Ref<engine::Node> node = shl_base_create::CreateNode(*setup);
    const Ref<ShlBase> shell = setup->AddUnitComponent(node).As<ShlBase>();
    // The set-up may add no unit, or one that is not a shell; the node made for it would then stay
    // in the scene, so it is destroyed.
    if (!shell)
    {
        node->Destroy();
        return nullptr;
    }
    node->SetLocalPosition(UnitUtil::ToDispPosition(position));
    node->SetRotation(rotation);
    shell->Position = position;
    // The displayed pose starts at the real one; otherwise MoveSecond would ease the shell in from
    // somewhere else during its first frames.
    shell->DispPosition = position;
    shell->Rotation = rotation;
    shell->DispRotation = rotation;
    shell->ParentShl = parentShl;
    shell->ParentUnit = parentUnit;
    shell->IntParam = std::move(intParam);

    shell->InheritRecords(*spawner);
    // Without a unit to attach to this does nothing lasting, because Attach accepts null.
    shell->Attach(attachUnit);
    shell->ChangeMoveLine(line->second);
    shell->InheritRates(skillParam);
    return shell;
}

// The spawner is the parent shell if there is one, so records pass down the chain link by link
// instead of coming from the root unit. Each record is a new object, and one that the spawner
// lacks is left alone.
void ShlBase::InheritRecords(const UnitBase& spawner)
{
    if (spawner.UnitParam)
    {
        UnitParam = ::UnitParam::GenerateUnitParam(*spawner.UnitParam);
    }
    if (spawner.PassiveParam)
    {
        PassiveParam = New<::PassiveParam>(spawner.PassiveParam);
    }
    if (spawner.BuffParam)
    {
        BuffParam = New<::BuffParam>(spawner.BuffParam);
        // Remembered because OnTurnEnterShlBase renews the buffs only when this is not 0.
        InitBuffCount = BuffParam->Count();
    }
    if (ParentShl)
    {
        SkillParam = ParentShl->SkillParam;
    }
    if (CollisionManager && spawner.CollisionManager)
    {
        CollisionManager->SetHitGroup(spawner.CollisionManager->HitGroup());
        CollisionManager->SetPushGroup(spawner.CollisionManager->PushGroup());
    }
}

// Rates are read from the root unit and not from the parent shell, so they do not pile up along a
// chain of spawns. For parents other than players and the two enemy families the mode is NONE, and
// Combine then uses the shell's own rate alone.
void ShlBase::InheritRates(Shared<::SkillParam> skillParam)
{
    const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
    if (!player && !shl_base_create::PassesRatesOn(*ParentUnit))
    {
        AtkDamageRateCalcType = ATK_DAMAGE_RATE_CALC_TYPE::NONE;
        return;
    }
    AtkDamageRateCalcType = ATK_DAMAGE_RATE_CALC_TYPE::CREATE;
    SetAtkDamageRate(ATK_DAMAGE_RATE::PARENT, ParentUnit->GetAtkDamageRate());
    SetAtkPhysicalDamageRate(ATK_DAMAGE_RATE::PARENT, ParentUnit->GetAtkPhysicalDamageRate());
    SetAtkMagicDamageRate(ATK_DAMAGE_RATE::PARENT, ParentUnit->GetAtkMagicDamageRate());
    if (player)
    {
        Level = player->SelectedSkillLevel;
        // For a player's shell this replaces the skill that InheritRecords took from the parent
        // shell: a skill passed to CreateShl comes first, then the player's current one.
        SkillParam = skillParam ? skillParam : player->GetSkillParam();
    }
}

// Only creates the parts. Most of them get their Unit in Init and its steps, so they must not run
// before that.
void ShlBase::CreateComponent()
{
    UnitBase::CreateComponent();
    const Ref<engine::Node> node = GetNode();
    ShlActionManager = node->AddComponent<::ShlActionManager>();
    CollisionManager = node->AddComponent<::CollisionManager>();
    VfxSequenceCtrlBody = node->AddComponent<VfxSequenceCtrl>();
    VfxSequenceCtrlActionMain = node->AddComponent<VfxSequenceCtrl>();
    VfxSequenceCtrlActionSub = node->AddComponent<VfxSequenceCtrl>();
    SeSequenceCtrlActionMain = node->AddComponent<SeSequenceCtrl>();
    SeSequenceCtrlActionSub = node->AddComponent<SeSequenceCtrl>();
    ShlManager = node->AddComponent<::ShlManager>();
    QuakeSequenceCtrlMain = node->AddComponent<QuakeSequenceCtrl>();
    QuakeSequenceCtrlSub = node->AddComponent<QuakeSequenceCtrl>();
    CameraSequenceCtrl = node->AddComponent<::CameraSequenceCtrl>();
    VelocityCtrl = node->AddComponent<::VelocityCtrl>();
    CreateMainFsm();
    DamageCtrl = node->AddComponent<::DamageCtrl>();
}

void ShlBase::Init()
{
    UnitBase::Init();
    UID = GameMain::Instance()->ShellUID.generateUID();
    ShlActionManager->Unit = this;
    ShlActionManager->ActionPool = ObjectPoolSingleton::Instance()->ShlActionPool;
    InitCollision();
    VelocityCtrl->Unit = this;
    InitDamage();
    InitFlow();
    InitSequences();
    ElapsedTime = 0;
    DispRotationInterSpeed = shl_base_create::TurnSpeed;

    // Init needs a live stage, as InitCollision does. The listener added here is removed in Final.
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    stage->EntryShlInTurn.push_back(this);
    stage->OnTurnEnter.Add(this, &ShlBase::OnTurnEnterShlBase);
}

void ShlBase::InitCollision()
{
    CollisionManager->Unit = this;
    ListenToCollisions();
    CollisionManager->SetGamePlane(StageCtrl::Instance()->WorldToGameRot);
    CollisionManager->Init();
    if (ParentShl && ParentShl->CollisionManager)
    {
        // Set after CollisionManager->Init, so that the parent shell's hit group has the last
        // word.
        CollisionManager->SetHitGroup(ParentShl->CollisionManager->HitGroup());
    }
}

void ShlBase::InitDamage()
{
    if (!DamageCtrl)
    {
        return;
    }
    DamageCtrl->Reset();
    DamageCtrl->Unit = this;
    // The callbacks capture a bare this, so they may run only while the shell exists.
    DamageCtrl->OnShrink = [this](HitInfo& mine, HitInfo& other) { return OnShrink(mine, other); };
    DamageCtrl->OnBlown = [this](HitInfo& mine, HitInfo& other) { return OnBlown(mine, other); };
    DamageCtrl->SetHPMax(1);
    DamageCtrl->SetHpPlus(0);
    // Comes after the maximum is set, because it fills up to that value, here a single hit point.
    DamageCtrl->FillHP();
    DamageCtrl->BlownMax = shl_base_create::BlownMax;
}

void ShlBase::InitFlow()
{
    const Shared<::ShlSetup> setup = ShlSetup();
    if (!Fsm || !setup)
    {
        return;
    }
    SEList = setup->SEList;
    // The flow has to be in place before its parameters are looked up below. A flow that declares
    // no Level is left without one.
    Fsm->Flow = setup->FsmFlow;
    ListenToFsm(Fsm);
    if (Fsm->IsIntParameterExist("Level"))
    {
        Fsm->SetParameter("Level", Level);
    }
    if (const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>())
    {
        shl_base_create::SwitchOnPassiveBranches(*Fsm, *player);
    }
}

// Gives the sequence controllers and the shell manager their owner. A controller added in
// CreateComponent needs its line here too; the action, collision, velocity and damage parts get
// theirs in the earlier steps of Init.
void ShlBase::InitSequences()
{
    VfxSequenceCtrlActionMain->Unit = this;
    VfxSequenceCtrlActionSub->Unit = this;
    VfxSequenceCtrlBody->Unit = this;
    SeSequenceCtrlActionMain->Unit = this;
    SeSequenceCtrlActionSub->Unit = this;
    QuakeSequenceCtrlMain->Unit = this;
    QuakeSequenceCtrlSub->Unit = this;
    ShlManager->Unit = this;
    CameraSequenceCtrl->Unit = this;
}
