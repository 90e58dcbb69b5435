#include "ui/battle/result/BattleResultMenu.h"

#include "battle/stage/BattleContext.h"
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
constexpr float TREASUREBOX_ANIMATION_INTERVAL = 0.07f;
constexpr float TREASUREBOX_OPEN_ANIMATION_INTERVAL = 2.0f;
constexpr float TREASUREBOX_PREMIUM_OPEN_ADDITIONAL_TIME = 0.57f;
constexpr float LeadInTime = 0.15f;
constexpr float BreathTime = 0.5f;
/// A step's shelf that has not shown up by then is not presented: its taps mark it presented.
constexpr float ShowUpTime = 1.0f;

// The item box's grid.
constexpr int Columns = 4;
constexpr int VisibleRows = 4;
constexpr float RowHeight = 205.0f;
constexpr float ScrollTime = 0.3f;
constexpr float RewindTime = 0.25f;

int RowsFor(size_t iconCount)
{
    return (static_cast<int>(iconCount) + Columns - 1) / Columns;
}

template <class Entry>
ResultReward Boxed(const Entry& entry, int treasureType)
{
    return {entry.reward.material_type, entry.reward.material_id, entry.reward.count, treasureType,
            entry.equipment_player_equipment_id};
}

template <class Box>
Ref<Box> MakeIcon(const Ref<Box>& original, const Ref<engine::Node>& parent, const ResultReward& reward)
{
    const Ref<Box> icon = result::Copy(original, parent);
    icon->SetReward(reward);
    return icon;
}
} // namespace battle_result_menu_earnings

BattleResultMenu::Boxes BattleResultMenu::Haul::All() const
{
    Boxes all = Treasures;
    all.insert(all.end(), SecretNotes.begin(), SecretNotes.end());
    return all;
}

bool BattleResultMenu::_HaveEnded(const Boxes& boxes)
{
    return std::ranges::all_of(boxes, [](const Ref<ResultBox>& box) { return box->IsAnimationEnd(); });
}

void BattleResultMenu::_SetupEarn()
{
    using namespace battle_result_menu_earnings;
    if (std::exchange(_IsEndSetupEarn, true))
        return;
    const api::QuestFinishReply& reply = _Reply();
    for (const auto& reward : reply.quest_first_rewards)
        _FirstClearTreasures.push_back(MakeIcon(TreasureIconPrefab, FirstClearBonusRect,
                                                {reward.material_type, reward.material_id, reward.count}));
    for (const auto& reward : reply.quest_rewards)
        _EveryClearTreasures.push_back(MakeIcon(TreasureIconPrefab, EveryClearBonusRect,
                                                {reward.material_type, reward.material_id, reward.count}));

    std::vector<PacketObjectDataEnemyOrb> orbs = reply.response_enemy_orbs;
    std::ranges::sort(orbs, {}, [](const auto& orb) { return std::pair(orb.material_id, orb.count); });
    for (const PacketObjectDataEnemyOrb& orb : orbs)
        result::Copy(OrbIconPrefab, EarnOrbRect)->SetItem(orb.material_id, orb.count, 0);

    std::vector<ResultReward> dropped;
    for (const auto& entry : reply.response_enemy_rewards)
        dropped.push_back(Boxed(entry, entry.treasure.treasure_type));
    _Earned = _FillItemBox(dropped);
    std::vector<ResultReward> lucky;
    for (const auto& entry : reply.luck_bonus_treasure)
        lucky.push_back(Boxed(entry, entry.treasure_type));
    _Luck = _FillItemBox(lucky);

    _ShowLuckCharacters();
    parts::Hide(_EquipmentStatus, _ItemStatus);
}

BattleResultMenu::Haul BattleResultMenu::_FillItemBox(const std::vector<ResultReward>& rewards)
{
    using battle_result_menu_earnings::MakeIcon;
    Haul haul;
    for (const ResultReward& reward : rewards)
    {
        if (reward.IsSecretNote())
            continue;
        _Treasures.push_back(MakeIcon(TreasureIconPrefab, EarnTreasureRect->GetNode(), reward));
        haul.Treasures.push_back(_Treasures.back());
    }
    for (const ResultReward& reward : rewards)
    {
        if (reward.IsSecretNote())
            haul.SecretNotes.push_back(MakeIcon(SecretNotePrefab, EarnTreasureRect->GetNode(), reward));
    }
    return haul;
}

void BattleResultMenu::_ShowLuckCharacters()
{
    const auto& rewards = _Reply().luck_bonus_treasure;
    const auto& party = _Context.BattleContext->PartyMember;
    parts::ShowFirst(LuckCharacters, 0);
    for (size_t i = 0; i < std::min(rewards.size(), LuckCharacters.size()); ++i)
    {
        const auto winner = std::ranges::find(party, rewards[i].character_player_character_id,
                                              [](const auto& member) { return member.Character->id; });
        if (winner == party.end())
            continue;
        LuckCharacters[i]->SetCharacter(winner->Character);
        hud::Show(LuckCharacters[i], true);
    }
}

