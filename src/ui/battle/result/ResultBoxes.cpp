/*
 * Takes the reward boxes of the battle result from closed box to revealed item, for general
 * rewards and for secret notes. A setter keeps the packet, notes where the reward came from and
 * binds it, which picks a matching pair of closed and open pictures. The view and open calls then
 * fire animator triggers, and a timer or a skip raises _IsAnimationEnd, after which _Present
 * changes nothing more. Taps are a separate step: they are ignored until the result menu reports
 * that all boxes have finished.
 */
#include "ui/battle/result/ResultBoxes.h"

#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/MaterialType.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/ApiEnums.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/BattleResultMenu.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/collection/reward/RewardLook.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/UserDataUser.h"

#include <algorithm>

REFLECT(ResultBox, engine::Component, FIELDS(SelectCirsor, NotSaleIcon, _IconGloss, _ParticleHalo, _ParticleKiraRing),
        OPTIONAL_FIELDS(_BattleResultMenu, _MultiIcon, _Animator, RewardName, CharacterFrame),
        METHODS(OpenTreasureBox));
REFLECT(ResultEquipmentStatus, ResultBox,
        FIELDS(SellIcon, _TreasureBronzeClose, _TreasureBronzeOpen, _TreasureSilverClose, _TreasureSilverOpen,
               _TreasureGoldClose, _TreasureGoldOpen, _TreasureRainbowClose, _TreasureRainbowOpen),
        METHODS(OnSetEquipmentStatus));
REFLECT(ResultSecretNoteStatus, ResultBox,
        FIELDS(_SecretNoteGoldClose, _SecretNoteGoldOpen, _SecretNoteSilverClose, _SecretNoteSilverOpen,
               _SecretNoteBronzeClose, _SecretNoteBronzeOpen, _SecretNoteRainbowClose, _SecretNoteRainbowOpen),
        METHODS(OnSetSecretNoteStatus));

namespace result_boxes
{
constexpr float OpeningTime = 0.5f;
constexpr float PremiumOpeningTime = 1.0f;
constexpr int HighestCommonRarity = 3;

// Rewards and table rows carry their kinds as plain integers, so the enum value is cast for the
// comparison.
bool Is(int value, auto kind)
{
    return value == static_cast<int>(kind);
}
} // namespace result_boxes

bool ResultReward::IsSecretNote() const
{
    using result_boxes::Is;
    // An id means something only together with its type, so the item table is asked only for
    // items. A missing row counts as no secret note.
    const auto item =
        Is(MaterialType, MATERIAL_TYPE::ITEM) ? MasterDataSystem::Instance()->ItemData().GetData(MaterialId) : nullptr;
    return item && Is(item->item_type, ITEM_TYPE::SECRET_NOTE);
}

namespace result_boxes
{
ResultReward Boxed(const PacketObjectDataTreasureReward& reward, int treasureType, const std::string& equipmentId)
{
    return {reward.material_type, reward.material_id, reward.count, treasureType, equipmentId};
}
} // namespace result_boxes

void ResultBox::ClearEquipment()
{
    if (_MultiIcon)
        _MultiIcon->ResetData();
    // Both lists hold a null at index 0, which is handed to parts::Show as well, so that call has
    // to accept null.
    for (const Images* list : {&_CloseGroupList(), &_OpenGroupList()})
        for (const Ref<engine::Image>& image : *list)
            parts::Show(image, false);
}

const ResultBox::Images& ResultBox::_GroupList(Images& list, const Ref<engine::Image>& gold,
                                               const Ref<engine::Image>& silver, const Ref<engine::Image>& bronze,
                                               const Ref<engine::Image>& rainbow)
{
    // The place in the list is the treasure type, which is why the order matters and index 0 is a
    // null filler. The list is built on first use and then kept, so an image reference replaced
    // later is not picked up.
    if (list.empty())
        list = {nullptr, gold, silver, bronze, rainbow};
    return list;
}

void ResultBox::SetNotSaleIcon()
{
    NotSaleIcon->SetActive(true);
    // From now on _SetSelling cannot mark this box, and a tap selects it instead of flipping the
    // mark.
    _NotSale = true;
}

void ResultBox::OnEnabled()
{
    parts::Show(_ParticleHalo, false);
    parts::Show(_ParticleKiraRing, false);
}

