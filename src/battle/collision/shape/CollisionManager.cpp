/*
 * Runs one unit's collision clips and hands the resulting shapes to CollisionCollider every frame.
 * Requests made between frames are only stored; Move applies them, creates shapes for the clips
 * whose start has been reached, updates them, drops the finished ones and passes on the rest.
 * CurrentFrame and OldFrame mark the stretch of the motion that a Move covers. Init must come
 * first, as shape identities are built from the UIDs it draws.
 */
#include "battle/collision/shape/CollisionManager.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/framework/GameMain.h"

#include <algorithm>
#include <utility>

REFLECT(CollisionManager, engine::Component);

void CollisionManager::Init()
{
    CollisionManagerUID = GameMain::Instance()->CollisionUID.generateUID();
    UpdateUID();
    _ForcePushEneble = false;
    InvalidOffset = false;
    CollisionPartFlag = 0;
}

void CollisionManager::Move(bool interpolate)
{
    MainPosition = Vec3::Zero;
    MainRadius = 0;
    Interpolate = interpolate;
    Mode = MODE::MODE_2D;

    // Requests come before the clip check, so a newly chosen sequence can start its clips in this
    // same Move.
    ApplyRequests();
    CheckForCollisionClip();
    UpdateCollisionShape2D();
    // Units that are not characters keep whatever DamageOff they had.
    if (const Ref<CharacterBase> character = Unit.As<CharacterBase>())
        DamageOff = character->CheckFlag(CharacterBase::DAMAGE_OFF);
    UpdateCache();
    // Must stay behind the clip check: were OldFrame already equal to CurrentFrame there, no clip
    // would ever start.
    OldFrame = CurrentFrame;
}

void CollisionManager::Final()
{
    HitCache.clear();
    BufCache.clear();
    CollisionShapes.clear();
    CollisionPrimitives.clear();
}

void CollisionManager::RequestCollisionSequence(Shared<::CollisionSequence> sequence)
{
    RequestedCollisionSequence = std::move(sequence);
}

void CollisionManager::SetMotionCallback(const MotionListData& motion)
{
    // The flag is kept apart from the sequence because a motion without collision is a request
    // too: its null sequence still has to remove the shapes of the motion before.
    _IsMotionRequested = true;
    _RequestedMotionSequence = motion.CollisionSequence;
}

void CollisionManager::ApplyRequests()
{
    // All requests are taken out at once, so a motion's sequence that loses to an explicit request
    // is dropped, not applied a frame later. A null explicit request counts as none.
    const bool isMotionRequested = std::exchange(_IsMotionRequested, false);
    const Shared<::CollisionSequence> motionSequence = std::exchange(_RequestedMotionSequence, nullptr);
    if (const Shared<::CollisionSequence> sequence = std::exchange(RequestedCollisionSequence, nullptr))
        SetCollisionSequence(sequence);
    else if (isMotionRequested)
        InstallMotionSequence(motionSequence, 0);
}

void CollisionManager::SetCollisionSequence(Shared<::CollisionSequence> sequence, float frame, UID_OVERRIDE uidOverride,
                                            bool clearShapes)
{
    if (sequence)
    {
        if (clearShapes)
            Clear();
        // One clip without a shape rejects the whole sequence. The old one then stays in place, or
        // none at all if clearShapes has already removed it.
        if (std::ranges::any_of(sequence->List,
                                [](const Shared<CollisionClip>& clip) { return !clip->CollisionShape; }))
            return;
    }

    CollisionSequence = sequence;
    CurrentFrame = frame;
    // Lies below every start from 0 up, so entering at frame 5 creates all clips that start from 0
    // to 5 at the next check.
    OldFrame = -1;

    // Fresh UIDs let the next shapes hit units that the last ones already hit. FORCE_KEEP always
    // keeps the old ones, while DEFAULT leaves it to the sequence and renews them when there is
    // none.
    const bool keepsIdentity = uidOverride == UID_OVERRIDE::FORCE_KEEP ||
                               (uidOverride == UID_OVERRIDE::DEFAULT && sequence && sequence->KeepUID);
    if (!keepsIdentity)
        UpdateUID();
}

void CollisionManager::SetCollisionSequence(const MotionListData& motion, float frame)
{
    InstallMotionSequence(motion.CollisionSequence, frame);
}

void CollisionManager::InstallMotionSequence(Shared<::CollisionSequence> sequence, float frame)
{
    CollisionShapes.clear();
    SetCollisionSequence(std::move(sequence), frame);
}

void CollisionManager::Clear()
{
    // Shapes are only marked here and leave the list in UpdateCollisionShape2D, whereas
    // InstallMotionSequence removes them at once.
    CollisionSequence = nullptr;
    for (const Shared<CollisionShape>& shape : CollisionShapes)
        shape->IsActive = false;
}

