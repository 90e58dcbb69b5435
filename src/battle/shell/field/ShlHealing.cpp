/*
 * Runs a healing field that lasts for a number of its owner's turns and then shrinks away. Turn
 * events on the owner and its friends set Rno, and Move turns that state into parameters for the
 * state machine and finally kills the shell. Rearm lets a character be healed again by removing
 * the field's shapes from its cache. The hit list links the steps of a frame: Move empties it,
 * OnAttackCheck fills it and MoveAfter uses it to tell who is outside.
 */
#include "battle/shell/field/ShlHealing.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

REFLECT(ShlHealing, ShlBase);
REFLECT(ShlActHealing, ShlActBuff);
REFLECT(ShlActHealState, ShlActBuff);
REFLECT(ShlActHealingDie, ShlActBase);

namespace shl_healing
{
constexpr int LegendaryPassive = 50011;
/// An enemy's skill row is numbered from its unit's id.
constexpr int EnemySkillsPerUnit = 1000;
constexpr int EnemySkillBase = 4000000;
constexpr float GoneScale = 0.05f;
constexpr float PerCent = 100;

bool IsBlownByTheHead(const CharacterBase& character)
{
    using enum AttackParam::DAMAGE_REACTION;
    const auto reaction = character.DamageCtrl->DamageReaction;
    return character.ActionType() == ActionParam::ACTION_TYPE::BLOWN &&
           (reaction == HEAD_BLOWN_1 || reaction == HEAD_BLOWN_2 || reaction == HEAD_BLOWN_3);
}
} // namespace shl_healing

void ShlHealing::Init()
{
    using namespace shl_healing;
    ShlBase::Init();
    if (ParentUnit)
    {
        ParentUnit->OnMyTurnEnter.Add(this, &ShlHealing::OnMyTurnEnter);
        ParentUnit->OnMyTurnLeave.Add(this, &ShlHealing::OnMyTurnLeave);
    }
    CharList.clear();
    for (const Ref<UnitBase>& friendUnit : FriendUnits())
    {
        const Ref<CharacterBase> character = friendUnit.As<CharacterBase>();
        if (!character)
            continue;
        character->OnMyTurnEnter.Add(this, &ShlHealing::OnTurnEnterAll);
        // Friends are gathered once, and Final unhooks exactly those in this list, so a unit
        // dropped from it earlier would keep its handler.
        CharList.push_back(character);
    }
    Rno = RNO::INIT;
    turncount = 0;
    healturn = LifetimeInTurns();
    hitlist.clear();
    isbusy = false;
    Rotation = Quat::Identity;
    DispRotation = Quat::Identity;

    // The second parameter is a percentage: 150 gives a scale of 1.5. With fewer than two
    // parameters Scale keeps its value.
    if (IntParam.size() >= 2)
        Scale = static_cast<float>(IntParam[1]) / PerCent;
    GetNode()->SetLocalScale(Vec3::One * Scale);

    const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
    const bool isLegendary = player && player->HasPassiveId(LegendaryPassive);
    if (isLegendary)
        LegeEfc = PlayOnField("efp_healfieldadd_00");
    CircleEfc = PlayOnField(isLegendary ? "efp_mce01_27" : "efp_mce01_01");
}

int ShlHealing::LifetimeInTurns() const
{
    using namespace shl_healing;
    if (ParentUnit.As<PlayerBase>())
    {
        const auto row = FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [&](const auto& candidate) {
            return candidate.model_id == SkillInfo::HEAL_FIELD && candidate.level == Level;
        });
        // A missing row gives 0, which acts like 1: the field ends at the owner's next turn entry,
        // since the counter is raised before it is compared.
        return row ? row->effect_turn : 0;
    }
    if (skillID != SkillInfo::NONE && ParentUnit && ParentUnit->UnitParam)
    {
        // For example, skill 3 of unit 25 gives 3 + 25000 + 4000000 = 4025003.
        const int id = skillID + EnemySkillsPerUnit * ParentUnit->UnitParam->Id + EnemySkillBase;
        const auto row = MasterDataSystem::Instance()->EnemySkillData().GetData(id, /*noWarning=*/true);
        return row ? row->effect_turn : 1;
    }
    return 1;
}

VfxHandle ShlHealing::PlayOnField(const std::string& name) const
{
    const VfxHandle vfx = VfxSystem::Instance()->Play(name, GetNode(), DeltaTimeCtrl);
    if (vfx)
        vfx->SetConstraintTarget(GetNode());
    return vfx;
}

