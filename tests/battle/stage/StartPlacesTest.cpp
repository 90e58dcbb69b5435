/*
 * Loads the master tables, the quest list and the bundles from the packed content, then measures
 * how much room each placed enemy has to the wall of its arena. For each stage it takes the
 * background's collision shape and scale, and for each enemy the radius from its unit bundle and
 * the position from the quest. Room turns these into one signed distance that the test compares
 * with zero. The content must be mounted before anything is read.
 */
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/stage/setup/BgModelSetup.h"
#include "battle/stage/setup/StageBundlePaths.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/object/Json.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/EnemyTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Where the packed quests start their enemies: every one with its whole wall circle inside its stage's arena, so that
// nothing stands across the wall before it has moved.
namespace start_places_test
{
// Quest positions are whole numbers of hundredths: a PosX of 250 becomes 2.5 units.
constexpr float HundredthsPerUnit = 100;
constexpr float Tolerance = 1e-3f;

/// How far the circle's rim lies inside the arena's wall (negative when it crosses), as the battle scales the arena.
float Room(const BgCollisionAsset& arena, float scale, Vec3 at, float radius)
{
    using TYPE = BgCollisionAsset::TYPE;
    switch (arena.BgCollisionType)
    {
    case TYPE::SQUARE:
        // SquareSize holds full side lengths, so half of one is the distance from the centre to a
        // wall, and the nearer wall decides. With sides of 20, scale 1, a unit at x 7, z 0 and
        // radius 1, the room is 10 - 7 - 1 = 2.
        return std::min(arena.SquareSize.x * scale / 2 - std::abs(at.x),
                        arena.SquareSize.y * scale / 2 - std::abs(at.z)) -
               radius;
    case TYPE::CIRCLE: return arena.CircleRadius * scale - engine::Distance(at, arena.CircleCenter) - radius;
    case TYPE::POLYGON: {
        // The dot product is the distance from an edge along its normal, positive on the side the
        // normal points to. The smallest value over the edges wins, so crossing a single edge is
        // enough to make the result negative.
        float room = std::numeric_limits<float>::max();
        for (const Shared<BgCollisionAssetData>& edge : arena.List)
            room = std::min(room, engine::Dot(edge->normal, at - edge->position * scale) - radius);
        return room;
    }
    }
    return 0;
}

TEST(StartPlaces, EveryPlacedEnemyStartsWithItsWallCircleInsideTheArena)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Server = true});
    // A table that cannot be loaded is handed to LoadTables as nullopt, so the loader can report
    // it through the error text.
    const auto read = [](const std::string& path) -> std::optional<std::string> {
        const auto table = engine::Assets::Load<engine::TextAsset>(path);
        return table ? std::optional(table->Text) : std::nullopt;
    };
    MasterDataTables master;
    std::string error;
    ASSERT_TRUE(master.LoadTables(read, error)) << error;
    const auto quests = engine::Json::Parse(read("server/quests.json").value_or(""));
    ASSERT_TRUE(quests && quests->IsArray());

    int checked = 0;
    for (const engine::Json& quest : quests->Items())
        for (const engine::Json& stage : quest["stages"].Items())
        {
            const std::string arena = stage["stage"]["bg_set_id"].AsString();
            const auto bg = engine::Assets::Load<BgBundle>(StageBundlePaths::Background(arena));
            // The pointers are dereferenced for each enemy below, so a missing bundle has to stop
            // the test here, with the arena named.
            ASSERT_TRUE(bg && bg->BgModelSetup && bg->BgModelSetup->BgCollisionAsset) << arena;
            for (const engine::Json& unit : stage["enemies"].Items())
            {
                const auto row = master.EnemyData().GetData(static_cast<int>(unit["id"].AsInteger()));
                ASSERT_TRUE(row) << "an unknown enemy " << unit["id"].AsInteger();
                const auto bundle = engine::Assets::Load<CharacterBundle>(StageBundlePaths::Enemy(row->model_id()));
                ASSERT_TRUE(bundle && bundle->UnitSetup) << row->model_id();
                const engine::Json& place = unit["position"];
                const Vec3 at{static_cast<float>(place["PosX"].AsInteger()) / HundredthsPerUnit, 0,
                              static_cast<float>(place["PosZ"].AsInteger()) / HundredthsPerUnit};
                // The arena is scaled by its background's own factor, while the enemy's radius is
                // taken as it stands in its bundle.
                const float room = Room(*bg->BgModelSetup->BgCollisionAsset, bg->BgModelSetup->Scale, at,
                                        bundle->UnitSetup->BgCollisionSize);
                // An enemy that just touches the wall passes. The tolerance absorbs float
                // rounding: a room of -0.0005 is accepted, one of -0.002 is not.
                EXPECT_GE(room, -Tolerance) << row->model_id() << " in stage " << stage["stage"]["id"].AsInteger()
                                            << " (" << arena << ") at " << at.x << ", " << at.z;
                ++checked;
            }
        }
    // Without this count the test would pass on a quest list whose loops found nothing to check.
    EXPECT_GT(checked, 1000);
}
} // namespace start_places_test
