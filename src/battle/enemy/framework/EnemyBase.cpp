/*
 * Builds an enemy from its table row and carries it through its turns to its death and erasure.
 * CreateEnemy leaves the row's key and hit points on the new character; InitUnitParam reads the
 * statistics by that key, and Init sets the current hit points. A main flow and one sub flow drive
 * the enemy, and the SetFsmParameter overloads feed them. Init subscribes to the stage's turn
 * event, which Final must undo. In multiplayer a guest's copy is surely dead only once
 * AwaitDeathFromHost says so, and DropItems raises the event by which followers lose a leader's
 * buff.
 */
#include "battle/enemy/framework/EnemyBase.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/joint/JointCrush.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitClass.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/wave/WaveManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/EnemyID.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/multi/MultiManager.h"

namespace enemy_base
{
// A model id such as "em050_04" holds the family's number, a type digit and an element digit.
constexpr size_t FamilyDigits = 2;
// In "em050_04" the family number 050 fills positions 2 to 4, the type 0 is at position 6 and the
// element 4 at position 7.
constexpr size_t TypeDigit = 6;
constexpr size_t ElementDigit = 7;

int NumberAt(const std::string& modelId, size_t position, size_t length)
{
    // The bounds check comes first because substr throws when the position lies past the end. An
    // id that is too short, or digits that do not parse, give 0.
    return position < modelId.size() ? engine::ParseInt(modelId.substr(position, length)).value_or(0) : 0;
}

bool IsHidden(const UnitBase& unit)
{
    return unit.BuffParam->IsBuff(SkillEffectID::AMBUSH) || unit.BuffParam->IsBuff(SkillEffectID::HATE_DOWN);
}
} // namespace enemy_base

Ref<EnemyBase> EnemyBase::CreateEnemy(int enemyId, int agility, uint32_t uid, Shared<::CharacterBundle> bundle)
{
    const auto row = MasterDataSystem::Instance()->EnemyData().GetData(enemyId);
    if (!row)
        return nullptr;
    // The asset path is built from the lower-case name, whatever the case in the table.
    const std::string name = engine::ToLower(row->model_id());
    if (!bundle)
        bundle =
            AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>("battle/em/" + name + "_character_bundle.asset");
    // A bundle whose character is not an EnemyBase also ends in null here.
    const auto enemy = bundle ? CreateCharacter(bundle).As<EnemyBase>() : nullptr;
    if (!enemy)
        return nullptr;

    enemy->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY);
    // A caller that passes a uid keeps that number for the enemy; only 0 draws a fresh one.
    enemy->UID = uid != 0 ? uid : GameMain::Instance()->EnemyUID.generateUID();
    // This is the family number out of the model id, so "em050_04" gives 50. The table's own key
    // goes to enemy_id below.
    enemy->UnitParam->Id = enemy_base::NumberAt(name, enemy_base::FamilyDigits, 3);
    enemy->UnitParam->Agility = agility;
    enemy->CreateWeaponRight(bundle->ModelSetup->WeaponRight);
    enemy->CreateWeaponLeft(bundle->ModelSetup->WeaponLeft);
    enemy->SetWepAuraEffects();
    enemy->enemy_id = enemyId;
    enemy->start_hp = row->hp;
    // The drops start out with no gold and no treasure. InitParamFromRow fills in the fruit
    // values, and only if this object exists by then.
    enemy->DropData = New<::DropData>(enemy, /*gold=*/0, /*treasureType=*/0, std::vector<int>{}, /*secretNoteType=*/0);
    return enemy;
}

void EnemyBase::CreateComponent()
{
    CharacterBase::CreateComponent();
    // The slot must exist before CreateSubFsm fills it, and InitFlows takes this same first entry
    // as the flow of the acts.
    SubFsm.resize(1);
    CreateSubFsm(0);
    LeaderBuffManager = GetNode()->AddComponent<EmLeaderBuffManager>();
    LeaderBuffManager->Enemy = this;
    JointCrush = GetNode()->AddComponent<::JointCrush>();
}

