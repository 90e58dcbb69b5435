/*
 * Each Move gathers the units that the live storms have hit, then rebuilds the caster's ignore
 * list so that only a gathered unit flying out through the ring can meet the caster's shapes.
 * OnCreateShl supplies the storms that this works from. Final empties the ignore list, so that the
 * ignoring does not outlast the act.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/spell/ShlFireStorm.h"

#include <algorithm>
#include <cmath>

/// Casts the storms, and throws back whatever they fling out across their ring: the caster's shapes ignore all others.
class PlActFireStorm : public PlActSpell
{
public:
    void Init() override
    {
        stormShlList.clear();
        PlActSpell::Init();
        HitList.clear();
    }

    void Move() override
    {
        PlActSpell::Move();
        // A storm's reference can become null while it is listed, and both the loop below and
        // IsLeavingRing use each entry unchecked.
        std::erase_if(stormShlList, [](const Ref<ShlFireStorm>& storm) { return !storm; });
        for (const Ref<ShlFireStorm>& storm : stormShlList)
        {
            for (const Ref<UnitBase>& unit : storm->HitList)
            {
                if (std::ranges::count(HitList, unit) == 0)
                    HitList.push_back(unit);
            }
            // With several storms the last in the list sets the radius; with none left, the
            // earlier value stays.
            radius = storm->Radius + ActParam->float0;
        }
        SetIgnoreList();
    }

    void Final() override
    {
        PlActSpell::Final();
        Unit->CollisionManager->IgnoreList.clear();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpell::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (const Ref<ShlFireStorm> storm = clip->ShlBase.As<ShlFireStorm>())
                stormShlList.push_back(storm);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Points from the struck unit back to the caster, and is set first so that the base call
        // already sees it.
        other.HitNormal = (Unit->Position - other.Unit->Position).Normalized();
        return PlActSpell::OnAttack(mine, other);
    }

private:
    static constexpr float RingHalfWidth = 0.1f;
    static constexpr float Cos60 = 0.5f;

    void SetIgnoreList()
    {
        auto& ignored = Unit->CollisionManager->IgnoreList;
        // Starts again from all enemies each time, so a unit that has left the ring's band is
        // ignored again.
        ignored = GameMain::Instance()->Enemies();
        for (const Ref<UnitBase>& unit : HitList)
        {
            if (unit && IsLeavingRing(*unit))
                std::erase(ignored, unit);
        }
    }

    bool IsLeavingRing(const UnitBase& unit) const
    {
        const Vec3 offset = unit.Position - Unit->Position;
        const auto isNear = [&](const Ref<ShlFireStorm>& storm) {
            // The dot of two unit vectors is the cosine of their angle: 45 degrees off the storm
            // gives 0.71 and passes, 90 gives 0 and fails.
            return engine::Dot((storm->Position - Unit->Position).Normalized(), offset.Normalized()) > Cos60;
        };
        return unit.ActionType() == ActionParam::ACTION_TYPE::BLOWN && engine::Dot(unit.MoveVelocity, offset) > 0 &&
               std::abs(radius - offset.Length()) < RingHalfWidth && std::ranges::any_of(stormShlList, isNear);
    }

    std::vector<Ref<ShlFireStorm>> stormShlList;
    float radius = 0;
    UnitList HitList;
};

REFLECT(PlActFireStorm, PlActSpell);