void ResultBox::_Bind(const ResultReward& reward)
{
    // Has to run before the new pictures are chosen: it hides every box picture, including the one
    // shown at the end of this method.
    ClearEquipment();
    _Reward = reward;
    if (_MultiIcon)
        _MultiIcon->SetResultData(reward.MaterialType, reward.MaterialId, reward.Count);
    parts::Show(CharacterFrame, result_boxes::Is(reward.MaterialType, MATERIAL_TYPE::CHARACTER) &&
                                    RewardLook::Of(MATERIAL_TYPE::CHARACTER, reward.MaterialId).has_value());
    if (RewardName)
    {
        const auto look = RewardLook::Of(static_cast<MATERIAL_TYPE>(reward.MaterialType), reward.MaterialId);
        RewardName->SetText(look ? look->Name : "");
        // The name is visible only for what a clear gives; for a boxed reward the text is filled
        // in but its node stays off.
        RewardName->GetNode()->SetActive(look && reward.TreasureType == ResultReward::ClearReward);
    }
    // What a clear gives shows in a silver box; a type that no box has shows in a bronze one.
    const Images& closed = _CloseGroupList();
    // With five entries in the list, types 1 to 4 are known. Type 0 would hit the null filler and
    // 5 would lie past the end, so both take the fallback.
    const bool isKnown = reward.TreasureType >= 1 && reward.TreasureType < std::ssize(closed);
    const TREASURE_TYPE fallback =
        reward.TreasureType == ResultReward::ClearReward ? TREASURE_TYPE::SILVER : TREASURE_TYPE::BRONZE;
    const int type = isKnown ? reward.TreasureType : static_cast<int>(fallback);
    // Both pictures come from the same index, so the box that opens is always the one that was
    // shown closed.
    _SetTargetBox(closed.at(type), _OpenGroupList().at(type));
    parts::Show(_TargetBoxClose(), true);
}

void ResultBox::ViewItemBox()
{
    _Present("ViewTreasureBox", IsPremiumBox());
    // _Present returns early for a box that has ended, but this line still runs, so it needs its
    // own check to keep a skipped box from sparkling again.
    if (_Animator)
        _Animator->SetBool("KiraKira", IsPremiumBox() && !_IsAnimationEnd);
}

void ResultBox::OpenItemBox()
{
    _Present(IsPremiumBox() ? "PremiumOpen" : "NormalOpen", IsPremiumBox());
    if (_Animator)
        _Animator->SetBool("KiraKira", false);
    // The end is timed, not reported by the animator: 1 second for a premium box and 0.5 for
    // others. A longer opening animation needs a longer time here.
    StartTask(_EndAfter(IsPremiumBox() ? result_boxes::PremiumOpeningTime : result_boxes::OpeningTime),
              "_OpenBoxAsync");
}

// Swaps the pictures that _Bind picked, so the box must have been bound before.
void ResultBox::OpenTreasureBox()
{
    parts::Show(_TargetBoxClose(), false);
    parts::Show(_TargetBoxOpen(), true);
}

// The flag controls the ring alone, while gloss and halo follow the item. A plain item in a gold
// box therefore gets the ring but neither gloss nor halo.
void ResultBox::_Present(std::string_view trigger, bool sparkles)
{
    // A box that has been skipped must not close again when its turn comes.
    if (_IsAnimationEnd)
        return;
    parts::Show(_IconGloss, IsPremiumItem());
    parts::Show(_ParticleHalo, IsPremiumItem());
    parts::Show(_ParticleKiraRing, sparkles);
    if (_Animator)
        _Animator->SetTrigger(trigger);
}

void ResultBox::_Skip(std::string_view finalState)
{
    // Stops a pending _EndAfter, since the end is recorded directly below.
    StopAllTasks();
    parts::Show(_IconGloss, IsPremiumItem());
    parts::Show(_ParticleHalo, IsPremiumItem());
    parts::Show(_ParticleKiraRing, false);
    _IsAnimationEnd = true;
    if (!_Animator)
        return;
    // Clears whatever the view and open calls have set before the final state is played, so that
    // nothing left over leads the animator on from there.
    for (const char* parameter : {"ViewTreasureBox", "KiraKira", "NormalOpen", "PremiumOpen", "ViewItem"})
        _Animator->SetBool(parameter, false);
    _Animator->Play(finalState);
}

engine::Task ResultBox::_EndAfter(float seconds)
{
    co_await engine::Seconds(seconds);
    _MarkEnded();
}

// Takes away only the ring; the gloss and halo of a premium item stay on.
void ResultBox::_MarkEnded()
{
    parts::Show(_ParticleKiraRing, false);
    _IsAnimationEnd = true;
}

