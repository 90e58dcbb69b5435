/*
 * Lets the player choose another piece for one equipment slot and compares it with the one worn
 * now. RequestStart stores the slot and callbacks and starts SetupEquipmentList, which waits for
 * the page before _Setuplist fills the list; _RefreshCards then draws both cards and _Compare
 * reads the values back from them. _FromEquipmentId stays fixed while the menu is open and
 * _ToEquipmentId follows the selection; equal ids mean that nothing new is chosen. Deciding or
 * disbanding reports through _OnCallClose, while going back closes without it.
 */
#include "ui/character/equipment/EquipmentChangeMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/equipment/EquipmentList.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"

REFLECT(EquipmentChangeMenu, HudManagerBase,
        FIELDS(EquipmentListMiniBase, FromEquipmentStatus, ToEquipmentStatus, EquipmentHp, EquipmentAttack,
               EquipmentDefense, EquipmentMagic, EquipmentElement, EquipmentAlinment, EquipmentHpUp, EquipmentHpDown,
               EquipmentAttackUp, EquipmentAttackDown, EquipmentDefenseUp, EquipmentDefenseDown, EquipmentMagicUp,
               EquipmentMagicDown, EquipmentElementUp, EquipmentElementDown, EquipmentStatusAlinmentUp,
               EquipmentStatusAlinmentDown, UpValueColor, DownValueColor, SortTypeText, SortOrderText,
               GrayOutDeviceButton, GrayOutDisbandButton, NoEquipmentText, NoSortedEquipmentText),
        METHODS(OnListBack, OnListDecide, OnListDisband, OnEditSort, OnListSort));

namespace equipment_change_menu
{

constexpr const char* WornElsewhere = "が装備中ですが装備しますか？";
constexpr const char* ConfirmTitle = " 装備確認";

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

Ref<EquipmentSortMenu> Sorter()
{
    return CommonHudManager::Instance()->EquipmentChangeSortMenu();
}

Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}

Shared<MasterDataCharacterRow> FormOf(const std::string& characterId)
{
    // Takes the player's own character id and gives the master row of its current form. An unknown
    // character gives null, which the callers test for.
    const auto character = Live()->GetCharacter(characterId);
    return character ? MasterDataSystem::Instance()->CharacterData().GetData(character->character_id) : nullptr;
}

/// A row's colour, up arrow and down arrow for a comparison.
struct Verdict
{
    engine::Color Color;
    bool Up = false;
    bool Down = false;
};

} // namespace equipment_change_menu

void EquipmentChangeMenu::RequestStart(std::string character_id, std::string from_equipment_id,
                                       EQUIPMENT_TYPE equipment_type, LockCallback on_call_lock,
                                       CloseCallback on_call_close)
{
    // The handlers are hooked up on the first start only. OnClick.Add on every start would pile up
    // handlers, and one tap would then be handled several times.
    if (!std::exchange(_IsSetup, true))
    {
        const Ref<EquipmentChangeMenu> self = this;
        EquipmentListMiniBase->OnClick.Add(this, &EquipmentChangeMenu::OnListSelect);
        const auto onLock = [self](const std::string& id) { self->OnListLock(id); };
        FromEquipmentStatus->SetButtonCallback(
            [self](const std::string& id) { self->OnCallbackListFromEquipmentFace(id); }, onLock, onLock);
        ToEquipmentStatus->SetButtonCallback([self](const std::string& id) { self->OnCallbackListToEquipmentFace(id); },
                                             onLock, onLock);
    }
    _IsCanceling = false;
    _CharacterId = std::move(character_id);
    _EquipmentType = equipment_type;
    // The copy must come before the move in the next line; the other way round, _FromEquipmentId
    // would be read from a string that has been moved out.
    _FromEquipmentId = from_equipment_id;
    _ToEquipmentId = std::move(from_equipment_id);
    _OnCallLock = std::move(on_call_lock);
    _OnCallClose = std::move(on_call_close);

    _WriteSortTexts();
    parts::Show(GrayOutDisbandButton, _FromEquipmentId.empty());
    // Both ids are equal at the start, so there is nothing to decide yet. OnListSelect lifts the
    // grey once another piece is picked.
    parts::Show(GrayOutDeviceButton, true);
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::LIST});
    StartTask(SetupEquipmentList());
}

void EquipmentChangeMenu::RequestEnd()
{
    // The list may still be creating its rows when the menu closes, so that work is stopped first.
    EquipmentListMiniBase->StopInstanceEquipmentCoroutine();
    _RequestEndAllCanvases();
    // The callback given to the sort menu reads this flag, to tell that the picker was left in the
    // meantime.
    _IsCanceling = true;
}

