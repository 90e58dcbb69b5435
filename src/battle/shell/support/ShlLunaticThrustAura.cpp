#include "battle/shell/support/ShlLunaticThrustAura.h"

#include "battle/character/CharacterBase.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/shell/framework/ShlActBase.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

namespace shl_lunatic_thrust_aura
{
constexpr float EndFrames = 30; ///< After the taunt, the aura fades this long.
} // namespace shl_lunatic_thrust_aura

void ShlLunaticThrustAura::Init()
{
    ShlBase::Init();
    HitList.clear();
    // A taunt of the knight's own points the enemies at the knight.
    if (ParentUnit)
        ParentUnit->HateOrderUnit = ParentUnit;
}

bool ShlLunaticThrustAura::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttack(mine, other);
    const Ref<CharacterBase> hit = HitUnit.As<CharacterBase>();
    if (result && hit && std::ranges::count(HitList, hit) == 0)
        HitList.push_back(hit);
    return result;
}

/// The aura's wait: once nobody it touched is still flying or reacting, each of them that lives turns on the knight for
/// the turns of the skill's level, and the aura ends a little later.
class ShlActLunaticThrustWait : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        ShlLuna = Shl().As<ShlLunaticThrustAura>();
        Rno = 0;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case 0:
            if (IsStriking() || (ShlLuna && std::ranges::any_of(ShlLuna->HitList,
                                                                [](const auto& unit) { return unit && unit->Busy(); })))
                return;
            ToHate();
            Rno = 1;
            break;
        case 1:
            Timer += DeltaTime60;
            if (Timer >= shl_lunatic_thrust_aura::EndFrames)
            {
                EndAction();
                Rno = 2;
            }
            break;
        default: break;
        }
    }

    Ref<ShlLunaticThrustAura> ShlLuna;
    int Rno = 0;
    float Timer = 0;

private:
    /// Whether a strike of the aura may still land: the taunt waits for the last of them, since the aura is raised
    /// before the frame's hits are told, and would otherwise be over before it touched anyone.
    bool IsStriking() const
    {
        const Shared<::CollisionSequence> strikes = ActParam ? ActParam->CollisionSequence : nullptr;
        if (!strikes)
            return false;
        return std::ranges::any_of(strikes->List, [this](const auto& clip) {
            return clip && !clip->Always && Shl()->ElapsedTime <= clip->EndFrame;
        });
    }

    void ToHate() const
    {
        if (!ShlLuna)
            return;
        const int level = ShlLuna->Level;
        const Shared<MasterDataActiveSkillRow> row =
            FirstRow(MasterDataSystem::Instance()->ActiveSkill(), [level](const auto& candidate) {
                return candidate.model_id == SkillInfo::LUNATIC_THRUST && candidate.level == level;
            });
        if (!row)
            return;
        for (const Ref<CharacterBase>& unit : ShlLuna->HitList)
        {
            if (unit && !unit->IsDead)
                unit->ToHate(ShlLuna->ParentUnit, row->effect_turn);
        }
    }
};

REFLECT(ShlLunaticThrustAura, ShlBase);
REFLECT(ShlActLunaticThrustWait, ShlActBase);
