/*
 * Builds the icons for what the battle earned, presents them, and then lets the player choose
 * equipment to sell. _SetupEarn turns the finish reply into icon lists, which the presentation
 * tasks show and open one group after another. Taps do not replace those tasks' flow entirely: the
 * tasks poll the _IsEnd queries and shorten their waits once a skip has ended a group. _Treasures
 * and _SecretNotes hold the earned and luck rewards together for selection and selling, while the
 * narrower lists drive the animation. _EndItemBox opens the choice, and FollowCheck leaves the box
 * for the follow offer or the end.
 */
#include "ui/battle/result/BattleResultMenu.h"

#include "battle/stage/BattleContext.h"
#include "engine/animation/Animator.h"
#include "masterdata/enums/MaterialType.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/ResultBoxes.h"
#include "ui/battle/result/ResultCharacterStatus.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"

#include <algorithm>

namespace battle_result_menu_earnings
{
// Seconds between one icon and the next, both when a row of icons appears and when the boxes open
// one by one.
constexpr float TREASUREBOX_ANIMATION_INTERVAL = 0.07f;
// Longest wait between the icons having appeared and the first of them opening; a skip cuts it
// short.
constexpr float TREASUREBOX_OPEN_ANIMATION_INTERVAL = 2.0f;
// Added to the pause after a premium box, so that the next box holds back longer.
constexpr float TREASUREBOX_PREMIUM_OPEN_ADDITIONAL_TIME = 0.57f;
constexpr float LeadInTime = 0.15f;
constexpr float BreathTime = 0.5f;
/// A step's shelf that has not shown up by then is not presented: its taps mark it presented.
constexpr float ShowUpTime = 1.0f;

// The item box's grid.
constexpr int Columns = 4;
constexpr int VisibleRows = 4;
/// Icons shown before the grid first follows them.
constexpr int VisibleIcons = Columns * VisibleRows;
// Travel of the grid for one row. Scroll targets are whole multiples of it, so three rows down is
// 615.
constexpr float RowHeight = 205.0f;
constexpr float ScrollTime = 0.3f;
constexpr float RewindTime = 0.25f;

/// How far down the grid must be to show the last of that many icons.
int RowsBeyondView(size_t iconCount)
{
    // Adding Columns - 1 rounds a part-filled row up. For 17 icons (17 + 3) / 4 gives 5 rows, 1
    // beyond the 4 in view; for 16 or fewer the result would be 0 or negative and is held at 0.
    return std::max((static_cast<int>(iconCount) + Columns - 1) / Columns - VisibleRows, 0);
}

float OpeningPause(const ResultBox& box)
{
    // An ordinary box is followed by 0.07 s, a premium one by 0.07 + 0.57 = 0.64 s.
    return TREASUREBOX_ANIMATION_INTERVAL + (box.IsPremiumBox() ? TREASUREBOX_PREMIUM_OPEN_ADDITIONAL_TIME : 0.0f);
}
} // namespace battle_result_menu_earnings

bool BattleResultMenu::_IsOrbGet() const
{
    return !_Reply().response_enemy_orbs.empty();
}

bool BattleResultMenu::_IsTreasureGet() const
{
    return !_Reply().response_enemy_rewards.empty() || !_Reply().luck_bonus_treasure.empty();
}

bool BattleResultMenu::_IsEndFirstClear() const
{
    return _IsEnd(_FirstClearTreasures);
}

bool BattleResultMenu::_IsEndEveryClear() const
{
    return _IsEnd(_EveryClearTreasures);
}

bool BattleResultMenu::_IsEndEarn() const
{
    return _IsEnd(_EarnTreasures);
}

bool BattleResultMenu::_IsEndEarnSecretNote() const
{
    return _IsEnd(_EarnSecretNotes);
}

bool BattleResultMenu::_IsEndLuckBonus() const
{
    return _IsEnd(_LuckTreasures);
}

bool BattleResultMenu::_IsEndLuckSecretNoteBonus() const
{
    return _IsEnd(_LuckSecretNotes);
}

void BattleResultMenu::_ShowPremiumEffect(bool isShown)
{
    PremiumEffect->SetActive(isShown);
}