void EquipmentChangeMenu::Pause()
{
    _IsPause = true;
    // Only ROOT closes. The list canvas and the selection stay as they are, so Unpause has nothing
    // to rebuild.
    _RequestEnd(CanvasType::ROOT);
}

void EquipmentChangeMenu::Unpause()
{
    _RequestStart(CanvasType::ROOT);
    _IsPause = false;
}

engine::Task EquipmentChangeMenu::SetupEquipmentList()
{
    co_await engine::NextFrame();
    // The list builds on the page's own object, which is only active once the page has begun to open.
    co_await engine::Until([this] {
        const Ref<CanvasGroupManager> page = CanvasOf(CanvasType::LIST);
        return page->IsInteractEnable && page->GetNode()->IsActive();
    });
    _Setuplist();
}

void EquipmentChangeMenu::_Setuplist()
{
    using namespace equipment_change_menu;
    const Shared<UserDataUser> user = Live();
    const auto character = user->GetCharacter(_CharacterId);
    const auto form = FormOf(_CharacterId);
    // The candidates depend on slot type, job, identity and race. If the character or its master
    // row is missing, the list is empty, which shows as having no equipment.
    const auto candidates = character && form ? user->GetEquipments(_EquipmentType, character->JobType(),
                                                                    form->identity_id, character->race_id())
                                              : UserDataEquipments();
    auto sorted = Sorter()->ExecSort(candidates);
    // The two kinds of empty list get different texts: no candidates at all shows NoEquipmentText,
    // while five candidates that the sorter all leaves out show NoSortedEquipmentText. The tests
    // must precede SetList, because the sorted list is moved into it.
    parts::Show(NoEquipmentText, candidates.empty());
    parts::Show(NoSortedEquipmentText, !candidates.empty() && sorted.empty());
    EquipmentListMiniBase->SetList(std::move(sorted), _CharacterId);
    _RefreshCards();
}

void EquipmentChangeMenu::_RefreshCards()
{
    using namespace equipment_change_menu;
    const Shared<UserDataUser> user = Live();
    // While both ids are equal an empty id is passed, so the worn piece is not marked as a new
    // choice.
    EquipmentListMiniBase->SetSelected(_ToEquipmentId == _FromEquipmentId ? std::string() : _ToEquipmentId, false);

    if (_FromEquipmentId.empty())
    {
        const auto form = FormOf(_CharacterId);
        // An empty weapon slot shows the default weapon of the character's form, so a candidate is
        // compared with that weapon's values. Other empty slots get a cleared card.
        if (_EquipmentType == EQUIPMENT_TYPE::WEAPON && form)
            FromEquipmentStatus->SetEquipment(
                MasterDataSystem::Instance()->EquipmentData().GetData(form->default_weapon_id));
        else
            FromEquipmentStatus->ClearEquipment();
        // Nothing owned is on this card, so there is no piece to lock or unlock.
        FromEquipmentStatus->SetShowButtonLock(false);
        FromEquipmentStatus->SetShowButtonUnLock(false);
    }
    else
    {
        const auto from = user->GetEquipment(_FromEquipmentId);
        FromEquipmentStatus->SetEquipment(from);
        FromEquipmentStatus->SetShowButtonLock(from && from->is_bookmark);
        FromEquipmentStatus->SetShowButtonUnLock(true);
    }
    FromEquipmentStatus->GetNode()->SetActive(true);

    const auto to = _ToEquipmentId.empty() ? nullptr : user->GetEquipment(_ToEquipmentId);
    if (to)
        ToEquipmentStatus->SetEquipment(to);
    else
        ToEquipmentStatus->ClearEquipment();
    // If the second card shows the worn piece itself, its lock buttons stay hidden; they are on
    // the first card already. The null test also guards the read of is_bookmark below.
    const bool isCandidate = to && _ToEquipmentId != _FromEquipmentId;
    ToEquipmentStatus->SetShowButtonLock(isCandidate && to->is_bookmark);
    ToEquipmentStatus->SetShowButtonUnLock(isCandidate);
    ToEquipmentStatus->GetNode()->SetActive(true);
    // The comparison reads its values from the two cards, so it must come after both have been
    // filled.
    _Compare();
}