void EnemyBase::Init()
{
    CharacterBase::Init();
    InitFlows();
    OnMyTurnLeave.Add(this, &EnemyBase::CountAngerTurn);
    // Each new turn clears the flag in every flow that declares it, so that a flow does not carry
    // the last turn's act into this one.
    OnMyTurnEnter.Add(this, [this] { SetFsmParameter("HasActed", false); });
    StageCtrl::Instance()->OnEnemyTurn.Add(this, &EnemyBase::EmptyAngerGauge);
    // This comes after the base Init so that start_hp has the last word. It may differ from the Hp
    // in UnitParam, since whoever creates the enemy sets it.
    DamageCtrl->SetHP(start_hp);
}

void EnemyBase::InitFlows()
{
    const auto actions = SubFsm.front();
    actions->Flow = CharacterSetup()->FsmFlowSub;
    InitSubFsm();
    // Type, element and entrance are written to both flows before any state is shifted, so that
    // the entrance states already find them set.
    SetFsmParameter(Fsm);
    SetFsmParameter(actions);
    if (!AppearState.empty())
    {
        // The two flows are shifted as a pair: the main one to the state for entrances, the sub
        // one to the entrance itself. An empty AppearState leaves both where their graphs start.
        Fsm->ShiftState("ExecuteAppear", 0);
        actions->ShiftState(AppearState, 0);
    }
}

void EnemyBase::InitUnitParam()
{
    CharacterBase::InitUnitParam();
    UnitParam->Job = JOB_TYPE::NONE;
    UnitParam->PlRace = RaceID::PL::NONE;
    // An enemy without a row is an accepted case, hence no warning; its values then come from the
    // model id and the set-up.
    if (const auto row = MasterDataSystem::Instance()->EnemyData().GetData(enemy_id, /*noWarning=*/true))
        InitParamFromRow(*row);
    else
        InitParamFromModel();
}

void EnemyBase::InitParamFromRow(const MasterDataEnemyRow& row)
{
    ::UnitParam& param = *UnitParam;
    param.TypeId = row.type_id();
    param.EmRace = static_cast<RaceID::EM>(row.race_id());
    param.Element = static_cast<ElementID::ELEMENT>(row.element_id());
    param.Level = row.level;
    param.Hp = row.hp;
    param.Power = row.atk;
    param.MagicPower = row.magic;
    param.MeleeDefence = row.short_defence;
    param.RangedDefence = row.long_defence;
    param.MagicDefence = row.magic_defence;
    param.BattleLuck = row.battle_luck;
    param.Stun = row.stun_value;
    // The table's resistances are multiplied by STATE_CORRECT to reach the scale that StateResist
    // holds. A new resistance needs the same factor.
    param.StateResist[StateID::STUN] = row.stun_resist * StatusManager::STATE_CORRECT;
    param.StateResist[StateID::BURNING] = row.burning_resist * StatusManager::STATE_CORRECT;
    param.StateResist[StateID::FREEZE] = row.freeze_resist * StatusManager::STATE_CORRECT;
    param.StateResist[StateID::POISON] = row.poison_resist * StatusManager::STATE_CORRECT;

    ModelId = IconModelId = row.model_id();
    KnockDownGaugeMax = row.knock_down_max;
    Smash3rdNoStun = row.smash_3rd_no_stun == 1;
    if (DropData)
    {
        DropData->FruitAddRate = row.fruit_add_rate;
        DropData->FruitType = row.fruit_type;
    }
    // The right hand is read before the left, so when both weapons are found the element of the
    // left one stays.
    TakeWeaponElement(row.change_weapon_id_r);
    TakeWeaponElement(row.change_weapon_id_l);
}

void EnemyBase::InitParamFromModel()
{
    UnitParam->EmRace = RaceID::EM::BEAST;
    // For "em050_04" the element becomes 4 and the type below 0. A ModelId without these digits
    // gives 0 for both.
    UnitParam->Element = static_cast<ElementID::ELEMENT>(enemy_base::NumberAt(ModelId, enemy_base::ElementDigit, 1));
    UnitParam->TypeId = enemy_base::NumberAt(ModelId, enemy_base::TypeDigit, 1);
    UnitParam->Level = 1;
    UnitParam->Hp = static_cast<int>(CharacterSetup()->DebugHP);
    KnockDownGaugeMax = EnemySetup()->DownGaugeMax;
}