void BattleResultMenu::_ShowPremiumEffect(const Boxes& boxes)
{
    PremiumEffect->SetActive(
        std::ranges::any_of(boxes, [](const Ref<ResultBox>& box) { return box->IsPremiumItem(); }));
}

engine::Task BattleResultMenu::_PresentItems(Ref<engine::Node> shelf, Treasures icons)
{
    using namespace battle_result_menu_earnings;
    const auto isOver = [icons] { return _HaveEnded({icons.begin(), icons.end()}); };
    co_await result::WaitUnless(ShowUpTime, [shelf] { return shelf->IsActive(); });
    if (!shelf->IsActive())
        co_return;
    co_await result::WaitUnless(LeadInTime, isOver);
    for (const Ref<ResultEquipmentStatus>& icon : icons)
    {
        icon->ViewItem();
        co_await engine::Seconds(TREASUREBOX_ANIMATION_INTERVAL);
    }
    co_await result::WaitUnless(TREASUREBOX_OPEN_ANIMATION_INTERVAL, isOver);
    for (const Ref<ResultEquipmentStatus>& icon : icons)
        icon->OpenItem();
}

void BattleResultMenu::_TapItems(const Treasures& icons)
{
    if (_HaveEnded({icons.begin(), icons.end()}))
        return ResultModeAnimation();
    StopTask("_PresentItems");
    for (const Ref<ResultEquipmentStatus>& icon : icons)
        icon->SkipItemAnimation();
}

engine::Task BattleResultMenu::_StartEarnItemBoxAnimationAsync()
{
    using namespace battle_result_menu_earnings;
    const auto isEarnedOver = [this] { return _Earned.HasEitherEnded(); };
    const auto isLuckOver = [this] { return _Luck.HasEnded(); };

    const Ref<engine::Node> grid = EarnTreasureRect->GetNode();
    co_await result::WaitUnless(ShowUpTime, [grid] { return grid->IsActive(); });
    if (!grid->IsActive())
        co_return;
    co_await result::WaitUnless(LeadInTime, isEarnedOver);
    _IsItemBoxSetup = true;
    co_await _ViewBoxes(_Earned, true);
    co_await engine::Seconds(BreathTime);
    if (!_HaveEnded(_Earned.Treasures))
        _ScrollToRow(0, RewindTime);
    co_await result::WaitUnless(TREASUREBOX_OPEN_ANIMATION_INTERVAL, isEarnedOver);
    co_await _OpenBoxes(_Earned, true);
    co_await engine::Until([this] { return _Earned.HasEnded(); });

    if (!_Luck.All().empty())
    {
        co_await _PlayLuckCutIn();
        _ScrollToRow(RowsFor(_Earned.All().size() + _Luck.All().size()) - VisibleRows, ScrollTime);
        co_await _ViewBoxes(_Luck, false);
        co_await result::WaitUnless(TREASUREBOX_OPEN_ANIMATION_INTERVAL, isLuckOver);
        co_await _OpenBoxes(_Luck, false);
    }
    _EndItemBox(true);
}

engine::Task BattleResultMenu::_ViewBoxes(Haul haul, bool scrolls)
{
    const Boxes boxes = haul.All();
    for (size_t i = 0; i < boxes.size() && !haul.HasEnded(); ++i)
    {
        boxes[i]->ViewItemBox();
        co_await engine::Seconds(battle_result_menu_earnings::TREASUREBOX_ANIMATION_INTERVAL);
        // While they appear, the boxes are counted apart from the notes after them.
        const size_t passed = i < haul.Treasures.size() ? haul.Treasures.size() : boxes.size();
        if (scrolls && !haul.HasEnded())
            _FollowBoxes(i + 1, passed);
    }
}

engine::Task BattleResultMenu::_OpenBoxes(Haul haul, bool scrolls)
{
    using namespace battle_result_menu_earnings;
    const Boxes boxes = haul.All();
    for (size_t i = 0; i < boxes.size() && !haul.HasEnded(); ++i)
    {
        boxes[i]->OpenItemBox();
        const float pause = TREASUREBOX_ANIMATION_INTERVAL +
                            (boxes[i]->IsPremiumBox() ? TREASUREBOX_PREMIUM_OPEN_ADDITIONAL_TIME : 0.0f);
        co_await result::WaitUnless(pause, [&haul] { return haul.HasEnded(); });
        if (scrolls && !haul.HasEnded())
            _FollowBoxes(i + 1, boxes.size());
    }
}

engine::Task BattleResultMenu::_PlayLuckCutIn()
{
    co_await engine::Seconds(battle_result_menu_earnings::BreathTime);
    hud::Show(_CutInLuckBonus, true);
    co_await engine::Until([this] { return _CutInLuckBonus->IsEnd(); });
    hud::Show(_CutInLuckBonus, false);
}