// Builds the icons of every reward group from the finish reply, once: a second call returns at the
// flag, since it would otherwise copy the clear bonuses' and orbs' prefabs onto their shelves
// again.
void BattleResultMenu::_SetupEarn()
{
    using namespace battle_result_menu_earnings;
    if (_IsEndSetupEarn)
        return;
    _IsEndSetupEarn = true;
    _Treasures.clear();
    _SecretNotes.clear();
    const api::QuestFinishReply& reply = _Reply();

    // Each group of icons leaves the premium effect as it would be for that group alone; the step that shows a group
    // sets it again for its own.
    for (const PacketObjectDataFirstReward& reward : reply.quest_first_rewards)
    {
        _FirstClearTreasures.push_back(result::Copy(TreasureIconPrefab, FirstClearBonusRect));
        _FirstClearTreasures.back()->SetFirstReward(reward);
    }
    _ShowPremiumEffect(_IsAnyPremium(_FirstClearTreasures));
    for (const PacketObjectDataQuestReward& reward : reply.quest_rewards)
    {
        _EveryClearTreasures.push_back(result::Copy(TreasureIconPrefab, EveryClearBonusRect));
        _EveryClearTreasures.back()->SetEveryReward(reward);
    }
    _ShowPremiumEffect(_IsAnyPremium(_EveryClearTreasures));

    // The reply is const, so a copy is sorted. Orbs come out by material id, and those of the same
    // id by rising count.
    std::vector<PacketObjectDataEnemyOrb> orbs = reply.response_enemy_orbs;
    std::ranges::sort(orbs, {}, [](const auto& orb) { return std::pair(orb.material_id, orb.count); });
    for (const PacketObjectDataEnemyOrb& orb : orbs)
        result::Copy(OrbIconPrefab, EarnOrbRect)->SetItem(orb.material_id, orb.count, 0);

    _SetupItemBox(reply.response_enemy_rewards, _EarnTreasures, _EarnSecretNotes);
    // Counted before the luck bonus is added, because the scroll distance below needs the row
    // count of the earned part alone.
    const size_t earned = _EarnTreasures.size() + _EarnSecretNotes.size();
    _ShowLuckCharacters();
    _SetupItemBox(reply.luck_bonus_treasure, _LuckTreasures, _LuckSecretNotes);
    // The luck bonus's boxes come into view from where the watched opening of the earned ones leaves the grid.
    _IsLuckBonusScroll = RowsBeyondView(_Treasures.size() + _SecretNotes.size()) - RowsBeyondView(earned);

    // Numbers start at 1 and run separately for the two lists, so a box and a note can share a
    // number; a listID means something only together with its list.
    for (size_t index = 0; index < _Treasures.size(); ++index)
        _Treasures[index]->listID = static_cast<int>(index) + 1;
    for (size_t index = 0; index < _SecretNotes.size(); ++index)
        _SecretNotes[index]->listID = static_cast<int>(index) + 1;
    _EquipmentStatus->ClearEquipment();
    _ItemStatus->ClearItem();
    parts::Hide(_EquipmentStatus, _ItemStatus);
}

// Makes one icon for each reward and files it twice: in the group's own list, which the animation
// walks, and in the menu-wide list, which selection and selling walk. Called for the earned
// rewards first and the luck bonus second, which fixes the order of both the menu-wide lists and
// the grid.
template <class Record>
void BattleResultMenu::_SetupItemBox(const std::vector<Record>& rewards, Treasures& treasures, SecretNotes& notes)
{
    const Ref<engine::Node> grid = EarnTreasureRect->GetNode();
    for (const Record& entry : rewards)
    {
        // The two reply records need different setters on the icon, chosen at compile time; the
        // rest of the loop is the same for both.
        const auto bind = [&entry](const auto& icon) {
            if constexpr (std::is_same_v<Record, PacketObjectDataLuckReward>)
                icon->SetLuckReward(entry);
            else
                icon->SetEnemyReward(entry);
        };
        // Notes use another prefab and another icon type, so the kind has to be known before the
        // copy is made.
        if (ResultReward{entry.reward.material_type, entry.reward.material_id}.IsSecretNote())
        {
            notes.push_back(result::Copy(SecretNotePrefab, grid));
            bind(notes.back());
            _SecretNotes.push_back(notes.back());
        }
        else
        {
            treasures.push_back(result::Copy(TreasureIconPrefab, grid));
            bind(treasures.back());
            _Treasures.push_back(treasures.back());
        }
    }
    // The grid shows the other rewards first and the notes after them.
    for (const Ref<ResultEquipmentStatus>& icon : treasures)
        icon->GetNode()->SetAsLastSibling();
    for (const Ref<ResultSecretNoteStatus>& note : notes)
        note->GetNode()->SetAsLastSibling();
    _ShowPremiumEffect(_IsAnyPremium(treasures));
    _ShowPremiumEffect(_IsAnyPremium(notes));
}

