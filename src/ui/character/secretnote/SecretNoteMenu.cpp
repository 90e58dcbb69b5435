/*
 * Runs the menu in which a character's secret note pages are listed, opened, equipped and removed.
 * RequestStart stores the character and the close callback, then a task fetches the notes from the
 * server and builds one node per position from the master lots and the live user data. The nodes
 * report taps back with lot ids, which lead to the open frame, the info list or an equipment
 * request. Such changes set _NeedUpdateUserData, and the closing task then reads the whole user
 * data again before it calls back. A failed list fetch leads through a dialog to that same closing
 * task.
 */
#include "ui/character/secretnote/SecretNoteMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/character/secretnote/SecretNoteOpenStatus.h"
#include "ui/character/secretnote/SecretNotePositionStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(SecretNoteMenu, HudManagerBase,
        FIELDS(SecretNotePositionBase, ActiveSkillBase, AbilityBase, ListSecretNotePositionRoot, ListSkillStatus,
               ListAbilityStatus, ListNoSecretNotePositionText, OpenSecretNoteOpenFrame, RemoveEquipmentButton,
               RemoveEquipmentDisableButton, InfoContentRoot, CheckSkillListContentRoot),
        OPTIONAL_FIELDS(ListSecretNotePositionScrollRect, InfoScrollRect, CheckSkillListScrollRect),
        METHODS(OnClose, OnRemoveEquipment, OnInfoClose, OnCheckOpen, OnCheckClose));

namespace secret_note_menu
{
/// The position that asks the server to leave no page in use.
constexpr int NoPage = 0;
constexpr const char* UnreadMessage = "秘伝書を読み込めませんでした。";
constexpr const char* UnreadTitle = "秘伝書";

Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

// Can be null for an id the table does not hold. _UpdateInfoList tests for that; the open and
// equipment handlers count on the ids their nodes were built with.
Shared<MasterDataCharacterSecretNoteLotRow> Lot(int lotId)
{
    return MasterDataSystem::Instance()->CharacterSecretNoteLotData().GetData(lotId);
}

// Only the vertical position changes, 1.0 being the top. The scroll views are optional fields, so
// a missing one is passed over.
void ScrollToTop(const Ref<engine::ScrollView>& scroll)
{
    if (scroll)
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1.0f});
}

// Walks over a copy of the child list, so that destroying a child cannot disturb the loop.
void DestroyChildren(const Ref<engine::Node>& root)
{
    for (const Ref<engine::Node>& child : std::vector(root->Children()))
        child->Destroy();
}

/// The first entry of the position at that level, or none.
Shared<MasterDataCharacterSecretNoteLotRow> AtLevel(const MasterRows<MasterDataCharacterSecretNoteLotRow>& lots,
                                                    int level)
{
    for (const auto& lot : lots)
    {
        if (lot->level == level)
            return lot;
    }
    return nullptr;
}
} // namespace secret_note_menu

// _Initialize has to run before the task starts, because the task reads _CharacterId.
void SecretNoteMenu::RequestStart(int character_id, std::function<void()> on_close)
{
    _Initialize(character_id, std::move(on_close));
    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    // Shows the tutorial on the first visit only. The flag is saved before the tutorial is
    // requested, so leaving halfway does not bring it back.
    if (!progress.DoneSecretNote)
    {
        progress.DoneSecretNote = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(TutorialSecretNote);
    }
    StartTask(_SetUpSecretNoteSequence(), "_SetUpSecretNoteSequence");
}

void SecretNoteMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

// Resets what an earlier visit left behind. With _NeedUpdateUserData false, a visit that changes
// nothing closes without asking the server.
void SecretNoteMenu::_Initialize(int character_id, std::function<void()> on_close)
{
    _NeedUpdateUserData = false;
    _CharacterId = character_id;
    _OnClose = std::move(on_close);
    ListSkillStatus->GetNode()->SetActive(false);
    ListAbilityStatus->GetNode()->SetActive(false);
    secret_note_menu::ScrollToTop(ListSecretNotePositionScrollRect);
}

