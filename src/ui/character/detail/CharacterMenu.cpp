/*
 * Runs the detail page of one owned character and leads on to the profile, equipment and growth
 * menus. RequestStart stores the context and _DetailSetup loads the character into the card. A
 * button handler that opens a menu first makes any check it needs, then closes page canvases and
 * passes a callback that brings the page back, mostly through _Refresh, which reloads the
 * character. RequestStart has to come before the handlers, because they use _Resources and
 * _CurrentCharacter without testing them.
 */
#include "ui/character/detail/CharacterMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/equipment/EquipmentEditMenu.h"
#include "ui/character/growth/BraveAwakingMenu.h"
#include "ui/character/growth/EvolutionMenu.h"
#include "ui/character/growth/GrowBoardMenu.h"
#include "ui/character/growth/HeroPointMenu.h"
#include "ui/character/growth/LimitBreakPointMenu.h"
#include "ui/character/growth/LimitBreakSphereMenu.h"
#include "ui/character/growth/LuckMenu.h"
#include "ui/character/list/CharacterListMenu.h"
#include "ui/character/secretnote/SecretNoteMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/system/profile/ProfileMenu.h"
#include "userdata/UserDataUser.h"

REFLECT(CharacterMenu, HudManagerBase, FIELDS(DetailCharacterStatus),
        METHODS(OnDetailProfile, OnDetailSphereBord, OnDetailEquip, OnDetailHeroPointUp, OnDetailLuckUp,
                OnDetailSecretNote, OnDetailEvolution, OnDetailLimitBreakSphereBoard, OnDetailGuest,
                OnDetailBraveAwaking, OnDetailLimitBreakPointUp, OnDetailBack));

namespace character_menu
{
void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

Shared<UserDataUser> User()
{
    return UserDataSystem::Instance()->GetUserData();
}

/// Whether every frame that the test picks is open in the flags, which are kept by board position.
template <class Frames, class Test>
bool AllOpen(const Frames& frames, const std::vector<bool>& opened, Test picks)
{
    // A frame that the test doesn't pick passes at once, and a position beyond the end of the
    // flags counts as closed. With flags {true, true}, a picked frame at position 1 is open and
    // one at position 2 is not. With no frames at all the result is true.
    return std::ranges::all_of(frames, [&](const auto& frame) {
        const auto position = static_cast<size_t>(frame->position);
        return !picks(*frame) || (position < opened.size() && opened[position]);
    });
}
} // namespace character_menu

void CharacterMenu::RequestStart(std::function<void()> onClose, Ref<HomeRootResources> resources,
                                 Ref<HomeViewRootManager> homeViewRootManager, const std::string& characterId,
                                 RaidType raidType)
{
    _OnClose = std::move(onClose);
    _Resources = std::move(resources);
    _HomeViewRootManager = std::move(homeViewRootManager);
    // This has to be stored before _DetailSetup runs, which reads it for the bonus icons.
    _RaidType = raidType;
    _RequestStart({CanvasType::ROOT, CanvasType::DETAIL});
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
    _DetailSetup(characterId);
}

void CharacterMenu::RequestEnd()
{
    _RequestEndAllCanvases();
    InternalPrefabClose();
    _Resources->HomeDock()->UnhideHeaderMenu();
}

void CharacterMenu::InternalPrefabClose()
{
    // The menu comes as a getter, so it is fetched only after its exist check has passed. A menu
    // that exists but whose first canvas is not busy is left alone.
    const auto closeIfOpen = [](bool exists, const auto& menu) {
        if (exists && menu()->Canvases.front()->IsBusy())
            menu()->RequestEnd();
    };
    closeIfOpen(_Resources->IsProfileMenuExist(), [this] { return _Resources->ProfileMenu(); });
    closeIfOpen(_Resources->IsGrowBoardMenuExist(), [this] { return _Resources->GrowBoardMenu(); });
    closeIfOpen(_Resources->IsEvolutionMenuExist(), [this] { return _Resources->EvolutionMenu(); });
    closeIfOpen(_Resources->IsLuckMenuExist(), [this] { return _Resources->LuckMenu(); });
    closeIfOpen(_Resources->IsHeroPointMenuExist(), [this] { return _Resources->HeroPointMenu(); });
    closeIfOpen(_Resources->IsLimitBreakPointMenuExist(), [this] { return _Resources->LimitBreakPointMenu(); });
    closeIfOpen(_Resources->IsLimitBreakSphereMenuExist(), [this] { return _Resources->LimitBreakSphereMenu(); });
    closeIfOpen(_Resources->IsBraveAwakingMenuExist(), [this] { return _Resources->BraveAwakingMenu(); });
}