// Shows who brought each luck reward: card i belongs to reward i, and rewards beyond the number of
// cards get none. A character who won twice therefore appears on two cards.
void BattleResultMenu::_ShowLuckCharacters()
{
    const auto& rewards = _Reply().luck_bonus_treasure;
    const auto& party = _Context.BattleContext->PartyMember;
    parts::ShowFirst(LuckCharacters, 0);
    for (size_t i = 0; i < std::min(rewards.size(), LuckCharacters.size()); ++i)
    {
        const auto winner = std::ranges::find(party, rewards[i].character_player_character_id,
                                              [](const auto& member) { return member.Character->id; });
        // A reward whose character is not in the party leaves its card out; the later cards keep
        // their own positions rather than moving up.
        if (winner == party.end())
            continue;
        LuckCharacters[i]->SetCharacter(winner->Character);
        hud::Show(LuckCharacters[i], true);
    }
}

engine::Task BattleResultMenu::_StartFirstClearItemAnimationAsync()
{
    return _PresentClearItems(FirstClearBonusRect, _FirstClearTreasures, &BattleResultMenu::_IsEndFirstClear);
}

engine::Task BattleResultMenu::_StartEveryClearItemAnimationAsync()
{
    return _PresentClearItems(EveryClearBonusRect, _EveryClearTreasures, &BattleResultMenu::_IsEndEveryClear);
}

// Shared by the first-clear and every-clear steps, which differ in shelf, icons and end query. The
// icons are taken by value because the task suspends many times, and its loops must not depend on
// the member list staying unchanged meanwhile.
engine::Task BattleResultMenu::_PresentClearItems(Ref<engine::Node> shelf, Treasures icons,
                                                  bool (BattleResultMenu::*isEnd)() const)
{
    using namespace battle_result_menu_earnings;
    const auto isOver = [this, isEnd] { return (this->*isEnd)(); };
    co_await result::WaitUnless(ShowUpTime, [shelf] { return shelf->IsActive(); });
    // The wait above ends either way, so the shelf is asked again; a shelf still hidden ends the
    // step here, without viewing or opening anything.
    if (!shelf->IsActive())
        co_return;
    co_await result::WaitUnless(LeadInTime, isOver);
    for (const Ref<ResultEquipmentStatus>& icon : icons)
    {
        // Icons are made visible even after a skip, so that none is missing from the shelf; a skip
        // affects the opening, further down.
        icon->ViewItem();
        co_await engine::Seconds(TREASUREBOX_ANIMATION_INTERVAL);
    }
    co_await result::WaitUnless(TREASUREBOX_OPEN_ANIMATION_INTERVAL, isOver);
    for (const Ref<ResultEquipmentStatus>& icon : icons)
    {
        if (!isOver())
            icon->OpenItem();
    }
    // The task does not finish with the last call to open: it lasts until the icons themselves
    // report their end, so whoever awaits it goes on after the animations.
    co_await engine::Until(isOver);
}

engine::Task BattleResultMenu::_SkipFirstClearAsync()
{
    return _SkipClearItems(_FirstClearTreasures);
}

engine::Task BattleResultMenu::_SkipEveryClearAsync()
{
    return _SkipClearItems(_EveryClearTreasures);
}

