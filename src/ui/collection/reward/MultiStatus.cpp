/*
 * Fills a reward row from a present, a mission, a daily mission or a ranking reward. Each setter
 * passes through BeginFill, which prepares the row on first use and empties it when the record is
 * missing, then draws the reward through ShowReward. Both kinds of mission are reduced to one
 * MissionGoal and share ShowMission. The present or mission last shown leaves its id in _Id, which
 * the button handlers give to the callbacks when pressed, so a row can be filled again for another
 * record.
 */
#include "ui/collection/reward/MultiStatus.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataMissionBox.h"
#include "userdata/boxes/UserDataPresentBox.h"

REFLECT(MultiStatus, RewardPicture,
        OPTIONAL_FIELDS(Name, Detail, Receive, IsClear, Charenge, ProgressRect, ProgressBarMask, Progress,
                        ReceiveDateAt, RestTime, SubNumber));

// A stored "1234567" comes back as "1,234,567"; text that does not parse as a number comes back
// unchanged.
std::string MultiStatus::ShownCount() const
{
    const std::optional<int64_t> count = engine::ParseInt64(_ObjectCount);
    return count ? engine::FormatText("{0:#,0}", *count) : _ObjectCount;
}

bool MultiStatus::BeginFill(bool hasRecord)
{
    // std::exchange raises the flag and gives its old value, so the handlers are added on the
    // first call alone. Adding them on each fill would make one press report several times.
    if (!std::exchange(_IsInitialize, true))
    {
        if (Receive)
            Receive->OnClick.Add(this, &MultiStatus::OnReceive);
        if (Charenge)
            Charenge->OnClick.Add(this, &MultiStatus::OnCharenge);
        // The full width has to be taken before ShowProgress first narrows the mask, or later bars
        // would be measured against a shortened one.
        if (ProgressBarMask)
            _ProgressBarWidth = ProgressBarMask->SizeDelta.x;
    }
    if (!hasRecord)
        ClearMulti();
    return hasRecord;
}

// countText is what the picture shows and count is what the row remembers, since callers write the
// figure in different ways. The look is returned so that a caller can also use its detail text.
std::optional<RewardLook> MultiStatus::ShowReward(MATERIAL_TYPE type, int materialId, int count,
                                                  const std::string& countText)
{
    const std::optional<RewardLook> look = RewardLook::Of(type, materialId);
    if (!look)
        return std::nullopt;
    ShowPicture(*look, countText);
    parts::SetText(Name, look->Name);
    _ObjectName = look->Name;
    // Kept as bare digits, without the × sign or commas, so that ShownCount can parse it.
    if (Number)
        _ObjectCount = std::to_string(count);
    _IsCharacter = _IsCharacter || type == MATERIAL_TYPE::CHARACTER;
    return look;
}

void MultiStatus::SetPresent(const Shared<UserDataPresent>& present)
{
    if (!BeginFill(present != nullptr))
        return;
    ShowReward(present->MaterialType(), present->material_id, present->count, Times(present->count));
    parts::SetText(Detail, present->message);
    parts::Hide(IsClear);
    parts::SetText(Progress, "");
    parts::SetText(ReceiveDateAt, present->closed_at.ToString("yyyy年MM月dd日HH時"));
    // A reused row may still be counting down for the mission it showed before.
    if (RestTime)
        RestTime->Clear();
    _Id = present->id;
}

void MultiStatus::SetMission(const Shared<UserDataMission>& mission)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // Each lookup depends on the one before it, so a reward that is not null proves that the
    // mission and its row exist too, and one check covers all three.
    const auto row = mission ? master->MissionMissionData().GetData(mission->id) : nullptr;
    const auto reward = row ? master->MissionMissionRewardData().GetData(mission->id) : nullptr;
    if (BeginFill(reward != nullptr))
    {
        ShowMission(*mission,
                    {row->description, row->MissionType(), row->count, PlayerProgress(row->MissionType()),
                     row->is_view_indefinite_time},
                    *reward);
    }
}

void MultiStatus::SetDailyMission(const Shared<UserDataMission>& mission)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto row = mission ? master->DailyMissionDailyMissionData().GetData(mission->id) : nullptr;
    const auto reward = row ? master->DailyMissionDailyMissionRewardData().GetData(mission->id) : nullptr;
    if (!BeginFill(reward != nullptr))
        return;
    // PlayerProgress only decides here whether the type is counted at all. The figure shown is the
    // mission's own: with 250 quests cleared in total and a ProgressCount of 2, a target of 5
    // reads 2/5.
    const auto value = PlayerProgress(row->MissionType()) ? std::optional(mission->ProgressCount) : std::nullopt;
    ShowMission(*mission, {row->description, row->MissionType(), row->count, value}, *reward);
}

