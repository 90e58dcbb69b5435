#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/shell/framework/ShlActBase.h"

/// The summoner's hell wave, which blackens with smoke whoever it strikes unguarded.
class ShlActEm049WaveMove : public ShlActBase
{
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>(); struck && !other.DoGuard())
            struck->ToKokuen();
        return result;
    }
};

REFLECT(ShlActEm049WaveMove, ShlActBase);