// Ends the icons' animations one frame after the request. The end queries then turn true, which
// releases the waits in _PresentClearItems. The list is a copy for the same reason as there.
engine::Task BattleResultMenu::_SkipClearItems(Treasures icons)
{
    co_await engine::NextFrame();
    for (const Ref<ResultEquipmentStatus>& icon : icons)
        icon->SkipItemAnimation();
}

// Runs the item box from start to finish: the earned boxes and notes appear, the grid rewinds,
// they open in order, the luck bonus is announced, and its rewards appear and open likewise. A
// skip of the earned part does not stop this task, it makes the remaining steps pass quickly; a
// skip of the luck bonus does stop it.
engine::Task BattleResultMenu::_StartEarnItemBoxAnimationAsync()
{
    using namespace battle_result_menu_earnings;
    // A kind of which there is nothing counts as ended, so the earned boxes are paused over only when the haul holds
    // both kinds.
    const auto isEarnedOver = [this] { return _IsEndEarn() || _IsEndEarnSecretNote(); };
    const auto isLuckOver = [this] { return _IsEndLuckBonus() || _IsEndLuckSecretNoteBonus(); };
    const auto isAllLuckOver = [this] { return _IsEndLuckBonus() && _IsEndLuckSecretNoteBonus(); };

    const Ref<engine::Node> grid = EarnTreasureRect->GetNode();
    co_await result::WaitUnless(ShowUpTime, [grid] { return grid->IsActive(); });
    if (!grid->IsActive())
        co_return;
    co_await result::WaitUnless(LeadInTime, isEarnedOver);

    // From here on _TapItemBox accepts taps; earlier ones are ignored because the boxes have not
    // begun to appear.
    _IsItemBoxSetup = true;
    // Where the grid stood before any scrolling; the rewind after the appearance returns to it.
    _SaveScrollPos = EarnTreasureRect->AnchoredPosition;
    const int boxes = static_cast<int>(_EarnTreasures.size());
    const int earned = boxes + static_cast<int>(_EarnSecretNotes.size());
    int shown = 0;
    _ScrollCount = 0;
    for (const Ref<ResultEquipmentStatus>& icon : _EarnTreasures)
    {
        icon->ViewItemBox();
        if (!_IsEndEarn())
            co_await engine::Seconds(TREASUREBOX_ANIMATION_INTERVAL);
        // While they appear, the boxes are counted apart from the notes after them.
        _AutoScroll(++shown, boxes);
    }
    for (const Ref<ResultSecretNoteStatus>& note : _EarnSecretNotes)
    {
        note->ViewSecretNote();
        if (!_IsEndEarnSecretNote())
            co_await engine::Seconds(TREASUREBOX_ANIMATION_INTERVAL);
        _AutoScroll(++shown, earned);
    }
    co_await engine::Seconds(BreathTime);

    // The whole distance travelled while the boxes appeared. From y 410 with a start of 0 the
    // rewind runs 410 back, so the opening starts at the first row again.
    _SaveScrollRewindPos = EarnTreasureRect->AnchoredPosition;
    _ScrollRewindTreasure(RewindTime, _SaveScrollRewindPos.y - _SaveScrollPos.y);
    co_await result::WaitUnless(TREASUREBOX_OPEN_ANIMATION_INTERVAL, isEarnedOver);
    shown = 0;
    // Must go back to 0 together with the grid, as _AutoScroll derives its target from this count
    // and would otherwise jump to rows further down.
    _ScrollCount = 0;
    for (const Ref<ResultEquipmentStatus>& icon : _EarnTreasures)
    {
        // Asked for each box, since a tap can end the group between two of them; an ended box must
        // not start opening again.
        if (!_IsEndEarn())
            icon->OpenItemBox();
        co_await result::WaitUnless(OpeningPause(*icon), [this] { return _IsEndEarn(); });
        _AutoScroll(++shown, earned);
    }
    for (const Ref<ResultSecretNoteStatus>& note : _EarnSecretNotes)
    {
        if (!_IsEndEarnSecretNote())
            note->OpenSecretNote();
        co_await result::WaitUnless(OpeningPause(*note), [this] { return _IsEndEarnSecretNote(); });
        _AutoScroll(++shown, earned);
    }
    // The last earned box has opened before the luck bonus is announced, so that a tap on the cut-in is taken for
    // the luck bonus's.
    co_await result::WaitUnless(BreathTime, [this] { return _IsEndEarn() && _IsEndEarnSecretNote(); });
    co_await result::WaitUnless(BreathTime, isLuckOver);

    if (!_LuckTreasures.empty() || !_LuckSecretNotes.empty())
    {
        hud::Show(_CutInLuckBonus, true);
        // The cut-in gets a frame after being shown before it is asked whether it has ended.
        co_await engine::NextFrame();
        // Both luck kinds have to be over to cut this wait short. An absent kind counts as ended,
        // so asking for either one would drop the cut-in whenever the bonus held a single kind.
        co_await engine::Until([this, isAllLuckOver] { return _CutInLuckBonus->IsEnd() || isAllLuckOver(); });
        hud::Show(_CutInLuckBonus, false);
    }
    // Base of the luck scroll, read by _ScrollGrid at each tween step, so it has to be set before
    // the tween starts.
    _NowScrollPos = EarnTreasureRect->AnchoredPosition;
    // After a skip the grid already stands at its end, and must not be carried past it.
    const float toLastRow =
        static_cast<float>(RowsBeyondView(_Treasures.size() + _SecretNotes.size())) * RowHeight - _NowScrollPos.y;
    // With 18 earned and 8 luck icons a watched opening leaves y at 205: the last row is 3 * 205 -
    // 205 = 410 away and the planned 2 rows are also 410. After a skip y is already near 615, the
    // remainder is about 0, and no scroll starts.
    const float luckScroll = std::min(static_cast<float>(_IsLuckBonusScroll) * RowHeight, toLastRow);
    if (_IsLuckBonusScroll > 0 && luckScroll > 0.0f)
        _ScrollSetLuckTreasure(ScrollTime, luckScroll);
    for (const Ref<ResultEquipmentStatus>& icon : _LuckTreasures)
    {
        icon->ViewItemBox();
        if (!_IsEndLuckBonus())
            co_await engine::Seconds(TREASUREBOX_ANIMATION_INTERVAL);
    }
    for (const Ref<ResultSecretNoteStatus>& note : _LuckSecretNotes)
    {
        note->ViewSecretNote();
        if (!_IsEndLuckSecretNoteBonus())
            co_await engine::Seconds(TREASUREBOX_ANIMATION_INTERVAL);
    }
    co_await result::WaitUnless(TREASUREBOX_OPEN_ANIMATION_INTERVAL, isAllLuckOver);
    for (const Ref<ResultEquipmentStatus>& icon : _LuckTreasures)
    {
        if (!_IsEndLuckBonus())
            icon->OpenItemBox();
        co_await result::WaitUnless(OpeningPause(*icon), [this] { return _IsEndLuckBonus(); });
    }
    for (const Ref<ResultSecretNoteStatus>& note : _LuckSecretNotes)
    {
        if (!_IsEndLuckSecretNoteBonus())
            note->OpenSecretNote();
        co_await result::WaitUnless(OpeningPause(*note), [this] { return _IsEndLuckSecretNoteBonus(); });
    }
    // The presentation reached its end by itself, so a reward is brought up chosen.
    _EndItemBox(true);
}