void EnemyBase::TakeWeaponElement(int equipmentId)
{
    // An id of 0 means no weapon change. That, or an id without a row, leaves the element and
    // WepEquip as they were.
    if (const auto weapon =
            equipmentId != 0 ? MasterDataSystem::Instance()->EquipmentData().GetData(equipmentId) : nullptr)
    {
        UnitParam->WepElement = weapon->Element();
        UnitParam->WepEquip = true;
    }
}

void EnemyBase::Move()
{
    CharacterBase::Move();
    if (CheckAnger())
        OnAnger();
}

void EnemyBase::MoveAfter()
{
    CharacterBase::MoveAfter();
    if (IsBoss)
        UpdateBossGauges();
}

void EnemyBase::Final()
{
    CharacterBase::Final();
    // The stage can already be gone at this point, so it is asked for afresh. While it lives, it
    // must not keep a callback into an enemy that has ended.
    if (const auto stage = StageCtrl::Instance())
        stage->OnEnemyTurn.Remove(this, &EnemyBase::EmptyAngerGauge);
    // Anger that is still running is closed through its own end routine, so that an override of
    // OnAngerEnd gets its turn too.
    if (IsAnger)
        OnAngerEnd();
    OnMyTurnLeave.Remove(this, &EnemyBase::CountAngerTurn);
    // This takes the enemy off its leaders' drop events, which would otherwise still call its buff
    // manager.
    LeaderBuffManager->Final();
}

void EnemyBase::Kill()
{
    CharacterBase::Kill();
    BuffManager->DeleteBuffOwner();
}

void EnemyBase::Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe)
{
    CharacterBase::Resurrect(hp, shiftState, playSe);
    // With the flag cleared, a second death enters the `dead` state again; left set,
    // ShiftToGroundBossHit would take the enemy for one already lying dead.
    IsInDieState = false;
}

Shared<EnemySetup> EnemyBase::EnemySetup() const
{
    return UnitSetup.As<::EnemySetup>();
}

namespace enemy_base
{
/// The motions in which the body lies, flies, rolls, staggers or falls dead, and so stretches further than on its feet.
constexpr std::array<std::string_view, 9> OffItsFeetMotions{"down",     "getup",    "dm_blow", "dm_wall", "dm_roll",
                                                            "dm_bound", "dm_heavy", "die",     "dead"};
/// A heavy stagger throws the body back by up to about 1.8 units in its first five frames, more than a third of a unit
/// a frame on average, while a fall reaches out at less than the ordinary growth.
constexpr std::string_view StaggerMotion = "dm_heavy";
// 1.8 units over five frames is 0.36 a frame, so 0.4 keeps just ahead of the average throw.
constexpr float StaggerWallRadiusGrowth = 0.4f;
} // namespace enemy_base

// Picks the radius in order: dead, off its feet, standing. The larger circle wins for the dead:
// with a dead size of 1.5 and a down size of 2, a body in "die" keeps 2. A size of 0 in the set-up
// switches that circle off.
float EnemyBase::WallRadius() const
{
    const Shared<::EnemySetup> setup = EnemySetup();
    // A dead body takes no part in play, so its wider circle, which eases it off the wall as it falls, changes nothing
    // of how the living enemy moves and meets the others.
    if (setup && IsDead && setup->DeadBgCollisionSize > 0)
        return std::max(setup->DeadBgCollisionSize, LivingWallRadius(*setup));
    return setup ? LivingWallRadius(*setup) : CharacterBase::WallRadius();
}

float EnemyBase::LivingWallRadius(const ::EnemySetup& setup) const
{
    if (setup.DownBgCollisionSize <= 0 || !MotionCtrl)
        return CharacterBase::WallRadius();
    const std::string_view motion = MotionCtrl->AnimatorStateName;
    // The names are matched by their beginnings, so "dm_blow_head" counts through "dm_blow", while
    // "dm_piyo" and "dm_f" match nothing and keep the standing radius. A new motion whose name
    // begins with one of these gets the wide circle too.
    const bool isOffItsFeet = std::ranges::any_of(enemy_base::OffItsFeetMotions,
                                                  [&](std::string_view start) { return motion.starts_with(start); });
    return isOffItsFeet ? setup.DownBgCollisionSize : CharacterBase::WallRadius();
}