void EquipmentChangeMenu::_Compare()
{
    using equipment_change_menu::Verdict;
    struct Row
    {
        const Ref<engine::Text>& Label;
        const Ref<engine::Image>& Up;
        const Ref<engine::Image>& Down;
    };
    // The comparisons at the end pick these rows by index, from 0 for HP to 5 for the ailment, so
    // the order here must match them.
    const std::array rows{
        Row{EquipmentHp, EquipmentHpUp, EquipmentHpDown},
        Row{EquipmentAttack, EquipmentAttackUp, EquipmentAttackDown},
        Row{EquipmentDefense, EquipmentDefenseUp, EquipmentDefenseDown},
        Row{EquipmentMagic, EquipmentMagicUp, EquipmentMagicDown},
        Row{EquipmentElement, EquipmentElementUp, EquipmentElementDown},
        Row{EquipmentAlinment, EquipmentStatusAlinmentUp, EquipmentStatusAlinmentDown},
    };
    const auto show = [](const Row& row, const Verdict& verdict) {
        parts::SetColor(row.Label, verdict.Color);
        parts::Show(row.Up, verdict.Up);
        parts::Show(row.Down, verdict.Down);
    };
    // Without a target there is nothing to compare: the labels turn white and both arrows are
    // hidden, which also wipes the result of an earlier selection.
    if (_ToEquipmentId.empty())
    {
        for (const Row& row : rows)
            show(row, {engine::Color::White});
        return;
    }

    const EquipmentStatus& from = *FromEquipmentStatus;
    const EquipmentStatus& to = *ToEquipmentStatus;
    const auto difference = [this](int fromValue, int toValue) {
        // A negative value on the worn side counts as 0. From -1 to 5 is a gain of 5, not 6; from
        // 120 to 100 is -20, which gives the down colour and arrow.
        const int d = toValue - std::max(fromValue, 0);
        return Verdict{ChangeEquipmentParameterColor(d), d > 0, d < 0};
    };
    // Another element or ailment is always shown as a gain, whatever its strength.
    const auto kind = [&](int fromId, int toId, int fromValue, int toValue) {
        // Going from element 1 at 30 to element 2 at 10 takes the gain colour and the up arrow,
        // though the number falls. Within the same element the same numbers give -20 and the down
        // arrow. With a new kind at 0, only the colour changes.
        return fromId == toId ? difference(fromValue, toValue) : Verdict{UpValueColor, toValue > 0, false};
    };
    show(rows[0], difference(from.HpValue(), to.HpValue()));
    show(rows[1], difference(from.AttackValue(), to.AttackValue()));
    show(rows[2], difference(from.DefenseValue(), to.DefenseValue()));
    show(rows[3], difference(from.MagicValue(), to.MagicValue()));
    show(rows[4], kind(from.element_id, to.element_id, from.ElementValue(), to.ElementValue()));
    show(rows[5], kind(from.alinment_id, to.alinment_id, from.AlinmentValue(), to.AlinmentValue()));
}

engine::Color EquipmentChangeMenu::ChangeEquipmentParameterColor(int value) const
{
    if (value == 0)
        return engine::Color::White;
    return value < 0 ? DownValueColor : UpValueColor;
}

void EquipmentChangeMenu::OnListSelect(const std::string& id)
{
    equipment_change_menu::PlayDecide();
    _ToEquipmentId = id;
    // Tapping the worn piece greys the decide button again, since it would replace the piece with
    // itself.
    parts::Show(GrayOutDeviceButton, id == _FromEquipmentId);
    _RefreshCards();
}

void EquipmentChangeMenu::OnListDecide()
{
    using namespace equipment_change_menu;
    PlayDecide();
    const auto to = Live()->GetEquipment(_ToEquipmentId);
    // An empty id, or one that the user data doesn't find, ends here without closing the menu.
    if (!to)
        return;
    if (!to->is_equiped)
    {
        _DeviceEquipment();
        return;
    }
    // The piece names its wearer by the player's character id, which FormOf turns into the master
    // row with the name. If that fails, the question is asked without a name.
    const auto wearer = FormOf(to->character_player_character_id);
    const Ref<EquipmentChangeMenu> self = this;
    CommonHudManager::Instance()->Dialog()->RequestStart((wearer ? wearer->name() : std::string()) + WornElsewhere,
                                                         "はい", "いいえ", true,
                                                         [self] {
                                                             if (self)
                                                                 self->_DeviceEquipment();
                                                         },
                                                         nullptr, ConfirmTitle);
}