// Moves the grid down one row whenever a row has been filled at the bottom of the view and more
// icons follow. With 22 icons it acts at 16 and 20; with exactly 16 it never does, as nothing lies
// below.
void BattleResultMenu::_AutoScroll(int shown, int total)
{
    using namespace battle_result_menu_earnings;
    if (shown < VisibleIcons || shown % Columns != 0 || shown == total)
        return;
    ++_ScrollCount;
    // Four icons take about 0.28 s and a scroll takes 0.3 s, so the previous scroll may still be
    // running. It is stopped and the distance measured from where the grid is now: on the way to
    // 205 at y 180, the second scroll covers 410 - 180 = 230.
    engine::Tween::Stop(GetNode());
    _NowScrollPos = EarnTreasureRect->AnchoredPosition;
    _ScrollSetTreasure(ScrollTime, static_cast<float>(_ScrollCount) * RowHeight - _NowScrollPos.y);
}

void BattleResultMenu::_ScrollSetTreasure(float time, float distance)
{
    // The earned part counts as presented only when both its kinds are, so that notes alone are followed too.
    if (_IsEndEarn() && _IsEndEarnSecretNote())
        return;
    // The tween runs on the menu's own node, as do the other two scrolls, so one Tween::Stop on
    // that node ends whichever is running.
    engine::Tween::Value(GetNode(), 0.0f, distance, {time, engine::Ease::OutQuad},
                         [this](float value) { _ScrollGrid(value); });
}

