// The sparks of the legendary Hot Swing, which fly from each man of the party to the warrior's head.

#include "battle/framework/UnitBase.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "engine/scene/Node.h"

namespace hot_swing_shell_acts
{
constexpr float BaseHeight = 5;
constexpr float BaseSpeed = 1.4f;
/// Beyond this distance the arc rises higher and flies slower, down to a fifth slower at `SlowestDistance`.
constexpr float ShortDistance = 4;
constexpr float SlowestDistance = 12;
constexpr float HeightPerDistance = 0.7f;
constexpr float SlowestFactor = 0.8f;
constexpr float OverHead = 0.3f;
} // namespace hot_swing_shell_acts

/// Flies in a high arc from its target, the ally, to just above the caster's head.
class ShlActHotSwingLegeMove : public ShlActBase
{
public:
    void Init() override
    {
        using namespace hot_swing_shell_acts;
        ShlActBase::Init();
        Rno = 0;
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        const Ref<UnitBase> target = Unit->TargetUnit();
        spos = target ? target->Position : Unit->Position;
        epos = caster ? Vec3{caster->Position.x, spos.y, caster->Position.z} : spos;
        if (const Ref<engine::Node> head = caster ? caster->FindTransform("Head") : nullptr)
            epos.y = head->Position().y + OverHead;
        t = 0;
        height = BaseHeight;
        speed = BaseSpeed;
        if (const float distance = Distance(epos, spos); distance >= ShortDistance)
        {
            height += (distance - ShortDistance) * HeightPerDistance;
            speed *= distance <= SlowestDistance ? 1 - (distance - ShortDistance) / 40 : SlowestFactor;
        }
        mpos = (spos + epos) * 0.5f + Vec3{0, height, 0};
        Unit->Position = spos;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno != 0)
            return;
        t += Unit->DeltaTimeSec() * speed;
        if (t >= 1)
        {
            t = 1;
            Rno = 1;
            EndAction();
        }
        const float rest = 1 - t;
        Unit->Position = spos * (rest * rest) + mpos * (2 * t * rest) + epos * (t * t);
    }

    int Rno = 0;
    Vec3 spos;
    Vec3 mpos;
    Vec3 epos;
    float t = 0;
    float height = 0;
    float speed = 0;
};

/// Removes the spark once it has arrived.
class ShlActHotSwingLegeDie : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Shl()->KillRequest();
    }
};

REFLECT(ShlActHotSwingLegeMove, ShlActBase, FIELDS(Rno, spos, mpos, epos, t, height, speed));
REFLECT(ShlActHotSwingLegeDie, ShlActBase);
