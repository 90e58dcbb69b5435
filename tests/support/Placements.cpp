/*
 * Joins the server's quest table with the master tables, all read straight out of the packed
 * bundles, into one flat list of stages with the enemies and objects they place. Tables opens the
 * bundles and indexes them by asset path; Read takes the rows from it and follows ids from table
 * to table until it has a model name or a kind. A missing table or an unresolved model throws,
 * while an absent field counts as 0 or empty text. PlacedStages keeps the result, so the bundles
 * are needed only during the first successful call.
 */
#include "support/Placements.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/ContentLayout.h"
#include "engine/assets/PackedContent.h"
#include "engine/platform/Files.h"

#include <map>
#include <stdexcept>

namespace support
{
namespace placements
{
namespace fs = std::filesystem;
using engine::Json;

constexpr size_t FamilyLength = 5; // "em023" of "em023_01"
// Table positions are whole hundredths of a metre.
constexpr float UnitsPerMetre = 100;
constexpr int HardCourse = 2;
/// The kinds of event world, as their `quest_type` numbers them.
const std::map<int64_t, std::string> EventWorldKinds = {{1, "Event"}, {2, "OldDungeon"}, {3, "Multi"}};

/// The bundles that hold the server's tables and the master tables: each asset path with its text.
class Tables
{
public:
    Tables()
    {
        const fs::path folder = engine::PackedContentFolder();
        Add(folder / engine::content_layout::ServerBundle);
        const fs::path public_ = folder / engine::content_layout::PublicFolder / engine::content_layout::Platform;
        // With an error code the iterator does not throw on a missing folder but yields nothing;
        // the lack then shows in Rows, which names the table it could not find.
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(public_, error))
        {
            if (entry.path().filename().string().starts_with("master_data"))
                Add(entry.path());
        }
    }

    /// The rows of a table, or of a master table their fields; throws if it is not there.
    std::vector<Json> Rows(const std::string& path) const
    {
        // An asset is JSON whose "Text" field holds the table as JSON again, hence two parses.
        // Each step passes an earlier failure on as nothing, so the one check below covers them
        // all.
        const auto bundle = _bundles.find(path);
        const std::optional<std::string> entry = bundle != _bundles.end() ? bundle->second->Read(path) : std::nullopt;
        const std::optional<Json> asset = entry ? Json::Parse(*entry) : std::nullopt;
        const Json* text = asset ? asset->Find("Text") : nullptr;
        const std::optional<Json> rows = text ? Json::Parse(text->AsString()) : std::nullopt;
        if (!rows || !rows->IsArray())
            throw std::runtime_error("The packed content has no readable " + path);
        std::vector<Json> result;
        // Master rows wrap their columns in "fields" and server rows do not; callers see the bare
        // columns either way.
        for (const Json& row : rows->Items())
            result.push_back(row.Find("fields") ? row["fields"] : row);
        return result;
    }

    /// A master table's rows by id.
    std::map<int64_t, Json> ById(const std::string& path) const
    {
        std::map<int64_t, Json> rows;
        // The id is read before emplace moves the row into the map. Of two rows with the same id
        // the first stays.
        for (Json& row : Rows(path))
            rows.emplace(row["id"].AsInteger(), std::move(row));
        return rows;
    }

private:
    void Add(const fs::path& file)
    {
        std::optional<std::string> bytes = engine::ReadFile(file);
        std::string error;
        const std::shared_ptr<engine::Bundle> bundle = bytes ? engine::Bundle::Open(std::move(*bytes), error) : nullptr;
        if (!bundle)
            throw std::runtime_error("The packed content cannot be read: " + file.string() + " " + error);
        // All paths of a bundle share it. A path that is already known keeps its earlier bundle,
        // so the server's bundle, added first, wins.
        for (const std::string& path : bundle->Paths())
            _bundles.emplace(path, bundle);
    }

