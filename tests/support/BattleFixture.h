#pragma once

#include "core/Core.h"
#include "engine/render/Texture.h"
#include "net/api/records/ApiEnums.h"
#include "support/ContentServer.h"
#include "support/Screen.h"

#include <filesystem>

class BattleContext;
class EnemyBase;
class PlayerBase;

namespace support
{
/// What a test battle is made of. Positions are metres on the ground; the party starts in the south, facing north.
struct BattlePlan
{
    struct Hero
    {
        std::string Model = "pl0001";
        Vec2 At{0, -4};
        int Hp = 5000;
        int Attack = 500;
        int Magic = 500;
        int Defence = 100;
        std::vector<int> Skills;
        std::vector<int> Abilities; ///< Ids of the ability table.
        int Weapon = 0;             ///< An equipment id; 0 for the job's basic weapon.
    };

    struct Enemy
    {
        std::string Model = "em001_01";
        Vec2 At{0, 0};
        int Hp = 100000;
        int FirstWait = 9; ///< Turns before it first acts.
        int Wait = 3;
        bool IsBoss = false;
        int Id = 0;         ///< Its master row; 0 for the first one with this model.
        int AppearType = 0; ///< The variant of its family that it plays.
    };

    struct Object
    {
        std::string Model;
        Vec2 At;
    };

    struct Stage
    {
        std::vector<Enemy> Enemies{{}};
        std::vector<Object> Objects;
        std::string Background = "bg001_01";
        BATTLE_TYPE Type = BATTLE_TYPE::ELIMINATION;
    };

    std::vector<Hero> Party{{}};
    std::vector<Stage> Stages{{}};
    uint32_t Seed = 1;
};

/// Plays a real battle without a window or a game server: the packed content, the battle scene and touch input.
/// The helpers that run frames give up after a while, and then say what the battle was waiting for.
class BattleFixture : public testing::Test, protected Screen
{
protected:
    using Outcome = testing::AssertionResult;

    BattleFixture();
    ~BattleFixture() override;

    /// Starts the long-lived systems on a fresh engine.
    void StartSystems();
    /// Starts them and fills the battle's context, which may then be amended.
    Ref<BattleContext> Prepare(const BattlePlan& plan);
    /// Prepares an arena battle of `party` against a copy of it, on an empty field.
    Ref<BattleContext> PrepareArena(const std::vector<BattlePlan::Hero>& party);
    /// Fills the battle's context for another battle on the running systems.
    static Ref<BattleContext> Fill(const BattlePlan& plan);
    /// Loads the battle scene and runs until the first hero may be flicked.
    [[nodiscard]] Outcome Enter();
    /// Only loads the battle scene.
    static void LoadBattle();
    [[nodiscard]] Outcome Start(const BattlePlan& plan = {});

    [[nodiscard]] static Outcome Await(const std::function<bool()>& condition, int maxFrames = 3600);
    static bool IsAwaitingFlick();
    [[nodiscard]] static Outcome AwaitPlayerTurn();
    /// Ends the turn of the hero awaiting a flick, once nothing moves; false when none does. Ending a turn without
    /// naming whose it is would end whoever's comes next.
    static bool PassHeroTurn();
    /// Runs until the battle has ended, and checks that it has left no unit and no effect behind.
    [[nodiscard]] static Outcome AwaitLeaving();
    /// Runs until the present turn has passed to somebody else.
    [[nodiscard]] static Outcome AwaitTurnChange();
    /// Sweeps a finger across the screen; up is north.
    static void Flick(Vec2 direction = {0, 1}, float pixelsPerFrame = 90);
    /// Waits for a hero's turn, flicks and waits until the turn is over.
    [[nodiscard]] static Outcome PlayTurn(Vec2 direction = {0, 1});
    /// Fills the first hero's mana, lets its skill menu come up and chooses its first skill, ready for the flick.
    [[nodiscard]] static Outcome ChooseFirstSkill();

    /// A hero's mana when full.
    static constexpr int FullMana = 5;

    static Ref<PlayerBase> Hero(int slot = 0);
    /// The living enemies, in the order of their appearance.
    static Ref<EnemyBase> Enemy(int index = 0);
    /// The states of the stage and of every fighting unit.
    static std::string Describe();
    /// Saves a picture of the screen, but only when the environment's SHOTS names a folder for it.
    static void Photo(const std::string& name);
    /// Draws the screen as it stands, at that fraction of its size.
    static engine::Bitmap Picture(float scale);
    /// The share of white pixels in a small box round a point of the viewport, as the whites of eyes draw.
    static float WhiteRound(Vec2 point);
    /// Where the first enemy's joint of that name carries a point and its mirror across the figure, in viewport points.
    static std::vector<Vec2> BothSides(const std::string& joint, Vec3 right);

private:
    ContentServer _content;
    std::filesystem::path _profile;
};
} // namespace support