float EnemyBase::WallRadiusGrowth() const
{
    const bool isStaggering = MotionCtrl && MotionCtrl->AnimatorStateName.starts_with(enemy_base::StaggerMotion);
    return isStaggering ? enemy_base::StaggerWallRadiusGrowth : CharacterBase::WallRadiusGrowth();
}

bool EnemyBase::IsLeader() const
{
    return UnitParam->TypeId == static_cast<int>(EnemyID::ENEMY_TYPE::LEADER);
}

// Seen from an enemy, the other side is the players followed by the NPCs. The dead and the hidden
// are still in this list; TargetableEnemyUnits takes them out.
UnitList EnemyBase::EnemyUnits()
{
    const auto game = GameMain::Instance();
    UnitList units(game->Players.begin(), game->Players.end());
    units.insert(units.end(), game->Npcs.begin(), game->Npcs.end());
    return units;
}

UnitList EnemyBase::TargetableEnemyUnits()
{
    UnitList units = EnemyUnits();
    std::erase_if(units, [](const Ref<UnitBase>& unit) { return unit->IsDead || enemy_base::IsHidden(*unit); });
    return units;
}

UnitList EnemyBase::FriendUnits()
{
    // The erasing works on a local list, so the game's own list keeps its dead. The enemy itself
    // is not filtered out.
    UnitList units = GameMain::Instance()->Enemies();
    std::erase_if(units, [](const Ref<UnitBase>& unit) { return unit->IsDead; });
    return units;
}

std::string EnemyBase::GetAilingMotionName()
{
    // This family shows no ailment but a stun.
    return IsUnitOfClass(this, "Em005") && !IsStun() ? GetFootworkMotionName() : GetAbnormalFootworkMotionName();
}

void EnemyBase::ChangeTurnByTime()
{
    // The flag is set even when the enemy does not have the turn, and the busy mark below is
    // cleared in either case; only the re-queuing depends on IsMyTurn.
    TurnGivenUpInAct = true;
    if (IsMyTurn)
        StageCtrl::Instance()->ChangeTurnByTime(UnitParam->Agility, this);
    SetBusy(false);
}

// Meant to be asked again until it answers true. Unlike ChangeTurnByTime it waits for the whole
// game to be idle, and it touches neither TurnGivenUpInAct nor the busy mark.
bool EnemyBase::PassTurnWhenFree()
{
    if (!IsMyTurn)
        return true;
    if (GameMain::Instance()->IsGameBusy())
        return false;
    StageCtrl::Instance()->ChangeTurnByTime(UnitParam->Agility, this);
    return true;
}

bool EnemyBase::CanMove()
{
    return CharacterBase::CanMove() && !IsKnockDown;
}

void EnemyBase::TurnToFront(float interRate, float dirOffset)
{
    // The target is a point one unit behind the enemy along the world's forward axis, not along
    // its own facing. Without a current action nothing turns.
    if (const auto act = ActionManager->CurrentAction)
        act->TurnToTarget(Position - Vec3::Forward, interRate, dirOffset);
}

void EnemyBase::SetFsmParameter(Ref<SorvaneLibrary::Fsm> fsm) const
{
    // A null flow and a parameter that the graph does not declare are both passed over, so graphs
    // need to declare only what they use.
    const auto setIfDeclared = [&](const char* name, int value) {
        if (fsm && fsm->IsIntParameterExist(name))
            fsm->SetParameter(name, value);
    };
    setIfDeclared("EnemyTypeId", UnitParam->TypeId);
    setIfDeclared("EnemyElement", static_cast<int>(UnitParam->Element));
    setIfDeclared("AppearType", static_cast<int>(AppearType));
}