// The canvases start only once the list has been read and built, so the player sees the spinner
// and never a half-filled list.
engine::Task SecretNoteMenu::_SetUpSecretNoteSequence()
{
    // _CharacterId is the master id; the server request needs the id of the player's own
    // character, which is looked up here.
    const Shared<UserDataCharacter> character = secret_note_menu::Live()->GetCharacter(_CharacterId);
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    spinner->RequestStart();
    const auto listed = users->RequestUpdateCharacterSecretNoteList(character->id);
    // The result may be read only after this wait, since the request is still running until
    // IsUpdating turns false.
    co_await engine::While([users] { return users->IsUpdating(); });
    spinner->RequestEnd();
    // A refused list leaves the notes of the character shown before, or none: nothing of this one's to build from.
    if (!listed->IsSuccess)
    {
        _LeaveOverUnreadList();
        co_return;
    }
    _UpdateSecretNotePositionList();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::LIST});
}

// Tells the player that the notes could not be read, then leaves the menu. The callback holds a
// Ref, which keeps the menu alive while the dialog is up.
void SecretNoteMenu::_LeaveOverUnreadList()
{
    CommonHudManager::Instance()->Dialog()->RequestStart(
        secret_note_menu::UnreadMessage, "OK", "", false,
        [self = Ref<SecretNoteMenu>(this)] { self->StartTask(self->_OnCloseSequence(), "_OnCloseSequence"); }, nullptr,
        secret_note_menu::UnreadTitle);
}

// Rebuilds the list from nothing, so it can be called again after each change. It reads the notes
// held in the user data and fetches nothing itself.
void SecretNoteMenu::_UpdateSecretNotePositionList()
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    ListSkillStatus->GetNode()->SetActive(false);
    ListAbilityStatus->GetNode()->SetActive(false);
    _ClearSecretNotePositionList();
    const Lots lots = master.GetCharacterSecretNoteLots(_CharacterId);
    std::map<int, Lots> magic, abilities;
    master.CreateCharacterSecretNoteLotDictionary(lots, magic, abilities);
    // Pages keep the order in which the table first names them.
    std::vector<int> magicOrder, abilityOrder;
    // The maps are sorted by position, which would lose the table's order. If the table names
    // positions 3, 1, 3, the order kept here is 3, 1, with the repeat dropped.
    for (const auto& lot : lots)
    {
        // An entry with magic counts as magic even if it also has an ability. One with neither
        // joins no order and gets no node.
        std::vector<int>& order = lot->HasMagic() ? magicOrder : abilityOrder;
        if ((lot->HasMagic() || lot->HasAbility()) && std::ranges::find(order, lot->position) == order.end())
            order.push_back(lot->position);
    }
    _InitializeEquippedSecretNote(lots);
    _CreateSecretNotePositionNodes(magic, magicOrder);
    _CreateSecretNotePositionNodes(abilities, abilityOrder);
    // Tests the nodes actually built, so the text also appears when every position was skipped.
    ListNoSecretNotePositionText->SetActive(_Nodes.empty());
}

void SecretNoteMenu::_ClearSecretNotePositionList()
{
    secret_note_menu::DestroyChildren(ListSecretNotePositionRoot);
    _Nodes.clear();
}

// Shows the skill or ability of the page in use and switches between the two remove buttons,
// exactly one of which is active. The caller has already hidden both status views, so with nothing
// equipped they stay hidden.
void SecretNoteMenu::_InitializeEquippedSecretNote(const Lots& lot_list)
{
    const Shared<UserDataUser> live = secret_note_menu::Live();
    const UserDataSecretNote* equipped = live->GetEquippedSecretNote(live->GetCharacter(_CharacterId)->id);
    RemoveEquipmentButton->SetActive(equipped != nullptr);
    RemoveEquipmentDisableButton->SetActive(equipped == nullptr);
    if (!equipped)
        return;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    for (const auto& lot : lot_list)
    {
        // Position and level must both match, as each level has its own entry. The loop does not
        // stop at a match, so a magic and an ability entry of the same page can both be shown.
        if (lot->level != equipped->level || lot->position != equipped->position)
            continue;
        if (lot->HasMagic())
        {
            ListSkillStatus->GetNode()->SetActive(true);
            ListSkillStatus->SetSkill(master.ActiveSkillData().GetData(lot->active_skill_id));
        }
        else if (lot->HasAbility())
        {
            ListAbilityStatus->GetNode()->SetActive(true);
            ListAbilityStatus->SetAbility(master.AbilityData().GetData(lot->ability_id));
        }
    }
}

