/*
 * Fills the equipment screen for one character and keeps its 3D view in step with the data.
 * Opening stores the callbacks and the view, then builds the panels from the player's record;
 * after that OnFrame drives the model and looks for swipes. A swipe only sets the new position and
 * raises _IsCurrentPositionIndexChanging; _UpdateView then walks through the states from START to
 * END and swaps panels and model while the old one is slid aside. A pair chosen in the picker
 * comes back through a callback, is written by an edit, and resets _IsViewSetup so that the next
 * view update sets the weapon again.
 */
#include "ui/character/equipment/EquipmentEditMenu.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/character/equipment/EquipmentChangeMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewManager.h"
#include "ui/home/view/HomeViewPartyManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(EquipmentCharacterDetailPage, engine::Component, OPTIONAL_FIELDS(Character, PartyNum));
// The swipe parts are optional: without a page master no pages are built, and without a scroll
// rect _WatchSwipe does nothing. A layout that gives the page master must give its scroll rect and
// page root as well, as the page setup uses them untested.
REFLECT(EquipmentEditMenu, HudManagerBase,
        FIELDS(_EquipmentEquipmentStatuses, _EquipmentCharacterStatus, _SkillBase, _AbilityBase, _SkilllAndAbilityRoot),
        OPTIONAL_FIELDS(_EquipmentCharacterDetailPageMaster, _EquipmentCharacterDetailScrollRect,
                        _EquipmentCharacterDetailPageRoot, _EquipmentSwipeObject),
        METHODS(OnEquipmentSlot, OnEquipmentBack, _CallBackCharaMoveComp));

namespace equipment_edit_menu
{

constexpr int TutorialEquipment = 9;
// SetCharacter, SetWeapon and ClearCharacter all get this same number; they must agree, or a
// weapon would be set for a different place than the model's.
constexpr int ModelPosition = 1;
constexpr float SlideDistance = 1.5f;
// Sliding out takes a tenth of the time of sliding in, little more than one frame at 60 frames a
// second, so what the eye follows is the new character's entry.
constexpr float SlideOutTime = 0.02f;
constexpr float SlideInTime = 0.2f;

/// What the screen shows: the party being edited, if an edit of it is open, else the player's own record.
Shared<UserDataUser> PartySource()
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    const Shared<UserDataUser> edit = userData->GetUserData(UserDataTag::PARTY_SET);
    return edit ? edit : userData->GetUserData();
}

// Panels, slot cards and worn equipment are read from here even while a party edit is open; the
// model and the party order of the swipe come from PartySource() instead.
Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}

} // namespace equipment_edit_menu

int EquipmentEditMenu::_IndexToPosition(size_t index)
{
    constexpr std::array positions{EQUIPMENT_POSITION::WEAPON, EQUIPMENT_POSITION::ORNAMENT1,
                                   EQUIPMENT_POSITION::ORNAMENT2, EQUIPMENT_POSITION::ORNAMENT3};
    // An index past the four slots gives the weapon position instead of reading beyond the array.
    return static_cast<int>(index < positions.size() ? positions[index] : EQUIPMENT_POSITION::WEAPON);
}

void EquipmentEditMenu::RequestStart(const std::string& character_id, int position_index,
                                     Ref<HomeRootResources> resources, Ref<HomeViewRootManager> view_manager,
                                     std::function<void()> on_close, LockCallback on_lock)
{
    // Must be set before the call below, which builds the pages and turns the scroll rect to this
    // position.
    _CurrentPositionIndex = position_index;
    RequestStart(character_id, std::move(resources), std::move(view_manager), std::move(on_close), std::move(on_lock),
                 true);
}