void CollisionManager::UpdateUID()
{
    UIDGenerator& generator = GameMain::Instance()->CollisionUID;
    for (uint32_t& uid : UIDs)
        uid = generator.generateUID();
}

bool CollisionManager::ForcePushEnable() const
{
    const Ref<CharacterBase> character = Unit.As<CharacterBase>();
    return _ForcePushEneble || (character && character->CheckFlag(CharacterBase::FORCE_PUSH));
}

void CollisionManager::CorrectPosition(const Vec3& correct)
{
    for (const Shared<CollisionPrimitive>& primitive : CollisionPrimitives)
    {
        // Old and current points move together, so the path swept in the frame keeps its length
        // and direction.
        primitive->Pos0 += correct;
        primitive->Pos1 += correct;
        primitive->OldPos0 += correct;
        primitive->OldPos1 += correct;
    }
}

void CollisionManager::CheckForCollisionClip()
{
    if (!CollisionSequence)
        return;
    for (const Shared<CollisionClip>& clip : CollisionSequence->List)
    {
        const float start = clip->Always ? 0 : clip->StartFrame;
        // Each start is met once: going from frame 3 to 5 creates the clips that start at 4 and 5,
        // but not the one at 3, which came before. A clip marked Always counts as starting at 0.
        if (CurrentFrame >= start && start > OldFrame)
            CreateCollisionShape(*clip);
    }
}

void CollisionManager::CreateCollisionShape(const CollisionClip& clip)
{
    const auto shape = New<CollisionShape>();
    shape->IsActive = true;
    // The manager's number fills the upper 32 bits and the slot's the lower: 2 and 7 give
    // 0x200000007. It is widened before the shift, which would otherwise lose it.
    shape->UID = uint64_t{CollisionManagerUID} << 32 | UIDs.at(clip.UID);
    shape->CollisionManager = this;
    shape->SrcCollisionShapeAsset = clip.CollisionShape;
    shape->SrcAttackParam = clip.AttackParam;
    shape->SrcCollisionClip = clip;
    shape->SrcCollisionSequence = CollisionSequence;

    // Two passes put the weak primitives in front, an order that IsIntersect2D relies on.
    for (const bool weak : {true, false})
    {
        for (const Shared<CollisionPrimitiveAsset>& row : clip.CollisionShape->List)
        {
            if (row->Weak == weak && !NoUseCollisionPrimitive(*row))
                shape->CollisionPrimitives.push_back(CreateCollisionPrimitive(*shape, *row));
        }
    }
    CollisionShapes.push_back(shape);
}

bool CollisionManager::NoUseCollisionPrimitive(const CollisionPrimitiveAsset& row) const
{
    const CollisionPart& part = row.CollisionPart;
    const bool isSwitched = (CollisionPartFlag & part.PartId) != 0;
    // A set flag bit turns the part's default round: a part that is on by default is left out when
    // its bit is set, and one that is off by default when it is not. PartId 0 is never left out.
    return part.PartId != 0 && part.DefaultOn == isSwitched;
}

Shared<CollisionPrimitive> CollisionManager::CreateCollisionPrimitive(const CollisionShape& shape,
                                                                      const CollisionPrimitiveAsset& row)
{
    const auto primitive = New<CollisionPrimitive>();
    primitive->Type = row.Type;
    primitive->Radius = row.Radius;
    primitive->Offset0 = row.Offset0;
    primitive->Offset1 = row.Offset1;
    primitive->IgnoreUnitRotation = row.IgnoreUnitRotation;
    primitive->ReboundType = row.ReboundType;
    primitive->CollisionManager = this;
    primitive->SrcCollisionShape = shape.SrcCollisionShapeAsset;
    primitive->SrcCollisionPrimitive = row;
    return primitive;
}

void CollisionManager::UpdateCollisionShape2D()
{
    for (const Shared<CollisionShape>& shape : CollisionShapes)
        shape->UpdateCollisionShape(CurrentFrame, Interpolate);
    // Erasing between the update and the hand-over keeps shapes that have just ended away from the
    // collider.
    std::erase_if(CollisionShapes, [](const Shared<CollisionShape>& shape) { return !shape->IsActive; });

    CollisionCollider& collider = *CollisionCollider::Instance();
    CollisionPrimitives.clear();
    for (const Shared<CollisionShape>& shape : CollisionShapes)
    {
        CollisionPrimitives.insert(CollisionPrimitives.end(), shape->CollisionPrimitives.begin(),
                                   shape->CollisionPrimitives.end());
        const CollisionShapeAsset& asset = *shape->SrcCollisionShapeAsset;
        // The tests are independent, so one shape may enter all three lists.
        if (asset.IsActing())
            collider.AddAttackShape(shape);
        if (asset.Damage())
            collider.AddDamageShape(shape);
        if (asset.Push())
            collider.AddPushShape(shape);
    }
}