// Builds a node per position, magic positions in one call and abilities in another. Each position
// in order must be a key of the dictionary, or at() throws.
void SecretNoteMenu::_CreateSecretNotePositionNodes(const std::map<int, Lots>& lot_dictionary,
                                                    const std::vector<int>& order)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const Shared<UserDataUser> live = secret_note_menu::Live();
    const std::string owned = live->GetCharacter(_CharacterId)->id;
    for (const int position : order)
    {
        const Lots& lots = lot_dictionary.at(position);
        const UserDataSecretNote* page = live->GetSecretNote(owned, position);
        // A position the player has not opened yet has no page and shows its first entry.
        const auto current = page ? secret_note_menu::AtLevel(lots, page->level) : lots.front();
        // A level that the table does not know leaves the page nothing to show.
        if (!current)
            continue;
        // For a page at level 2 this looks for level 3 and is null when the table has none, which
        // marks the page as complete. An unopened position has its first entry as both current and
        // next.
        const auto next = page ? secret_note_menu::AtLevel(lots, page->level + 1) : lots.front();
        Shared<engine::Sprite> icon;
        std::string name;
        if (current->HasMagic())
        {
            const auto skill = master.ActiveSkillData().GetData(current->active_skill_id);
            icon = IconHolderSystem::Instance()->Skill->GetIcon(skill->icon_id);
            name = skill->name;
        }
        else
        {
            const auto ability = master.AbilityData().GetData(current->ability_id);
            icon = IconHolderSystem::Instance()->Ability->GetIcon(ability->icon_id);
            name = ability->name;
        }
        // The ids of all levels of the position, which the info button later lists.
        std::vector<int> details;
        for (const auto& lot : lots)
            details.push_back(lot->id);

        const Ref<SecretNotePositionStatus> node =
            engine::Instantiate(SecretNotePositionBase, ListSecretNotePositionRoot);
        node->GetNode()->SetActive(true);
        // A next id of 0 goes together with the flag for no further level. The three flags say in
        // turn: not opened yet, no level left, in use.
        node->SetSecretNotePositionStatus(
            current->id, next ? next->id : 0, icon, name, page == nullptr, next == nullptr, page && page->is_equipment,
            std::move(details), [this](int lot_id, bool is_unopen) { _ListOnOpen(lot_id, is_unopen); },
            [this](int lot_id) { _ListOnChangeEquipment(lot_id); }, [this](std::vector<int> ids) { _ListOnInfo(ids); });
        _Nodes.push_back(node);
    }
}

// Opens a page or raises its level. Before a magic page is opened for the first time, the
// character's skills are searched for one with the same model_id; if there is one, the player is
// shown those skills and has to confirm. Abilities and level raises go straight to the open frame.
void SecretNoteMenu::_ListOnOpen(int lot_id, bool is_unopen)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto lot = secret_note_menu::Lot(lot_id);
    if (lot->HasMagic() && is_unopen)
    {
        const int model = master.ActiveSkillData().GetData(lot->active_skill_id)->model_id;
        std::vector<int> skillIds, modelIds;
        const auto character = secret_note_menu::Live()->GetCharacter(_CharacterId);
        for (const UserDataActiveSkill& skill : character->SortedActiveSkills())
        {
            skillIds.push_back(skill.skill_id);
            const auto row = master.ActiveSkillData().GetData(skill.skill_id);
            modelIds.push_back(row ? row->model_id : 0);
        }
        const int identity = master.CharacterData().GetData(_CharacterId)->identity_id;
        // Skills that the spheres of this identity can grant count as well, whether or not the
        // character has learned them.
        for (const auto& sphere : master.FindAllSpheresByCharacterIdentityId(identity))
        {
            for (const auto& effect : master.FindAllSphereEffectsBySphereId(sphere->id))
            {
                // Takes the first skill effect of each sphere and leaves the loop at the break
                // below; other kinds of effect are passed over.
                if (effect->EffectType() != SPHERE_EFFECT_TYPE::SKILL)
                    continue;
                // Learned skills may turn up again on a sphere, and the check is there so that the
                // list shows them once.
                if (std::ranges::find(skillIds, effect->master_skill_id) == skillIds.end())
                    skillIds.push_back(effect->master_skill_id);
                const auto row = master.ActiveSkillData().GetData(effect->master_skill_id);
                if (row && std::ranges::find(modelIds, row->model_id) == modelIds.end())
                    modelIds.push_back(row->model_id);
                break;
            }
        }
        if (std::ranges::find(modelIds, model) != modelIds.end())
        {
            // Narrows the list to the skills that caused the question: if the page has model 7 and
            // the skills have models 4, 7 and 7, the last two remain.
            std::vector<int> kept;
            for (const int id : skillIds)
            {
                const auto row = master.ActiveSkillData().GetData(id);
                if (row && row->model_id == model)
                    kept.push_back(id);
            }
            _RequestEnd(CanvasType::LIST);
            _RequestStart({CanvasType::OPEN_CHECK, CanvasType::DIALOG_BG});
            // The lot is remembered in this callback because the confirm button, OnCheckOpen,
            // passes no arguments.
            _OnCheckOpen = [this, lot_id, is_unopen] { _OnCheckOpenCallBack(lot_id, is_unopen); };
            _CheckSkillList(kept);
            return;
        }
    }
    _PrepareOpen(lot_id, is_unopen);
    _RequestEnd(CanvasType::LIST);
    _RequestStart(CanvasType::OPEN);
}

