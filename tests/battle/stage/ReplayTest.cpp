#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "support/QuestFixture.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <bit>

// A battle comes out the same from its seed and its input, whatever the process fought before it: every device of a
// shared battle computes the same steps, and one that has played other battles, like a guest who has just started,
// must not part from the host.
namespace replay_test
{
/// What a battle was at the start of each turn: the frame on which it began, and every fighter's place, facing, hit
/// points and state.
struct Turn
{
    int Number = 0;
    int Frame = 0;
    uint64_t Units = 0;
    std::string Stage;

    bool operator==(const Turn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Turn& turn)
{
    return out << "turn " << turn.Number << " (" << turn.Stage << ") from frame " << turn.Frame << ", units "
               << turn.Units;
}

class Replay : public support::QuestFixture
{
protected:
    static uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001b3ull; }

    static uint64_t UnitsHash()
    {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (const UnitManager::MOVE_LINE line : UnitManager::FightingLines)
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                // The server rolls the chests and notes anew for every start, and they number the objects.
                const Ref<CharacterBase> character = unit.As<CharacterBase>();
                if (!character)
                    continue;
                hash = Mix(hash, unit->UID);
                for (const float value : {unit->Position.x, unit->Position.z, unit->Rotation.y, unit->Rotation.w})
                    hash = Mix(hash, std::bit_cast<uint32_t>(value));
                hash = Mix(hash, static_cast<uint64_t>(character->DamageCtrl->HP()));
                hash = Mix(hash, static_cast<uint64_t>(character->Fsm->CurrentStateId()));
            }
        return hash;
    }

    /// Fights the quest out on auto from the seed, and notes every turn.
    std::vector<Turn> Fight(int questId)
    {
        PersistBattleResumeData::ResumeData.Delete();
        if (const Outcome departed = Depart(questId); !departed)
        {
            ADD_FAILURE() << departed.message();
            return {};
        }
        GameMain::Instance()->AutoPlay = true;
        std::vector<Turn> turns;
        int frame = 0;
        const auto over = [&] {
            ++frame;
            const std::string stage = StageCtrl::Instance()->Fsm->CurrentState().Name;
            const int number = TurnManager::Instance()->CurrentTurn;
            if (turns.empty() || turns.back().Number != number)
                turns.push_back({.Number = number, .Frame = frame, .Units = UnitsHash(), .Stage = stage});
            return stage == "QuestClear" || stage == "Continue" || stage == "GameOver";
        };
        EXPECT_TRUE(Await(over, 60 * 60 * 30));
        return turns;
    }
};

// The fifth world's last hard quest: the boss holds a skeleton up through the party's turns, and what it holds goes
// with its hand, so that it takes one frame's difference in the waits between turns into the fight.
TEST_F(Replay, ABattleFoughtAgainInTheSameProcessGoesTheSameWay)
{
    constexpr int Quest = (5 + 5 - 1) * 12 + 12;
    BattleSeed = 204;
    ASSERT_TRUE(Restart());
    Command("all_quest_clear");
    TrainParty(LevelOnTheHardCourse(5));
    const std::vector<Turn> first = Fight(Quest);
    const std::vector<Turn> again = Fight(Quest);
    ASSERT_GT(first.size(), 100u);
    for (size_t i = 0; i < std::min(first.size(), again.size()); ++i)
        ASSERT_EQ(first[i], again[i]) << "the second battle parts from the first";
    EXPECT_EQ(first.size(), again.size());
}
} // namespace replay_test
