/*
 * Gives the javelin its starting state, stops its effect at the end, and holds back hits while it
 * is still too high.
 */
#include "battle/shell/javelin/ShlJavelinThrow.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/presentation/effect/VfxObject.h"

namespace shl_javelin_throw
{
/// How high the javelin must have come down to strike a unit without a head.
constexpr float HeadlessHeight = 1.5f;
} // namespace shl_javelin_throw

REFLECT(ShlJavelinThrow, ShlBase);

void ShlJavelinThrow::Init()
{
    ShlBase::Init();
    Dir = Vec3::Zero;
    VfxScale = 0.7f;
}

void ShlJavelinThrow::Final()
{
    std::exchange(JavelinVfx, nullptr)->Stop();
    ShlBase::Final();
}

bool ShlJavelinThrow::OnAttack(HitInfo& mine, HitInfo& other)
{
    float head = shl_javelin_throw::HeadlessHeight;
    if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>())
    {
        if (const Ref<engine::Node> bone = character->FindTransform("Head"))
            head = bone->Position().y;
    }
    // Equal height already strikes: for a headless unit the javelin is refused at 2.0 and accepted
    // at 1.5. A refused contact never reaches ShlBase::OnAttack.
    if (head < Position.y)
        return false;
    return ShlBase::OnAttack(mine, other);
}