// Fills the open frame and ties it to this menu. Both routes, direct and confirmed, call it before
// they start the OPEN canvas, so the frame does not appear with an earlier lot.
void SecretNoteMenu::_PrepareOpen(int lot_id, bool is_unopen)
{
    OpenSecretNoteOpenFrame->SetSecretNoteOpenStatus(
        _CharacterId, lot_id, is_unopen, [this](int opened) { _OpenOnOpen(opened); }, [this] { _OpenOnClose(); });
}

void SecretNoteMenu::_CheckSkillList(const std::vector<int>& skill_ids)
{
    secret_note_menu::DestroyChildren(CheckSkillListContentRoot);
    for (const int id : skill_ids)
    {
        const Ref<SkillStatus> row = engine::Instantiate(ActiveSkillBase, CheckSkillListContentRoot);
        row->GetNode()->SetActive(true);
        row->SetSkill(MasterDataSystem::Instance()->ActiveSkillData().GetData(id));
    }
    secret_note_menu::ScrollToTop(CheckSkillListScrollRect);
}

void SecretNoteMenu::OnCheckOpen()
{
    secret_note_menu::PlayDecide();
    if (_OnCheckOpen)
        _OnCheckOpen();
}

// The confirmed route: it ends the check canvases where the direct route ends LIST, which was
// already closed when the question came up.
void SecretNoteMenu::_OnCheckOpenCallBack(int lot_id, bool is_unopen)
{
    _PrepareOpen(lot_id, is_unopen);
    _RequestEnd({CanvasType::OPEN_CHECK, CanvasType::DIALOG_BG});
    _RequestStart(CanvasType::OPEN);
}

// LIST was ended to show the question, so backing out has to start it again.
void SecretNoteMenu::OnCheckClose()
{
    secret_note_menu::PlayCancel();
    _RequestEnd({CanvasType::OPEN_CHECK, CanvasType::DIALOG_BG});
    _RequestStart(CanvasType::LIST);
}

// INFO lies over LIST, which stays open. That is why OnInfoClose ends the dialog canvases without
// starting LIST.
void SecretNoteMenu::_ListOnInfo(const std::vector<int>& detail_lot_id_list)
{
    secret_note_menu::PlayDecide();
    _UpdateInfoList(detail_lot_id_list);
    _RequestStart({CanvasType::INFO, CanvasType::DIALOG_BG});
}