const MasterDataCharacterRow& CharacterMenu::_MasterCharacter() const
{
    // The result is dereferenced untested: a character must be shown and its character_id must
    // have a master row.
    return *MasterDataSystem::Instance()->CharacterData().GetData(_CurrentCharacter->character_id);
}

// The id goes by value: callers pass the shown character's own id, which the first assignment releases.
void CharacterMenu::_DetailSetup(std::string id)
{
    // The character is fetched anew on each call, so the card shows what a growth menu has just
    // changed in the user data.
    _CurrentCharacter = character_menu::User()->GetCharacter(id);
    DetailCharacterStatus->SetCharacter(_CurrentCharacter);
    // The callback ignores the id it is given and reads _CurrentCharacter when it is clicked, so
    // it opens whichever character is shown at that time.
    DetailCharacterStatus->SetButtonCallback(CharacterStatus::Callback([this](const std::string&) {
        character_menu::PlayDecide();
        CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(_CurrentCharacter, true);
    }));
    // The helper is stored by the player's own character id, not by the master character_id that
    // the bonus icons are looked up with.
    DetailCharacterStatus->SetGuest(character_menu::User()->player->helper_character_player_character_id == id);
    DetailCharacterStatus->SetBonusIcons(
        MasterDataSystem::Instance()->CharacterData().GetData(_CurrentCharacter->character_id), _RaidType);
    // The sub-menus are opened with one or both of these canvases closed, and their callbacks come
    // back through here, so this request is what makes the page visible again.
    _RequestStart({CanvasType::ROOT, CanvasType::DETAIL});
}

void CharacterMenu::_Refresh()
{
    _DetailSetup(_CurrentCharacter->id);
}

void CharacterMenu::Refuse(const std::string& message, const std::string& title)
{
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, nullptr, nullptr, title);
}

void CharacterMenu::OnDetailProfile()
{
    character_menu::PlayDecide();
    // The return from the profile only reopens the canvases. It doesn't reload the character as
    // _Refresh would.
    _Resources->ProfileMenu()->RequestStart(_CurrentCharacter, _Resources, _HomeViewRootManager,
                                            [this] { _RequestStart({CanvasType::ROOT, CanvasType::DETAIL}); });
    _RequestEnd({CanvasType::ROOT, CanvasType::DETAIL});
}

void CharacterMenu::OnDetailSphereBord()
{
    character_menu::PlayDecide();
    _Resources->GrowBoardMenu()->RequestStart(_CurrentCharacter->id, _Resources, [this] { _Refresh(); });
    _RequestEnd({CanvasType::ROOT, CanvasType::DETAIL});
}

void CharacterMenu::OnDetailEquip()
{
    character_menu::PlayDecide();
    _Resources->EquipmentEditMenu()->RequestStart(
        _CurrentCharacter->id, _Resources, _HomeViewRootManager,
        [this] {
            // The return needs more than _Refresh here: the profile background is requested again,
            // as in RequestStart, because _DetailSetup doesn't touch the background.
            _Refresh();
            _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
        },
        [](const std::string& id) { CharacterStatusMenu::CallbackOnListEquipmentLock(id); }, false);
    // Only DETAIL closes and ROOT stays open, whereas the profile and the sphere board close both.
    _RequestEnd(CanvasType::DETAIL);
}

