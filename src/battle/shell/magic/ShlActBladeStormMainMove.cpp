/*
 * Answers a hit on a character by spawning a second shell where the victim stands, facing as the
 * victim does and owned by this shell's own parent unit, then enters the victim in the new shell's
 * ExclusiveList.
 */
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlActBase.h"

/// The blade storm: every character that it cuts gets a follow-up shell of its own, a burning one's of another kind.
class ShlActBladeStormMainMove : public ShlActBase
{
public:
    static constexpr int ID_SHL_HIT_BURNING = 0;
    static constexpr int ID_SHL_HIT_DEFAULT = 1;

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (!character)
            return true;
        const size_t entry = character->IsBurning() ? ID_SHL_HIT_BURNING : ID_SHL_HIT_DEFAULT;
        const auto& spawns = ActParam->Shl;
        // The act's data may list fewer than two shells or leave a slot empty. With one entry,
        // burning victims get a shell and others get none.
        if (entry >= spawns.size() || !spawns[entry])
            return true;
        const Ref<ShlBase> follow = ShlBase::CreateShl(spawns[entry]->ShlSetup, character->Position,
                                                       character->Rotation, {}, Shl()->ParentUnit);
        if (follow && follow->CollisionManager)
            follow->CollisionManager->ExclusiveList.push_back(character);
        return true;
    }
};

REFLECT(ShlActBladeStormMainMove, ShlActBase);
