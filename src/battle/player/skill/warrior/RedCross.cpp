// What Red Cross's acts share, and its first act, which picks the target, the partner and the cross point.

#include "battle/player/skill/warrior/RedCross.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/object/framework/OmBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace red_cross
{
constexpr float WallProbeRadius = 0.6f;
} // namespace red_cross

void PlActRedCrossBase::Init()
{
    CharacterActBase::Init();
    skill = SkillParam().As<SkillParamSkill3018>();
    bginfo = {};
    ownStop = false;
}

bool PlActRedCrossBase::OnScrPush(const BgHitInfo& wall)
{
    StopFlag() = true;
    return CharacterActBase::OnScrPush(wall);
}

bool PlActRedCrossBase::OnPostScrPush(const BgHitInfo& wall)
{
    StopFlag() = true;
    return CharacterActBase::OnPostScrPush(wall);
}

bool PlActRedCrossBase::IsWallAhead(bool keep)
{
    BgHitInfo sweep;
    const bool isHit = BgCollision::Instance()->IsHit(Unit->Position, Unit->Position + Unit->Velocity,
                                                      red_cross::WallProbeRadius, sweep, Unit);
    if (keep)
        bginfo = sweep;
    return isHit;
}

bool PlActRedCrossBase::AcceptFencePush(HitInfo& mine, HitInfo& other, bool isPushed)
{
    const Ref<OmBase> om = other.Unit.As<OmBase>();
    if (!om || (om->OmSetup()->Attr & OmSetup::FENCE) == 0)
        return false;
    if (engine::Dot(SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation), bginfo.HitNormal) < 0)
        return false;
    StopFlag() = true;
    return isPushed ? CharacterActBase::OnPushRebound(mine, other) : CharacterActBase::OnPush(mine, other);
}

bool PlActRedCrossBase::IsTarget(const HitInfo& other)
{
    return other.Unit && other.Unit == Unit->TargetUnit();
}

float PlActRedCrossBase::Speed() const
{
    return Unit->Velocity.Length();
}

void PlActRedCrossBase::Stop()
{
    Unit->Velocity = Vec3::Zero;
}

void PlActRedCrossBase::FaceTarget()
{
    if (const Ref<UnitBase> target = Unit->TargetUnit())
    {
        Unit->TargetPos = target->Position;
        Unit->Rotation = Quat::LookRotation((target->Position - Unit->Position).Normalized(), Vec3::Up);
    }
}

void PlActRedCrossBase::InstallPool(size_t entry)
{
    if (entry < ActParam->CollisionSequencePool.size())
        Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[entry], 0);
}

void PlActRedCrossBase::StartSlot(const ActionParam::MotionParam& slot)
{
    PlayMotionSlot(slot);
    SetMotionParam(slot);
}

Vec3 PlActRedCrossBase::DirToTarget()
{
    const Ref<UnitBase> target = Unit->TargetUnit();
    return target ? (target->Position - Unit->Position).Normalized() : Player()->FlickDir;
}

/// The first act: the enemy nearest the flick's direction becomes the target, the party member before the warrior its
/// partner, and the cross point lies beside the target on the far side from the warrior. "CanDo" tells the flow
/// whether both run, or the warrior alone.
class PlActRedCrossStart : public CharacterActBase
{
public:
    /// Only enemies strictly inside this angle of the flick are taken.
    static constexpr float TargetAngle = 60;
    static constexpr size_t FourthMember = 3;

    void Init() override
    {
        CharacterActBase::Init();
        skill = SkillParam().As<SkillParamSkill3018>();
        EmList = Player()->TargetableEnemyUnits();
        destdist = 0;
        canDo = false;
        if (skill)
            skill->CanDo = false;

        const Ref<PlayerBase> player = Player();
        const Ref<UnitBase> target = GetTarget();
        player->SetTargetUnit(target);
        if (target)
        {
            player->TargetPos = target->Position;
            player->Rotation = Quat::LookRotation((target->Position - player->Position).Normalized(), Vec3::Up);
        }
        else
            player->Rotation = Quat::LookRotation(player->FlickDir, Vec3::Up);

        partner = SearchBeforeCharacter();
        if (skill && target && partner != player)
            ChooseCrossPoint(*target);
        Fsm->SetParameter("CanDo", canDo);
        if (skill)
            skill->CanDo = canDo;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Character()->IsMotionEnd())
            EndAction();
    }

    Ref<UnitBase> GetTarget()
    {
        const Ref<PlayerBase> player = Player();
        float best = TargetAngle;
        Ref<UnitBase> result;
        for (const Ref<UnitBase>& unit : EmList)
        {
            const float angle = engine::Angle((unit->Position - player->Position).Normalized(), player->FlickDir);
            if (angle < best)
            {
                result = unit;
                best = angle;
            }
        }
        return result;
    }

    /// The member before the warrior in the party's order (the fourth for the first), when it can join now.
    Ref<PlayerBase> SearchBeforeCharacter()
    {
        const Ref<PlayerBase> player = Player();
        const UnitList list = player->FriendUnits();
        size_t index = 0;
        for (size_t entry = 0; entry < list.size(); ++entry)
        {
            if (list[entry].As<PlayerBase>() == player)
                index = entry;
        }
        const size_t candidate = index > 0 ? index - 1 : FourthMember;
        const Ref<PlayerBase> member = candidate < list.size() ? list[candidate].As<PlayerBase>() : nullptr;
        return CanJoin(member) ? member : player;
    }

    /// Whether a character can be called into the cross this frame.
    bool CanJoin(const Ref<PlayerBase>& member) const
    {
        return member && member != Player() && !member->IsDead &&
               (member->InstantFlag & CharacterBase::CANNOT_DAIGOUREI) == 0 && !member->IsStun() &&
               !member->IsFreeze() && !member->IsSpiderweb() && !member->CannotAct();
    }

    UnitList EmList;
    Ref<PlayerBase> partner;
    Vec3 destpos1;
    Vec3 destpos2;
    float destdist = 0;
    bool canDo = false;
    Shared<SkillParamSkill3018> skill;

private:
    /// The two points on the line through the target across the partner's approach, as far from the target as the
    /// partner is; the one on the far side from the warrior wins, the first on a tie.
    void ChooseCrossPoint(const UnitBase& target)
    {
        skill->partner = partner;
        const Vec3 approach = target.Position - partner->Position;
        destdist = approach.Length();
        destpos1 = target.Position + engine::Cross(approach, Vec3{0, 1, 0}).Normalized() * destdist;
        destpos2 = target.Position + engine::Cross(approach, Vec3{0, -1, 0}).Normalized() * destdist;
        const Vec3 fromTarget = Player()->Position - target.Position;
        const float k1 = engine::Dot(destpos1 - target.Position, fromTarget);
        const float k2 = engine::Dot(destpos2 - target.Position, fromTarget);
        if (k1 > k2)
            destpos1 = destpos2;
        canDo = true;
        skill->destpos = destpos1;
    }
};

REFLECT(PlActRedCrossStart, CharacterActBase, FIELDS(destpos1, destpos2, destdist, canDo));
REFLECT(PlActRedCrossBase, CharacterActBase);
