/*
 * Runs the whole content check over tiny made-up contents and looks for the one problem that each
 * was built to cause. Sample starts with the tables present but empty, a case adds rows, server
 * lists or assets to it, and Problems turns the result into a ContentCheck and gives its findings
 * as text. Empty content must give no finding, which is what lets a case blame its own addition. A
 * separate test walks the registered classes to see that their AppearType fields are held as the
 * enumeration.
 */
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/enemy/boss/em021/Em021AdjustParam.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/act/FsmComponentActionState.h"
#include "battle/object/sunflower/Om0904.h"
#include "battle/player/skill/knight/SuperArmerAdjustParam.h"
#include "battle/player/skill/magician/DiamondDustAdjustParam.h"
#include "battle/player/skill/magician/IncreaseAdjustParam.h"
#include "battle/player/skill/magician/ManaBreakAdjustParam.h"
#include "battle/player/skill/thief/BalloonBombAdjustParam.h"
#include "battle/player/skill/thief/skill7019AdjustParam.h"
#include "battle/presentation/sequence/SeSequence.h"
#include "battle/shell/framework/FsmComponentShlState.h"
#include "battle/shell/support/OverdriveAdjustParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioBank.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/ClassInfo.h"
#include "engine/object/TypeInfo.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "tools/check/ContentCheck.h"

#include <gmock/gmock.h>

namespace
{

// Row puts this before the short path that a case gives, and Problems takes it off again to name
// the author's file.
const std::string MasterFolder = "master_data/data/client/json/";

/// The smallest content that the rules can read: every master table and server table empty, and what a case adds.
class Sample
{
public:
    Sample()
    {
        // Only needed so that the macro below has tables to ask for their paths.
        MasterDataTables master;
// The included list expands this once for each master table. Indexing the map with the path is
// enough to create an empty text there, so a table added to the list is in the sample without a
// change here.
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor) _Texts[master.tableAccessor().Path()];
#include "masterdata/MasterDataTableList.inc"
        // The server's tables are not in the master list and are named by hand. A further one has
        // to be added here before Server can set it.
        for (const char* table : {"quests", "characters"})
            _Texts[engine::Format("server/{}.json", table)];
    }

    /// Adds a row, written as the fields of a master table file, to the table at `path` under the master data folder.
    Sample& Row(const std::string& path, const std::string& fields)
    {
        // Throws if the path is not a known table, so a mistyped path in a case stops the test
        // instead of adding a file that no rule reads. The same happens for a table that Without
        // has removed.
        std::string& rows = _Texts.at(MasterFolder + path);
        // Keys count from 1 in each table, in the order in which a case adds its rows.
        const int pk = ++_RowCounts[path];
        // The first row gets no comma, later ones are led by it. Two rows become {"fields": {"id":
        // 1}, "pk": 1},{"fields": {"id": 2}, "pk": 2}, still without the outer brackets, which
        // Problems adds.
        rows += engine::Format("{}{{\"fields\": {}, \"pk\": {}}}", pk == 1 ? "" : ",", fields, pk);
        return *this;
    }

    /// Sets one of the server's own tables, such as "quests", to this JSON list.
    Sample& Server(const std::string& name, const std::string& list)
    {
        const std::string path = engine::Format("server/{}.json", name);
        _Texts.at(path) = list;
        // The list brings its own brackets, so Problems must not put a second pair around it. This
        // also lets a case hand over text that is not a complete list, such as a lone brace.
        _IsWhole.insert(path);
        return *this;
    }

    // Takes the full path, not the short one that Row takes. The file is then absent, which the
    // rules tell apart from a table that is there without rows.
    Sample& Without(const std::string& path)
    {
        _Texts.erase(path);
        return *this;
    }

    Sample& With(Shared<engine::Asset> asset, const std::string& path = "battle/sample0.asset")
    {
        // A path that is already taken keeps its first asset, so a case with several assets has to
        // give each a path of its own.
        _Assets.emplace(path, std::move(asset));
        return *this;
    }

