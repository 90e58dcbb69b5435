/*
 * Shows the points of an event battle as sections that count one after another into a running
 * total, with the bonus characters' share last. The raid and defence classes only turn a reply
 * into sections and pass them to _SetPoints; the shared base plays them. SetBonusCharacter has to
 * follow, because _SetPoints clears the icons and stores the event that the bonus rates are looked
 * up by. The first frame starts the count, and SkipAnimation replaces it with the end figures.
 */
#include "ui/battle/result/ResultEventPoints.h"

#include "battle/framework/RaidBonusOrderHelper.h"
#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/ResultCharacterStatus.h"
#include "ui/battle/result/ResultSupport.h"
#include "ui/character/cards/CardLookups.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataWorldChunk.h"

#include <algorithm>

REFLECT(ResultPointTally, engine::Component,
        FIELDS(CharacterIcon, TypefaceAnimation, GetPoint, CharaBonusPoint, CharaValue),
        OPTIONAL_FIELDS(AlivePlayerBonusPoint));
REFLECT(ResultRaidStatus, ResultPointTally,
        FIELDS(KillPoint, UsedManaBonusPoint, OrderBonusLabel, OrderBonusPoint, OrderValue, OverPointLabel,
               UnlimitedImage),
        OPTIONAL_FIELDS(OneShotKillBonusPoint));
REFLECT(ResultDefenceRaidStatus, ResultPointTally, OPTIONAL_FIELDS(DamagePoint, ClearPoint, RescuePoint));

namespace result_event_points
{
// Every section counts for the same time, whatever its size.
constexpr float CountUpTime = 0.5f;
constexpr float PauseTime = 0.1f;
/// Magnifications are per ten thousand.
constexpr int PerPercent = 100;
// A magnification of 1500 is 15 as a percentage and 0.15 as a factor.
constexpr float PerWhole = 10000.0f;

std::string RateText(int percent)
{
    return "+" + std::to_string(percent) + "%";
}

// An empty value hides the text, which is how an order that earned nothing shows no rate.
void Reveal(const Ref<engine::Text>& text, const std::string& value)
{
    parts::SetText(text, value);
    parts::Show(text, !value.empty());
}

// The bonus tables name their event column differently, so the caller passes it as a member
// pointer. The first matching row counts and no match gives 0; the whole-number division turns
// 1550 into 15.
template <class Row>
int BonusRate(const MasterRows<Row>& rows, int Row::* eventField, int eventId, int identityId)
{
    const auto row =
        FirstRow(rows, [=](const Row& r) { return r.*eventField == eventId && r.identity_id == identityId; });
    return row ? row->magnification / PerPercent : 0;
}
} // namespace result_event_points

// Characters beyond the icons are ignored, and their rate is not added either. The index must not
// be negative.
void ResultPointTally::SetBonusCharacter(bool isBreak, const Shared<MasterDataCharacterRow>& character, int iconIndex)
{
    if (!character || iconIndex >= std::ssize(CharacterIcon))
        return;
    const Ref<ResultCharacterStatus> icon = CharacterIcon[iconIndex];
    icon->SetCharaIcon(isBreak, *character);
    // Without a mark IsBonusCharacter stays false, and the icon is never revealed.
    switch (cards::EventBonusIconOf(*character, raid_type))
    {
    case BONUSICON_TYPE::GREEN: icon->SetBonusGreenIcon(); break;
    case BONUSICON_TYPE::ORANGE: icon->SetBonusOrangeIcon(); break;
    case BONUSICON_TYPE::NONE: break;
    }
    // Rates add up, so 15 and 10 show as 25 percent; passing the same character twice would count
    // it twice.
    _CharaRate += _BonusRateOf(character->identity_id);
}

void ResultPointTally::SkipAnimation()
{
    using namespace result_event_points;
    StopAllTasks();
    // The total is built anew, since the stopped count may have left it partway: 300 for the
    // characters with sections of 1000 and 200 gives 1500.
    _Total = _Chara;
    for (const Section& section : _Sections)
    {
        Reveal(section.Text, engine::FormatText("{0:#,0}", section.Points));
        Reveal(section.RateText, section.Rate);
        _Total += section.Points;
    }
    parts::SetFigure(GetPoint, _Total);
    Reveal(CharaBonusPoint, engine::FormatText("{0:#,0}", _Chara));
    Reveal(CharaValue, RateText(_CharaRate));
    for (const Ref<ResultCharacterStatus>& icon : CharacterIcon)
    {
        hud::Show(icon, icon->IsBonusCharacter);
        // Starting at a normalized time of 1 puts the icon's animation at its end at once.
        icon->RaidIconAnimator->Play("New State", 1.0f);
    }
    result::FinishLetters(TypefaceAnimation);
    // Also keeps OnFirstFrame from starting the count if the skip came before it.
    _IsAnimationEnd = true;
}