void MultiStatus::ShowMission(const UserDataMission& mission, const MissionGoal& goal, const MasterMaterial& reward)
{
    constexpr MISSION_TYPE SpecialMission{0};
    ShowReward(reward.MaterialType(), reward.material_id, reward.count, Times(reward.count));
    // An uncleared mission shows its progress and remaining time, a cleared one the Receive button
    // until the reward is taken, and after that the IsClear mark.
    parts::Show(Receive, mission.IsCleared && !mission.IsReceived);
    if (goal.Type == SpecialMission)
        parts::Show(Charenge, !mission.IsCleared);
    parts::SetText(Detail, goal.Description);
    parts::Show(IsClear, mission.IsCleared && mission.IsReceived);
    ShowProgress(mission, goal);
    parts::SetText(ReceiveDateAt, "");
    ShowRestTime(mission, goal);
    // Mission ids are numbers while the callbacks take text, as present ids already are.
    _Id = std::to_string(mission.id);
}

void MultiStatus::ShowProgress(const UserDataMission& mission, const MissionGoal& goal)
{
    const bool isShown = goal.Value && !mission.IsCleared && !mission.IsReceived;
    parts::Show(ProgressRect, isShown);
    if (!isShown)
        return;
    // A full width of 200 with 3 of 10 done gives 60. The target is raised to at least 1 so that a
    // zero in the master data cannot divide by zero.
    parts::SetWidth(ProgressBarMask,
                    _ProgressBarWidth * static_cast<float>(*goal.Value) / static_cast<float>(std::max(goal.Target, 1)));
    parts::SetText(Progress, engine::Format("{}/{}", *goal.Value, goal.Target));
}

void MultiStatus::ShowRestTime(const UserDataMission& mission, const MissionGoal& goal)
{
    if (!RestTime)
        return;
    // Cleared before the early return, so that a finished mission does not keep an earlier
    // countdown.
    RestTime->Clear();
    if (mission.IsCleared || mission.IsReceived)
        return;
    // The word "None" in either date marks a mission without a time limit. The fixed text goes
    // straight into the Text beside the countdown, which stays without a target.
    if (goal.IsIndefinite || mission.closed_at == "None" || mission.start_at == "None")
        RestTime->GetComponent<engine::Text>()->SetText("無期限");
    else
        RestTime->SetTargetTime(mission.ClosedAt);
}

// Picks the running total that measures a mission type; a type without one gives none, which hides
// the progress bar. The player is dereferenced unchecked, so user data must be loaded before a
// mission is shown.
std::optional<int> MultiStatus::PlayerProgress(MISSION_TYPE type)
{
    const UserDataPlayer& player = *UserDataSystem::Instance()->GetUserData()->player;
    switch (type)
    {
    case MISSION_TYPE::QUEST: return player.total_quest_clear_count;
    case MISSION_TYPE::MULTI: return player.total_enter_multi_count;
    case MISSION_TYPE::GOLD: return player.total_gold;
    case MISSION_TYPE::GOLD_TREASURE: return player.total_gold_treasure_count;
    case MISSION_TYPE::RAIBOW_TREASURE: return player.total_rainbow_treasure_count;
    case MISSION_TYPE::MONSTER: return player.total_beat_monster_count;
    case MISSION_TYPE::EVOLVE: return player.total_evolve_count;
    case MISSION_TYPE::SPHERE: return player.total_sphere_count;
    case MISSION_TYPE::BATTLE_HIT: return player.max_hit_count;
    case MISSION_TYPE::ORB: return player.total_orb_count;
    case MISSION_TYPE::RANK: return player.rank;
    default: return std::nullopt;
    }
}

void MultiStatus::SetRankingReward(const Shared<MasterDataRankingRankingRewardRow>& reward)
{
    if (!BeginFill(reward != nullptr))
        return;
    // Ranking counts are plain digits: 1500 reads "1500" here, where Times would give "×1,500".
    const auto look =
        ShowReward(reward->MaterialType(), reward->material_id, reward->count, std::to_string(reward->count));
    if (look && look->Detail)
        parts::SetText(Detail, *look->Detail);
}

void MultiStatus::ClearMulti()
{
    HidePicture();
    parts::Hide(IsClear);
    parts::SetAll("", Name, Detail, Progress, ReceiveDateAt, SubNumber);
    if (RestTime)
        RestTime->Clear();
}

void MultiStatus::OnReceive()
{
    // Calling an empty std::function throws, so a row whose callback was not set ignores the
    // press.
    if (_OnReceive)
        _OnReceive(_Id);
}

void MultiStatus::OnCharenge()
{
    if (_OnCharenge)
        _OnCharenge(_Id);
}