void CharacterMenu::OnDetailHeroPointUp()
{
    character_menu::PlayDecide();
    // The limit is tested before any canvas closes, so a refusal leaves the page in place behind
    // the dialog. The other handlers that can refuse keep the same order.
    if (_CurrentCharacter->hero_point >= DEFINES::CHARACTER_MAX_HEROPOINT)
        return Refuse("英雄度が最大のため、  \nこれ以上上昇させることはできません。", "上昇できません");
    _RequestEnd(CanvasType::DETAIL);
    _Resources->HeroPointMenu()->RequestStart(_CurrentCharacter->id, nullptr, [this] { _Refresh(); });
}

void CharacterMenu::OnDetailLuckUp()
{
    character_menu::PlayDecide();
    // A luck that only a VIP course lifts to the top may still grow.
    if (character_menu::User()->GetNoLuckBoostValue(_CurrentCharacter->luck) >= DEFINES::CHARACTER_MAX_LUCK)
        return Refuse("ラックが最大のため、  \nこれ以上成長させることはできません。", "成長できません");
    _RequestEnd(CanvasType::DETAIL);
    _Resources->LuckMenu()->RequestStart(_CurrentCharacter->id, nullptr, [this] { _Refresh(); });
}

void CharacterMenu::OnDetailSecretNote()
{
    character_menu::PlayDecide();
    _RequestEnd(CanvasType::DETAIL);
    // This menu takes the master character_id, while the growth menus take the player's own id for
    // the character.
    _Resources->SecretNoteMenu()->RequestStart(_CurrentCharacter->character_id, [this] { _Refresh(); });
}

void CharacterMenu::OnDetailEvolution()
{
    character_menu::PlayDecide();
    if (!_CurrentCharacter->IsExistNextEvolution())
        return Refuse("最終進化のため、  \nこれ以上進化させることはできません。", "進化できません");
    _RequestEnd({CanvasType::ROOT, CanvasType::DETAIL});
    _Resources->EvolutionMenu()->RequestStart(_CurrentCharacter->id, _Resources, [this] { _Refresh(); });
}

void CharacterMenu::OnDetailLimitBreakSphereBoard()
{
    character_menu::PlayDecide();
    // The board is found by identity_id rather than by character_id, so the frames belong to the
    // identity and the opened flags to the player's character.
    const auto frames =
        MasterDataSystem::Instance()->FindAllSpheresByCharacterIdentityId(_MasterCharacter().identity_id);
    // Frames marked heropoint_check_point don't count. If 20 frames exist and 4 of them are
    // marked, the other 16 must be open.
    if (!character_menu::AllOpen(frames, _CurrentCharacter->spheres, [](const MasterDataCharacterSphereRow& frame) {
            return !frame.heropoint_check_point;
        }))
        return Refuse("勇者ボードは成長ボードの最右列を除く\n全ての枠を解放することで\n使用することができます。",
                      "使用できません");
    // A character with a next evolution stops here without a dialog, even when its board is
    // complete.
    if (_CurrentCharacter->IsExistNextEvolution())
        return;
    _RequestEnd({CanvasType::ROOT, CanvasType::DETAIL});
    _Resources->LimitBreakSphereMenu()->RequestStart(_CurrentCharacter->id, [this] { _Refresh(); });
}

void CharacterMenu::OnDetailLimitBreakPointUp()
{
    character_menu::PlayDecide();
    // The same maximum serves the check here and is handed to the menu, so the two can't disagree.
    const int most = MasterDataSystem::Instance()->CalculateDuplicatePointMax(_CurrentCharacter->character_id);
    if (_CurrentCharacter->duplicate_point_total >= most)
        return Refuse("勇者ポイントが最大のため、  \nこれ以上上昇させることはできません。", "上昇できません");
    _RequestEnd(CanvasType::DETAIL);
    _Resources->LimitBreakPointMenu()->RequestStart(_CurrentCharacter->id, nullptr, [this] { _Refresh(); }, most);
}