// The overload decides which kind of parameter is looked for: a bool is written only where a bool
// of that name is declared. Passing 1 instead of true would therefore look for an int and leave
// the bool alone.
void EnemyBase::SetFsmParameter(const std::string& name, bool value) const
{
    for (const auto& fsm : AllFsm)
    {
        if (fsm->IsBoolParameterExist(name))
            fsm->SetParameter(name, value);
    }
}

void EnemyBase::SetFsmParameter(const std::string& name, int value) const
{
    for (const auto& fsm : AllFsm)
    {
        if (fsm->IsIntParameterExist(name))
            fsm->SetParameter(name, value);
    }
}

void EnemyBase::SetFsmParameter(const std::string& name, float value) const
{
    for (const auto& fsm : AllFsm)
    {
        if (fsm->IsFloatParameterExist(name))
            fsm->SetParameter(name, value);
    }
}

void EnemyBase::SetFlying(bool flying)
{
    IsFlying = flying;
    // This goes to the main flow alone and without asking whether it is declared, unlike the
    // SetFsmParameter overloads.
    Fsm->SetParameter("IsFlying", flying);
}

void EnemyBase::SetSubAction(const std::string& stateName)
{
    // The name is stored before the flag is raised, so that whatever answers ToSubAction finds the
    // right state to play.
    SubActionStateName = stateName;
    Fsm->SetParameter("ToSubAction", true);
}

bool EnemyBase::IsFsmFreeze() const
{
    return Fsm->CurrentState().Name == SP_DAMAGE_FREEZE;
}

bool EnemyBase::IsFsmStun() const
{
    return Fsm->CurrentState().Name == SP_DAMAGE_STUN;
}

void EnemyBase::OnDie(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnDie(mine, other);
    AudioSystem::Instance()->Play("bsystem_em_dead");
    if (IsBoss)
        OnAngerEnd();
    GameMain::Instance()->AddRaidPoint(RaidPoint);
    GameMain::Instance()->AddKillOnce();
}

void EnemyBase::OnSyncDie()
{
    CharacterBase::OnSyncDie();
    // A synced death arrives without hit records, so the reaction is requested here and the speed
    // set to 0 rather than taken from a blow.
    DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, /*request=*/true);
    DamageCtrl->Speed = 0;
}

void EnemyBase::OnErase()
{
    CharacterBase::OnErase();
    // An enemy that escaped leaves without being reported to the wave as dead.
    if (UnitParam && !IsEscape)
        WaveManager::Instance()->NotifyDead(UnitParam->PositionId);
}

// Asked repeatedly while the enemy is dying. On a guest the first calls usually find DieReq unset,
// clear the busy mark and answer false; once it is set, the act's own busy value returns and the
// answer is true. The host is sure at once.
bool EnemyBase::AwaitDeathFromHost()
{
    if (GameMain::Instance()->IsMaster)
        return true;
    // The answer is ignored on purpose: if the game is still busy, the next call tries again.
    PassTurnWhenFree();
    // The word can no longer come once this device is out of the room or the device that ran the move has left it:
    // the death stands as this device saw it, as it would on the device that plays on alone.
    const Ref<MultiManager> multi = MultiManager::Instance();
    // Any one of three signs is enough: no multiplayer manager, a lost connection, or a departed
    // master. DieReq then stays set, so later calls skip these checks.
    if (!DieReq && (!multi || !multi->IsConnect() || GameMain::Instance()->checkDisconnectMasterUserId()))
        DieReq = true;
    // A body that held the battle busy could never give its turn back, and the turn change that brings the host's word
    // could never come; once the word is here, the act is as busy as it says.
    if (!DieReq)
        SetBusy(false);
    else if (const auto& act = ActionManager->CurrentAction; act && act->ActParam)
        SetBusy(act->ActParam->Busy);
    return DieReq;
}

void EnemyBase::DropItems()
{
    // Raised before the drops and even without DropData, because followers count on this event to
    // strike the leader from their lists and, after the last one, to lose their buff.
    OnDropItems.Raise(this);
    if (DropData)
    {
        DropData->DropItems(IsBoss);
        DropData->DropFruit(/*once=*/true);
    }
    DoneDropItemsItems = true;
}

REFLECT(EnemyBase, CharacterBase, FIELDS(AppearState, EnemyFlag, MarkerVfxOff));
