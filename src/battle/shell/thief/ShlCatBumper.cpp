/*
 * Bounces units that run into the bumper, drops coins from enemies and strengthens allies. Each
 * Move rebuilds the push lists that sort who may bounce, and OnPush then changes the unit's
 * velocity, spends a hit point and hands an ally's bonus to a companion shell on that ally. The
 * companion shows an effect for each stage of the bonus and resets the rate when it ends. In a
 * multiplayer battle the host sends stay and die records, and the receiving side takes hit points,
 * state and death from them.
 */
#include "battle/shell/thief/ShlCatBumper.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/thief/ShlBeholdan.h"
#include "battle/stage/drop/DropData.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/SkillMessages.h"

REFLECT(CatBumperAdjustParam::Param, void, FIELDS(AddRate, Max));
REFLECT(CatBumperAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(ShlCatBumper, ShlBase);
REFLECT(ShlCatBumperAtkUp, ShlBase);

const std::array<Vec3, 3> ShlCatBumper::setUpPosContainer{Vec3{0, 0, 2}, Vec3{1.7320508f, 0, -1},
                                                          Vec3{-1.7320508f, 0, -1}};
Shared<::ShlSetup> ShlCatBumper::AttackUpShlSetup;

namespace shl_cat_bumper
{
constexpr float LeastSpeed = 0.0001f;
constexpr float MostSpeed = 0.8f;
constexpr float MovingSpeed = 0.001f;
constexpr float LeastSkillSpeed = 0.1f;
constexpr int CoinsAtLeast = 10;
constexpr const char* StayState = "Stay";

bool IsHostOfMulti()
{
    return GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster;
}

/// The speed that a bump leaves: the slow are quickened, the fast slowed, and none goes faster than the bumper allows.
Vec3 Bounced(Vec3 velocity)
{
    const float speed = velocity.Length();
    if (speed < LeastSpeed)
        return velocity;
    // The factor is chosen from the speed before the bump: 0.2 becomes 0.26, 0.4 becomes 0.44 and
    // 0.6 becomes 0.54. A speed of 1 becomes 0.9 and is then cut to 0.8, keeping its direction.
    velocity *= speed > 0.5f ? 0.9f : speed > 0.25f ? 1.1f : 1.3f;
    return velocity.Length() > MostSpeed ? velocity.Normalized() * MostSpeed : velocity;
}

bool IsThrownAbout(const CharacterBase& unit)
{
    const auto type = unit.ActionType();
    return type == ActionParam::ACTION_TYPE::SHRINK || type == ActionParam::ACTION_TYPE::BLOWN;
}

bool IsWallBlown(const CharacterBase& unit)
{
    return unit.ActionType() == ActionParam::ACTION_TYPE::BLOWN && unit.DamageCtrl &&
           unit.DamageCtrl->DamageReaction == AttackParam::DAMAGE_REACTION::WALL_BLOWN;
}

bool IsMovingOnTheFloor(const CharacterBase& unit)
{
    return unit.LandType() == ActionParam::LAND_TYPE::LAND && unit.Velocity.Length() > MovingSpeed;
}

/// Whether the character moves in a plain flick, not a skill.
bool IsPlainMove(const PlayerBase& player)
{
    return player.SelectedSkillId <= SkillInfo::JOB_MOVE_ATTACK_MAX;
}
} // namespace shl_cat_bumper

void ShlCatBumper::Init()
{
    msgCatBumperSync = New<MsgCatBumperSync>();
    ShlBase::Init();
    CollisionManager->PushFilterActive = CollisionManager::OM;
    CollisionManager->PushFilterPassive = CollisionManager::PLAYER | CollisionManager::ENEMY | CollisionManager::NPC;
    SendUnitTurnSync.Add(this, &ShlCatBumper::SendUnitTurnSyncCatBumper);
    RecvUnitTurnSync.Add(this, &ShlCatBumper::RecvUnitTurnSyncCatBumper);
    hitPoint = HitPoints;
    // With a parent that is no player, or one without this tuning, param is left as it was, and
    // the bonus has no values to work with.
    if (const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>())
    {
        skillLevel = player->SelectedSkillLevel;
        if (const auto tuning = player->GetSkillAdjustParam<CatBumperAdjustParam>())
            param = tuning->ForLevel(skillLevel);
    }
}

void ShlCatBumper::Final()
{
    ShlBase::Final();
    SendUnitTurnSync.RemoveAll(this);
    RecvUnitTurnSync.RemoveAll(this);
}

void ShlCatBumper::Move()
{
    ShlBase::Move();
    FillPushLists();
}

void ShlCatBumper::FillPushLists()
{
    using namespace shl_cat_bumper;
    std::vector<Ref<UnitBase>>& ignored = CollisionManager->PushIgnoreList;
    std::vector<Ref<UnitBase>>& exclusive = CollisionManager->PushExclusiveList;
    // Both lists are rebuilt from nothing each frame, because a unit's action, speed and landing
    // can change between frames. Without a parent they stay empty.
    ignored.clear();
    exclusive.clear();
    if (!ParentUnit)
        return;
    for (const Ref<UnitBase>& unit : ParentUnit->EnemyUnits())
    {
        const Ref<CharacterBase> enemy = unit.As<CharacterBase>();
        // Boss-sized enemies go into neither list.
        if (!enemy || enemy->IsBossSize())
            continue;
        // A unit blown at a wall also counts as thrown about, so it has to be ruled out
        // separately. An enemy that is airborne, or no faster than 0.001, is ignored too.
        const bool bounces = IsThrownAbout(*enemy) && !IsWallBlown(*enemy) && IsMovingOnTheFloor(*enemy);
        (bounces ? exclusive : ignored).push_back(unit);
    }
    for (const Ref<UnitBase>& unit : ParentUnit->FriendUnits())
    {
        const Ref<PlayerBase> ally = unit.As<PlayerBase>();
        if (!ally)
            continue;
        // An ally under a skill passes through; one in a plain flick, or thrown about, bounces.
        const bool moves =
            IsThrownAbout(*ally) || ally->IsDead || (IsPlainMove(*ally) && ally->AttackSpeedRate >= LeastSkillSpeed);
        // A dead ally counts as moving whatever its skill or attack speed, but must still be
        // sliding on the floor to bounce.
        const bool bounces = !IsWallBlown(*ally) && moves && IsMovingOnTheFloor(*ally);
        (bounces ? exclusive : ignored).push_back(unit);
    }
    const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
    if (!player)
        return;
    UnitManager& units = *UnitManager::Instance();
    const auto line = player->IsPlayer ? UnitManager::MOVE_LINE::PLAYER_SHELL : UnitManager::MOVE_LINE::NPC_SHELL;
    for (const Ref<UnitBase>& shell : units.UnitsOf(line))
    {
        if (shell.As<ShlBeholdan>())
            exclusive.push_back(shell);
    }
    // Ice balls from the enemy side bounce only off a bumper whose parent has IsPlayer set; eyes
    // are taken from the parent's own shell line in either case.
    if (player->IsPlayer)
    {
        for (const Ref<UnitBase>& shell : units.UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            if (shell.As<ShlEm023IceBall>())
                exclusive.push_back(shell);
        }
    }
}

bool ShlCatBumper::OnPush(HitInfo& /*mine*/, HitInfo& other)
{
    // Once hitFlg is set, further pushes leave here, so two units touching in the same frame
    // cannot both take coins, a hit point and a bonus from one bump.
    if (hitFlg || !other.Unit)
        return false;
    hitFlg = true;
    UnitBase& unit = *other.Unit;
    unit.Velocity = shl_cat_bumper::Bounced(unit.Velocity);
    Rno = RNO::Hit;
    dropGold(unit);
    playBounceSe(unit);
    --hitPoint;
    // Only a living ally in a plain flick earns the bonus. One that was thrown about while a skill
    // is selected still bounces and costs a hit point, but gains nothing.
    if (const Ref<PlayerBase> ally = other.Unit.As<PlayerBase>();
        ally && !ally->IsDead && shl_cat_bumper::IsPlainMove(*ally))
        SetAttackUpShl(*ally);
    return false;
}

void ShlCatBumper::dropGold(UnitBase& unit) const
{
    constexpr float LowRatio = 0.3f;
    constexpr float HighRatio = 0.5f;
    constexpr int HighLevel = 3;
    const Ref<EnemyBase> enemy = Ref<UnitBase>(&unit).As<EnemyBase>();
    // Levels 1 and 2 pass a ratio of 0.3, level 3 and above 0.5. Allies and enemies without drop
    // data leave nothing.
    if (enemy && enemy->DropData)
        enemy->DropData->DropCoinExtra(skillLevel < HighLevel ? LowRatio : HighRatio, Vec3::Zero,
                                       shl_cat_bumper::CoinsAtLeast);
}

void ShlCatBumper::playBounceSe(const UnitBase& unit)
{
    const bool isEnemy = dynamic_cast<const EnemyBase*>(&unit) != nullptr;
    AudioSystem::Instance()->Play(isEnemy ? "hit_skill_7009_catbumperbounce_01" : "hit_skill_7009_catbumperbounce_02");
}

void ShlCatBumper::SetAttackUpShl(CharacterBase& target) const
{
    if (!AttackUpShlSetup)
        return;
    // One companion per character carries the bonus, so later bumps raise the existing one instead
    // of stacking new shells.
    ShlList& companions = target.AttachedShlList.at(ShlList::CAT_BUMPER_POWUP);
    if (companions.list.empty())
    {
        const Ref<ShlBase> shell =
            ShlBase::CreateShl(AttackUpShlSetup, Vec3::Zero, Quat::Identity, {}, Ref<UnitBase>(&target));
        if (const Ref<ShlCatBumperAtkUp> attackUp = shell.As<ShlCatBumperAtkUp>())
        {
            // Attaching has to come before SetParam, which looks up the character through
            // AttachUnit; the other way round, the companion would have no character to raise.
            attackUp->Attach(Ref<UnitBase>(&target));
            attackUp->SetParam(param, skillLevel);
        }
    }
    // The list is read again after creation, so a companion that has just entered it gets its
    // first raise from the same bump.
    if (!companions.list.empty())
    {
        if (const Ref<ShlCatBumperAtkUp> attackUp = companions.list.front().As<ShlCatBumperAtkUp>())
            attackUp->AddAtkDamageRate();
    }
}

void ShlCatBumper::ActStay()
{
    if (!shl_cat_bumper::IsHostOfMulti())
        return;
    msgCatBumperSync->action = MsgCatBumperSync::STAY;
    // The record holds a single byte, so the count is clamped first: unclamped, -1 would be sent
    // as 255 and 300 as 44.
    msgCatBumperSync->hitPoint = static_cast<uint8_t>(std::clamp(hitPoint, 0, 255));
    msgCatBumperSync->send();
}

void ShlCatBumper::ActDie()
{
    if (shl_cat_bumper::IsHostOfMulti())
    {
        msgCatBumperSync->action = MsgCatBumperSync::DIE;
        msgCatBumperSync->hitPoint = 0;
        msgCatBumperSync->send();
        // A stay record that followed the die record would bring the bumper back to life on the
        // receiving side, so the turn records stop here.
        SendUnitTurnSync.RemoveAll(this);
    }
    // The bumper leaves its player's limit list whether or not a record was sent.
    if (const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>())
        player->GameLimitShlList().at(ShlList::CAT_FEVER).Remove(this);
}

void ShlCatBumper::SendUnitTurnSyncCatBumper()
{
    ActStay();
}

void ShlCatBumper::RecvUnitTurnSyncCatBumper()
{
    MsgCatBumperSync& record = *msgCatBumperSync;
    const int waiting = record.getReceiveDataNum();
    // Records are applied in the order they are read and the last readable one decides: a stay
    // after a die clears IsDead again, a die after a stay sets it. Unreadable records are skipped.
    for (int index = 0; index < waiting; ++index)
    {
        if (!record.receiveDataToClass(index, false))
            continue;
        if (record.action == MsgCatBumperSync::DIE)
        {
            IsDead = true;
            continue;
        }
        hitPoint = record.hitPoint;
        // The state is shifted only when it differs, so a bumper already staying does not start
        // that state over.
        if (Fsm && Fsm->CurrentState().Name != shl_cat_bumper::StayState)
            Fsm->ShiftState(shl_cat_bumper::StayState);
        IsDead = false;
    }
    // Records left in place would be applied again at the next sync.
    if (waiting > 0)
        record.deleteReceiveDataAll();
}

void ShlCatBumperAtkUp::Init()
{
    ShlBase::Init();
    Rno = RNO::INIT;
}

void ShlCatBumperAtkUp::SetParam(std::optional<CatBumperAdjustParam::Param> tuning, int skillLevel)
{
    param = tuning;
    level = skillLevel;
    AttachCharacter = AttachUnit.As<CharacterBase>();
}

float ShlCatBumperAtkUp::Rate() const
{
    // Without a character the rate reads as 1, the same neutral value that Final restores.
    return AttachCharacter ? AttachCharacter->GetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::CAT_BUMPER) : 1;
}

