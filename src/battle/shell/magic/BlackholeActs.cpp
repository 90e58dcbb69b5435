// The black hole: it drags the caster's enemies in, swallows those that its vacuum reaches and lets the survivors of
// its last blow spring back to their size; whoever died in it stays swallowed.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlChangeScale.h"
#include "battle/shell/framework/ShlSequence.h"

#include <span>

namespace blackhole_acts
{
constexpr const char* VacuumAttack = "black_hole_vacuum_attack";
constexpr const char* FinishAttack = "BlackholeFinish";
constexpr float NearCentre = 2; ///< A swallowed unit this near the hole stays small.
constexpr float SquaredTolerance = 1e-10f;
constexpr float BossSize = 0.7f; ///< The big and the guarding shrink no further.
constexpr float BossShrinkFrames = 10;

struct Step
{
    float Scale;
    float Frames;
};
constexpr Step FinishBlown[] = {{0.8f, 15}, {0.75f, 3}, {1, 10}, {1, 100}};
constexpr Step Finish[] = {{0.8f, 15}, {0.75f, 3}, {1, 10}, {0.95f, 3}, {1.1f, 8}, {1, 5}, {1, 100}};
constexpr Step AfterFinish[] = {{0.9f, 20}, {0.8f, 5}, {1.2f, 5}, {1, 5}, {1, 100}};

Vec3 RootScale(const UnitBase& unit)
{
    const Ref<engine::Node> root = unit.FindTransform("Root");
    return root ? root->LocalScale() : Vec3::One;
}

bool IsScale(Vec3 scale, Vec3 expected)
{
    return (scale - expected).LengthSquared() < SquaredTolerance;
}

/// A body that dies in the hole may vanish: an enemy that shows its cruel end and is no limb of a larger one.
bool IsSwallowable(const CharacterBase& character)
{
    const Shared<CharacterModelSetup> model = character.CharacterModelSetup();
    return !(model && model->NoCruelExplession) && !dynamic_cast<const PlayerBase*>(&character) &&
           !dynamic_cast<const Em022Limb*>(&character);
}

bool ForbidsCruelEnd(const CharacterBase& character)
{
    const Shared<CharacterModelSetup> model = character.CharacterModelSetup();
    return model && model->NoCruelExplession;
}

void KillScaleShells(UnitBase& unit)
{
    if (unit.AttachedShlList.empty())
        return;
    std::vector<Ref<ShlBase>>& shells = unit.AttachedShlList.front().list;
    for (auto it = shells.rbegin(); it != shells.rend(); ++it)
    {
        if (const Ref<ShlChangeScale> scale = it->As<ShlChangeScale>())
        {
            scale->Detach();
            scale->KillRequest();
        }
    }
}

bool HasScaleShell(const UnitBase& unit)
{
    if (unit.AttachedShlList.empty())
        return false;
    return std::ranges::any_of(unit.AttachedShlList.front().list,
                               [](const Ref<ShlBase>& shell) { return bool(shell.As<ShlChangeScale>()); });
}
} // namespace blackhole_acts

/// The two size checks that the hole and its end share.
class ShlActBlackholeBase : public ShlActBase
{
public:
    /// Whether a shrunk enemy is to grow back at the finish: the big always, the living always, the dead only away
    /// from the hole.
    bool CheckReverseSize(const CharacterBase& enemy) const
    {
        if (blackhole_acts::IsScale(blackhole_acts::RootScale(enemy), Vec3::One))
            return false;
        return enemy.IsBossSize() || !enemy.IsDead ||
               (enemy.Position - Unit->Position).Length() >= blackhole_acts::NearCentre;
    }

