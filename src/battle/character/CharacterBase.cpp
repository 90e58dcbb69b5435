/*
 * Builds a battle character from its setup records and carries it from creation to teardown.
 * CreateCharacter instantiates the model prefab, attaches the unit component and hands over the
 * records; CreateComponent adds the controllers to the same node; Init then points them at this
 * character, feeds them from the records and subscribes to motion, damage and turn events. Final
 * ends the controllers, leaves the turn queue, stage and HUD, and gives the pooled records back.
 * The getters at the end combine the per-source rate slots that the rest of the battle code
 * writes.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/VelocityCtrl.h"
#include "battle/character/joint/BoneManager.h"
#include "battle/character/joint/Chain.h"
#include "battle/character/joint/JointCrush.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StateParam.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/ColorManager.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/FlashSequence.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/presentation/sequence/SeSequence.h"
#include "battle/presentation/sequence/SlowSequence.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/audio/AliasTables.h"
#include "core/fsm/Fsm.h"
#include "core/fsm/FsmFlow.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "net/multi/sync/BattleMessages.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudManager.h"
#include "userdata/UserDataCharacter.h"

#include <functional>

namespace character_base
{
/// Long enough ago that a new character does not count as just damaged.
constexpr float NeverDamaged = 10000;
} // namespace character_base

REFLECT(CharacterBase, UnitBase);

// Takes both setups from the bundle, which must not be null because it is dereferenced before any
// check.
Ref<CharacterBase> CharacterBase::CreateCharacter(Shared<::CharacterBundle> bundle)
{
    return CreateCharacter(bundle->UnitSetup, bundle->ModelSetup, bundle);
}

// Returns null if the model has no prefab or if the component that was added is not a
// CharacterBase, so callers must test the result.
Ref<CharacterBase> CharacterBase::CreateCharacter(Shared<::CharacterSetup> unitSetup,
                                                  Shared<::CharacterModelSetup> modelSetup,
                                                  Shared<::CharacterBundle> bundle)
{
    // Checked before anything is instantiated, so this exit leaves no node behind to destroy.
    if (!modelSetup->Prefab)
    {
        Log::Error("{} missing prefab", modelSetup->Name);
        return nullptr;
    }

    const Ref<BattleRootManager> root = BattleRootManager::Instance();
    // Without a BattleRootManager the node is instantiated with a null parent instead of failing.
    const Ref<engine::Node> node = engine::Instantiate(modelSetup->Prefab, root ? root->GetNode() : nullptr);
    const Ref<CharacterBase> character = unitSetup->AddUnitComponent(node).As<CharacterBase>();
    if (!character)
    {
        // The prefab instance already exists at this point, so it has to be destroyed or it would
        // stay in the scene without a unit.
        node->Destroy();
        return nullptr;
    }

    // The records must be in place before Init, which reads the model setup, the bundle and
    // UnitParam.
    character->ModelSetup = modelSetup;
    character->UnitBundle = bundle;
    character->UnitParam = ::UnitParam::GenerateUnitParam();
    character->PassiveParam = ::PassiveParam::GeneratePassiveParam();
    character->BuffParam = ::BuffParam::GenerateBuffParam();
    character->StateParam = ::StateParam::GenerateStateParam();
    character->AddResist = ::StateParam::GenerateStateParam();
    // Takes effect only if Animator has been found already, since SetAnimatorController does
    // nothing while it is null.
    character->SetAnimatorController(unitSetup->AnimatorController);
    return character;
}

// Only creates the controllers and keeps references to them. Most still have no owner afterwards;
// their Unit is set during Init, so they should not be driven before that.
void CharacterBase::CreateComponent()
{
    UnitBase::CreateComponent();

    engine::Node& node = *GetNode();
    ActionPool = New<ObjectPool<CharacterActBase>>();
    // The animator is looked up, not added, so it is null when the node has none.
    Animator = node.GetComponent<engine::Animator>();
    MotionCtrl = node.AddComponent<::MotionCtrl>();
    ActionManager = node.AddComponent<::ActionManager>();
    ActionManagerSub = node.AddComponent<::ActionManager>();
    CollisionManager = node.AddComponent<::CollisionManager>();
    VelocityCtrl = node.AddComponent<::VelocityCtrl>();
    DamageCtrl = node.AddComponent<::DamageCtrl>();
    StatusManager = node.AddComponent<::StatusManager>();
    BuffManager = node.AddComponent<::BuffManager>();
    CreateMainFsm();
    VfxSequenceCtrlBody = node.AddComponent<VfxSequenceCtrl>();
    VfxSequenceCtrlActionMain = node.AddComponent<VfxSequenceCtrl>();
    VfxSequenceCtrlActionSub = node.AddComponent<VfxSequenceCtrl>();
    VfxSequenceCtrlMotion = node.AddComponent<VfxSequenceCtrl>();
    SeSequenceCtrlActionMain = node.AddComponent<SeSequenceCtrl>();
    SeSequenceCtrlActionSub = node.AddComponent<SeSequenceCtrl>();
    SeSequenceCtrlMotion = node.AddComponent<SeSequenceCtrl>();
    QuakeSequenceCtrlMain = node.AddComponent<QuakeSequenceCtrl>();
    QuakeSequenceCtrlSub = node.AddComponent<QuakeSequenceCtrl>();
    FlashSequenceCtrl = node.AddComponent<::FlashSequenceCtrl>();
    SlowSequenceCtrl = node.AddComponent<::SlowSequenceCtrl>();
    CameraSequenceCtrl = node.AddComponent<::CameraSequenceCtrl>();
    ShlManager = node.AddComponent<::ShlManager>();
    ColorManager = node.AddComponent<::ColorManager>();
    BgColorSequenceCtrl = node.AddComponent<::BgColorSequenceCtrl>();
}

void CharacterBase::SetAnimatorController(Shared<engine::AnimatorController> controller)
{
    // If either side is missing, the animator keeps whatever controller it had.
    if (Animator && controller)
        Animator->SetController(std::move(controller));
}

// The order matters in places: InitUnitParam has to run before InitDamage, which reads
// UnitParam->Hp, and before InitHudContext, which reads UnitParam->Job.
void CharacterBase::Init()
{
    UnitBase::Init();
    GetNode()->SetPosition(Position);
    GetNode()->SetRotation(Rotation);
    // Replaces the prefab's own local scale with a uniform one: a ModelScale of 1.5 gives (1.5,
    // 1.5, 1.5).
    GetNode()->SetLocalScale(Vec3::One * CharacterModelSetup()->ModelScale);
    HitDelay = 0;
    ExtendTurn = 0;

    InitAliasTables();
    EnumMesh();
    InitMotion();
    // The main and sub managers draw their acts from one shared pool.
    for (const Ref<::ActionManager>& manager : {ActionManager, ActionManagerSub})
    {
        manager->Unit = this;
        manager->ActionPool = ActionPool;
    }
    InitCollision();
    DamageTimer = character_base::NeverDamaged;
    ChangedPushGroup = false;

    InitUnitParam();
    StatusManager->Unit = this;
    StatusManager->Init();
    BuffManager->Unit = this;
    BuffManager->Init();
    InitDamage();
    VelocityCtrl->Unit = this;
    Fsm->Flow = CharacterSetup()->FsmFlow;
    ListenToFsm(Fsm);
    CreateShadow();

    OnMyTurnEnter.Add(this, &CharacterBase::OnMyTurnEnterCharacterBase);
    // These three subscriptions live on the stage, not on the character, so Final removes the same
    // three. A subscription added here needs its Remove there.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->OnPlayerTurn.Add(this, &CharacterBase::OnPlayerTurn);
        stage->OnTurnEnter.Add(this, &CharacterBase::OnTurnEnter);
        stage->OnTurnLeave.Add(this, &CharacterBase::OnTurnLeave);
    }

    InitHudContext();
    InitBones();
    InitSequences();
    InitAttachedShells();

    // A message still held from before gives up its network id first, so that the new message does
    // not share it with the old one.
    if (MsgUnitStatus)
        MsgUnitStatus->clearNetworkId();
    MsgUnitStatus = New<::MsgUnitStatus>();

    HpGaugeDisp = true;
    SmashHitCount = 0;
    MultiHitCount = 0;
    ToBlown = false;
    ToShrink = false;
    IsAttackHit = false;
    IsAttackGuarded = false;
}

// Later sources win: a sound list in the bundle replaces the one from the character setup. A
// source without a list changes nothing, so the tables keep their earlier value if none supplies
// one.
void CharacterBase::InitAliasTables()
{
    if (const auto& effects = CharacterModelSetup()->VfxCalledList)
        VfxCalledList = effects;
    if (const auto& sounds = CharacterSetup()->SEList)
        SEList = sounds;
    if (const auto bundle = CharacterBundle(); bundle && bundle->SEList)
        SEList = bundle->SEList;
}

// The motion bank comes from the character setup and the switch lists from the model setup, so two
// models of one character can switch motions differently.
void CharacterBase::InitMotion()
{
    MotionCtrl->Init();
    MotionCtrl->Unit = this;
    for (const auto& list : CharacterSetup()->MotionBank)
        MotionCtrl->AddMotionList(list);
    for (const auto& list : CharacterModelSetup()->MotionSwitchList)
        MotionCtrl->AddMotionSwitchList(list);
}

void CharacterBase::InitCollision()
{
    CollisionManager->Init();
    CollisionManager->Unit = this;
    ListenToCollisions();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        CollisionManager->SetGamePlane(stage->WorldToGameRot);

    // A new motion gets its shapes first, then its effects and sounds, then its weapon hand.
    auto& onMotion = MotionCtrl->SetMotionCallback;
    // The lambda turns the event's shared pointer into the reference that CollisionManager takes,
    // so the motion passed to the event must not be null.
    onMotion.Add(this, [this](Shared<MotionListData> motion) { CollisionManager->SetMotionCallback(*motion); });
    onMotion.Add(VfxSequenceCtrlMotion.Get(), &VfxSequenceCtrl::SetVfxSequenceByMotion);
    onMotion.Add(SeSequenceCtrlMotion.Get(), &SeSequenceCtrl::SetSeSequenceByMotion);
    onMotion.Add(this, &CharacterBase::SetMotionCallback);

    const auto setup = CharacterSetup();
    CollisionManager->SetHitGroup(setup->HitGroup);
    CollisionManager->SetPushGroup(setup->PushGroup);
    CollisionManager->PushWeightBase = setup->PushWeight;
}

void CharacterBase::InitDamage()
{
    ::DamageCtrl& damage = *DamageCtrl;
    damage.Reset();
    damage.Unit = this;
    damage.ClearTotalDamage();

    // The bindings hold a plain pointer to this character and must not be called after it is gone.
    // Calls through a virtual such as OnBlown still reach the override in the derived class.
    damage.OnNoReaction = std::bind_front(&UnitBase::OnNoReaction, this);
    damage.OnShrink = std::bind_front(&UnitBase::OnShrink, this);
    damage.OnBlown = std::bind_front(&UnitBase::OnBlown, this);
    damage.OnKnockDown = std::bind_front(&UnitBase::OnKnockDownDamage, this);
    damage.OnBurning = std::bind_front(&UnitBase::OnBurningDamage, this);
    damage.OnFreeze = std::bind_front(&UnitBase::OnFreezeDamage, this);

    // The maximum and the bonus are set before FillHP, so the fill does not run against values
    // left from earlier.
    damage.SetHPMax(UnitParam->Hp);
    damage.SetHpPlus(0);
    damage.FillHP();
    damage.BlownMax = static_cast<float>(CharacterSetup()->Blown);
}

// Three cases come out of this. A unit that is no PlayerBase stays ENEMY and goes in through
// AddCharacter; an NPC player also stays ENEMY but goes in through AddNpc; a party member becomes
// PLAYER, with job and ids filled in, and uses AddCharacter.
void CharacterBase::InitHudContext()
{
    using CharacterType = ::BattleHudCharacterContext::CharacterType;

    const auto context = BattleHudCharacterContext = New<::BattleHudCharacterContext>();
    context->Type = CharacterType::ENEMY;
    context->ModelId = IconModelId;
    context->IndexId = static_cast<int>(UID);
    context->SetTurnCount(1);
    context->SetTurnCountPriority(1);
    UseHpGauge = true;

    const Ref<PlayerBase> player = Ref<CharacterBase>(this).As<PlayerBase>();
    const bool isNpc = player && player->IsNpc;
    if (player && !isNpc)
    {
        // Read only for party members, whose Character record must exist because its id and
        // IsHelper are used unchecked.
        const BattleContext::PartyMemberInfo& member = player->PartyMember();
        context->Type = CharacterType::PLAYER;
        context->JobId = static_cast<int>(UnitParam->Job);
        context->PlayerCharacterID = member.Character->id;
        context->PlayerID = member.PlayerId;
        context->IsSheard = member.Character->IsHelper;
    }

    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    // The context is kept even without a HUD, so other code can still use it.
    if (!hud)
        return;
    if (isNpc)
        hud->AddNpc(context);
    else
        hud->AddCharacter(context);
}

void CharacterBase::InitBones()
{
    // BoneManager and Chain are added only for models with a chain asset and stay null otherwise,
    // so users have to check them.
    if (const auto& chainAsset = CharacterModelSetup()->ChainAsset)
    {
        BoneManager = GetNode()->AddComponent<::BoneManager>();
        BoneManager->Unit = this;
        BoneManager->Init();
        Chain = GetNode()->AddComponent<::Chain>();
        Chain->Unit = this;
        Chain->SetAsset(chainAsset);
    }
    if (JointCrush)
    {
        JointCrush->Unit = this;
        JointCrush->Init();
    }

    // The joints are found by exact node name, so renaming one in a model breaks its lookup. Note
    // that TransBorn holds the node called "Root".
    TransBorn = FindTransform("Root");
    Trans = FindTransform("Trans");
    Hip = FindTransform("Hip");
    Head = FindTransform("Head");
}

// Only sets the owner and starts nothing. A controller newly added in CreateComponent needs its
// Unit set here or in another Init step.
void CharacterBase::InitSequences()
{
    for (const auto& runner :
         {VfxSequenceCtrlBody, VfxSequenceCtrlActionMain, VfxSequenceCtrlActionSub, VfxSequenceCtrlMotion})
        runner->Unit = this;
    for (const auto& runner : {SeSequenceCtrlActionMain, SeSequenceCtrlActionSub, SeSequenceCtrlMotion})
        runner->Unit = this;
    QuakeSequenceCtrlMain->Unit = this;
    QuakeSequenceCtrlSub->Unit = this;
    FlashSequenceCtrl->Unit = this;
    SlowSequenceCtrl->Unit = this;
    CameraSequenceCtrl->Unit = this;
    ShlManager->Unit = this;
    ColorManager->Unit = this;
    BgColorSequenceCtrl->Unit = this;
}

void CharacterBase::InitAttachedShells()
{
    // The list is indexed by shell kind, so it needs JUNE_BLADE + 1 entries for JUNE_BLADE itself
    // to be a valid index. A kind numbered above it would have no entry. Assigning also drops
    // entries from an earlier Init.
    AttachedShlList.assign(ShlList::JUNE_BLADE + 1, ShlList(1));
    AttachedShlList[ShlList::DEFAULT].Size = 5;
    AttachedShlList[ShlList::BURN].Size = CharacterSetup()->AttachedShlMax;
    AttachedShlList[ShlList::BOMB].Size = 3;
    AttachedShlList[ShlList::BOMB_RESERVE].Size = 3;
}

// Init listens to the main state machine only; this does the same for the sub machines and must
// run once SubFsm is filled. Empty slots are skipped.
void CharacterBase::InitSubFsm()
{
    for (const auto& fsm : SubFsm)
    {
        if (fsm)
            ListenToFsm(fsm);
    }
}

void CharacterBase::Final()
{
    UnitBase::Final();
    ActionManager->Final();
    ActionManagerSub->Final();
    for (const auto& skill : SkillParam)
        skill->Final();
    LeaveTurnQueue();
    ClearArrow();
    KillShadow();
    // The status and buff managers get their Unit and their own Init only in Init, so a character
    // that never got that far skips their Final.
    if (IsInitialized)
    {
        StatusManager->Final();
        BuffManager->Final();
    }

    // The stage and HUD may already be gone during teardown, hence the null checks.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        stage->OnPlayerTurn.Remove(this, &CharacterBase::OnPlayerTurn);
        stage->OnTurnEnter.Remove(this, &CharacterBase::OnTurnEnter);
        stage->OnTurnLeave.Remove(this, &CharacterBase::OnTurnLeave);
    }
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance(); hud && BattleHudCharacterContext)
        hud->RemoveCharacter(BattleHudCharacterContext);

    FinalSequences();
    // Ending the sequences can stick more arrows.
    ClearArrow();
    if (MsgUnitStatus)
    {
        MsgUnitStatus->releaseNetworkId();
        // Clearing the pointer keeps a second Final from releasing the same id again.
        MsgUnitStatus = nullptr;
    }
    if (JointCrush)
        JointCrush->Final();
    // The parameter records go back after the managers and sequences have ended, so code that
    // needs UnitParam during teardown belongs above this line.
    ReturnRecords();
    StopWepEffects();
}

// Uses the controllers without null checks, so CreateComponent must have run before Final.
void CharacterBase::FinalSequences()
{
    VfxSequenceCtrlBody->Final();
    VfxSequenceCtrlMotion->Final();
    SeSequenceCtrlMotion->Final();
    QuakeSequenceCtrlMain->Final();
    QuakeSequenceCtrlSub->Final();
    FlashSequenceCtrl->Final();
    SlowSequenceCtrl->Final();
    CameraSequenceCtrl->Kill();
    BgColorSequenceCtrl->Final();
    ShlManager->Final();
}

void CharacterBase::ReturnRecords()
{
    if (UnitParam)
        UnitParam->Push();
    if (PassiveParam)
        PassiveParam->Push();
}

// Called from both Final and OnDestroyed, so a character destroyed without Final still leaves the
// queue. After a normal Final, Remove is therefore called for a unit that has already left.
void CharacterBase::LeaveTurnQueue()
{
    if (const Ref<TurnManager> turns = TurnManager::Instance())
        turns->Remove(this);
}

void CharacterBase::OnDestroyed()
{
    LeaveTurnQueue();
    UnitBase::OnDestroyed();
}

// The Init steps use the result unchecked, so a character's UnitSetup has to be a CharacterSetup.
Shared<CharacterSetup> CharacterBase::CharacterSetup() const
{
    return UnitSetup.As<::CharacterSetup>();
}

Shared<CharacterModelSetup> CharacterBase::CharacterModelSetup() const
{
    return ModelSetup.As<::CharacterModelSetup>();
}

Shared<CharacterBundle> CharacterBase::CharacterBundle() const
{
    return UnitBundle.As<::CharacterBundle>();
}

bool CharacterBase::IsBossSize() const
{
    const auto model = CharacterModelSetup();
    return model && model->IsBossSize();
}

float CharacterBase::WallRadius() const
{
    return UnitSetup->BgCollisionSize;
}

float CharacterBase::WallRadiusGrowth() const
{
    // At this rate a wall circle going from 1.0 to 1.6 units needs four frames.
    return 0.15f;
}

bool CharacterBase::CanMove()
{
    return !IsDead && !IsTrap() && !IsFreeze() && !IsStun() && !IsBigchef() && !CannotAct();
}

ActionParam::ACTION_TYPE CharacterBase::ActionType() const
{
    // NONE means that no instant type is set, so the instant type can replace the lasting one but
    // cannot force it to NONE.
    return InstantActionType != ActionParam::ACTION_TYPE::NONE ? InstantActionType : _ActionType;
}

// Like the rate getters below, this multiplies all slots of its table. A slot at 1 has no
// influence, and a slot at 0 brings the whole rate to 0.
float CharacterBase::GetPowerRate() const
{
    return PowerRate.Product();
}

float CharacterBase::GetMagicRate() const
{
    return MagicRate.Product();
}

float CharacterBase::GetDefDamageRate() const
{
    return DefDamageRate.Product();
}

// Sources multiply across slots but add within one: AddAtkDamageRate of 0.5 on a slot at 1 makes
// it 1.5, and with SMASH at 2 and the others at 1 the result is 3.
float CharacterBase::GetAtkDamageRate() const
{
    return AtkDamageRate.Product();
}

float CharacterBase::GetStateResistRate() const
{
    return StateResistRate.Product();
}

// ATK_PHYSICAL_DAMAGE_RATE names no slot before NUM, so no source can change this rate until one
// is added.
float CharacterBase::GetAtkPhysicalDamageRate() const
{
    return AtkPhysicalDamageRate.Product();
}

float CharacterBase::GetAtkMagicDamageRate() const
{
    return AtkMagicDamageRate.Product();
}

float CharacterBase::GetStateAttackRate() const
{
    return StateAttackRate.Product();
}

// Resistances add up across slots, unlike the rates, so 0 is the neutral value here. The state
// must lie between 0 and 4; anything else makes at() throw std::out_of_range.
int CharacterBase::GetAddStateResist(int state) const
{
    int sum = 0;
    for (const auto& slot : AddStateResist)
        sum += slot.at(state);
    return sum;
}

int CharacterBase::GetAddStateResist(ADD_STATE_RESIST slot, int state) const
{
    return AddStateResist.at(static_cast<size_t>(slot)).at(state);
}

void CharacterBase::SetAddStateResist(ADD_STATE_RESIST slot, int state, int value)
{
    // Overwrites the slot instead of adding to it, so a source must pass its full value and set 0
    // to withdraw it. Passing NUM as the slot throws.
    AddStateResist.at(static_cast<size_t>(slot)).at(state) = value;
}