void ShlCatBumperAtkUp::AddAtkDamageRate()
{
    // The last bump may carry the rate past the maximum.
    if (AttachCharacter && param && Rate() < param->Max)
        AttachCharacter->AddAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::CAT_BUMPER, param->AddRate);
}

void ShlCatBumperAtkUp::Show(int stage)
{
    // The previous stage's effect is stopped first, so only one is held at a time.
    if (vfx)
        vfx->Stop();
    vfx = VfxSystem::Instance()->Play(vfxName.at(stage), AttachCharacter->GetNode(), Vec3::Zero, Quat::Identity,
                                      Vec3::One, AttachCharacter->DeltaTimeCtrl);
    if (vfx)
        vfx->SetConstraintTarget(AttachCharacter->GetNode());
}

void ShlCatBumperAtkUp::Move()
{
    ShlBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        // Waits for SetParam, since the later stages read param without testing it. Level 0 never
        // leaves this stage and shows no effect.
        if (AttachUnit && AttachCharacter && level != 0 && param)
        {
            Rno = RNO::LOW;
            Show(0);
        }
        break;
    case RNO::LOW:
        if (Rate() > param->Max / 2)
        {
            Rno = RNO::HIGH;
            Show(1);
        }
        break;
    case RNO::HIGH:
        if (Rate() == param->Max)
        {
            Rno = RNO::MAX;
            Show(2);
        }
        break;
    case RNO::MAX:
    case RNO::END: break;
    }
    // The bonus lasts only through its character's turn. A companion still in INIT is spared this
    // test, and IsDead keeps Kill from being called again.
    if (Rno != RNO::INIT && (!AttachCharacter || !AttachCharacter->IsMyTurn) && !IsDead)
        Kill();
}

void ShlCatBumperAtkUp::Final()
{
    ShlBase::Final();
    if (vfx)
        std::exchange(vfx, {})->Stop();
    // The rate goes straight back to 1 rather than down by each raise, so the number of bumps need
    // not be remembered. This comes before Detach, while the companion is still on its character.
    if (AttachCharacter)
        AttachCharacter->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::CAT_BUMPER, 1);
    Detach();
}