    /// Each problem that all rules find, as "path: problem", or as "place: path: problem" with the place it is told at.
    /// As the packer's source map would, the sample says that row N of a table stands at "<table>.lua:N+1", such as
    /// "server/quests.lua:1" or "quest/enemy_info.lua:2".
    std::vector<std::string> Problems(bool withPlaces = false) const
    {
        // Works on copies, since the content check takes the maps over while the sample stays as
        // it was.
        std::map<std::string, Shared<engine::Asset>> assets = _Assets;
        std::map<std::string, std::string> sources;
        for (const auto& [path, rows] : _Texts)
        {
            const auto text = New<engine::TextAsset>();
            // An untouched table becomes "[]", a valid list of no rows.
            text->Text = _IsWhole.contains(path) ? rows : "[" + rows + "]";
            assets.emplace(path, text);
            // The master folder's "item/item.json" ends up as "item/item.json", and the line below
            // cuts its ending to give "item/item.lua:1" for row 0. A server table lacks the prefix
            // and keeps its folder, as in "server/quests.lua:1".
            const std::string table = path.substr(path.starts_with(MasterFolder) ? MasterFolder.size() : 0);
            // Places are given for the first rows of a table whether or not they exist, so the
            // number of rows need not be known here.
            for (size_t row = 0; row < RowsWithPlaces; ++row)
                sources[engine::content_layout::RowSourceKey(path, row)] =
                    engine::Format("{}.lua:{}", table.substr(0, table.rfind('.')), row + 1);
        }
        check::ContentCheck content(std::move(assets), std::move(sources));
        // Runs the complete set of rules, so a case may cause more findings than the one it is
        // after.
        content.RunRules();
        std::vector<std::string> problems;
        // The place goes in front of the path, in the same order in which EachRuleNamesItsFault
        // joins its expected text.
        for (const auto& [path, problem] : content.Problems())
            problems.push_back((withPlaces ? content.PlaceOf(path, problem) + ": " : "") + path + ": " + problem);
        return problems;
    }

private:
    // A case that expects a place for a row beyond the fourth needs a larger number here.
    static constexpr size_t RowsWithPlaces = 4;

    // By full path. A text holds either rows without their brackets or a whole file, and _IsWhole
    // tells which.
    std::map<std::string, std::string> _Texts;
    std::set<std::string> _IsWhole; // given as a whole file rather than rows
    // By the short path given to Row, unlike the other members, which use full paths.
    std::map<std::string, int> _RowCounts;
    std::map<std::string, Shared<engine::Asset>> _Assets;
};

// Apart from the action's name, the state keeps the values it is created with. Many cases rest on
// this: their fault is that the action's numbers, sets or shapes were never filled in.
template <class State>
Shared<State> ActingBy(const std::string& action)
{
    const auto state = New<State>();
    state->ActionName = action;
    return state;
}

// A case changes one field and leaves the rest at the record's defaults, so the fault lies in that
// field. T has to be written out at the call, because it cannot be deduced from a lambda.
template <class T>
Shared<T> Tuned(const std::function<void(T&)>& tune)
{
    const auto tuning = New<T>();
    tune(*tuning);
    return tuning;
}

/// An attack of Lethal Strike whose pool has no strong form.
Shared<engine::Asset> LethalStrikeWithoutItsStrongForm()
{
    // The clip is given a shape marked as an attack and an attack record, so that it counts as a
    // blow. It is the only entry of the sequence, which leaves nothing at entry 4, where the rule
    // looks for the strong form.
    const auto clip = New<CollisionClip>();
    clip->CollisionShape = New<CollisionShapeAsset>();
    clip->CollisionShape->Attr = CollisionShapeAsset::ATTACK;
    clip->AttackParam = New<AttackParam>();
    const auto state = ActingBy<FsmComponentActionState>("PlActLethalStrikeAttack");
    state->ActParam->Motion0.CollisionSequence = New<CollisionSequence>();
    state->ActParam->Motion0.CollisionSequence->List.push_back(clip);
    return state;
}

Shared<engine::Asset> SilentBank()
{
    const auto bank = New<SorvaneLibrary::AudioBankNormal>();
    // The group and the clip are both there so that the bank gets past the rule that asks for
    // them, and the finding is about the clip itself.
    bank->MixerTrack = New<engine::AudioMixerGroup>();
    bank->AudioClips.push_back(New<engine::AudioClip>());
    return bank;
}

// A quest of the event kind, so that the story's own rules leave it alone, placing these units in its one stage.
std::string EventQuest(const std::string& enemies)
{
    // The doubled braces come out as single ones, and the argument lands inside the list of
    // enemies, so it may be one unit or several parted by commas. The id 5 is the "quest 5" of the
    // expected texts.
    return engine::Format(
        R"([{{"kind": "Event", "id": 5, "rewards": [], "stages": [{{"enemies": [{}], "objects": []}}]}}])", enemies);
}

