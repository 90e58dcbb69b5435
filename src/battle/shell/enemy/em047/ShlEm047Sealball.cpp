#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// Lays the seal ball on its caster's target; a character that it strikes cannot use magic for two turns.
class ShlActEm047SealballMove : public ShlActBase
{
public:
    static constexpr int SealTurns = 2;

    void Init() override
    {
        ShlActBase::Init();
        Target = nullptr;
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (caster && caster->TargetUnit())
        {
            Target = caster->TargetUnit();
            Unit->Position = Target->Position;
        }
    }

    void Seal(Ref<UnitBase> unit) const
    {
        if (const Ref<CharacterBase> character = unit.As<CharacterBase>())
            character->SetUnavailableMagic(SealTurns);
    }

private:
    Ref<UnitBase> Target;
};

/// The seal ball, which seals whom its act strikes.
class ShlEm047Sealball : public ShlBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlBase::OnAttack(mine, other);
        if (const auto act = CurrentAct().As<ShlActEm047SealballMove>(); result && act)
            act->Seal(other.Unit);
        return result;
    }
};

REFLECT(ShlActEm047SealballMove, ShlActBase);
REFLECT(ShlEm047Sealball, ShlBase);