void BattleResultMenu::_FollowBoxes(size_t shown, size_t total)
{
    using namespace battle_result_menu_earnings;
    if (shown % Columns == 0 && shown != total && RowsFor(shown) >= VisibleRows)
        _ScrollToRow(RowsFor(shown) - VisibleRows + 1, ScrollTime);
}

void BattleResultMenu::_ScrollToRow(int row, float seconds)
{
    const float goal = static_cast<float>(std::max(row, 0)) * battle_result_menu_earnings::RowHeight;
    engine::Tween::Stop(GetNode());
    engine::Tween::Value(GetNode(), EarnTreasureRect->AnchoredPosition.y, goal, {seconds, engine::Ease::OutQuad},
                         [this](float y) { EarnTreasureRect->AnchoredPosition.y = y; });
}

void BattleResultMenu::_TapItemBox()
{
    if (!_IsItemBoxSetup || IsItemBoxAllAnimationEnd)
        return;
    // The first tap skips the enemies' boxes, and a second one the luck bonus.
    const bool cutsLuckShort = _Earned.HasEnded() && !_Luck.HasEnded();
    for (const Ref<ResultBox>& box : (_Earned.HasEnded() ? _Luck : _Earned).All())
        box->SkipBoxAnimation();
    engine::Tween::Stop(GetNode());
    ItemBoxScrollRect->SetEnabled(true);
    ItemBoxScrollRect->SetVerticalNormalizedPosition(0.0f);
    if (!_Luck.HasEnded())
        return;
    StopTask("_StartEarnItemBoxAnimationAsync");
    hud::Show(_CutInLuckBonus, false);
    // Without a luck bonus the box ends as if it had been watched through; a luck bonus cut short leaves the choice
    // to the player.
    _EndItemBox(!cutsLuckShort);
}

void BattleResultMenu::_EndItemBox(bool selectsLast)
{
    _RequestEnd(CanvasType::TAP);
    IsItemBoxAllAnimationEnd = true;
    ItemBoxScrollRect->SetEnabled(true);
    bool isAnySelected = false;
    for (const Haul* haul : {&_Earned, &_Luck})
    {
        for (const Ref<ResultBox>& box : haul->All())
        {
            const Ref<ResultEquipmentStatus> treasure = box.As<ResultEquipmentStatus>();
            if (!treasure || !treasure->IsEquipment())
            {
                box->SetNotSaleIcon();
            }
            else if (selectsLast)
            {
                OnSelectedIcon(box);
                isAnySelected = true;
            }
        }
    }
    // The last piece of equipment comes up chosen, as if the player had tapped it.
    if (isAnySelected)
        hud::Play("system_decide_01");
}

void BattleResultMenu::OnSelectedIcon(Ref<ResultBox> icon)
{
    for (const Haul* haul : {&_Earned, &_Luck})
    {
        for (const Ref<ResultBox>& box : haul->All())
            box->SelectCirsor->SetActive(box == icon);
    }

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

void BattleResultMenu::OnCallbackAllEquipmentSelected()
{
    if (!IsItemBoxAllAnimationEnd)
        return;
    for (const Ref<ResultEquipmentStatus>& icon : _Treasures)
        icon->OnSetAllSelect();
    hud::Play("system_decide_01");
}

BattleResultMenu::Treasures BattleResultMenu::_MarkedForSale() const
{
    Treasures marked = _Treasures;
    std::erase_if(marked, [](const Ref<ResultEquipmentStatus>& icon) { return !icon->IsSelling(); });
    return marked;
}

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
    if (marked.empty())
        return FollowCheck();

    std::string question = "選択した装備品を売却します。\nよろしいですか？";
    if (std::ranges::any_of(marked, [](const auto& icon) { return icon->IsPremiumEquipment(); }))
        question += "\n<color=red><size=32>※レア4以上の装備品が含まれています</size></color>";
    if (std::ranges::any_of(marked, [](const auto& icon) { return icon->IsPrecious(); }))
        question += "\n<color=red><size=32>※貴重なアビリティ付きの装備品が含まれています</size></color>";
    SellDialogText->SetText(question);
    _RequestStart({CanvasType::DIALOG_ROOT, CanvasType::DIALOG});
}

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

void BattleResultMenu::SellEquipment(const std::vector<std::string>& equipmentIds)
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    if (equipmentIds.empty() || !userData->StartUserDataEdit(UserDataTag::EQUIPMENT_SELL))
        return;
    userData->GetUserData(UserDataTag::EQUIPMENT_SELL)->SetSell(equipmentIds);
    userData->ApplyEdit();
}

void BattleResultMenu::FollowCheck()
{
    StopTask("_StartEarnItemBoxAnimationAsync");
    _RequestEnd({CanvasType::ITEM_BOX, CanvasType::TAP});
    if (_IsFollowValid())
        _SetupFollow();
    else
        _Mode = ModeType::END;
}