void ShlHealing::Move()
{
    ShlBase::Move();
    // Has to come before this frame's attack checks, or units that have left the field would still
    // count as inside.
    hitlist.clear();
    switch (Rno)
    {
    case RNO::INIT: Rno = RNO::WAIT_TURN_LEAVE; break;
    // The abort is handed on once, and the field then goes back to waiting.
    case RNO::ACTION_ABORT:
        Fsm->SetParameter("IsActionAbort", true);
        Rno = RNO::WAIT_TURN_LEAVE;
        break;
    case RNO::EXIT:
        Fsm->SetParameter("IsActionEnd", true);
        Rno = RNO::DIE;
        break;
    case RNO::DIE:
        // ShlActHealingDie shrinks the node. The length of the whole scale vector is tested, so an
        // even scale of 0.028 gives about 0.048 and ends the shell.
        if (GetNode()->LocalScale().Length() < shl_healing::GoneScale)
            Kill();
        break;
    case RNO::WAIT_TURN_LEAVE:
    case RNO::WAIT_TURN_ENTER: break;
    }
}

void ShlHealing::MoveAfter()
{
    ShlBase::MoveAfter();
    // The first busy frame is the flick itself; from the next one on, whoever is moving outside the field may heal
    // again when it comes back in.
    if (!GameMain::Instance()->IsGameBusy())
    {
        isbusy = false;
        return;
    }
    if (!std::exchange(isbusy, true))
        return;
    for (const Ref<CharacterBase>& character : CharList)
    {
        if (!character || character->MoveVelocity.Length() <= 0 || shl_healing::IsBlownByTheHead(*character))
            continue;
        // Units on the list were checked against the field this frame and keep their cache entry;
        // rearming them would let the field heal them again while they move inside it.
        if (std::ranges::find(hitlist, Ref<UnitBase>(character)) == hitlist.end())
            Rearm(*character);
    }
}

void ShlHealing::Final()
{
    ShlBase::Final();
    if (ParentUnit)
    {
        ParentUnit->OnMyTurnEnter.RemoveAll(this);
        ParentUnit->OnMyTurnLeave.RemoveAll(this);
    }
    for (const Ref<CharacterBase>& character : CharList)
    {
        if (character)
            character->OnMyTurnEnter.RemoveAll(this);
    }
    // The loop goes through pointers so that the members themselves are cleared and not copies of
    // them.
    for (VfxHandle* vfx : {&CircleEfc, &LegeEfc})
    {
        if (*vfx)
            (*vfx)->Stop();
        *vfx = {};
    }
}

bool ShlHealing::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttackCheck(mine, other);
    // Units are recorded whatever the base check returns, because the list is about contact and
    // not about a successful heal.
    hitlist.push_back(other.Unit);
    return result;
}

void ShlHealing::OnMyTurnLeave()
{
    Rno = RNO::WAIT_TURN_ENTER;
}

void ShlHealing::OnMyTurnEnter()
{
    // With a healturn of 3, the first two entries return here and the third makes the count 3 and
    // ends the field.
    if (++turncount < healturn)
        return;
    for (const Ref<CharacterBase>& character : CharList)
    {
        if (character)
            Rearm(*character);
    }
    Rno = RNO::EXIT;
}

void ShlHealing::OnTurnEnterAll()
{
    // The owner's handler may have set EXIT before Move could act on it; overwriting it with an
    // abort would keep the field alive.
    if (Rno != RNO::EXIT)
        Rno = RNO::ACTION_ABORT;
    for (const Ref<CharacterBase>& character : CharList)
    {
        if (character && character->IsMyTurn)
            Rearm(*character);
    }
}

void ShlHealing::Rearm(CharacterBase& character) const
{
    if (!character.CollisionManager || !CollisionManager)
        return;
    for (const Shared<CollisionShape>& shape : CollisionManager->CollisionShapes)
    {
        // The cache belongs to the healed character and is keyed by shape UID, so entries from
        // other sources stay in place.
        if (shape)
            character.CollisionManager->RemoveBufCache(shape->UID);
    }
}

bool ShlActHealing::OnBuff(HitInfo& mine, HitInfo& other)
{
    ShlActBuff::OnBuff(mine, other);
    return true;
}

bool ShlActHealState::OnBuff(HitInfo& mine, HitInfo& other)
{
    ShlActBuff::OnBuff(mine, other);
    // Units that are not players get the base buff alone.
    if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>())
        player->HealBadState();
    return true;
}

void ShlActHealingDie::Init()
{
    ShlActBase::Init();
    HealShl = Shl().As<ShlHealing>();
}

void ShlActHealingDie::Move()
{
    ShlActBase::Move();
    const Ref<engine::Node> node = Unit->GetNode();
    // float0 is a factor for each pass, not for each second: 0.9 takes a scale of 1 to 0.81 in two
    // passes. It must be below 1, or the field never gets small enough for ShlHealing::Move to
    // kill it.
    node->SetLocalScale(node->LocalScale() * ActParam->float0);
}

bool ShlActHealingDie::OnBuff(HitInfo& mine, HitInfo& other)
{
    ShlActBase::OnBuff(mine, other);
    return true;
}