// The order of the sections is the order in which they count. The characters' points stay apart
// from them, because they come last, together with the icons.
void ResultPointTally::_SetPoints(RaidType event, int eventId, std::vector<Section> sections, int characterPoints)
{
    raid_type = event;
    _EventId = eventId;
    _Sections = std::move(sections);
    _Chara = characterPoints;
    // Clearing drops the bonus marks as well, so those have to be set after this call.
    for (const Ref<ResultCharacterStatus>& icon : CharacterIcon)
    {
        hud::Show(icon, false);
        icon->ClearCharacter();
    }
    for (const Section& section : _Sections)
        parts::Hide(section.Text, section.RateText);
    parts::Hide(CharaBonusPoint, CharaValue);
    GetPoint->SetText("0");
    _IsSetParameter = true;
}

// The points must be set by now, as the count starts with the sections it finds.
void ResultPointTally::OnFirstFrame()
{
    if (!_IsAnimationEnd)
        StartTask(MoveStatePoint(), "MoveStatePoint");
}

// Any event other than a raid or a ranking is looked up in the defence table.
int ResultPointTally::_BonusRateOf(int identityId) const
{
    using result_event_points::BonusRate;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    if (raid_type == RaidType::RAID)
        return BonusRate(master->RaidBonusCharacter(), &MasterDataRaidBonusCharacterRow::raid_id, _EventId, identityId);
    if (raid_type == RaidType::RANKING)
        return BonusRate(master->RankingBonusCharacter(), &MasterDataRankingBonusCharacterRow::vsraid_id, _EventId,
                         identityId);
    return BonusRate(master->DefenceRaidBonusCharacter(), &MasterDataDefenceRaidBonusCharacterRow::defence_raid_id,
                     _EventId, identityId);
}

// Each frame works from the unchanged _Total: 1000 with 200 to add shows 1100 halfway. Zero points
// still take the full time, silently unless isRolledAlways is set.
engine::Task ResultPointTally::_CountUp(int points, bool isRolledAlways)
{
    co_await hud::Over(result_event_points::CountUpTime, [this, points, isRolledAlways](float rate) {
        parts::SetFigure(GetPoint, _Total + engine::ToInt(static_cast<double>(points) * rate));
        if (isRolledAlways || points != 0)
            hud::Play("system_rollup");
    });
    // Added whole at the end, so no rounding from the frames gets into the total.
    _Total += points;
}

engine::Task ResultPointTally::MoveStatePoint()
{
    using namespace result_event_points;
    // The loop holds a reference into _Sections across its waits, so the list must not be replaced
    // while this task runs.
    for (const Section& section : _Sections)
    {
        // A layout that leaves out an optional text skips its section without a pause.
        if (!section.Text)
            continue;
        // A bonus order row pauses on its rate before it counts; every other section pauses after it.
        const bool isOrderRow = section.RateText != nullptr;
        Reveal(section.RateText, section.Rate);
        if (isOrderRow)
            co_await engine::Seconds(PauseTime);
        Reveal(section.Text, engine::FormatText("{0:#,0}", section.Points));
        co_await _CountUp(section.Points, section.IsRolledAlways);
        hud::Play("system_rollup");
        if (!isOrderRow)
            co_await engine::Seconds(PauseTime);
    }
    co_await engine::Seconds(PauseTime);

    const bool hasBonus = std::ranges::any_of(CharacterIcon, [](const auto& icon) { return icon->IsBonusCharacter; });
    // Without a bonus character the rate still appears, as "+0%".
    Reveal(CharaValue, RateText(hasBonus ? _CharaRate : 0));
    co_await engine::Seconds(PauseTime);
    Reveal(CharaBonusPoint, engine::FormatText("{0:#,0}", _Chara));
    for (const Ref<ResultCharacterStatus>& icon : CharacterIcon)
    {
        if (!icon->IsBonusCharacter)
            continue;
        hud::Show(icon, true);
        // Waits a frame before the first check, so an icon that was just shown is not judged by
        // where its animator stood before.
        do
            co_await engine::NextFrame();
        while (!icon->IsRaidIconAnimated());
    }
    // The bonus characters' points roll up even when they come to nothing.
    if (hasBonus || _Chara != 0)
        co_await _CountUp(_Chara, hasBonus);
    hud::Play("system_rollup");
    _IsAnimationEnd = true;
}