void EquipmentEditMenu::RequestStart(const std::string& character_id, Ref<HomeRootResources> resources,
                                     Ref<HomeViewRootManager> view_manager, std::function<void()> on_close,
                                     LockCallback on_lock, bool is_swipe_enable)
{
    using namespace equipment_edit_menu;
    // The setup calls at the end of this method look up the character by this id, so it has to be
    // stored first.
    _CurrentDetailCharacterId = character_id;
    _EquipmentChangeMenu = resources->EquipmentChangeMenu();
    _ViewManager = view_manager;
    _ViewDetail = view_manager->GetView<HomeViewManager>(HomeViewRootManager::ViewType::DETAIL);
    view_manager->SetView(HomeViewRootManager::ViewType::DETAIL);

    _OnClose = std::move(on_close);
    _OnLock = std::move(on_lock);
    _IsSwipeEnable = is_swipe_enable;
    _CharaAnchor = _ViewDetail->Anchors.at(0)->GetNode();
    // Clearing _IsViewSetup makes the first view update put the character in, and clearing
    // _IsCurrentEquipmentChanging makes it load the model as well as the weapon. Clearing
    // _IsEnding lets OnFrame work again.
    _IsCurrentEquipmentChanging = _IsViewSetup = _IsEnding = false;

    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    if (!progress.DoneTutorialEquipment)
    {
        // Marked and saved before the tutorial is requested, so it is asked for on the first
        // opening and not on later ones.
        progress.DoneTutorialEquipment = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(TutorialEquipment);
    }

    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::CHARA);
    _SetupEquipmentCharacterDetail();
    _SetupEquipment();
}

void EquipmentEditMenu::RequestEnd()
{
    // Set first, so that OnFrame stops touching the view and the swipe while the canvases close.
    _IsEnding = true;
    if (_ViewManager)
        _ViewManager->SetView(HomeViewRootManager::ViewType::NONE);
    _RequestEndAllCanvases();
}

// Runs on opening, after an equipment change and in the middle of a swipe, so it has to replace
// whatever an earlier run built.
void EquipmentEditMenu::_SetupEquipmentCharacterDetail()
{
    const Shared<UserDataUser> user = equipment_edit_menu::Live();
    const auto character = user->GetCharacter(_CurrentDetailCharacterId);
    _EquipmentCharacterStatus->SetCharacter(character);
    if (character)
        _SetCharacterSkillAndAbility(character);

    // Old pages go before the early return below, so a screen opened without the swipe keeps none
    // from an earlier opening.
    for (const Ref<EquipmentCharacterDetailPage>& page : _EquipmentCharacterDetailPages)
        page->GetNode()->Destroy();
    _EquipmentCharacterDetailPages.clear();

    parts::Show(_EquipmentSwipeObject, _IsSwipeEnable);
    if (!_IsSwipeEnable || !_EquipmentCharacterDetailPageMaster)
        return;
    // One page is made for each party entry, without looking at what it holds, so that a page's
    // number is also the party position that _WatchSwipe reads.
    for (size_t position = 0; position < user->GetPartyCharacters().size(); ++position)
    {
        const Ref<EquipmentCharacterDetailPage> page =
            engine::Instantiate(_EquipmentCharacterDetailPageMaster, _EquipmentCharacterDetailPageRoot);
        page->GetNode()->SetActive(true);
        _EquipmentCharacterDetailPages.push_back(page);
    }
    _EquipmentCharacterDetailScrollRect->SetContentItems(_EquipmentCharacterDetailPages);
    // Brings the rebuilt scroll rect back to the current position; if it stood on another page,
    // _WatchSwipe would take the difference for a swipe.
    _EquipmentCharacterDetailScrollRect->ChangePosition(_CurrentPositionIndex, true);
}