// The treasure type of an enemy's drop sits in a nested record, while a luck reward carries it
// directly. Boxed brings both into the same form for _Bind.
void ResultEquipmentStatus::SetEnemyReward(const PacketObjectDataEnemyReward& reward)
{
    _MyEnemyReward = reward;
    // IsPremiumBox depends on this source, so it must be set before the box is viewed or opened.
    _RewardType = RewardType::ENEMY;
    _Bind(result_boxes::Boxed(reward.reward, reward.treasure.treasure_type, reward.equipment_player_equipment_id));
}

void ResultEquipmentStatus::SetLuckReward(const PacketObjectDataLuckReward& reward)
{
    _MyLuckReward = reward;
    _RewardType = RewardType::LUCK_BONUS;
    _Bind(result_boxes::Boxed(reward.reward, reward.treasure_type, reward.equipment_player_equipment_id));
}

void ResultEquipmentStatus::SetFirstReward(const PacketObjectDataFirstReward& reward)
{
    _MyFirstReward = reward;
    _RewardType = RewardType::FIRST_CLEAR;
    // Only type, id and count are given; the treasure type and the equipment id keep the defaults
    // of ResultReward.
    _Bind({reward.material_type, reward.material_id, reward.count});
}

void ResultEquipmentStatus::SetEveryReward(const PacketObjectDataQuestReward& reward)
{
    _MyEveryReward = reward;
    _RewardType = RewardType::QUEST_CLEAR;
    _Bind({reward.material_type, reward.material_id, reward.count});
}

void ResultEquipmentStatus::_Bind(const ResultReward& reward)
{
    ResultBox::_Bind(reward);
    _MaterialID = reward.MaterialId;
    _IsEquipment = result_boxes::Is(reward.MaterialType, MATERIAL_TYPE::EQUIPMENT);
    // Stays null for anything but equipment, and the rarity check and the selling price rely on
    // that. Binding another kind of reward also drops the row of the former one.
    data = _IsEquipment ? MasterDataSystem::Instance()->EquipmentData().GetData(reward.MaterialId) : nullptr;
}

const ResultBox::Images& ResultEquipmentStatus::_TreasureBoxCloseGroupList()
{
    return _GroupList(__TreasureBoxCloseGroupList, _TreasureGoldClose, _TreasureSilverClose, _TreasureBronzeClose,
                      _TreasureRainbowClose);
}

const ResultBox::Images& ResultEquipmentStatus::_TreasureBoxOpenGroupList()
{
    return _GroupList(__TreasureBoxOpenGroupList, _TreasureGoldOpen, _TreasureSilverOpen, _TreasureBronzeOpen,
                      _TreasureRainbowOpen);
}

void ResultEquipmentStatus::_SetTargetBox(const Ref<engine::Image>& close, const Ref<engine::Image>& open)
{
    _TargetTreasureBoxClose = close;
    _TargetTreasureBoxOpen = open;
    const auto& list = _TreasureBoxCloseGroupList();
    // Works back from the picture to its place in the list, so the id describes the box on screen
    // and not the type in the packet. A packet type of 7 is shown as bronze and gets the bronze
    // index.
    _TargetTreasureID = static_cast<int>(std::ranges::find(list, close) - list.begin());
}

void ResultEquipmentStatus::_SetSelling(bool isSelling)
{
    // A box that is not for sale wins over the request, and the icon follows the result, not the
    // argument.
    _IsSelling = isSelling && !_NotSale;
    SellIcon->SetActive(_IsSelling);
}

bool ResultEquipmentStatus::IsPremiumItem() const
{
    return result_boxes::Is(_Reward.MaterialType, MATERIAL_TYPE::FREE_COIN) || IsPremiumEquipment();
}

bool ResultEquipmentStatus::IsPremiumBox() const
{
    using result_boxes::Is;
    // What a clear gives always comes with the full show.
    if (_RewardType == RewardType::FIRST_CLEAR || _RewardType == RewardType::QUEST_CLEAR)
        return true;
    // Uses the packet's own type, not the fallback picture. For drops and luck rewards only gold
    // and rainbow count.
    return Is(_Reward.TreasureType, TREASURE_TYPE::GOLD) || Is(_Reward.TreasureType, TREASURE_TYPE::RAINBOW);
}

bool ResultEquipmentStatus::IsEquipment() const
{
    return _IsEquipment;
}

bool ResultEquipmentStatus::IsPremiumEquipment() const
{
    // Rarity 4 and above is premium; 3 is not, nor is a reward without an equipment row.
    return data && data->rare > result_boxes::HighestCommonRarity;
}