// Shows one row per level, in the order of the ids. Ids without an entry in the table are left
// out.
void SecretNoteMenu::_UpdateInfoList(const std::vector<int>& detail_lot_id_list)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    secret_note_menu::DestroyChildren(InfoContentRoot);
    for (const int id : detail_lot_id_list)
    {
        const auto lot = secret_note_menu::Lot(id);
        if (!lot)
            continue;
        if (lot->HasMagic())
        {
            const Ref<SkillStatus> row = engine::Instantiate(ActiveSkillBase, InfoContentRoot);
            row->GetNode()->SetActive(true);
            row->SetSkill(master.ActiveSkillData().GetData(lot->active_skill_id));
        }
        else if (lot->HasAbility())
        {
            const Ref<AbilityStatus> row = engine::Instantiate(AbilityBase, InfoContentRoot);
            row->GetNode()->SetActive(true);
            row->SetAbility(master.AbilityData().GetData(lot->ability_id));
        }
    }
    secret_note_menu::ScrollToTop(InfoScrollRect);
}

void SecretNoteMenu::OnInfoClose()
{
    secret_note_menu::PlayCancel();
    _RequestEnd({CanvasType::INFO, CanvasType::DIALOG_BG});
}

// The server is told the position of the page, not the lot: the lot names one level, while
// equipping concerns the page as a whole.
void SecretNoteMenu::_ListOnChangeEquipment(int lot_id)
{
    StartTask(_OnChangeEquipmentSequence(secret_note_menu::Lot(lot_id)->position), "_OnChangeEquipmentSequence");
}

void SecretNoteMenu::OnRemoveEquipment()
{
    secret_note_menu::PlayDecide();
    StartTask(_OnRemoveEquipmentSequence(), "_OnChangeEquipmentSequence");
}

// Removing is the same request as equipping, with position 0 standing for no page.
engine::Task SecretNoteMenu::_OnRemoveEquipmentSequence()
{
    co_await _OnChangeEquipmentSequence(secret_note_menu::NoPage);
}

// Sends the change, then fetches the list again, one after the other under a single spinner. The
// answer to the change itself is not examined; the list read afterwards shows what is in use.
engine::Task SecretNoteMenu::_OnChangeEquipmentSequence(int position)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    spinner->RequestStart();
    const std::string owned = secret_note_menu::Live()->GetCharacter(_CharacterId)->id;
    users->RequestCharacterSecretNoteChangeEquipment(owned, position);
    // The list must not be requested until the change is done, or it could still show the former
    // page in use.
    co_await engine::While([users] { return users->IsUpdating(); });
    const auto listed = users->RequestUpdateCharacterSecretNoteList(owned);
    co_await engine::While([users] { return users->IsUpdating(); });
    spinner->RequestEnd();
    // Set before the result is tested, so that leaving over an unread list also reloads the user
    // data.
    _NeedUpdateUserData = true;
    // The pages held are those from before the change, whatever the server made of it.
    if (!listed->IsSuccess)
    {
        _LeaveOverUnreadList();
        co_return;
    }
    _UpdateSecretNotePositionList();
}

// Rebuilds the list while the open frame is still up, so it is current when LIST returns. The live
// user data must already hold the new page or level by the time the frame calls this.
void SecretNoteMenu::_OpenOnOpen(int)
{
    _NeedUpdateUserData = true;
    _UpdateSecretNotePositionList();
}

// LIST comes back only if the frame could read the notes again. Otherwise the dialog takes its
// place and the menu is left.
void SecretNoteMenu::_OpenOnClose()
{
    _RequestEnd(CanvasType::OPEN);
    // Whether the learn went through is not known: the whole user data is read again on the way out.
    if (OpenSecretNoteOpenFrame->IsListUnread())
    {
        _NeedUpdateUserData = true;
        return _LeaveOverUnreadList();
    }
    _RequestStart(CanvasType::LIST);
}

void SecretNoteMenu::OnClose()
{
    secret_note_menu::PlayCancel();
    StartTask(_OnCloseSequence(), "_OnCloseSequence");
}

// Reloads the user data only if something may have changed. The callback runs after the wait, so
// that its owner finds the new data, and before the canvases are asked to end. The result of the
// reload is not tested: the menu closes either way.
engine::Task SecretNoteMenu::_OnCloseSequence()
{
    if (_NeedUpdateUserData)
    {
        const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
        const Ref<UserDataSystem> users = UserDataSystem::Instance();
        spinner->RequestStart();
        users->RequestUpdateUserData();
        co_await engine::While([users] { return users->IsUpdating(); });
        spinner->RequestEnd();
    }
    if (_OnClose)
        _OnClose();
    RequestEnd();
}
