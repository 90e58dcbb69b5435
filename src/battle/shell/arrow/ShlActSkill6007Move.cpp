#include "battle/character/CharacterBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/arrow/ShlActArrow.h"
#include "core/fsm/Fsm.h"

#include <cmath>
#include <numbers>

/// Spiral Shock's arrow: it trails a rope from the archer, a new length at each wall, and where it strikes it binds
/// and pulls the archer's enemies around it in for a while. It flies in the state "Move" and binds in "Hit".
class ShlActSkill6007Move : public ShlActArrow
{
public:
    static constexpr float s6007_defAng = 250; ///< The rope effect's own heading, in degrees.
    static constexpr float s6007_defDist = 22; ///< The rope effect's length at scale 1.
    static constexpr float RopeLift = 1;       ///< The rope leaves the archer this far above its feet.
    static constexpr float RopeDrop = 0.32f;   ///< A length is drawn this far below its start point.

    void Init() override
    {
        ShlActArrow::Init();
        isShibireHit = false;
        shibariTimer = 0;
        lineVfxList.clear();
        lineVfxCount = 1;
        pl = Shl()->ParentUnit.As<PlayerBase>();
        if (IsBinding())
        {
            isShibireHit = true;
            shibariTimer = 0;
        }
        else
        {
            updateSkill6007Aranawa();
        }
        for (const Ref<UnitBase>& enemy : Enemies())
        {
            if (enemy && enemy->CollisionManager)
                enemy->CollisionManager->SetForcePushEnable(true);
        }
    }

    void Move() override
    {
        ShlActArrow::Move();
        if (!IsBinding())
        {
            updateSkill6007Aranawa();
            if (isShibireHit)
                EndAction();
            return;
        }
        shibariTimer += DeltaTime60;
        if (shibariTimer <= ActParam->float2)
        {
            Unit->VacuumUnits(Enemies(), Unit->Position, ActParam->float1, ActParam->float0, /*vacuumLimitDist=*/0,
                              /*constSpdRange=*/0, /*isNoSmash=*/false, /*ignoreDispPosition=*/false);
        }
        else
        {
            EndAction();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        Shl()->InstantFlag |= ShlBase::NO_STICK_ARROW;
        ShlActArrow::OnAttack(mine, other);
        Unit->SetTargetUnit(other.Unit);
        isShibireHit = true;
        return true;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool answer = ShlActArrow::OnScrPush(wall);
        ++lineVfxCount;
        return answer;
    }

    void Final() override
    {
        ShlActArrow::Final();
        for (VfxHandle& rope : lineVfxList)
        {
            if (rope)
                rope->Stop();
        }
        lineVfxList.clear();
        for (const Ref<UnitBase>& enemy : Enemies())
        {
            if (const Ref<CharacterBase> character = enemy.As<CharacterBase>())
                character->MoveUnitForceFinal();
        }
    }

    bool isShibireHit = false;
    float shibariTimer = 0;
    std::vector<VfxHandle> lineVfxList;
    int lineVfxCount = 0;
    Ref<PlayerBase> pl;
    Vec3 startPos{};

private:
    bool IsBinding() const { return Fsm->CurrentState().Name == "Hit"; }

    UnitList Enemies() const { return pl ? pl->EnemyUnits() : UnitList{}; }

    /// Starts a new length of rope where one is due, and stretches the newest from its start to the arrow.
    void updateSkill6007Aranawa()
    {
        const Vec3 arrowAt = UnitUtil::ToDispPosition(Unit->Position);
        if (std::ssize(lineVfxList) < lineVfxCount && ActParam->ActionVfx.size() > 1)
        {
            startPos =
                lineVfxList.empty() && pl ? UnitUtil::ToDispPosition(pl->Position) + Vec3::Up * RopeLift : arrowAt;
            lineVfxList.push_back(VfxSystem::Instance()->Play(ActParam->ActionVfx.at(1)->VfxName, startPos));
        }
        if (std::ssize(lineVfxList) != lineVfxCount || !lineVfxList.back())
            return;
        Vec3 span = arrowAt - startPos;
        span.y = 0;
        const float heading = std::atan2(span.x, span.z) * 180 / std::numbers::pi_v<float>;
        const Ref<engine::Node> rope = lineVfxList.back()->GetNode();
        rope->SetRotation(Quat::AngleAxis(s6007_defAng + heading, Vec3::Up));
        rope->SetPosition(startPos + Vec3::Down * RopeDrop);
        rope->SetLocalScale(Vec3::One * (span.Length() / s6007_defDist));
    }
};

REFLECT(ShlActSkill6007Move, ShlActArrow);