void BattleResultMenu::_ScrollSetLuckTreasure(float time, float distance)
{
    if (_IsEndLuckBonus() && _IsEndLuckSecretNoteBonus())
        return;
    engine::Tween::Value(GetNode(), 0.0f, distance, {time, engine::Ease::OutQuad},
                         [this](float value) { _ScrollGrid(value); });
}

void BattleResultMenu::_ScrollRewindTreasure(float time, float distance)
{
    if (_IsEndEarn() && _IsEndEarnSecretNote())
        return;
    engine::Tween::Value(GetNode(), 0.0f, distance, {time, engine::Ease::OutQuad},
                         [this](float value) { _ScrollRewindGrid(value); });
}

// The value is the distance covered so far, not a step: it is added to the fixed _NowScrollPos, so
// late or uneven frames do not build up an error.
void BattleResultMenu::_ScrollGrid(float value)
{
    EarnTreasureRect->AnchoredPosition = _NowScrollPos + Vec2{0.0f, value};
}

// Mirror of _ScrollGrid: the distance is subtracted from the position saved when the rewind began.
void BattleResultMenu::_ScrollRewindGrid(float value)
{
    EarnTreasureRect->AnchoredPosition = _SaveScrollRewindPos - Vec2{0.0f, value};
}

void BattleResultMenu::_TapItemBox()
{
    if (!_IsItemBoxSetup)
        return;
    // The first tap skips the enemies' boxes, and a second one the luck bonus.
    if (!_IsEndEarn() || !_IsEndEarnSecretNote())
        _SkipEarn();
    else if (!_IsEndLuckBonus() || !_IsEndLuckSecretNoteBonus())
        _SkipLuckBonus();
}

// Ends the earned part's animations, stops any scroll and puts the grid at its end. The running
// presentation sees the group ended and hurries on to the luck bonus, if there is one.
engine::Task BattleResultMenu::_SkipEarnAsync()
{
    co_await engine::NextFrame();
    for (const Ref<ResultEquipmentStatus>& icon : _EarnTreasures)
        icon->SkipBoxAnimation();
    for (const Ref<ResultSecretNoteStatus>& note : _EarnSecretNotes)
        note->SkipAnimation();
    // A scroll left running would keep writing the grid's position and undo the jump below.
    engine::Tween::Stop(GetNode());
    ItemBoxScrollRect->SetEnabled(true);
    ItemBoxScrollRect->SetVerticalNormalizedPosition(0.0f);
    co_await engine::Until([this] { return _IsEndEarn() && _IsEndEarnSecretNote(); });
    // Without a luck bonus the box may be chosen from at once; the presentation, still running, brings up the last
    // piece of equipment when it gets to its end.
    if (_LuckTreasures.empty() && _LuckSecretNotes.empty())
    {
        _EndItemBox(false);
        ItemBoxScrollRect->SetVerticalNormalizedPosition(0.0f);
    }
}

// Ends the luck bonus at once. The presentation task is stopped rather than hurried, so this
// method has to do its closing work itself, including _EndItemBox.
void BattleResultMenu::_SkipLuckBonus()
{
    engine::Tween::Stop(GetNode());
    // Stopped by the name of the task; left running, it would reach its own _EndItemBox(true) and
    // choose a reward over the player's head.
    StopTask("_StartEarnItemBoxAnimationAsync");
    hud::Show(LuckBonusCutIn, false);
    for (const Ref<ResultEquipmentStatus>& icon : _LuckTreasures)
        icon->SkipBoxAnimation();
    for (const Ref<ResultSecretNoteStatus>& note : _LuckSecretNotes)
        note->SkipAnimation();
    // A luck bonus cut short leaves the choice to the player.
    _EndItemBox(false);
    ItemBoxScrollRect->SetVerticalNormalizedPosition(0.0f);
}