void EquipmentEditMenu::_SetCharacterSkillAndAbility(const Shared<UserDataCharacter>& character)
{
    // Loops over a copy of the child list, so that destroying a row cannot upset the iteration.
    for (const Ref<engine::Node>& row : std::vector(_SkilllAndAbilityRoot->Children()))
        row->Destroy();
    const UserDataEquipments worn = equipment_edit_menu::Live()->GetCharacterEquipments(character->id);
    const auto skills = character->SortedActiveSkills();
    const auto abilities = character->SortedAbility();
    const auto addSkill = [&](const UserDataActiveSkill& skill) {
        const Ref<SkillStatus> row = engine::Instantiate(_SkillBase, _SkilllAndAbilityRoot);
        row->GetNode()->SetActive(true);
        row->SetSkill(skill, worn);
    };
    const auto addAbility = [&](const UserDataAbility& ability) {
        const Ref<AbilityStatus> row = engine::Instantiate(_AbilityBase, _SkilllAndAbilityRoot);
        row->GetNode()->SetActive(true);
        row->SetAbility(ability);
    };
    // The secret note's skill and ability come last, each after its kind.
    for (const bool isSecretNote : {false, true})
    {
        for (const auto& skill : skills)
        {
            // The comparison lets ordinary skills through on the first pass and the secret note's
            // on the second. The rows thus run: ordinary skills, ordinary abilities, secret note
            // skill, secret note ability.
            if ((skill.position == DEFINES::SECRET_NOTE_SKILL_POSITION) == isSecretNote)
                addSkill(skill);
        }
        for (const auto& ability : abilities)
        {
            if ((ability.position == DEFINES::SECRET_NOTE_ABILITY_POSITION) == isSecretNote)
                addAbility(ability);
        }
    }
}

void EquipmentEditMenu::_SetupEquipment()
{
    const UserDataEquipments worn = equipment_edit_menu::Live()->GetCharacterEquipments(_CurrentDetailCharacterId);
    for (size_t index = 0; index < _EquipmentEquipmentStatuses.size(); ++index)
    {
        const Ref<EquipmentStatus>& card = _EquipmentEquipmentStatuses[index];
        const int position = _IndexToPosition(index);
        // Pieces are matched to cards by their position value, so the order of the worn list does
        // not matter and a gap, such as a filled second ornament beside an empty first, shows on
        // the right card.
        const auto piece =
            std::ranges::find_if(worn, [&](const auto& each) { return static_cast<int>(each->position) == position; });
        // A lock shows only on a piece that the player owns: an empty slot and the stand-in weapon have none.
        if (piece == worn.end())
        {
            card->ClearEquipment();
            card->SetShowButtonLock(false);
            card->SetShowButtonUnLock(false);
            continue;
        }
        card->SetEquipment(*piece);
        card->SetShowButtonLock((*piece)->is_bookmark);
        card->SetShowButtonUnLock(!(*piece)->id.empty());
        const Ref<EquipmentEditMenu> self = this;
        const auto reportLock = [self](const std::string& id) {
            if (self && self->_OnLock)
                self->_OnLock(id);
        };
        // The first callback, where EquipmentList puts its click handler, stays empty here: slot
        // taps arrive through OnEquipmentSlot. Both lock buttons share one handler that passes on
        // just the id.
        card->SetButtonCallback({}, reportLock, reportLock);
    }
}

void EquipmentEditMenu::OnEquipmentEquipment(Ref<EquipmentStatus> equipmentStatus)
{
    // During a swipe the current id already names the new character while the cards still show the
    // old one until the CHANGE state, so a tap now would pair one character's piece with another's
    // id.
    if (_IsCurrentPositionIndexChanging)
        return;
    AudioSystem::Instance()->Play("system_decide_01");
    // The slot, not the card's last piece, says what may go there: an emptied ornament card keeps no type.
    const auto slot = std::ranges::find(_EquipmentEquipmentStatuses, equipmentStatus);
    // _EquipmentChangedCallBack needs this position later, as the picker hands back only two ids.
    // A card that is not in the list gives an index equal to the list's size, which with four
    // cards falls back to the weapon.
    _TappedPosition = _IndexToPosition(static_cast<size_t>(slot - _EquipmentEquipmentStatuses.begin()));
    const EQUIPMENT_TYPE type = _TappedPosition == static_cast<int>(EQUIPMENT_POSITION::WEAPON)
                                    ? EQUIPMENT_TYPE::WEAPON
                                    : EQUIPMENT_TYPE::ACCESSARY;
    const Ref<EquipmentEditMenu> self = this;
    _EquipmentChangeMenu->RequestStart(
        _CurrentDetailCharacterId, equipmentStatus->EquipmentId(), type,
        [self](const std::string& id) { self->_EquipmentLockCallBack(id); },
        [self](const std::string& from, const std::string& to) { self->_EquipmentChangedCallBack(from, to); });
}

