#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/QuestCategory.h"
#include "userdata/UserDataCharacter.h"

/// The jobs and races that may go on a quest.
class HudHomeQuestRestriction
{
public:
    using Icons = std::vector<Ref<engine::Image>>;

    HudHomeQuestRestriction() = default;
    HudHomeQuestRestriction(QUEST_CATEGORY category, int questId);

    bool CheckRestriction(const UserDataCharacter& character) const;
    /// Alone, every member must pass; with others, two may fail.
    bool CheckQuestStartRestriction(const UserDataCharacters& party, bool isMulti) const;
    /// Dims the icons, by id from 1, of those that may not go.
    void SetRestrictionJobAndRaceIcons(const Icons& jobIcons, const Icons& raceIcons) const;
    std::string ViableJobRaceNames() const;

private:
    /// Empty when the kind is not restricted.
    using Allowed = std::optional<std::vector<int>>;

    static bool Allows(const Allowed& allowed, int id);
    static void SetIconsColorList(const Allowed& allowed, const Icons& icons);

    Allowed _Jobs;
    Allowed _Races;
};