// Opens the item box for choosing. After a skip without a luck bonus it runs twice: first with
// false from the skip, then with true when the presentation finishes, unless the player has left
// the box by then.
void BattleResultMenu::_EndItemBox(bool selectsLast)
{
    _RequestEnd(CanvasType::TAP);
    // Has to be set before anything is chosen below, because OnSelectedSecretNoteIcon returns
    // early while it is false.
    IsItemBoxAllAnimationEnd = true;
    bool isAnySelected = false;
    for (const Ref<ResultEquipmentStatus>& icon : _Treasures)
    {
        if (!icon->IsEquipment())
        {
            icon->SetNotSaleIcon();
        }
        else if (selectsLast)
        {
            // Each piece of equipment takes the selection from the one before, so the last in the
            // list stays chosen; the sound comes once, after the loop.
            OnSelectedIcon(icon);
            isAnySelected = true;
        }
    }
    for (const Ref<ResultSecretNoteStatus>& note : _SecretNotes)
        note->SetNotSaleIcon();
    // The last piece of equipment comes up chosen, as if the player had tapped it; a box of items alone would open on
    // an empty details panel, so its last reward, notes coming after the other boxes, comes up chosen instead.
    if (selectsLast && !isAnySelected && !_SecretNotes.empty())
    {
        OnSelectedSecretNoteIcon(_SecretNotes.back()->listID, _SecretNotes.back()->Reward().MaterialId);
        isAnySelected = true;
    }
    else if (selectsLast && !isAnySelected && !_Treasures.empty())
    {
        OnSelectedIcon(_Treasures.back());
        isAnySelected = true;
    }
    if (isAnySelected)
        hud::Play("system_decide_01");
    ItemBoxScrollRect->SetEnabled(true);
}

// Makes this box the one chosen, clearing the marker on all others, notes included, and shows its
// details. Equipment and items have separate panels; a reward of any other type hides both.
void BattleResultMenu::OnSelectedIcon(Ref<ResultBox> icon)
{
    for (const Ref<ResultEquipmentStatus>& box : _Treasures)
    {
        box->IsSelected = box == icon;
        box->SelectCirsor->SetActive(box->IsSelected);
    }
    for (const Ref<ResultSecretNoteStatus>& note : _SecretNotes)
        note->SelectCirsor->SetActive(note == icon);

    const ResultReward& reward = icon->Reward();
    const auto type = static_cast<MATERIAL_TYPE>(reward.MaterialType);
    const bool isItem = type == MATERIAL_TYPE::ITEM || type == MATERIAL_TYPE::ORB;
    hud::Show(_EquipmentStatus, type == MATERIAL_TYPE::EQUIPMENT);
    hud::Show(_ItemStatus, isItem);
    if (type == MATERIAL_TYPE::EQUIPMENT)
        _EquipmentStatus->SetEquipment(UserDataSystem::Instance()->GetUserData()->GetEquipment(reward.EquipmentId));
    else if (isItem)
        _ItemStatus->SetResultItem(reward.MaterialId);
}

// Chooses a note by its listID, since two notes of the same kind share the material id, which
// serves for the details panel. Boxes are cleared without comparing numbers, as their listIDs
// overlap with the notes'.
void BattleResultMenu::OnSelectedSecretNoteIcon(int listID, int id)
{
    if (!IsItemBoxAllAnimationEnd)
        return;
    hud::Show(_EquipmentStatus, false);
    _ItemStatus->SetResultItem(id);
    hud::Show(_ItemStatus, true);
    for (const Ref<ResultEquipmentStatus>& icon : _Treasures)
    {
        icon->IsSelected = false;
        icon->SelectCirsor->SetActive(false);
    }
    for (const Ref<ResultSecretNoteStatus>& note : _SecretNotes)
        note->SelectCirsor->SetActive(note->listID == listID);
}

