// The demon's breath, which may scorch each enemy that stood before it at most three times.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlBase.h"

#include <algorithm>
#include <array>

/// DEMONS_BREATH's shell: it counts its hits on each of the enemies that it started with.
class ShlDeamonsBreath : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        Enemies = EnemyUnits();
        Count.fill(0);
        CollisionManager->IgnoreList.clear();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlBase::OnAttack(mine, other);
        if (!other.Unit.As<CharacterBase>())
            return result;
        const auto found = std::ranges::find(Enemies, other.Unit);
        const auto index = static_cast<size_t>(found - Enemies.begin());
        if (found != Enemies.end() && index < Count.size() && ++Count[index] > MostHits - 1)
            CollisionManager->IgnoreList.push_back(other.Unit);
        return result;
    }

    void Final() override
    {
        ShlBase::Final();
        CollisionManager->IgnoreList.clear();
    }

    static constexpr int MostHits = 3;

    UnitList Enemies;
    std::array<int, 99> Count{};
};

REFLECT(ShlDeamonsBreath, ShlBase);