// Serves the picker's lock button. The owner is told first and the cards are rebuilt after, so
// that they can show the lock state the owner has set.
void EquipmentEditMenu::_EquipmentLockCallBack(const std::string& id)
{
    if (_OnLock)
        _OnLock(id);
    _SetupEquipment();
}

void EquipmentEditMenu::_EquipmentChangedCallBack(const std::string& from, const std::string& to)
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    // The edit has to be started before the tagged record is fetched, since that record is the one
    // changed below.
    userData->StartUserDataEdit(UserDataTag::EQUIPMENT_SET);
    const Shared<UserDataUser> edit = userData->GetUserData(UserDataTag::EQUIPMENT_SET);
    // The old piece comes off before the new one goes on. If both ids are the same, the piece is
    // freed and then put back; in the reverse order it would end up worn by nobody.
    if (!from.empty())
        edit->SetEquipment(from, "", static_cast<int>(EQUIPMENT_POSITION::NONE));
    // Each ornament goes where its card is, so that a second and a third one show too.
    if (!to.empty())
        edit->SetEquipment(to, _CurrentDetailCharacterId, _TappedPosition);
    // With both ids empty neither call above ran, so the edit is dropped. One empty id is still a
    // change: "A" and "" takes A off, "" and "B" puts B on.
    if (from.empty() && to.empty())
        userData->CancelEdit();
    else
        userData->ApplyEdit();

    _SetupEquipmentCharacterDetail();
    if (equipment_edit_menu::Live()->GetCharacter(_CurrentDetailCharacterId))
    {
        // The two flags together make the next view update call _PutCharacter(false), which sets
        // the weapon and leaves the loaded model alone.
        _IsCurrentEquipmentChanging = true;
        _IsViewSetup = false;
    }
    _SetupEquipment();
}

void EquipmentEditMenu::OnFrame()
{
    if (_IsEnding)
        return;
    // The view is updated before the swipe is watched, so a swipe noticed in this frame starts its
    // slide in the next one.
    if (CanvasOf(CanvasType::TOP)->IsBusy())
        _UpdateView();
    if (CanvasOf(CanvasType::TOP)->IsRunning())
        _WatchSwipe();
}

void EquipmentEditMenu::_PutCharacter(bool withModel)
{
    const Shared<UserDataUser> source = equipment_edit_menu::PartySource();
    const auto character = source->GetCharacter(_CurrentDetailCharacterId);
    const auto form =
        character ? MasterDataSystem::Instance()->CharacterData().GetData(character->character_id) : nullptr;
    // Without a character or its master row nothing is sent to the view, and what it shows stays.
    if (!form)
        return;
    constexpr int position = equipment_edit_menu::ModelPosition;
    if (withModel)
        _ViewDetail->SetCharacter(form->model_id, position, form->gender() + form->personality(), 0, true, false);
    const auto weapon = source->GetCharacterWeapon(_CurrentDetailCharacterId);
    const auto weaponRow =
        weapon ? MasterDataSystem::Instance()->EquipmentData().GetData(weapon->equipment_id) : nullptr;
    if (weaponRow)
        _ViewDetail->SetWeapon(weaponRow->model_id, position);
}

