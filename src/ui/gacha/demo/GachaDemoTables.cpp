/*
 * Declares the presentation's enums, rows and table assets to the reflection system and answers
 * lookups in the effect, motion and sound lists. Each search reads its list from the top and
 * returns the first match, so the order of the rows is their priority. PrepareEffects first asks
 * whether a name is a list key, then searches with the figure's traits, and drops the row if the
 * result is empty.
 */
#include "ui/gacha/demo/GachaDemoTables.h"

#include "engine/assets/Asset.h"

REFLECT_ENUM(GachaCutScene::Rarity, All, Rare2, Rare3, Rare4, Rare5, Count);
REFLECT_ENUM(GachaDemoMotionTargetKind, Camera, Player, GachaObj, Enemy, Om, Wonbat, Hud, Dish, Fader);
REFLECT_ENUM(SeCallType, SE_NAME, ALIAS_NAME);
REFLECT_ENUM(DemoMotionListTableData::MotionType, Attack, Appear);

REFLECT(GachaDemoEffectTableData, TableData,
        FIELDS(effectName, targetTrans, start, isLoop, position, rotation, scale, seCallType, seName));
REFLECT(GachaDemoEffectTable, engine::Asset, FIELDS(List));
REFLECT(GachaDemoSeTableData, TableData, FIELDS(callType, seName, start, isLoop));
REFLECT(GachaDemoSeTable, engine::Asset, FIELDS(List));
// The two tables are optional because a row may only move something; PrepareEffects checks both
// for null.
REFLECT(GachaDemoCutSceneTableData, TableData,
        FIELDS(motionTargetKind, target, motionName, start, position, CrossFadeDuration),
        OPTIONAL_FIELDS(effectTable, seTable));
REFLECT(GachaDemoCutSceneTable, engine::Asset,
        FIELDS(cutLength, isIntro, isLoop, isCountDown, takeOverBeforeScene, callbackToHud, isIntaractible, doorVisible,
               List));
REFLECT(DemoEffectListTableData, TableData, FIELDS(category, jobType, rarity, isBigChara, effectName, scale));
REFLECT(DemoEffectListTable, engine::Asset, FIELDS(List));
REFLECT(DemoMotionListTableData, TableData,
        FIELDS(motionType, jobType, isLoopMotion, isBigChara, dominantHand, motionName));
REFLECT(DemoMotionListTable, engine::Asset, FIELDS(List));
REFLECT(DemoSeListTableData, TableData, FIELDS(callName, jobType, rarity, isBigChara, seName));
REFLECT(DemoSeListTable, engine::Asset, FIELDS(List));

namespace gacha_demo_tables
{
/// Only the warrior comes in a big build.
bool BigCounts(JOB_TYPE job, bool isBig)
{
    // For every other job the flag is dropped, so a big archer is matched against rows for the
    // normal size.
    return job == JOB_TYPE::WARIER && isBig;
}
} // namespace gacha_demo_tables

std::string DemoEffectListTable::searchEffectName(Vec3& scale, std::string_view category, JOB_TYPE job,
                                                  GachaDemoRarity rarity, bool isBig) const
{
    const bool big = gacha_demo_tables::BigCounts(job, isBig);
    for (const auto& row : List)
    {
        // NONE and All act as wildcards, so a general row placed above a row for one job hides it.
        // Size has no wildcard: a big warrior needs a row marked big.
        if (row->category == category && (row->jobType == JOB_TYPE::NONE || row->jobType == job) &&
            (row->rarity == GachaDemoRarity::All || row->rarity == rarity) && row->isBigChara == big)
        {
            scale = row->scale;
            return row->effectName;
        }
    }
    scale = {1, 1, 1};
    return {};
}

// True as soon as the category occurs at all, so the search can still come back empty for a given
// figure.
bool DemoEffectListTable::isContaineListCategoryName(std::string_view name) const
{
    return std::ranges::any_of(List, [name](const auto& row) { return row->category == name; });
}

// Ignores job, rarity and size, which suits effects without a figure such as the tap on the door.
std::string DemoEffectListTable::GetEffectNameByCategory(std::string_view category) const
{
    for (const auto& row : List)
    {
        if (row->category == category)
            return row->effectName;
    }
    return {};
}

std::string DemoMotionListTable::searchMotion(MotionType type, JOB_TYPE job, bool isLoop, bool isBig) const
{
    const bool big = gacha_demo_tables::BigCounts(job, isBig);
    for (const auto& row : List)
    {
        // NONE is no wildcard here, and the row's dominantHand is not compared.
        if (row->motionType == type && row->jobType == job && row->isLoopMotion == isLoop && row->isBigChara == big)
            return row->motionName;
    }
    return {};
}

std::string DemoSeListTable::searchSeName(std::string_view callName, JOB_TYPE job, GachaDemoRarity rarity) const
{
    for (const auto& row : List)
    {
        // The row's isBigChara plays no part, so rows that differ only in size resolve to the
        // upper one.
        if (row->callName == callName && (row->jobType == JOB_TYPE::NONE || row->jobType == job) &&
            (row->rarity == GachaDemoRarity::All || row->rarity == rarity))
            return row->seName;
    }
    return {};
}

bool DemoSeListTable::isContaineListCallName(std::string_view name) const
{
    return std::ranges::any_of(List, [name](const auto& row) { return row->callName == name; });
}
