/*
 * Builds a cluster of icicles one at a time above the point that an icicle edge struck, then
 * releases them all at once. Init fixes the height, from the struck player's head if there is one.
 * Move makes an icicle at each interval and stores it in the edge's DropShlList, and Final walks
 * that list to set DropOk. The edge therefore has to outlive the gathering, since it holds both
 * the centre and the list.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/magic/ShlIcicleEdge.h"

/// The poison mage's icicle rain: after its icicle edge strikes, thirteen icicles gather over the point struck, the
/// centre first and then two rings, and fall together once the last is made.
class ShlActEm052IcicleEdgeHit : public ShlActBase
{
public:
    static constexpr float CreateSpan = 4;
    static constexpr int ShlCount = 13;
    static constexpr float HoverHeight = 3;
    static constexpr int RingSize = 6;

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
        if (const Ref<PlayerBase> player = Shl()->HitUnit.As<PlayerBase>())
        {
            // The height is taken once, here, so all the icicles hang level even if the player's
            // head moves while they gather.
            if ((head = player->FindTransform("Head")))
                headOfs = UnitUtil::FromDispPositionBug(head->Position()).y + ActParam->float3;
        }
        legendary = true;
    }

    void Move() override
    {
        ShlActBase::Move();
        timer += DeltaTime60;
        // One icicle at most per Move, and the timer restarts with each, so thirteen need at least
        // 13 * 4 = 52 frames.
        if (timer >= createSpan && nowShlNum < shlNum)
            CreateDrop();
        if (nowShlNum >= shlNum)
            EndAction();
    }

    void Final() override
    {
        // This also runs when the act is cut short, so icicles already made are released even if
        // the count was not reached.
        if (const Ref<ShlIcicleEdge> edge = Unit.As<ShlIcicleEdge>())
        {
            for (const Ref<ShlIcicleEdgeDrop>& drop : edge->DropShlList)
            {
                if (drop)
                    drop->DropOk = true;
            }
        }
        ShlActBase::Final();
    }

    /// The drop point of the icicle of this number, about the centre: the centre, an inner ring of six at `r` and an
    /// outer one at twice that, turned to the edge's heading.
    Vec3 SetPosition(int number) const
    {
        // Number 0 keeps this zero offset and is the centre. Numbers 1 to 6 fall on the inner ring
        // and 7 to 12 on the outer, so 8 is step 1 of the outer ring.
        Vec3 point{};
        if (number >= 1 && number <= RingSize)
            point = Ring(number - 1, r);
        else if (number > RingSize && number <= 2 * RingSize)
            point = Ring(number - 1 - RingSize, 2 * r);
        const Ref<ShlIcicleEdge> edge = Unit.As<ShlIcicleEdge>();
        return Quat::AngleAxis(edge ? edge->MoveAngle : 0, Vec3::Up) * point;
    }

private:
    static Vec3 Ring(int step, float radius)
    {
        // Steps are 60 degrees apart, starting on +z: step 1 at radius 2 gives x = 1.73 and z = 1.
        const float angle = static_cast<float>(step) * (360.0f / RingSize) * engine::DegToRad;
        return {std::sin(angle) * radius, 0, std::cos(angle) * radius};
    }

    void CreateDrop()
    {
        const Ref<ShlIcicleEdge> edge = Unit.As<ShlIcicleEdge>();
        if (!edge || ActParam->Shl.empty())
        {
            // With no edge or no shell to make, the count jumps to its end, so the same Move ends
            // the act instead of trying again each frame.
            nowShlNum = shlNum;
            return;
        }
        const Vec3 centre = edge->HitCollisionCenterPos.Flat();
        const Vec3 point = centre + SetPosition(nowShlNum % shlNum);
        edge->Position = UnitUtil::FromDispPosition(UnitUtil::ToDispPosition(centre + Vec3{0, headOfs, 0}));
        const Vec3 top{point.x, headOfs, point.z};
        // Dividing by the height makes every icicle fall 1 unit per unit of time while closing in
        // on the centre, so all of them meet there. From height 3 and 1.5 to the side, the fall is
        // 0.5 inward and 1 down. A height of zero or less falls straight down, which avoids the
        // division.
        const Vec3 fall = legendary && headOfs > 0 ? (centre - top) / headOfs : Vec3{0, -1, 0};
        const float triggerHeight = head ? UnitUtil::FromDispPositionBug(head->Position()).y : 1;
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
            drop->TriggerHeight = triggerHeight;
            drop->ShlNum = shlNum;
            drop->Rotation = edge->Rotation;
            edge->DropShlList.push_back(drop);
        }
        timer = 0;
        ++nowShlNum;
    }

    bool legendary = true;
    float r = 0;
    float timer = 0;
    float createSpan = CreateSpan;
    int nowShlNum = 0;
    int shlNum = ShlCount;
    Ref<engine::Node> head;
    float headOfs = HoverHeight;
};

REFLECT(ShlActEm052IcicleEdgeHit, ShlActBase);