    /// Whether a swallowed unit that has been knocked out of the hole may bounce back at `priority`.
    bool CheckReverseSizeEnd(const UnitBase& unit, int priority) const
    {
        if (!blackhole_acts::IsScale(blackhole_acts::RootScale(unit), Vec3::Zero))
            return false;
        const auto* character = dynamic_cast<const CharacterBase*>(&unit);
        // A body that the hole killed stays swallowed, even when its fall has carried it from the hole.
        if (character && character->IsDead && !character->IsBossSize() && blackhole_acts::IsSwallowable(*character))
            return false;
        const bool isBig = character && character->IsBossSize();
        if (!isBig && (unit.Position - Unit->Position).Length() < blackhole_acts::NearCentre &&
            !dynamic_cast<const PlayerBase*>(&unit))
            return false;
        if (unit.AttachedShlList.empty())
            return true;
        return std::ranges::none_of(unit.AttachedShlList.front().list, [&](const Ref<ShlBase>& shell) {
            const Ref<ShlChangeScale> scale = shell.As<ShlChangeScale>();
            return scale && !scale->CheckEnableOverwrite(priority);
        });
    }

protected:
    /// A new scale shell on `enemy` from the state's first spawn entry, with the given steps.
    Ref<ShlChangeScale> SpawnScale(UnitBase& enemy, std::span<const blackhole_acts::Step> steps) const
    {
        if (ActParam->Shl.empty())
            return nullptr;
        const Shared<ShlSequence>& entry = ActParam->Shl.front();
        const Ref<ShlChangeScale> scale =
            ShlBase::CreateShl(entry->ShlSetup, Vec3::Zero, Quat::Identity, entry->IntParam, Shl(), nullptr, &enemy)
                .As<ShlChangeScale>();
        if (!scale)
            return nullptr;
        for (const blackhole_acts::Step& step : steps)
            scale->SetData(step.Scale, step.Frames);
        return scale;
    }

    UnitList Enemies() const
    {
        const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>();
        return player ? player->EnemyUnits() : UnitList{};
    }
};

/// The hole itself: it pulls for `float0` frames, then gives its finishing blow, then lets the survivors spring back.
class ShlActBlackhole : public ShlActBlackholeBase
{
public:
    enum class RNO
    {
        ATTACK,
        ATTACK_FINISH,
        END,
    };

    void Init() override
    {
        ShlActBlackholeBase::Init();
        Timer = 0;
        pl = Shl()->ParentUnit.As<PlayerBase>();
        for (const Ref<UnitBase>& enemy : Enemies())
        {
            if (!enemy || !enemy->CollisionManager)
                continue;
            // The pulled push one another apart; the next turn's stand-by stops that again.
            enemy->CollisionManager->SetForcePushEnable(true);
            enemy->CollisionManager->OnPreDamage.Add(this, &ShlActBlackhole::EnemyOnPreDamage);
        }
        Rno = RNO::ATTACK;
    }

    void Move() override
    {
        ShlActBlackholeBase::Move();
        Timer += DeltaTime60;
        switch (Rno)
        {
        case RNO::ATTACK:
            Unit->VacuumUnits(Enemies(), Unit->Position, ActParam->float1, ActParam->float2, /*vacuumLimitDist=*/0,
                              /*constSpdRange=*/0, /*isNoSmash=*/true, /*ignoreDispPosition=*/false);
            if (Timer > ActParam->float0)
                Rno = RNO::ATTACK_FINISH;
            break;
        case RNO::ATTACK_FINISH: FinishAll(); break;
        case RNO::END: SpringBack(); break;
        }
    }

    void Final() override
    {
        ShlActBlackholeBase::Final();
        for (const Ref<UnitBase>& enemy : Enemies())
        {
            if (enemy && enemy->CollisionManager)
                enemy->CollisionManager->OnPreDamage.Remove(this, &ShlActBlackhole::EnemyOnPreDamage);
        }
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        ShlActBlackholeBase::OnAttackResult(mine, other);
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        const Shared<AttackParam>& attack = mine.AttackParam();
        if (!character || !attack || attack->AttackName != blackhole_acts::VacuumAttack)
            return true;
        if (!blackhole_acts::HasScaleShell(*character))
        {
            if (character->IsBossSize() || other.DoGuard())
            {
                const blackhole_acts::Step steps[] = {{blackhole_acts::BossSize, blackhole_acts::BossShrinkFrames},
                                                      {blackhole_acts::BossSize, ActParam->float0}};
                SpawnScale(*character, steps);
            }
            else
            {
                // Timed to reach nothing as the pull ends.
                const blackhole_acts::Step steps[] = {{0, ActParam->float0 - (Timer + 1)}, {0, ActParam->float0}};
                SpawnScale(*character, steps);
            }
        }
        if (character->IsDead && !character->IsBossSize() && blackhole_acts::IsSwallowable(*character))
        {
            character->KillShadow();
            character->ClearArrow();
            character->Flag |= CharacterBase::DAMAGE_OFF;
        }
        return true;
    }

