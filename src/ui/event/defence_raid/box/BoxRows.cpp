/*
 * Fills the two kinds of row that the box page instantiates: a prize line and a chest of the draw
 * result. A prize line is filled in one call, which picks the icon and name by material kind and
 * then writes the counters shared by the kinds. A chest keeps its reward, and that reward decides
 * whether the gold or the bronze pair of pictures is used. Its opening and viewing run as named
 * tasks that stop each other before setting their animator trigger, and an end flag tells the
 * result page when a chest has finished opening.
 */
#include "ui/event/defence_raid/box/BoxRows.h"

#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(BoxGachaRewardStatus, engine::Component,
        OPTIONAL_FIELDS(Sapphire, Gold, Item, IconBase, FaceIcon, Name, Count, Number, Reset, Complete, LimitFrame,
                        LimitText));
REFLECT(DefenceRaidResultStatus, engine::Component,
        OPTIONAL_FIELDS(_MultiIcon, _TreasureBronzeClose, _TreasureBronzeOpen, _TreasureGoldClose, _TreasureGoldOpen,
                        _IconGloss, _Animator),
        METHODS(OpenItemBox, ViewItemBox, OpenTreasureBox, SkipBoxAnimation));

namespace box_rows
{
// Seconds between the opening trigger and the end flag. The flag follows this clock and not the
// animator, so a longer or shorter opening clip needs this value changed with it.
constexpr float OpenTime = 0.5f;
constexpr const char* OpenedState = "quest_clear_treasurebase_result";

// Groups thousands, so 1500 gives "×1,500".
std::string Times(int count)
{
    return engine::FormatText("×{0:#,0}", count);
}
} // namespace box_rows

// The switch shows the parts of one kind and hides those of the others; the lines after it run for
// each kind that did not return early. The caller reckons the counts: nowCount is what is left of
// baseCount in this loop, limitCount what has been drawn of maxCount over all loops.
void BoxGachaRewardStatus::SetupStatus(MATERIAL_TYPE type, int materialId, int itemCount, int nowCount, int baseCount,
                                       bool reset, bool isLimit, int limitCount, int maxCount, bool comp)
{
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    switch (type)
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: {
        // The master row may be absent; the row then gets no sprite and an empty name instead of
        // reading through null. The equipment and character cases do the same.
        const auto item = master->ItemData().GetData(materialId);
        parts::Hide(Sapphire, Gold, FaceIcon);
        parts::Show(Item, true);
        parts::Show(IconBase, true);
        parts::SetSprite(Item, [&] { return item ? icons->Item->GetIcon(item->item_type, item->icon_id) : nullptr; });
        parts::SetText(Name, item ? item->name : "");
        parts::SetText(Count, box_rows::Times(itemCount));
        break;
    }
    // Equipment shows no multiplier: Count is hidden and itemCount goes unused.
    case MATERIAL_TYPE::EQUIPMENT: {
        const auto equipment = master->EquipmentData().GetData(materialId);
        parts::Hide(Sapphire, Gold, Item, IconBase, Count);
        parts::Show(FaceIcon, true);
        parts::SetSprite(FaceIcon, [&] { return equipment ? icons->Equipment->GetIcon(equipment->icon_id) : nullptr; });
        parts::SetText(Name, equipment ? equipment->name : "");
        break;
    }
    case MATERIAL_TYPE::CHARACTER: {
        const auto character = master->CharacterData().GetData(materialId);
        parts::Hide(Sapphire, Gold, Item, IconBase);
        parts::Show(FaceIcon, true);
        parts::SetSprite(FaceIcon,
                         [&] { return character ? icons->CharacterPlM->GetIcon(character->model_id) : nullptr; });
        parts::SetText(Name, character ? character->name() : "");
        parts::SetText(Count, box_rows::Times(itemCount));
        break;
    }
    case MATERIAL_TYPE::GOLD:
        parts::Hide(Sapphire, Item, FaceIcon);
        parts::Show(Gold, true);
        parts::Show(IconBase, true);
        parts::SetText(Name, "ゴールド");
        parts::SetText(Count, box_rows::Times(itemCount));
        break;
    case MATERIAL_TYPE::FREE_COIN:
        parts::Hide(Gold, Item, FaceIcon);
        parts::Show(Sapphire, true);
        parts::Show(IconBase, true);
        parts::SetText(Name, "サファイア");
        parts::SetText(Count, box_rows::Times(itemCount));
        break;
    default: return; // a kind that the box cannot show keeps the template's look
    }
    parts::Show(Reset, reset);
    if (LimitFrame)
    {
        parts::Show(LimitFrame, isLimit);
        parts::SetText(LimitText, engine::Format("{0}/{1}", limitCount, maxCount));
    }
    // With 3 of 10 left this reads "3/10"; with none left the 0 turns red and the total keeps its
    // colour.
    parts::SetText(Number, nowCount != 0 ? engine::Format("{0}/{1}", nowCount, baseCount)
                                         : engine::Format("<color=#ff0000>{0}</color>/{1}", 0, baseCount));
    parts::Show(Complete, comp);
}