// The quests of both lists, in order, in one list.
std::string BothQuests(const std::string& first, const std::string& second)
{
    // Drops the closing bracket of the first list and the opening one of the second: "[a]" and
    // "[b]" become "[a,b]". Both texts must therefore begin and end with their brackets, with no
    // space around them, and hold at least one quest.
    return first.substr(0, first.size() - 1) + "," + second.substr(1);
}

// The goblin: one enemy of the family em001, placed by no quest unless a case does.
Sample WithGoblin()
{
    // Two rows are needed: quests place the enemy by its id, and enemy_info_id leads from there to
    // the model. The info row is the first of its table, which is why findings about this family
    // are told at "quest/enemy_info.lua:1".
    Sample sample;
    sample.Row("quest/enemy_info.json", R"({"id": 1, "model_id": "em001_01"})")
        .Row("quest/enemy.json", R"({"id": 1, "enemy_info_id": 1})");
    return sample;
}

// Make is a function so that a case's content is built only when its turn comes. Problem starts
// with the path, as Sample::Problems writes it. An empty Place means that the case does not look
// at places at all, not that the problem must have none.
struct FaultyContent
{
    const char* Case;
    std::function<Sample()> Make;
    std::string Problem;
    /// For a problem that a row of a table causes, the author's line that it is told at (see Sample::Problems).
    std::string Place = "";
};

} // namespace

// Content with nothing in it breaks no rule, so each problem below comes from its case's fault alone.
// The check holds an appear type to the values that exist only where a record keeps it as the enumeration: a variant's
// row that kept it as a plain number would let a number that no variant has through, and play the plain kind.
TEST(ContentRules, EveryAppearTypeFieldIsOfItsEnumeration)
{
    // Goes through the registered classes rather than a list of known records, so a new record
    // with such a field is covered without a change here. Only the exact name AppearType is looked
    // for.
    for (const engine::ClassInfo* info : engine::AllClasses())
    {
        for (const engine::FieldInfo& field : info->Fields)
        {
            // The kind is tested first, as Class is only read for an enumeration. The expectation
            // does not stop the loop, so one run names each class that fails.
            if (field.Name == "AppearType")
                EXPECT_TRUE(field.Type->Is == engine::TypeInfo::Kind::Enum &&
                            *field.Type->Class == typeid(WaveUnitAppearType))
                    << info->Name;
        }
    }
}

TEST(ContentRules, FindNothingInEmptyContent)
{
    // This is the ground that the cases below stand on: if empty content caused a finding, a case
    // could pass without its own fault.
    EXPECT_THAT(Sample().Problems(), testing::IsEmpty());
}