    /// The finishing blow does nothing to a body that the hole has swallowed.
    bool EnemyOnPreDamage(HitInfo& mine, HitInfo& other)
    {
        const Shared<AttackParam>& attack = other.AttackParam();
        const Ref<CharacterBase> character = mine.Unit.As<CharacterBase>();
        return !(attack && attack->AttackName == blackhole_acts::FinishAttack && character && character->IsDead &&
                 blackhole_acts::IsSwallowable(*character));
    }

    RNO Rno = RNO::ATTACK;
    float Timer = 0;
    Ref<PlayerBase> pl;

private:
    void FinishAll()
    {
        for (const Ref<UnitBase>& unit : Enemies())
        {
            const Ref<CharacterBase> enemy = unit.As<CharacterBase>();
            if (!enemy)
                continue;
            if (CheckReverseSize(*enemy) || blackhole_acts::ForbidsCruelEnd(*enemy) || enemy.As<Em022Limb>())
            {
                blackhole_acts::KillScaleShells(*enemy);
                const bool isBlown = enemy->ActionType() == ActionParam::ACTION_TYPE::BLOWN;
                const Ref<ShlChangeScale> scale = isBlown ? SpawnScale(*enemy, blackhole_acts::FinishBlown)
                                                          : SpawnScale(*enemy, blackhole_acts::Finish);
                if (scale)
                    scale->ActiveLandType = ShlChangeScale::ACTIVE_LAND_TYPE::EACH;
            }
            enemy->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
        }
        Rno = RNO::END;
        Timer = 0;
    }

    void SpringBack()
    {
        for (const Ref<UnitBase>& unit : Enemies())
        {
            const Ref<CharacterBase> enemy = unit.As<CharacterBase>();
            if (!enemy)
                continue;
            if (Timer < ActParam->float3 && enemy->ActionType() != ActionParam::ACTION_TYPE::BLOWN)
                enemy->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
            if (CheckReverseSizeEnd(*enemy, 1))
            {
                blackhole_acts::KillScaleShells(*enemy);
                if (const Ref<ShlChangeScale> scale = SpawnScale(*enemy, blackhole_acts::AfterFinish))
                {
                    scale->Priority = 1;
                    scale->ActiveLandType = ShlChangeScale::ACTIVE_LAND_TYPE::EACH;
                }
            }
        }
    }
};

/// As the hole goes, every enemy that it did not swallow is at its own size again at once.
class ShlActBlackholeDie : public ShlActBlackholeBase
{
public:
    void Init() override
    {
        ShlActBlackholeBase::Init();
        pl = Shl()->ParentUnit.As<PlayerBase>();
    }

    void Final() override
    {
        for (const Ref<UnitBase>& unit : Enemies())
        {
            const Ref<CharacterBase> character = unit.As<CharacterBase>();
            if (!character)
                continue;
            character->Flag &= ~CharacterBase::DAMAGE_OFF;
            if (character->IsDead && blackhole_acts::IsSwallowable(*character))
                continue;
            blackhole_acts::KillScaleShells(*character);
            if (const Ref<engine::Node> root = character->FindTransform("Root");
                root && !blackhole_acts::IsScale(root->LocalScale(), Vec3::One))
                root->SetLocalScale(Vec3::One);
        }
        ShlActBlackholeBase::Final();
    }

    Ref<PlayerBase> pl;
};

REFLECT(ShlActBlackholeBase, ShlActBase);
REFLECT(ShlActBlackhole, ShlActBlackholeBase);
REFLECT(ShlActBlackholeDie, ShlActBlackholeBase);
