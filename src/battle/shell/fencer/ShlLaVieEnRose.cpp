/*
 * Leaves a delayed burst on one enemy: the shell moves to its target's position until Trigger
 * gives it a hit count, and OnAttack turns that count into a damage rate. Init narrows the shell's
 * collision to the attached unit. The act reads the shell's elapsed time to show a waiting effect
 * at the enemy's head, ends itself once it sees IsTriggered, and in Final swaps that effect for
 * the bloom.
 */
#include "battle/shell/fencer/ShlLaVieEnRose.h"

#include "battle/character/CharacterBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT(ShlLaVieEnRose, ShlBase);
REFLECT(ShlActLaVieEnRose, ShlActBase);

namespace shl_la_vie_en_rose
{
void Billboard(VfxObject& vfx)
{
    vfx.SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    vfx.BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
}

Vec3 HeadOffset(const CharacterBase& character)
{
    // A character without a model setup gets no offset, so the effect sits right on the head
    // joint.
    const auto model = character.CharacterModelSetup();
    return model ? model->HeadAttachOffsetLarge : Vec3::Zero;
}
} // namespace shl_la_vie_en_rose

void ShlLaVieEnRose::Init()
{
    ShlBase::Init();
    // Attaching kept the enemy out of the rose's reach; the rose is for that enemy alone.
    if (AttachUnit)
    {
        std::erase(CollisionManager->IgnoreList, AttachUnit);
        CollisionManager->ExclusiveList.push_back(AttachUnit);
    }
    SetTargetUnit(AttachUnit);
    HitCnt = 0;
}

void ShlLaVieEnRose::Move()
{
    ShlBase::Move();
    if (const Ref<UnitBase> target = TargetUnit())
        Position = target->Position;
    // Covers a move that ends without calling Trigger, which would leave the rose waiting. The
    // count of 1 gives a damage rate of 1.1.
    if (ParentUnit && !ParentUnit->Busy() && !IsTriggered)
        Trigger(1);
}

void ShlLaVieEnRose::Trigger(int hitcnt)
{
    HitCnt = hitcnt;
    IsTriggered = true;
}

bool ShlLaVieEnRose::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The cap comes before the rate: 7 hits give 1 + 0.1 * 7 = 1.7, while 35 hits are cut to 20
    // and give 3.0.
    HitCnt = std::min(HitCnt, MostCountedHits);
    SetAtkDamageRate(ATK_DAMAGE_RATE::SHL, 1 + RatePerHit * static_cast<float>(HitCnt));
    return ShlBase::OnAttack(mine, other);
}

void ShlActLaVieEnRose::Init()
{
    ShlActBase::Init();
    Rno = RNO::INIT;
    Vfx = nullptr;
}

void ShlActLaVieEnRose::Move()
{
    ShlActBase::Move();
    const Ref<ShlLaVieEnRose> rose = Unit.As<ShlLaVieEnRose>();
    if (!rose)
        return;
    switch (Rno)
    {
    case RNO::INIT: {
        // A trigger that comes during this wait is not lost: the flag stays set and MOVE sees it
        // on a later pass.
        if (rose->ElapsedTime <= ShowFrame)
            break;
        // The state advances before the head is looked up, so a target without one shows no rose
        // but the act can still end.
        Rno = RNO::MOVE;
        const Ref<CharacterBase> target = rose->TargetUnit().As<CharacterBase>();
        const Ref<engine::Node> head = target ? target->FindTransform("Head") : nullptr;
        if (!head)
            break;
        Vfx = VfxSystem::Instance()->Play("efp_rose_00", target->GetNode(), target->DeltaTimeCtrl);
        if (Vfx)
        {
            Vfx->SetConstraintTarget(head);
            Vfx->IgnoreParentScale = true;
            shl_la_vie_en_rose::Billboard(*Vfx.Get());
            Vfx->PositionOffset = shl_la_vie_en_rose::HeadOffset(*target);
        }
        break;
    }
    case RNO::MOVE:
        if (rose->IsTriggered)
        {
            Rno = RNO::END;
            EndAction();
        }
        break;
    case RNO::END: break;
    }
}

void ShlActLaVieEnRose::Final()
{
    ShlActBase::Final();
    if (Vfx)
        Vfx->Stop();
    Vfx = nullptr;
    const Ref<ShlLaVieEnRose> rose = Unit.As<ShlLaVieEnRose>();
    const Ref<CharacterBase> target = rose ? rose->TargetUnit().As<CharacterBase>() : nullptr;
    if (!target)
        return;
    const VfxHandle bloom = VfxSystem::Instance()->Play("efp_rose_01");
    const Ref<engine::Node> head = target->FindTransform("Head");
    if (!bloom || !head)
        return;
    shl_la_vie_en_rose::Billboard(*bloom.Get());
    // The bloom is played without a parent node, so it is placed once in world space, with the
    // offset turned by the head's rotation.
    const Vec3 at = head->Position() + head->Rotation() * shl_la_vie_en_rose::HeadOffset(*target);
    bloom->SetTransform(at, head->Rotation(), Vec3::One);
}