void EquipmentEditMenu::_UpdateView()
{
    using namespace equipment_edit_menu;
    if (_CurrentDetailCharacterId.empty())
    {
        _ViewDetail->ClearCharacter(ModelPosition);
        return;
    }
    if (!_IsCurrentPositionIndexChanging)
    {
        // The exchange marks the view as done while testing it, so the character is put in once
        // and not on every frame, until an opening or an equipment change clears the flag.
        if (!std::exchange(_IsViewSetup, true))
            _PutCharacter(!_IsCurrentEquipmentChanging);
        return;
    }

    // Example for a right scroll with the anchor at x 0: it slides to -1.5, is mirrored to 1.5 in
    // CHANGE, and slides by -1.5 again back to 0. The new character thus enters from the side
    // opposite to the exit.
    const float offset = _IsRightScrollCharacterChange ? -SlideDistance : SlideDistance;
    switch (_CharacterChangeState)
    {
    case CharacterChange::START:
        _CharaChangeAnimation(offset, SlideOutTime);
        _CharacterChangeState = CharacterChange::OUT;
        break;
    // The states OUT and IN just wait, frame by frame, for the tween's end, which reaches them
    // through IsCharaMoved.
    case CharacterChange::OUT:
        if (IsCharaMoved)
            _CharacterChangeState = CharacterChange::CHANGE;
        break;
    case CharacterChange::CHANGE: {
        IsCharaMoved = false;
        // _WatchSwipe has already stored the new character's id, so the model, the party view and
        // the panels below all change to the same member while the anchor is slid aside.
        _PutCharacter(true);
        if (const auto party = _ViewManager->GetView<HomeViewPartyManager>(HomeViewRootManager::ViewType::PARTY))
            party->_OnEquipChangeCharacter(_CurrentPositionIndex);
        _SetupEquipmentCharacterDetail();
        _SetupEquipment();
        const Vec3 at = _CharaAnchor->LocalPosition();
        _CharaAnchor->SetLocalPosition({-at.x, at.y, -at.z});
        _CharaChangeAnimation(offset, SlideInTime);
        _CharacterChangeState = CharacterChange::IN;
        break;
    }
    case CharacterChange::IN:
        if (IsCharaMoved)
            _CharacterChangeState = CharacterChange::END;
        break;
    case CharacterChange::END:
        IsCharaMoved = false;
        // Lowering this flag opens the slot taps, the back button and the next swipe again.
        _IsCurrentPositionIndexChanging = false;
        _CharacterChangeState = CharacterChange::START;
        break;
    }
}

void EquipmentEditMenu::_CharaChangeAnimation(float offset, float seconds)
{
    // Cleared before the tween starts, so that the end of an earlier slide is not taken for the
    // end of this one.
    IsCharaMoved = false;
    const Ref<EquipmentEditMenu> self = this;
    engine::Tween::MoveTo(_CharaAnchor, _CharaAnchor->LocalPosition() + Vec3(offset, 0.0f, 0.0f),
                          {.Time = seconds, .OnComplete = [self] {
                               if (self)
                                   self->_CallBackCharaMoveComp();
                           }});
}

void EquipmentEditMenu::_WatchSwipe()
{
    if (!_IsSwipeEnable || _IsCurrentPositionIndexChanging || !_EquipmentCharacterDetailScrollRect)
        return;
    const int page = _EquipmentCharacterDetailScrollRect->CurrentPage();
    if (page == _CurrentPositionIndex)
        return;
    AudioSystem::Instance()->Play("system_swipe");
    constexpr int members = DEFINES::PLAYER_PARTY_MEMBER_COUNT;
    // True when the page went back by one, wrapping round. With four members, 0 to 3 gives (4 + 0
    // - 3) % 4 = 1, a right scroll; 3 to 0 gives 7 % 4 = 3, which is not.
    _IsRightScrollCharacterChange = (members + _CurrentPositionIndex - page) % members == 1;
    _CurrentPositionIndex = page;
    _IsCurrentPositionIndexChanging = true;
    const auto party = equipment_edit_menu::PartySource()->GetPartyCharacters();
    // A party entry can be null and the page is checked against the party's size; in either case
    // the id stays and the slide runs with the same character.
    if (page >= 0 && static_cast<size_t>(page) < party.size() && party[static_cast<size_t>(page)])
        _CurrentDetailCharacterId = party[static_cast<size_t>(page)]->id;
}

void EquipmentEditMenu::OnEquipmentBack()
{
    // Ending stops OnFrame, so closing in mid-swipe would leave the state machine halfway and the
    // anchor out of place.
    if (_IsCurrentPositionIndexChanging)
        return;
    AudioSystem::Instance()->Play("system_cancel_01");
    if (_OnClose)
        _OnClose();
    RequestEnd();
}