void EquipmentChangeMenu::_DeviceEquipment()
{
    // The callback runs before RequestEnd and gets the old id first and the new one second. An
    // empty old id means that the slot was free.
    if (_OnCallClose)
        _OnCallClose(_FromEquipmentId, _ToEquipmentId);
    RequestEnd();
    equipment_change_menu::Live()->SetAllEquipmentsAsOld();
}

void EquipmentChangeMenu::OnListDisband()
{
    // An empty slot has nothing to take off, so the tap is ignored without a sound.
    if (_FromEquipmentId.empty())
        return;
    equipment_change_menu::PlayDecide();
    _ToEquipmentId.clear();
    // The empty second id tells the receiver that the slot is to be left bare.
    if (_OnCallClose)
        _OnCallClose(_FromEquipmentId, "");
    RequestEnd();
    equipment_change_menu::Live()->SetAllEquipmentsAsOld();
}

void EquipmentChangeMenu::OnListBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // The unconfirmed choice is dropped, so both ids agree again when the menu closes.
    _ToEquipmentId = _FromEquipmentId;
    RequestEnd();
    equipment_change_menu::Live()->SetAllEquipmentsAsOld();
}

void EquipmentChangeMenu::OnListLock(const std::string& equipmentId)
{
    equipment_change_menu::PlayDecide();
    // This callback is called without a test, unlike _OnCallClose, so RequestStart must be given a
    // callable one.
    _OnCallLock(equipmentId);
    // The rows are updated after the callback, so they can pick up the changed lock.
    EquipmentListMiniBase->UpdateList();
}

void EquipmentChangeMenu::OnCallbackListFromEquipmentFace(const std::string& equipmentId)
{
    using namespace equipment_change_menu;
    // An empty id comes from a card that shows no owned piece. For a weapon slot that is the
    // default weapon, whose detail is opened from its master row; other slots have nothing to
    // show.
    if (!equipmentId.empty())
    {
        _ShowDetail(equipmentId);
        return;
    }
    const auto form = FormOf(_CharacterId);
    if (_EquipmentType != EQUIPMENT_TYPE::WEAPON || !form)
        return;
    PlayDecide();
    CommonHudManager::Instance()->EquipmentStatusMenu()->RequestStart(
        MasterDataSystem::Instance()->EquipmentData().GetData(form->default_weapon_id));
}

void EquipmentChangeMenu::OnCallbackListToEquipmentFace(const std::string& equipmentId)
{
    if (!equipmentId.empty())
        _ShowDetail(equipmentId);
}

void EquipmentChangeMenu::_ShowDetail(const std::string& equipmentId)
{
    equipment_change_menu::PlayDecide();
    CommonHudManager::Instance()->EquipmentStatusMenu()->RequestStart(
        equipment_change_menu::Live()->GetEquipment(equipmentId));
    // This is a reference into the persisted data, so the push below changes what Flush stores. An
    // id that is already there causes no second entry, no write and no list update.
    std::vector<std::string>& seen = PersistNewInfo::info.Data().OldEquipments;
    if (std::ranges::count(seen, equipmentId) == 0)
    {
        seen.push_back(equipmentId);
        PersistNewInfo::info.Flush();
        EquipmentListMiniBase->UpdateList();
    }
}

void EquipmentChangeMenu::OnEditSort()
{
    equipment_change_menu::PlayDecide();
    const Ref<EquipmentChangeMenu> self = this;
    equipment_change_menu::Sorter()->RequestStart(
        [self] {
            // The picker may have been left while the sort menu was opening: there is no list left to sort.
            if (!self || self->_IsCanceling)
            {
                equipment_change_menu::Sorter()->RequestEnd();
                return;
            }
            // A new order or filter may leave the chosen piece out of the list, so the choice goes
            // back to the worn one and the decide button is greyed to match. This must happen
            // before _Setuplist, which redraws the cards from these ids.
            self->_ToEquipmentId = self->_FromEquipmentId;
            parts::Show(self->GrayOutDeviceButton, true);
            self->_WriteSortTexts();
            self->_Setuplist();
            equipment_change_menu::Sorter()->RequestEnd();
        },
        [] { equipment_change_menu::Sorter()->RequestEnd(); });
}

void EquipmentChangeMenu::_WriteSortTexts()
{
    // The texts come from the sorter that also orders the list, so they are written at the start
    // and again after each confirmed change to keep the two in step.
    const Ref<EquipmentSortMenu> sorter = equipment_change_menu::Sorter();
    parts::SetText(SortTypeText, sorter->GetSortTypeString());
    parts::SetText(SortOrderText, sorter->GetSortOrderString());
}