void ResultRaidStatus::SetRaidParameter(const api::RaidFinishReply& finish, const api::FeverStartReply& start,
                                        const UserDataWorld& world)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The order is looked up only if it earned points; otherwise its row shows no rate.
    const auto order =
        finish.bonus_order_raid_point != 0 ? master->RaidBonusOrderData().GetData(start.raid_bonus_order_id) : nullptr;
    _SetPoints(RaidType::RAID, world.raid_event_id,
               {{KillPoint, finish.raid_point, nullptr, {}, true},
                {OneShotKillBonusPoint, finish.one_shot_kill_stage_point},
                {UsedManaBonusPoint, finish.use_mana_point},
                {AlivePlayerBonusPoint, finish.surviving_character_point},
                _OrderRow(0, finish.bonus_order_raid_point, order ? order->magnification : 0)},
               finish.bonus_character_raid_point);
    UnlimitedImage->SetActive(start.is_fever);
    const int64_t score =
        world.point + finish.raid_point + finish.bonus_order_raid_point + finish.bonus_character_raid_point;
    // The label appears as soon as the maximum is reached, not only beyond it.
    hud::Show(OverPointLabel, score >= master->GetRaidInfoMaxPointByWorldId(world.Id));
}

void ResultRaidStatus::SetRankingParameter(const api::RankingFinishReply& finish, const api::RankingStartReply& start,
                                           const UserDataWorld& world)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    std::vector<Section> sections = {{KillPoint, finish.vsraid_point, nullptr, {}, true},
                                     {UsedManaBonusPoint, finish.use_mana_point},
                                     {AlivePlayerBonusPoint, finish.surviving_character_point}};
    const std::vector<int>& orderIds = start.vsraid_bonus_order_ids;
    // The rows of the layout set the limit, and orders beyond them are not shown. The three lists
    // share one index, and at() throws if a points or rate list is shorter than the labels.
    for (size_t row = 0; row < OrderBonusLabel.size(); ++row)
    {
        const auto order = row < orderIds.size() ? master->RankingBonusOrderData().GetData(orderIds[row]) : nullptr;
        parts::Hide(OrderBonusLabel[row], OrderBonusPoint.at(row), OrderValue.at(row));
        // A quest with fewer orders than the rows leaves the rest out, rather than showing them empty.
        parts::Show(OrderBonusLabel[row]->GetNode()->Parent(), order != nullptr);
        if (!order)
            continue;
        result_event_points::Reveal(OrderBonusLabel[row],
                                    RaidBonusOrderHelper::GetBonusOrderText(order->OrderType(), order->n_count));
        // An order that was not met keeps its label but counts 0 points and shows no rate.
        const bool isAchieved = std::ranges::count(finish.vsraid_bonus_order_ids, order->id) > 0;
        // A magnification of 1500 on 2000 points gives 300. The conversion comes before the
        // multiplication, so the product cannot overflow an int.
        const double points =
            static_cast<double>(order->magnification) * finish.vsraid_point / result_event_points::PerWhole;
        sections.push_back(_OrderRow(row, isAchieved ? engine::ToInt(points) : 0, order->magnification));
    }
    // Hides the points and rates of the rows until their turn, while the order labels revealed
    // above stay visible.
    _SetPoints(RaidType::RANKING, world.raid_event_id, std::move(sections), finish.bonus_character_vsraid_point);
    UnlimitedImage->SetActive(start.is_fever);
    const int64_t score =
        world.point + finish.vsraid_point + finish.bonus_order_vsraid_point + finish.bonus_character_vsraid_point;
    hud::Show(OverPointLabel, score >= master->GetRankingInfoMaxPointByWorldId(world.Id));
}

// The rate text it fills in is what marks a section as an order row for MoveStatePoint, even when
// the rate itself is empty.
ResultPointTally::Section ResultRaidStatus::_OrderRow(size_t row, int points, int magnification) const
{
    using namespace result_event_points;
    return {OrderBonusPoint.at(row), points, OrderValue.at(row),
            points != 0 && magnification != 0 ? RateText(magnification / PerPercent) : ""};
}

void ResultDefenceRaidStatus::SetDefenceRaidBossParamter(const api::DefenceRaidBossFinishReply& reply, int worldId)
{
    // The damage is written at once and is no part of the total.
    parts::SetFigure(DamagePoint, reply.damage);
    // The world's id serves as the event id for the bonus rates.
    _SetPoints(
        RaidType::DEFENCE, worldId,
        {{ClearPoint, reply.base_point}, {RescuePoint, reply.rescue_point}, {AlivePlayerBonusPoint, reply.alive_point}},
        reply.character_bonus_point);
}

void ResultDefenceRaidStatus::SetLoseDefenceRaidBossParamter(const api::DefenceRaidBossLoseReply& reply, int worldId)
{
    parts::SetFigure(DamagePoint, reply.damage);
    // The zero sections are kept, so their texts still appear and read 0; only the rescue points
    // count.
    _SetPoints(RaidType::DEFENCE, worldId,
               {{ClearPoint, 0}, {RescuePoint, reply.rescue_point}, {AlivePlayerBonusPoint, 0}}, 0);
}

// A quest has a single section, and DamagePoint is left as it is.
void ResultDefenceRaidStatus::SetDefenceRaidQuestParamter(const api::DefenceRaidQuestFinishReply& reply, int worldId)
{
    _SetPoints(RaidType::DEFENCE, worldId, {{ClearPoint, reply.base_point}}, reply.character_bonus_point);
}
