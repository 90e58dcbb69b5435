/*
 * Works out which jobs and races a quest admits and checks characters and parties against them.
 * The constructor reads both lists from the master data once; the checks, the icons and the text
 * then all work from these lists. An unset list admits everyone, while a set but empty one admits
 * nobody.
 */
#include "ui/quest/confirmation/HudHomeQuestRestriction.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/confirmation/QuestSummary.h"

namespace quest_restriction
{
constexpr int MostRestrictedInMulti = 2;
const engine::Color Dimmed{0.5f, 0.5f, 0.5f, 0.25f};

// Ids count from 1: 1 gives the first name and 7 the last, while 0 or 8 give an empty text.
std::string JobName(int jobId)
{
    static constexpr std::array Names{"剣士", "騎士", "ウォリアー", "魔法使い", "僧侶", "アーチャー", "盗賊"};
    return jobId >= 1 && jobId <= std::ssize(Names) ? Names[jobId - 1] : "";
}

std::string NameList(const char* heading, const std::optional<std::vector<int>>& ids, std::string (*nameOf)(int))
{
    // Leaves out the heading too, so that it never stands above nothing.
    if (!ids || ids->empty())
        return "";
    std::string text = heading;
    for (const int id : *ids)
        text += nameOf(id) + "\n";
    return text;
}
} // namespace quest_restriction

HudHomeQuestRestriction::HudHomeQuestRestriction(QUEST_CATEGORY category, int questId)
{
    const MasterDataSystem& master = quest_screens::Master();
    const auto quest = QuestSummary::Of(category, questId);
    // An unknown quest or a missing restriction row leaves both lists unset, and with them the
    // quest unrestricted.
    const auto row = quest ? master.QuestRestrictionData().GetData(quest->RestrictionId, true) : nullptr;
    // Group 0 means that the kind is not restricted.
    if (row && row->job_restriction_group_id != 0)
        _Jobs = records::Map(master.GetQuestJobRestrictionListByJobGroupId(row->job_restriction_group_id),
                             &MasterDataQuestJobRestrictionGroupRow::job_id);
    if (row && row->race_restriction_group_id != 0)
        _Races = records::Map(master.GetQuestRaceRestrictionListByJobGroupId(row->race_restriction_group_id),
                              &MasterDataQuestRaceRestrictionGroupRow::race_id);
}

bool HudHomeQuestRestriction::Allows(const Allowed& allowed, int id)
{
    return !allowed || records::Contains(*allowed, id);
}

bool HudHomeQuestRestriction::CheckRestriction(const UserDataCharacter& character) const
{
    // Both kinds have to admit the character; the right job does not make up for the wrong race.
    return Allows(_Jobs, character.job_type_id()) && Allows(_Races, character.race_id());
}

bool HudHomeQuestRestriction::CheckQuestStartRestriction(const UserDataCharacters& party, bool isMulti) const
{
    // Empty places in the party are passed over, and a member who fails on both job and race
    // counts once. With three failing members even a multiplayer start is refused.
    const auto restricted = std::ranges::count_if(
        party, [this](const Shared<UserDataCharacter>& member) { return member && !CheckRestriction(*member); });
    return restricted <= (isMulti ? quest_restriction::MostRestrictedInMulti : 0);
}

void HudHomeQuestRestriction::SetRestrictionJobAndRaceIcons(const Icons& jobIcons, const Icons& raceIcons) const
{
    SetIconsColorList(_Jobs, jobIcons);
    SetIconsColorList(_Races, raceIcons);
}

void HudHomeQuestRestriction::SetIconsColorList(const Allowed& allowed, const Icons& icons)
{
    // A group without rows names nobody to light up, so the icons stay white as for an unrestricted kind, although
    // nobody of that kind passes the check.
    const bool dims = allowed && !allowed->empty();
    // The icon at index 0 belongs to id 1, so the order of the icons has to follow the ids.
    for (int i = 0; i < std::ssize(icons); ++i)
        icons[i]->Color = !dims || Allows(allowed, i + 1) ? engine::Color::White : quest_restriction::Dimmed;
}

std::string HudHomeQuestRestriction::ViableJobRaceNames() const
{
    using namespace quest_restriction;
    return NameList("【出撃可能な職業】\n", _Jobs, JobName) +
           NameList("【出撃可能な種族】\n", _Races, RaceID::GetPlRaceString);
}
