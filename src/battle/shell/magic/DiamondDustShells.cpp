// The diamond dust: a storm over the middle of the arena whose hit shells strike and whose check shells raise an ice
// pillar over every enemy they touch; every blow of them is the harder the more its target is frozen.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StateParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/player/skill/magician/DiamondDustAdjustParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSequence.h"

#include <algorithm>

/// The storm, which always stands over the middle of the arena.
class ShlDiamondDust : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        Position = Vec3::Zero;
    }
};

/// An ice pillar over one enemy.
class ShlDiamondDustChild : public ShlBase
{
};

namespace diamond_dust_shells
{
constexpr int DiamondDustSkill = 4031;

/// The caster's tuning, found through the storm that the shell comes from, at the storm's level: the storm blows on
/// after its cast, when the caster may have chosen another skill.
Shared<DiamondDustAdjustParam> TuningOf(const ShlBase& storm)
{
    const Ref<PlayerBase> caster = storm.ParentUnit.As<PlayerBase>();
    return caster ? caster->GetSkillAdjustParam<DiamondDustAdjustParam>(DiamondDustSkill, storm.Level) : nullptr;
}

/// Sets the struck body's diamond-dust slot for the blow that is about to land.
void RaiseByFreeze(const DiamondDustAdjustParam* tuning, const HitInfo& other)
{
    const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
    if (!tuning || !character || !character->StateParam)
        return;
    character->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::DIAMOND_DUST,
                                tuning->GetDamageRatio(character->StateParam->Get(StateID::FREEZE)));
}

void ResetSlot(const DiamondDustAdjustParam* tuning, const HitInfo& other)
{
    if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>(); tuning && character)
        character->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::DIAMOND_DUST, 1);
}
} // namespace diamond_dust_shells

/// The storm's own act: the base's.
class ShlActDiamondDustMove : public ShlActBase
{
};

/// A hit shell of the storm.
class ShlActDiamondDustHitMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlDiamondDust> storm = Shl()->ParentShl.As<ShlDiamondDust>();
        Param = storm ? diamond_dust_shells::TuningOf(*storm) : nullptr;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        diamond_dust_shells::RaiseByFreeze(Param.Get(), other);
        return ShlActBase::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        diamond_dust_shells::ResetSlot(Param.Get(), other);
        return ShlActBase::OnAttackResult(mine, other);
    }

    Shared<DiamondDustAdjustParam> Param;
};

/// A check shell of the storm: it raises one pillar over every enemy it touches, as large as that enemy's body.
class ShlActDiamondDustHitCheckMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        AttackedTargetList.clear();
        const Ref<ShlDiamondDust> storm = Shl()->ParentShl.As<ShlDiamondDust>();
        Param = storm ? diamond_dust_shells::TuningOf(*storm) : nullptr;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackCheck(mine, other);
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (!character || std::ranges::count(AttackedTargetList, other.Unit) > 0 || ActParam->Shl.empty())
            return result;
        AttackedTargetList.push_back(other.Unit);
        const Ref<ShlBase> pillar = ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, character->Position,
                                                       Unit->Rotation, {}, Shl()->ParentUnit, Shl());
        if (pillar)
        {
            pillar->SetTargetUnit(other.Unit);
            const Shared<CharacterModelSetup> model = character->CharacterModelSetup();
            const float scale = Param && model ? Param->GetIcePillarScale(model->ModelSize) : 1;
            pillar->GetNode()->SetLocalScale(Vec3::One * scale);
        }
        return result;
    }

    std::vector<Ref<UnitBase>> AttackedTargetList;
    Shared<DiamondDustAdjustParam> Param;
};

/// An ice pillar: it strikes only the enemy it stands over, a boss with the blow meant for bosses.
class ShlActDiamondDustChildMove : public ShlActBase
{
public:
    enum ATTACK_PARAM_POOL
    {
        NORMAL,
        TO_BOSS,
        NUM,
    };

    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> check = Shl()->ParentShl;
        Parent = check ? check->ParentShl.As<ShlDiamondDust>() : nullptr;
        Param = Parent ? diamond_dust_shells::TuningOf(*Parent) : nullptr;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            Unit->CollisionManager->ExclusiveList.clear();
            Unit->CollisionManager->ExclusiveList.push_back(target);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        diamond_dust_shells::RaiseByFreeze(Param.Get(), other);
        const bool result = ShlActBase::OnAttack(mine, other);
        const Shared<AttackParam>& attack = mine.AttackParam();
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (attack && attack->AttackParamPool.size() >= TO_BOSS + 1 && attack->AttackParamPool.size() <= NUM &&
            character && character->IsBossSize())
            mine.SetAttackParam(attack->AttackParamPool[TO_BOSS]);
        return result;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        diamond_dust_shells::ResetSlot(Param.Get(), other);
        return ShlActBase::OnAttackResult(mine, other);
    }

    void Final() override
    {
        ShlActBase::Final();
        Unit->CollisionManager->ExclusiveList.clear();
    }

    Shared<DiamondDustAdjustParam> Param;
    Ref<ShlDiamondDust> Parent;
};

REFLECT(ShlDiamondDust, ShlBase);
REFLECT(ShlDiamondDustChild, ShlBase);
REFLECT(ShlActDiamondDustMove, ShlActBase);
REFLECT(ShlActDiamondDustHitMove, ShlActBase);
REFLECT(ShlActDiamondDustHitCheckMove, ShlActBase);
REFLECT(ShlActDiamondDustChildMove, ShlActBase);
