/*
 * Adds to the gathered list the source if requested, the wanted character, the players in a BLOWN
 * action, and those enemies and NPCs that are either blown or both hit and heavy.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/camera/focus/CameraActGathering.h"

/// Frames the units that are knocked flying, and those hit that are too heavy to fly.
class CameraActFocusBlown : public CameraActGathering
{
protected:
    void Gather() override
    {
        const auto game = GameMain::Instance();
        if (Request().TargetActiveChara)
            Add(unitList, Source());
        Add(unitList, WantedCharacter());
        for (const auto& player : game->Players)
        {
            // Players count only by their action; being hit and heavy is not enough for them.
            if (isMatch(*player))
                Add(unitList, player);
        }

        UnitList opponents = game->Enemies();
        AddAll(opponents, game->Npcs);
        for (const auto& opponent : opponents)
        {
            const bool wasHit = std::ranges::count(game->AttackedUnits, opponent) > 0;
            if (isMatch(*opponent) || (wasHit && IsHeavy(*opponent.As<CharacterBase>())))
                Add(unitList, opponent);
        }
    }

private:
    static bool isMatch(const UnitBase& unit) { return unit.ActionType() == ActionParam::ACTION_TYPE::BLOWN; }

    bool IsHeavy(const CharacterBase& character) const
    {
        // A threshold of 0 or less switches the weight test off and leaves boss size alone to
        // decide. With 50, a Blown of 50 is heavy and 49 is not.
        const int threshold = Request().BlownThreshold;
        return character.IsBossSize() || (threshold > 0 && character.CharacterSetup()->Blown >= threshold);
    }
};

REFLECT(CameraActFocusBlown, CameraActGathering);