bool ResultEquipmentStatus::IsPrecious() const
{
    // The passive skills belong to the player's own piece, not to the equipment's table row, so
    // the piece is looked up by its id in the user data. A reward without such an id, or a piece
    // not found there, is not precious.
    const auto piece = _Reward.EquipmentId.empty()
                           ? nullptr
                           : UserDataSystem::Instance()->GetUserData()->GetEquipment(_Reward.EquipmentId);
    return piece && std::ranges::any_of(piece->passive_skills, [](const UserDataPassiveSkill& passive) {
               const auto row = MasterDataSystem::Instance()->PassiveSkillData().GetData(passive.skill_id);
               return row && row->is_precious;
           });
}

int ResultEquipmentStatus::SellGold() const
{
    return data ? data->base_gold : 0;
}

void ResultEquipmentStatus::ViewItem()
{
    _Present("ViewItem", IsPremiumItem());
    // Without this timer a viewed item would never count as finished unless OpenItem or a skip
    // ended it.
    StartTask(_EndAfter(result_boxes::OpeningTime), "_ViewItemAsync");
}

void ResultEquipmentStatus::OpenItem()
{
    // Ends the viewing early. The timer is stopped so that it does not mark the end a second time
    // later.
    StopTask("_ViewItemAsync");
    _MarkEnded();
}

void ResultEquipmentStatus::OnSetEquipmentStatus()
{
    if (!_BattleResultMenu->IsItemBoxAllAnimationEnd)
        return;
    // The first tap on a piece selects it, and only a tap on the selected piece flips its mark.
    // Other rewards and pieces not for sale are just selected each time.
    const bool flipsMark = IsEquipment() && !_NotSale && IsSelected;
    // Has to come before the mark is flipped, since IsSelling still tells the old state here: a
    // marked piece is about to lose its mark and gets the cancel sound.
    hud::Play(flipsMark && IsSelling() ? "system_cancel_01" : "system_decide_01");
    if (flipsMark)
        _SetSelling(!IsSelling());
    else
        _BattleResultMenu->OnSelectedIcon(this);
}

void ResultSecretNoteStatus::SetEnemyReward(const PacketObjectDataEnemyReward& reward)
{
    // The packet is stored as well as shown because IsPremium reads the treasure type from it.
    _MyEnemyReward = reward;
    SetEnemyRewardToObject(_MyEnemyReward);
}

void ResultSecretNoteStatus::SetLuckReward(const PacketObjectDataLuckReward& reward)
{
    _MyLuckReward = reward;
    SetLuckRewardToObject(_MyLuckReward);
}

void ResultSecretNoteStatus::SetEnemyRewardToObject(const PacketObjectDataEnemyReward& reward)
{
    _RewardType = RewardType::ENEMY;
    // Kept for the tap handler, which passes it to the menu along with the place in the list.
    _MaterialID = reward.reward.material_id;
    _Bind(result_boxes::Boxed(reward.reward, reward.treasure.treasure_type, ""));
}

void ResultSecretNoteStatus::SetLuckRewardToObject(const PacketObjectDataLuckReward& reward)
{
    _RewardType = RewardType::LUCK_BONUS;
    _MaterialID = reward.reward.material_id;
    _Bind(result_boxes::Boxed(reward.reward, reward.treasure_type, ""));
}

const ResultBox::Images& ResultSecretNoteStatus::_CloseGroupList()
{
    return _GroupList(__SecretNoteCloseGroupList, _SecretNoteGoldClose, _SecretNoteSilverClose, _SecretNoteBronzeClose,
                      _SecretNoteRainbowClose);
}

const ResultBox::Images& ResultSecretNoteStatus::_OpenGroupList()
{
    return _GroupList(__SecretNoteOpenGroupList, _SecretNoteGoldOpen, _SecretNoteSilverOpen, _SecretNoteBronzeOpen,
                      _SecretNoteRainbowOpen);
}

void ResultSecretNoteStatus::_SetTargetBox(const Ref<engine::Image>& close, const Ref<engine::Image>& open)
{
    _TargetSecretNoteClose = close;
    _TargetSecretNoteOpen = open;
}

bool ResultSecretNoteStatus::IsPremium() const
{
    // Each source has its own stored packet, so _RewardType decides which one describes this note;
    // the other may hold defaults or an earlier reward.
    const int type =
        _RewardType == RewardType::ENEMY ? _MyEnemyReward.treasure.treasure_type : _MyLuckReward.treasure_type;
    return result_boxes::Is(type, TREASURE_TYPE::GOLD);
}

void ResultSecretNoteStatus::OnSetSecretNoteStatus()
{
    // Notes have no selling mark, so once the animations are over each tap simply selects.
    if (!_BattleResultMenu->IsItemBoxAllAnimationEnd)
        return;
    _BattleResultMenu->OnSelectedSecretNoteIcon(listID, _MaterialID);
    hud::Play("system_decide_01");
}
