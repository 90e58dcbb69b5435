/*
 * Implements the flick that jobs share: a move, its run-out and the swing with its rebound. Moves
 * and swings poll the player for pending gravity and boots items as they step, and a hit of the
 * normal swing passes through the normal_attack helpers before the base handlers see it. Boots
 * change the course of the acts: they keep the move going through enemies, slow the motion of the
 * run-out and cut a swing short.
 */
#include "battle/player/act/attack/NormalActs.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/HitGroup.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/UnitParam.h"
#include "masterdata/enums/JobType.h"

namespace normal_attack
{
constexpr float BlowFrame = 7;
constexpr float BootsRunOutSpeed = 0.35f;
constexpr float BootsSlowFrames = 20;

void FollowItems(CharacterActBase& act)
{
    const Ref<PlayerBase> player = act.Player();
    if (player->CheckGravity())
        player->SetGravity();
    if (player->CheckBoots())
    {
        // FlickDir is replaced before the abort, so what follows starts from the way the character
        // faces now.
        player->FlickDir = player->Forward();
        act.AbortAction();
    }
}

void ShieldHeldEnemy(const HitInfo& mine, const HitInfo& other)
{
    const Ref<EnemyBase> enemy = other.Unit.As<EnemyBase>();
    // Without hit stop, or with the ME type, the flag stays unset.
    if (enemy && mine.HitStopTimer > 0 && mine.HitStopDeltaType != AttackParam::HIT_STOP_DELTA_TYPE::ME)
        enemy->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
}

void UseBraveVariant(const PlayerBase& player, HitInfo& mine)
{
    if (!player.IsBrave() || !mine.AttackParam())
        return;
    // The element's number less one is the index: element 3 takes entry 2, while 0 gives -1, fails
    // the range check below and keeps the attack as it is. Other jobs take entry 0.
    const int variant =
        player.UnitParam->Job == JOB_TYPE::FENCER ? static_cast<int>(player.UnitParam->WepElement) - 1 : 0;
    const auto& variants = mine.AttackParam()->AttackParamPool;
    if (variant >= 0 && variant < std::ssize(variants))
        mine.SetAttackParam(variants[variant]);
}
} // namespace normal_attack

void PlActNormalMove::Move()
{
    PlActMove::Move();
    const Ref<PlayerBase> player = Player();
    player->InstantFlag |=
        player->HasBootsBuff() ? CharacterBase::SUPER_ARMOR : CharacterBase::NO_REBOUND_BREAKABLE_FENCE;
}

void PlActNormalMove::Launch()
{
    MoveInitByDistanceAndTime(Player()->CulcNormalMoveUp(ActParam->float1),
                              Player()->CulcNormalMoveUp(ActParam->float0));
}

void PlActNormalMove::BeforeStep()
{
    const Ref<PlayerBase> player = Player();
    if (player->CheckGravity())
        player->SetGravity();
    // Unlike in FollowItems nothing is aborted: this act is already the move, so the boots go on
    // in mid-course.
    if (player->CheckBoots())
        player->SetBoots();
}

void PlActNormalMove::Final()
{
    PlActMove::Final();
    Unit->CollisionManager->SetPushGroup(Player()->IsNpc ? HIT_GROUP::NPC : HIT_GROUP::PLAYER);
}

// On boots the character dashes through enemies instead of stopping to swing.
bool PlActNormalMove::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    // ToBoots covers a dash still pending and HasBootsBuff one under way; both skip PlActMove's
    // own check.
    if (Player()->ToBoots || Player()->HasBootsBuff())
        return CharacterActBase::OnAttackCheck(mine, other);
    return PlActMove::OnAttackCheck(mine, other);
}

void PlActNormalMoveEnd::Init()
{
    PlActMoveEnd::Init();
    if (!Player()->HasBootsBuff())
        return;
    Unit->MotionCtrl->MotionSpeed = 0.5f;
    // Keeps the direction and sets the length: a velocity of length 0.8 comes out at 0.35.
    Unit->Velocity = Unit->Velocity.Normalized() * normal_attack::BootsRunOutSpeed;
}

void PlActNormalMoveEnd::Move()
{
    PlActMoveEnd::Move();
    normal_attack::FollowItems(*this);
    // Up to and including frame 20 the motion stays at half speed.
    if (Player()->HasBootsBuff() && Character()->MotionFrame() > normal_attack::BootsSlowFrames)
        Unit->MotionCtrl->MotionSpeed = 1;
}

bool PlActNormalMoveEnd::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The base handler runs first and so takes effect in either case; boots just turn its answer
    // into false.
    return PlActMoveEnd::OnAttack(mine, other) && !Player()->HasBootsBuff();
}

void PlActDefaultAttack::Init()
{
    CharacterActBase::Init();
    // Without this, a reused act would begin in REFLECT and not rebound.
    Rno = RNO::MOVE;
    Player()->PlayFirstAttackVoice();
    Unit->AttackSpeedRate = 0;
}

bool PlActDefaultAttack::OnAttack(HitInfo& mine, HitInfo& other)
{
    CharacterActBase::OnAttack(mine, other);
    // Later hits in the same swing still reach the base handler, but Rno lets one rebound through.
    if (mine.AttackParam() && Rno == RNO::MOVE)
    {
        Rno = RNO::REFLECT;
        Player()->PlayerAttackReflect(mine, other);
    }
    return true;
}

bool PlActDefaultAttack::OnPostScrPush(const BgHitInfo&)
{
    Character()->FaceTo(Unit->Velocity);
    return true;
}

void PlActNormalAttack::Move()
{
    PlActDefaultAttack::Move();
    normal_attack::FollowItems(*this);
    if (Character()->MotionFrame() > normal_attack::BlowFrame)
        Unit->Friction = normal_attack::SwingFriction;
    Character()->InstantFlag |= CharacterBase::NO_REBOUND_BREAKABLE_FENCE;
}

bool PlActNormalAttack::OnAttack(HitInfo& mine, HitInfo& other)
{
    normal_attack::ShieldHeldEnemy(mine, other);
    // The variant goes in before the base call, so the rebound works with the swapped attack.
    normal_attack::UseBraveVariant(*Player(), mine);
    return PlActDefaultAttack::OnAttack(mine, other);
}

/// A state that passes control on after one frame.
class PlActNormalAttackSubAction : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        EndAction();
    }
};

REFLECT(PlActNormalMove, PlActMove);
REFLECT(PlActNormalMoveEnd, PlActMoveEnd);
REFLECT(PlActDefaultAttack, CharacterActBase);
REFLECT(PlActNormalAttack, PlActDefaultAttack);
REFLECT(PlActNormalAttackSubAction, CharacterActBase);
