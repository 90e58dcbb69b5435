// The light knight's thunder: points from 0 to 300 in four levels, which set its rates and its effects. At 0 it
// breaks, and the points stay frozen until its special charge.
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace em007_thunder
{
constexpr int ChangeLimit = 99; ///< The most that one hit may move the points by.
} // namespace em007_thunder

// The upper bounds belong to the lower level: 100 is still level 1, 101 is level 2, 200 is level 2
// and 201 is level 3.
int Em007::ThunderLevel() const
{
    if (ThunderPoint <= 0)
        return 0;
    return ThunderPoint <= 100 ? 1 : ThunderPoint <= 200 ? 2 : 3;
}

// Moves the points by the tuned amount for an event. A type beyond the end of the list changes
// nothing, and the amount is not held to ChangeLimit.
void Em007::ChangeThunderPoint(POINT_TYPE type)
{
    const size_t index = static_cast<size_t>(type);
    if (index >= pointList.size())
        return;
    const int oldlevel = ThunderLevel();
    if (FixThunderPointZero)
        return;
    ThunderPoint = std::clamp(ThunderPoint + pointList[index], 0, MaxThunderPoint);
    Fsm->SetParameter("ThunderLevel", ThunderLevel());
    if (ThunderLevel() != oldlevel)
    {
        OnThunderLevelChange(ThunderLevel(), oldlevel);
        // Level 0 holds only the value 0, so arriving there is always a level change; the break
        // therefore fires once on the fall and not while the points rest at 0.
        if (ThunderPoint == 0)
            OnThunderBreak();
    }
}

// With the limit, a loss of 150 at 200 points counts as 99 and leaves 101, still level 2; without
// it 50 remain, level 1. A limited change thus crosses one level at most.
void Em007::ChangeThunderPoint(int point, bool limit)
{
    const int oldlevel = ThunderLevel();
    if (limit)
        point = std::clamp(point, -em007_thunder::ChangeLimit, em007_thunder::ChangeLimit);
    if (FixThunderPointZero)
        return;
    ThunderPoint = std::clamp(ThunderPoint + point, 0, MaxThunderPoint);
    Fsm->SetParameter("ThunderLevel", ThunderLevel());
    if (ThunderLevel() != oldlevel)
    {
        OnThunderLevelChange(ThunderLevel(), oldlevel);
        if (ThunderPoint == 0)
            OnThunderBreak();
    }
}

void Em007::OnThunderLevelChange(int newlevel, int oldlevel)
{
    ResetCount(COUNTINCREMENT_TYPE::THUNDERLV3);
    // A fall to level 2 can only come from level 3, and the count then starts at 1; any other
    // change leaves it at 0.
    if (newlevel == 2 && newlevel < oldlevel)
        IncrementCount(COUNTINCREMENT_TYPE::THUNDERLV3);
    // The effects choose their look by ThunderPoint, so the callers store the new points before
    // they come here.
    createShieldThundervfx();
    createBodyThundervfx();
    createSwordThundervfx();
    createHeadVfx();
}

void Em007::OnThunderBreak()
{
    FixThunderPointZero = true;
    ResetCount(COUNTINCREMENT_TYPE::THUNDER_BREAK);
    if (IsBigchef())
        return;
    if (const VfxHandle flash =
            VfxSystem::Instance()->Play("efp_em007break_01", Vec3{}, Quat::Identity, Vec3::One, DeltaTimeCtrl))
        flash->SetConstraintTarget(FindTransform("Trans"));
}

// The list holds a defence and an attack rate for each level in turn: level 2 reads entries 4 and
// 5, so four levels need eight entries.
void Em007::SetDamageRateByThunderLevel()
{
    const size_t level = static_cast<size_t>(ThunderLevel());
    SetDefDamageRate(DEF_DAMAGE_RATE::CHARACTER, damagerateList[level * 2]);
    SetAtkDamageRate(ATK_DAMAGE_RATE::CHARACTER, damagerateList[level * 2 + 1]);
}

void Em007::IncrementCount(COUNTINCREMENT_TYPE index)
{
    if (index == COUNTINCREMENT_TYPE::ALL)
    {
        for (int& count : CountArray)
            ++count;
    }
    else if (const size_t at = static_cast<size_t>(index); at < CountArray.size())
    {
        ++CountArray[at];
    }
}

void Em007::ResetCount(COUNTINCREMENT_TYPE index)
{
    if (index == COUNTINCREMENT_TYPE::ALL)
        CountArray = {};
    else if (const size_t at = static_cast<size_t>(index); at < CountArray.size())
        CountArray[at] = 0;
}

// Keeps the three charge plans and drops the other bits: SP01, SP_CHARGE and THRUST together are
// 67, and 2 remains.
void Em007::ResetEm007Frags()
{
    Em007Flag &= EM007LIGHT_FLAGS::SP_CHARGE | EM007LIGHT_FLAGS::SP_CHARGE_LV3 | EM007LIGHT_FLAGS::SP_CHARGE_LV3_2;
}