void CharacterMenu::OnDetailBraveAwaking()
{
    character_menu::PlayDecide();
    // The checks include a wait for updated user data, so they run as a task and this handler
    // returns at once.
    StartTask(_OnDetailBraveAwakingSequence());
}

// Checks the conditions for the awakening in turn and ends at the first that fails, each with its
// own message. The identity must have a row in the table, be in the list of enabled identities,
// have its required frames open, and the character must not be broken through already.
engine::Task CharacterMenu::_OnDetailBraveAwakingSequence()
{
    constexpr const char* Title = "勇者覚醒できません";
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const int identityId = _MasterCharacter().identity_id;
    const auto frames = master.FindAllLimitBreakSpheresByCharacterIdentityId(identityId);
    // This needs only master data, so an identity that can never pass is refused before a request
    // is sent.
    if (!FirstRow(master.CharacterLimitBreakCharacter(),
                  [&](const MasterDataCharacterLimitBreakCharacterRow& row) { return row.identity_id == identityId; }))
    {
        Refuse("勇者覚醒させることができません。", Title);
        co_return;
    }
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    users->RequestUpdateOpenLimitBreakList();
    // The task gives up the frame until the update has ended. The enabled list must be read after
    // this loop, or it could still be the one from before the request.
    while (users->IsUpdating())
        co_await engine::NextFrame();
    spinner->RequestEnd();
    const std::vector<int> open = users->GetEnabledLimitBreakCharacterIdentityIdList();
    if (std::ranges::find(open, identityId) == open.end())
    {
        Refuse("このキャラクターは\n勇者覚醒の有効期間外のため\n勇者覚醒は行えません。", Title);
        co_return;
    }
    // Only the frames with use_duplicate_point are required; the others may stay closed. The
    // opened flags are read after the wait, from the character shown at that time.
    if (!character_menu::AllOpen(
            frames, _CurrentCharacter->limitbreak_spheres,
            [](const MasterDataCharacterLimitBreakSphereRow& frame) { return frame.use_duplicate_point; }))
    {
        Refuse("勇者覚醒を行うには勇者ボードにある\n全ての限界突破枠を解放する必要があります。", Title);
        co_return;
    }
    if (_CurrentCharacter->is_break)
    {
        Refuse("勇者覚醒済みのため\n勇者覚醒させることができません。", Title);
        co_return;
    }
    _RequestEnd({CanvasType::ROOT, CanvasType::DETAIL});
    // The callback keeps a Ref and tests it, so it does nothing if the Ref is empty by the time
    // the other menu closes.
    const Ref<CharacterMenu> self = this;
    _Resources->BraveAwakingMenu()->RequestStart(_CurrentCharacter->id, _Resources, [self] {
        if (self)
            self->_Refresh();
    });
}

void CharacterMenu::OnDetailGuest()
{
    character_menu::PlayDecide();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // The edit has to be started for this tag before its user data is fetched and changed, and
    // ApplyEdit must follow the change.
    users->StartUserDataEdit(UserDataTag::HELPER_SET);
    users->GetUserData(UserDataTag::HELPER_SET)->SetHelperCharacter(_CurrentCharacter->id);
    users->ApplyEdit();
    CommonHudManager::Instance()->Dialog()->RequestStart(
        engine::Format("{}を\n助っ人に設定しました。", _MasterCharacter().name()), "はい", "", false, nullptr, nullptr,
        "助っ人変更");
    // _DetailSetup compares the helper id again, so the guest mark on the card is worked out anew
    // after the edit.
    _Refresh();
}

void CharacterMenu::OnDetailBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // The callback is taken out of the member before it is called, so it runs at most once, and
    // the local copy keeps it alive even if the call changes _OnClose. Without one, the character
    // list opens instead.
    if (const std::function<void()> onClose = std::exchange(_OnClose, nullptr))
        onClose();
    else
        _Resources->CharacterListMenu()->RequestStart(_Resources, _HomeViewRootManager);
    _RequestEndAllCanvases();
}
