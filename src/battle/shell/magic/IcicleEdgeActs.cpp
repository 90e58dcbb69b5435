// The magician's icicle edge: where the shard strikes, a ring of icicles gathers overhead and falls on the spot.
#include "battle/character/CharacterBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/magic/ShlIcicleEdge.h"

#include <algorithm>

/// Makes the icicles one by one over the point struck, the centre first and then the rings, and lets them all fall
/// together when it ends.
class ShlActIcicleEdgeHit : public ShlActBase
{
public:
    static constexpr float CreateSpan = 6;
    static constexpr float CreateSpanHigh = 4;
    static constexpr int ShlCount = 7;
    static constexpr int ShlCountHigh = 13;
    static constexpr float HoverHeight = 3;
    static constexpr int RingSize = 6;
    static constexpr int LegendaryId = 40121;

    void Init() override
    {
        ShlActBase::Init();
        timer = 0;
        createSpan = CreateSpan;
        nowShlNum = 0;
        shlNum = ShlCount;
        r = ActParam->float0;
        headOfs = HoverHeight;
        head = nullptr;
        if (const Ref<CharacterBase> struck = Shl()->HitUnit.As<CharacterBase>())
        {
            if ((head = struck->FindTransform("Head")))
                headOfs = UnitUtil::FromDispPosition(head->Position()).y + ActParam->float3;
        }
        const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
        legendary = caster && std::ranges::find(caster->PassiveId, LegendaryId) != caster->PassiveId.end();
        if (Shl()->Level == 3 || Shl()->Level == 4)
        {
            shlNum = ShlCountHigh;
            createSpan = CreateSpanHigh;
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        timer += DeltaTime60;
        if (timer >= createSpan && nowShlNum < shlNum)
            CreateDrop();
        if (nowShlNum >= shlNum)
            EndAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<ShlIcicleEdge> edge = Unit.As<ShlIcicleEdge>())
        {
            for (const Ref<ShlIcicleEdgeDrop>& drop : edge->DropShlList)
            {
                if (drop)
                    drop->DropOk = true;
            }
        }
    }

    /// The icicle of this number about the centre: the centre, six at `r`, then six at twice `r`, turned to the
    /// shard's heading.
    Vec3 RingOffset(int number) const
    {
        Vec3 point{};
        if (number >= 1 && number <= RingSize)
            point = Ring(number - 1, r);
        else if (number > RingSize && number <= 2 * RingSize)
            point = Ring(number - 1 - RingSize, 2 * r);
        const Ref<ShlIcicleEdge> edge = Unit.As<ShlIcicleEdge>();
        return Quat::AngleAxis(edge ? edge->MoveAngle : 0, Vec3::Up) * point;
    }

    bool legendary = false;
    float r = 0;
    float timer = 0;
    float createSpan = CreateSpan;
    int nowShlNum = 0;
    int shlNum = ShlCount;
    Ref<engine::Node> head;
    float headOfs = HoverHeight;

private:
    static Vec3 Ring(int step, float radius)
    {
        const float angle = static_cast<float>(step) * (360.0f / RingSize) * engine::DegToRad;
        return {std::sin(angle) * radius, 0, std::cos(angle) * radius};
    }

    void CreateDrop()
    {
        const Ref<ShlIcicleEdge> edge = Unit.As<ShlIcicleEdge>();
        if (!edge || ActParam->Shl.empty())
        {
            nowShlNum = shlNum;
            return;
        }
        const Vec3 centre = edge->HitCollisionCenterPos.Flat();
        const Vec3 point = centre + RingOffset(nowShlNum % shlNum);
        edge->Position = UnitUtil::FromDispPosition(UnitUtil::ToDispPosition(centre + Vec3{0, headOfs, 0}));
        const Vec3 top = point + Vec3{0, headOfs, 0};
        // The legendary icicles slant towards the centre and reach it at the ground.
        const Vec3 fall = legendary && headOfs > 0 ? (centre - top) / headOfs : Vec3{0, -1, 0};
        const Ref<ShlIcicleEdgeDrop> drop =
            ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, top, edge->Rotation, {}, edge->ParentUnit, edge)
                .As<ShlIcicleEdgeDrop>();
        if (drop)
        {
            drop->MyNumber = nowShlNum;
            drop->Level = edge->Level;
            drop->Legendary = legendary;
            drop->Spd = fall;
            drop->SetTargetUnit(edge->HitUnit);
            drop->TriggerHeight = head ? UnitUtil::FromDispPosition(head->Position()).y : 1;
            drop->ShlNum = shlNum;
            drop->Rotation = edge->Rotation;
            edge->DropShlList.push_back(drop);
        }
        timer = 0;
        ++nowShlNum;
    }
};

/// One icicle of the ring: three of every four strike with the state's pool collision, the fourth with its own.
class ShlActIcicleEdgeDrop : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlIcicleEdgeDrop> drop = Unit.As<ShlIcicleEdgeDrop>();
        if (drop && drop->MyNumber % 4 != 0 && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front());
    }
};

REFLECT(ShlActIcicleEdgeHit, ShlActBase);
REFLECT(ShlActIcicleEdgeDrop, ShlActBase);