    std::map<std::string, std::shared_ptr<engine::Bundle>> _bundles;
};

int64_t IntegerAt(const Json& record, std::string_view field)
{
    const Json* value = record.Find(field);
    return value ? value->AsInteger() : 0;
}

Vec2 AtOf(const Json& position)
{
    // Converted before dividing, so fractions survive: PosX 150 and PosZ -250 give (1.5, -2.5).
    return {static_cast<float>(IntegerAt(position, "PosX")) / UnitsPerMetre,
            static_cast<float>(IntegerAt(position, "PosZ")) / UnitsPerMetre};
}

// An unknown id gives an empty object instead of failing, which lets lookups be nested: the next
// IntegerAt then gives 0 and TextAt an empty text. The reference into the map lasts only as long
// as the map.
const Json& FieldOf(const std::map<int64_t, Json>& rows, int64_t id)
{
    static const Json none = Json::Object();
    const auto row = rows.find(id);
    return row != rows.end() ? row->second : none;
}

const std::string& TextAt(const Json& record, std::string_view field)
{
    static const std::string none;
    const Json* value = record.Find(field);
    return value ? value->AsString() : none;
}

std::vector<PlacedStage> Read()
{
    const Tables tables;
    const std::string master = "master_data/data/client/json/quest/";
    const auto enemies = tables.ById(master + "enemy.json");
    const auto infos = tables.ById(master + "enemy_info.json");
    const auto objects = tables.ById(master + "om.json");
    const auto stories = tables.ById(master + "quest.json");
    const auto areas = tables.ById(master + "area.json");
    const auto worlds = tables.ById(master + "world.json");
    const auto eventQuests = tables.ById(master + "event_quest.json");
    const auto eventWorlds = tables.ById(master + "event_world.json");
    // Goes from the enemy to its info row and on to the model. A break anywhere in that chain ends
    // in an empty name, so one check is enough.
    const auto modelOf = [&](int64_t enemyId) {
        const std::string& model =
            TextAt(FieldOf(infos, IntegerAt(FieldOf(enemies, enemyId), "enemy_info_id")), "model_id");
        if (model.empty())
            throw std::runtime_error(engine::Format("A quest places the unknown enemy {}", enemyId));
        return model;
    };
    const auto kindOf = [&](const std::string& kind, int64_t questId) -> std::string {
        if (kind == "Story")
        {
            // Quest, area and world lead to the course: 2 or more gives "StoryHard", and a missing
            // link counts as 0 and so gives "Story".
            const Json& area = FieldOf(areas, IntegerAt(FieldOf(stories, questId), "area_id"));
            return IntegerAt(FieldOf(worlds, IntegerAt(area, "world_id")), "cource") >= HardCourse ? "StoryHard"
                                                                                                   : "Story";
        }
        if (kind == "Event")
        {
            const Json& world = FieldOf(eventWorlds, IntegerAt(FieldOf(eventQuests, questId), "world_id"));
            const auto found = EventWorldKinds.find(IntegerAt(world, "quest_type"));
            return found != EventWorldKinds.end() ? found->second : "Event";
        }
        return kind;
    };

    std::vector<PlacedStage> placed;
    for (const Json& quest : tables.Rows("server/quests.json"))
    {
        const int64_t id = IntegerAt(quest, "id");
        const std::string kind = kindOf(TextAt(quest, "kind"), id);
        int number = 0;
        for (const Json& stage : quest["stages"].Items())
        {
            // This reference holds until the next emplace_back on the list, so nothing inside the
            // stage's loops may add to it.
            PlacedStage& entry = placed.emplace_back(PlacedStage{kind, static_cast<int>(id), ++number});
            for (const Json& enemy : stage["enemies"].Items())
            {
                const Json* position = enemy.Find("position");
                entry.Enemies.push_back(
                    {.Model = modelOf(IntegerAt(enemy, "id")),
                     .AppearType = position ? static_cast<int>(IntegerAt(*position, "unit_appear_type")) : 0,
                     .IsBoss = enemy.Find("is_boss") && enemy["is_boss"].AsBool(),
                     .At = position ? AtOf(*position) : Vec2{}});
            }
            for (const Json& object : stage["objects"].Items())
            {
                const std::string& model = TextAt(FieldOf(objects, IntegerAt(object, "id")), "model_id");
                if (model.empty())
                    throw std::runtime_error(
                        engine::Format("A quest places the unknown stage object {}", IntegerAt(object, "id")));
                const Json* position = object.Find("position");
                entry.Objects.push_back({model, position ? AtOf(*position) : Vec2{}});
            }
        }
    }
    return placed;
}
} // namespace placements

std::string PlacedStage::Name() const
{
    return engine::Format("{}{}_{}", Kind, QuestId, Number);
}

const std::vector<PlacedStage>& PlacedStages()
{
    // If reading throws, the list stays uninitialised and the next call tries again.
    static const std::vector<PlacedStage> stages = placements::Read();
    return stages;
}

std::string FamilyOf(const std::string& model)
{
    // A name shorter than the family length comes back whole.
    return model.substr(0, placements::FamilyLength);
}
} // namespace support