// A chest of the result ----------------------------------------------------------------------------------------------

void DefenceRaidResultStatus::SetReward(const api::BoxResult& reward)
{
    _MyReward = reward;
    SetRewardToObject(_MyReward);
}

void DefenceRaidResultStatus::ClearBoxObject()
{
    if (_MultiIcon)
        _MultiIcon->ResetData();
    parts::Hide(_TreasureBronzeClose, _TreasureBronzeOpen, _TreasureGoldClose, _TreasureGoldOpen);
}

// Clears first, so an empty reward leaves the chest with no icon data and no chest picture.
void DefenceRaidResultStatus::SetRewardToObject(const std::optional<api::BoxResult>& reward)
{
    ClearBoxObject();
    if (!reward)
        return;
    if (_MultiIcon)
        _MultiIcon->SetData(reward->material_type, reward->material_id, reward->count);
    // The chosen pair is remembered here, because OpenTreasureBox swaps the two pictures without
    // looking at the reward again. It therefore has to run after a reward was set.
    _TargetTreasureBoxClose = reward->is_featured ? _TreasureGoldClose : _TreasureBronzeClose;
    _TargetTreasureBoxOpen = reward->is_featured ? _TreasureGoldOpen : _TreasureBronzeOpen;
    parts::Show(_TargetTreasureBoxClose, true);
}

void DefenceRaidResultStatus::OpenItemBox()
{
    StartTask(_OpenBoxAsync(), "_OpenBoxAsync");
}

// The names given to StopTask must match those given to StartTask, or the two sequences would run
// side by side and both drive the animator.
engine::Task DefenceRaidResultStatus::_OpenBoxAsync()
{
    StopTask("_ViewBoxAsync");
    if (_Animator)
        _Animator->SetTrigger("NormalOpen");
    co_await engine::Seconds(box_rows::OpenTime);
    _IsAnimationEnd = true;
}

void DefenceRaidResultStatus::ViewItemBox()
{
    StartTask(_ViewBoxAsync(), "_ViewBoxAsync");
}

// If this starts while the chest is still opening, the stopped task no longer reaches the line
// that sets the end flag.
engine::Task DefenceRaidResultStatus::_ViewBoxAsync()
{
    parts::Show(_IconGloss, false);
    StopTask("_OpenBoxAsync");
    if (_Animator)
        _Animator->SetTrigger("ViewTreasureBox");
    co_await engine::NextFrame();
}

void DefenceRaidResultStatus::OpenTreasureBox()
{
    parts::Show(_TargetTreasureBoxClose, false);
    parts::Show(_TargetTreasureBoxOpen, true);
}

// Stops both tasks before jumping to the opened state, then sets the end flag itself, since the
// stopped opening task will not.
void DefenceRaidResultStatus::SkipBoxAnimation()
{
    StopTask("_ViewBoxAsync");
    StopTask("_OpenBoxAsync");
    if (_Animator)
        _Animator->Play(box_rows::OpenedState);
    _IsAnimationEnd = true;
}