// Each rule of the content check, given one small faulty content, names its fault.
TEST(ContentRules, EachRuleNamesItsFault)
{
    // The rule's findings about active skills begin with the table's path, since the fault lies in
    // a row and not in an asset.
    const std::string skills = MasterFolder + "skill/active_skill.json: ";
    const FaultyContent cases[] = {
        {"the echo song without its first level",
         [] { return Sample().Row("skill/active_skill.json", R"({"id": 40342, "model_id": 4034, "level": 2})"); },
         skills + "the echo song has no row at level 1"},
        {"Mana Break without rates", [] { return Sample().With(New<ManaBreakAdjustParam>()); },
         "battle/sample0.asset: Mana Break at level 1 has no rate for 1 mana"},
        {"Burst Rain without steps",
         [] { return Sample().With(ActingBy<FsmComponentActionState>("PlActSkillBurstRain")); },
         "battle/sample0.asset: Burst Rain's rows need at least one step (int0)"},
        {"Physical Hunt without prey", [] { return Sample().With(New<skill7019AdjustParam>()); },
         "battle/sample0.asset: Physical Hunt at level 1 catches no prey (EnemyCountMax)"},
        {"a balloon without steps",
         [] { return Sample().With(Tuned<BalloonBombAdjustParam>([](auto& tuning) { tuning.NumSizeUpStep = 0; })); },
         "battle/sample0.asset: the balloon bomb grows in no step (NumSizeUpStep)"},
        {"a balloon with fewer hits than steps",
         [] {
             // Only the hits are lowered. The 3 steps in the expected text are the record's
             // default, so a new default changes that text.
             return Sample().With(Tuned<BalloonBombAdjustParam>([](auto& tuning) { tuning.ExplosionHitCount = 2; }));
         },
         "battle/sample0.asset: the balloon bomb's 2 hits make none of its 3 steps (ExplosionHitCount)"},
        {"Raging Heat without divisors",
         [] { return Sample().With(ActingBy<FsmComponentActionState>("PlActRagingHeat")); },
         "battle/sample0.asset: Raging Heat needs a start (float1) and a recoil (int0) divisor above zero"},
        {"Execution without its sets",
         [] { return Sample().With(ActingBy<FsmComponentActionState>("PlActChargeAxeAttack")); },
         "battle/sample0.asset: Execution's release needs an attack set for each of three charged turns"},
        {"June Blade without blades",
         [] { return Sample().With(ActingBy<FsmComponentActionState>("PlActJuneBladeAttach")); },
         "battle/sample0.asset: June Blade's call names no blades to make"},
        {"Diamond Dust without a span", [] { return Sample().With(New<DiamondDustAdjustParam>()); },
         "battle/sample0.asset: Diamond Dust's freeze thresholds are both 0"},
        {"the rolling eye without its ray",
         [] { return Sample().With(ActingBy<FsmComponentShlState>("ShlActBeholdanMove")); },
         "battle/sample0.asset: the rolling eye has no ray to fire in its fifth spawn entry"},
        {"Lethal Strike without its strong form", [] { return Sample().With(LethalStrikeWithoutItsStrongForm()); },
         "battle/sample0.asset: Lethal Strike's blow needs a strong form at entry 4 of its attack's pool"},
        {"an enemy's super armour for no turn",
         [] { return Sample().With(ActingBy<FsmComponentActionState>("Em053ActSuperArmor")); },
         "battle/sample0.asset: the enemy's super armour needs a turn or more and a cut from 0 to 100 (int0, int1)"},
        {"a skill's super armour that cuts more than the hit",
         [] { return Sample().With(Tuned<SuperArmerAdjustParam>([](auto& tuning) { tuning.DamageCutRate = 150; })); },
         "battle/sample0.asset: the skill's super armour needs a turn or more and a cut from 0 to 100 (Turn, "
         "DamageCutRate)"},
        {"a sunflower without beams", [] { return Sample().With(New<SunflowerAdjustParam>()); },
         "battle/sample0.asset: the sunflower's record 1 fires no beam (Num, NumAtOneTime, RadiusArray)"},
        {"Over Drive without its second rate",
         [] { return Sample().With(Tuned<OverdriveAdjustParam>([](auto& tuning) { tuning.lv1.AtkDamageRate2 = 0; })); },
         "battle/sample0.asset: Over Drive needs a rate above zero for each of its three levels"},
        {"an arc stream that never swells",
         [] { return Sample().With(ActingBy<FsmComponentShlState>("ShlActArcStream")); },
         "battle/sample0.asset: the arc stream needs a swelling time above zero (float2)"},
        {"an aqua tornado without its standing shapes",
         [] { return Sample().With(ActingBy<FsmComponentShlState>("ShlActAquaTornadoMove")); },
         "battle/sample0.asset: the aqua tornado needs its standing shapes as the fifth of its pool"},
        {"Increase without knives", [] { return Sample().With(New<IncreaseAdjustParam>()); },
         "battle/sample0.asset: Increase throws no knife (NumAtOneTime, RadiusArray, DepthArray, IntParam)"},
        {"a bank without clips", [] { return Sample().With(New<SorvaneLibrary::AudioBankNormal>()); },
         "battle/sample0.asset: a bank needs a clip and a mixer group"},
        {"a silent clip", [] { return Sample().With(SilentBank()); }, "battle/sample0.asset: a clip is silent"},
        {"a sound by a bank name that no bank has",
         [] {
             // The state has no action name, so the sound is its only fault. The sample holds no
             // bank, so this name cannot be found among them.
             const auto sound = New<SeSequence>();
             sound->SEName = "se_fier";
             const auto state = ActingBy<FsmComponentShlState>("");
             state->ShlParam->SE.push_back(sound);
             return Sample().With(state);
         },
         "battle/sample0.asset: a sound plays 'se_fier' (SEName), which no bank is named"},
        {"an appear type by a number that no variant has",
         [] {
             // The cast puts a number into the field that the enumeration has no value for, as a
             // wrongly packed record could.
             return Sample().With(Tuned<Em021AdjustParam>([](auto& tuning) {
                 tuning.Difficulty.push_back({.AppearType = static_cast<WaveUnitAppearType>(2109)});
             }));
         },
         "battle/sample0.asset: Em021AdjustParam._Difficulty's AppearType is 2109, which no value of its "
         "enumeration has"},

        {"an enemy's attack by a skill that its family lacks",
         [] {
             // The attack holds only the skill. The family 4 in the expected text comes from the
             // set-up's path, em004, so the path matters here as much as the record.
             const auto attack = New<AttackParam>();
             attack->SkillId = SkillInfo::ENEMY_SKILL02;
             return Sample()
                 .Row("skill/enemy_skill.json", R"({"id": 4004100})")
                 .With(attack, "battle/em/em004_0_setup.asset");
         },
         "battle/em/em004_0_setup.asset: an attack names ENEMY_SKILL02 (SkillId), which the family 4 does not declare "
         "in its skills"},

        // A family's set-up is packed once for each of its kinds: its fault is told once, at the family's line.
        {"a family's attack by a skill that it lacks, in each kind's set-up",
         [] {
             // One attack stands under two paths of the same family. The finding is told for the
             // first path and counts the second as "1 other set-up". The goblin's row is what
             // gives the family a line to be told at.
             const auto attack = New<AttackParam>();
             attack->SkillId = SkillInfo::ENEMY_SKILL05;
             return WithGoblin()
                 .With(attack, "battle/em/em001_0_setup.asset")
                 .With(attack, "battle/em/em001_2_setup.asset");
         },
         "battle/em/em001_0_setup.asset: an attack names ENEMY_SKILL05 (SkillId), which the family 1 does not declare "
         "in its skills (and in 1 other set-up of the family)",
         "quest/enemy_info.lua:1"},
        {"a family's misspelt sound, in each kind's set-up",
         [] {
             // The same folding for the state files of a family, where the paths end in "_state"
             // instead of "_setup".
             const auto sound = New<SeSequence>();
             sound->SEName = "se_dahs";
             const auto state = ActingBy<FsmComponentShlState>("");
             state->ShlParam->SE.push_back(sound);
             return WithGoblin()
                 .With(state, "battle/em/em001_0_state.asset")
                 .With(state, "battle/em/em001_1_state.asset");
         },
         "battle/em/em001_0_state.asset: a sound plays 'se_dahs' (SEName), which no bank is named (and in 1 other "
         "set-up of the family)",
         "quest/enemy_info.lua:1"},
        {"a family's unknown appear type, in each kind's set-up",
         [] {
             // Three kinds share this record, so the first is named and the text counts "2 other
             // set-ups", in the plural, where the cases with two kinds have the singular.
             const auto variants = Tuned<Em021AdjustParam>([](auto& tuning) {
                 tuning.Difficulty.push_back({.AppearType = static_cast<WaveUnitAppearType>(4909)});
             });
             // The sample gets a name here because the loop adds to it step by step. With changes
             // the sample it is called on.
             Sample sample = WithGoblin();
             for (const char* kind : {"0", "1", "2"})
                 sample.With(variants, engine::Format("battle/em/em001_{}_setup.asset", kind));
             return sample;
         },
         "battle/em/em001_0_setup.asset: Em021AdjustParam._Difficulty's AppearType is 4909, which no value of its "
         "enumeration has (and in 2 other set-ups of the family)",
         "quest/enemy_info.lua:1"},
        {"a family's super armour for no turn, in each kind's set-up",
         [] {
             // The armour's numbers are left as created, which gives it no turn to last.
             const auto armour = ActingBy<FsmComponentActionState>("Em053ActSuperArmor");
             return WithGoblin()
                 .With(armour, "battle/em/em001_0_setup.asset")
                 .With(armour, "battle/em/em001_1_setup.asset");
         },
         "battle/em/em001_0_setup.asset: the enemy's super armour needs a turn or more and a cut from 0 to 100 (int0, "
         "int1) (and in 1 other set-up of the family)",
         "quest/enemy_info.lua:1"},

        {"a missing master table", [] { return Sample().Without(MasterFolder + "item/item.json"); },
         "master_data: MasterDataItem: " + MasterFolder + "item/item.json is missing."},
        {"a misspelt field of a master table",
         [] { return Sample().Row("item/item.json", R"({"id": 1, "nmae": "Potion"})"); },
         MasterFolder + "item/item.json: its rows have no field \"nmae\": is it \"name\"?", "item/item.lua:1"},
        {"quests that cannot be read", [] { return Sample().Server("quests", "{"); },
         "server/quests.json: the quests, the cast or the master tables cannot be read: "},
        {"a family that no quest places", [] { return WithGoblin(); },
         "server/quests.json: no quest places the enemy family em001", "quest/enemy_info.lua:1"},
        {"a variant that no quest places",
         [] { return Sample().Row("quest/enemy_info.json", R"({"id": 1, "model_id": "em009_01"})"); },
         "server/quests.json: neither a quest nor a brought unit places the family em009 as its appear type 901",
         "quest/enemy_info.lua:1"},
        {"a stage object that no quest places",
         [] { return Sample().Row("quest/om.json", R"({"id": 1, "model_id": "om0101", "name": "Barrel"})"); },
         "server/quests.json: no quest places and no enemy brings the stage object Barrel", "quest/om.lua:1"},
        {"a story world that ends without a boss",
         [] {
             // The rows form a chain: world 1 holds area 1 by world_id, which holds quest 1 by
             // area_id, and the server's quest of the same id places the goblin. The goblin is no
             // boss, so the world ends without one. With a link missing, the world's last quest
             // could not be found.
             return WithGoblin()
                 .Row("quest/world.json", R"({"id": 1})")
                 .Row("quest/area.json", R"({"id": 1, "world_id": 1})")
                 .Row("quest/quest.json", R"({"id": 1, "area_id": 1})")
                 .Server("quests", R"([{"kind": "Story", "id": 1, "stages": [{"enemies": [{"id": 1}]}]}])");
         },
         "server/quests.json: story world 1 ends without a boss", "server/quests.lua:1"},
        {"a hero without skills",
         [] { return Sample().Server("characters", R"([{"identity_id": 3, "skill_ids": []}])"); },
         "server/characters.json: the character 3 holds no skill", "server/characters.lua:1"},
        {"a skill that no hero holds",
         [] { return Sample().Row("skill/active_skill.json", R"({"id": 10011, "model_id": 1001, "name": "Slash"})"); },
         "server/characters.json: no character of the cast holds the skill 1001 (Slash)", "skill/active_skill.lua:1"},
        {"an appear type that the battle lacks",
         [] {
             // The first quest places the goblin without a position and is sound, the second holds
             // the fault. The expected place ends in ":2", which shows that the finding points at
             // the quest at fault and not simply at the start of the table.
             return WithGoblin().Server("quests",
                                        BothQuests(EventQuest(R"({"id": 1})"),
                                                   EventQuest(R"({"id": 1, "position": {"unit_appear_type": 9999}})")));
         },
         "server/quests.json: quest 5 places em001_01 as the appear type 9999 (unit_appear_type), which "
         "WaveUnitAppearType lacks",
         "server/quests.lua:2"},
        {"an appear type of another family",
         [] {
             // Unlike 9999, the number 901 does exist, but it belongs to em009, as an earlier case
             // shows. Placing em001 by it therefore reaches a different finding.
             return WithGoblin().Server("quests", EventQuest(R"({"id": 1, "position": {"unit_appear_type": 901}})"));
         },
         "server/quests.json: quest 5 places em001_01 as the appear type 901 (unit_appear_type), which is another "
         "family's",
         "server/quests.lua:1"},
    };
    for (const FaultyContent& faulty : cases)
    {
        // Contains lets other findings stand beside the wanted one. The goblin cases need that:
        // unless a quest places it, its family is reported as well. The wanted text itself must
        // match in full, so a reworded message has to be changed here too. With a place, the whole
        // line reads like "item/item.lua:1: " followed by the path and the problem.
        if (faulty.Place.empty())
            EXPECT_THAT(faulty.Make().Problems(), testing::Contains(faulty.Problem)) << faulty.Case;
        else
            EXPECT_THAT(faulty.Make().Problems(true), testing::Contains(faulty.Place + ": " + faulty.Problem))
                << faulty.Case;
    }
}