void BattleResultMenu::OnCallbackAllEquipmentSelected()
{
    if (!IsItemBoxAllAnimationEnd)
        return;
    for (const Ref<ResultEquipmentStatus>& icon : _Treasures)
        icon->OnSetAllSelect();
    hud::Play("system_decide_01");
}

// Returns a filtered copy of the list, whose entries are the same icons. The marks live on the
// icons alone, so the total, the question and the sale each read them afresh and cannot drift
// apart.
BattleResultMenu::Treasures BattleResultMenu::_MarkedForSale() const
{
    Treasures marked = _Treasures;
    std::erase_if(marked, [](const Ref<ResultEquipmentStatus>& icon) { return !icon->IsSelling(); });
    return marked;
}

// Recounts from the marks rather than adding and subtracting, so it can be called after any
// change; with nothing marked both numbers become 0.
void BattleResultMenu::_UpdateSellGold()
{
    const Treasures marked = _MarkedForSale();
    int64_t gold = 0;
    for (const Ref<ResultEquipmentStatus>& icon : marked)
        gold += icon->SellGold();
    parts::SetNumber(SellCount, std::ssize(marked));
    parts::SetNumber(SellGold, gold);
}

void BattleResultMenu::OnSellEquipmentEnable()
{
    if (_Mode != ModeType::GET_ITEMBOX)
        return;
    hud::Play("system_decide_01");
    const Treasures marked = _MarkedForSale();
    // With nothing marked there is nothing to confirm, and the button simply moves on.
    if (marked.empty())
        return FollowCheck();

    // The two warnings are independent: a selection can add neither, one or both to the question.
    std::string question = "選択した装備品を売却します。\nよろしいですか？";
    if (std::ranges::any_of(marked, [](const auto& icon) { return icon->IsPremiumEquipment(); }))
        question += "\n<color=red><size=32>※レア4以上の装備品が含まれています</size></color>";
    if (std::ranges::any_of(marked, [](const auto& icon) { return icon->IsPrecious(); }))
        question += "\n<color=red><size=32>※貴重なアビリティ付きの装備品が含まれています</size></color>";
    SellDialogText->SetText(question);
    _RequestStart({CanvasType::DIALOG_ROOT, CanvasType::DIALOG});
}

// Answers the sale question. A refusal closes the dialog and leaves the item box and its marks as
// they were; consent sells the marked equipment and leaves the box.
void BattleResultMenu::OnDialogOK(bool isOk)
{
    if (_Mode != ModeType::GET_ITEMBOX)
        return;
    hud::Play(isOk ? "system_sell_item" : "system_cancel_01");
    _RequestEnd(CanvasType::DIALOG);
    if (!isOk)
        return;
    std::vector<std::string> equipmentIds;
    for (const Ref<ResultEquipmentStatus>& icon : _MarkedForSale())
        equipmentIds.push_back(icon->Reward().EquipmentId);
    SellEquipment(equipmentIds);
    FollowCheck();
}

// Sells within a user data edit: it must be started for the tag, filled in through the data of
// that same tag, and then applied. If the edit cannot start, or the list is empty, nothing is
// changed.
void BattleResultMenu::SellEquipment(const std::vector<std::string>& equipmentIds)
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    if (equipmentIds.empty() || !userData->StartUserDataEdit(UserDataTag::EQUIPMENT_SELL))
        return;
    userData->GetUserData(UserDataTag::EQUIPMENT_SELL)->SetSell(equipmentIds);
    userData->ApplyEdit();
}

// Leaves the item box, for the follow offer if there is someone to offer and otherwise for the end
// of the menu.
void BattleResultMenu::FollowCheck()
{
    // After a skip the box can be left while the presentation is still finishing; its closing
    // _EndItemBox would then select a reward and play a sound in a box already on its way out.
    StopTask("_StartEarnItemBoxAnimationAsync");
    _RequestEnd({CanvasType::ITEM_BOX, CanvasType::TAP});
    // No sign goes up here: it would stand over the item box as the box fades out. The battle puts it up once its
    // fade has covered the screen.
    if (_IsFollowValid())
        _SetupFollow();
    else
        _Mode = ModeType::END;
}
