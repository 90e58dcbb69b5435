#pragma once

#include "ui/character/cards/CardLookups.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class CharacterDetailStatus;
class CharacterStatus;
class FixedScrollRect;
class HomeRootResources;
class HomeViewPartyManager;
class HomeViewRootManager;
class HorizontalCycleSnapScrollRect;
class PartyMenuEditCharacterPage;
class PartyMenuEditPartyPage;
class UserDataCharacter;
class UserDataUser;

/// The home's party screen: the current party in the 3D view with the front member's card and the party tabs, the
/// ways to the character list, the character menu, equipment and the smith, and the party editor on its EDIT canvas.
class PartyMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        EDIT,
    };

    enum class PartyChange
    {
        START,
        OUT,
        CHANGE,
        IN,
        END,
    };

    // The top.
    Ref<engine::UiRect> PlayerStatusWindow;
    Ref<engine::Node> PanelPartyRoot;
    std::vector<Ref<engine::Node>> PartyButton, ActivePartyTubButton, GrayOutPartyButton;
    Ref<CharacterStatus> PartyTopCharacterStatus;
    /// The ring of complete parties that a swipe turns, and the node that holds it.
    Ref<FixedScrollRect> PartyPlateScrollRect;
    Ref<engine::Node> PartyPlate;

    // The editor.
    Ref<PartyMenuEditPartyPage> EditPartyPageMaster;
    Ref<CharacterStatus> EditPartyButtonMaster;
    Ref<HorizontalCycleSnapScrollRect> EditPartyScrollRect;
    Ref<engine::Node> EditPartyPageRoot;
    Ref<PartyMenuEditCharacterPage> EditCharacterPageMaster;
    Ref<CharacterStatus> EditCharacterButtonMaster;
    Ref<HorizontalCycleSnapScrollRect> EditCharacterScrollRect;
    Ref<engine::Node> EditCharacterPageRoot;
    Ref<engine::Text> PartyNumber;
    std::vector<Ref<engine::Node>> ActivePartyPointers;
    Ref<engine::Text> EditSortType, EditSortOrder;
    Ref<CharacterDetailStatus> FocusCharacterStatus;
    Ref<engine::Button> SelectFaceButton;
    Ref<engine::Node> EditCharacterPageArrowL, EditCharacterPageArrowR, EditCharacterPageNoCharacter;

    /// The party that a running switch goes to, from 1.
    int changePartyNum = 1;
    bool IsPartyChanged = false;
    /// The top's buttons take taps.
    bool ArrowPushButton = true;

    PartyMenu() : HudManagerBase(CanvasType::EDIT) {}

    void RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> home_view_root_manager);
    void RequestSmithStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> viewManager);
    /// Only the editor, for a screen of its own; `on_terminate` runs when the player leaves it.
    void RequestStartEdit(Ref<HomeRootResources> resources, std::function<void()> on_terminate);
    void RequestEnd(Ref<HomeRootResources> resources);
    void InternalPrefabClose();
    void RequestRestart();
    /// Not called yet: a detail page opened from the party would read this.
    const std::string& CurrentDetailCharacterId() const { return _CurrentDetailCharacterId; }

    // The top's buttons.
    void OnTopPartyChange(int partyNum);
    void OnPartyMenuTopEquip();
    void OnPartyMenuTopSmith();
    void OnCharacterListMenu();
    void OnCharacterDetailMenu();
    void OnPartyMenuTopEdit();
    void OnCallbackPartyMenuTopFace(const std::string& id);
    void CallbackOnListEquipmentLock(const std::string& equipmentId);

    // The editor's buttons and cards.
    void OnEditOk();
    void OnEditBack();
    void OnEditSort();
    void OnEditPartyCharacter(const std::string& characterId, int index);
    void OnEditCharacterCharacter(const std::string& characterId, int index);
    void OnEditCharacterArrow(int step);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    // The top.
    void _Setup();
    void _UpdatePartyMenuTop();
    void _OpenSmith();
    void _PartyChangeInit();
    void _UpdatePartyPlate(const UserDataUser& user);
    void _OnPartyPlateChange(int page);
    /// Starts a switch to that party.
    void _RequestPartyChange(int partyNum);
    void _UpdatePartyMenuTopStatus();
    Shared<UserDataCharacter> _GetCurrentCharacter() const;
    void _UpdateParty();
    /// False while the step waits for a slide.
    bool _StepPartyChange();
    void _UpdatePartyView();
    void _CallBackPartyTopBack();
    /// The status window's and the 3D party's slides of a party switch; only the party's end is reported.
    void PartyChangePlayerStatusAnimation(float from, float to);
    void PartyChangeAnimation(float from, float to);
    void _CallBackPlayerStatusWindowMove(float x);
    void _CallBackAnchrMove(float x);
    void _CallBackMoveComp();
    engine::Task _ButtonLock();
    static void PlayDecide();
    /// The open party edit's copy, else the live data.
    static Shared<UserDataUser> PartyData();

    // The editor.
    void _SetupEdit();
    void _ShowFirstVisitHelp(bool isEdit);
    void _SetupEditCharacterCharacter();
    void _UpdateEdit();
    void _SetSelectedParty(int index);
    void _SetSelectedCharacter(int index);
    void _ClearSelected();
    void _ExecSwapPartyParty(int party_index1, int party_index2);
    void _ExecSwapPartyCharacter(int party_index, int character_index);
    void _ShowSlot(int index, bool flash);
    void _UpdateEditCharacterSelect(const std::string& characterId);
    void _ClearEditCharacterSelect();
    void _UpdateEditCharacterUsed();
    void _UpdateEditPartyNumber();
    void _UpdateEditCharacterArrow();
    void _UpdateEditSortButtonText();
    void _OnEditSortOk();
    void _OnEditSortCancel();
    void _OnEditOkCancel();
    void _OnEditCancelConfirmed();
    void _TerminateEdit();
    static Shared<UserDataUser> EditCopy();

    // Shared by both.
    Ref<HomeRootResources> _Resources;
    Ref<HomeViewRootManager> _HomeViewRootManager;
    Ref<HomeViewPartyManager> _ViewPartyManager;
    Ref<engine::UiRect> _PartyAnchor;
    RaidType _RaidType = RaidType::NONE;
    PartyChange _PartyChangeState = PartyChange::START;
    bool _IsPartyMoved = false;
    int _CurrentPositionIndex = 0;
    /// The party of each page of the ring.
    std::vector<int> _PlatePartyNumbers;
    std::string _CurrentDetailCharacterId;
    bool _IsEnding = false;
    bool _IsEditOnly = false;
    std::function<void()> _OnTerminateEdit;

    bool _IsEditChanged = false;
    std::vector<Ref<PartyMenuEditPartyPage>> _EditPartyPages;
    std::vector<Ref<CharacterStatus>> _EditPartyButtons;
    std::vector<Ref<PartyMenuEditCharacterPage>> _EditCharacterPages;
    std::vector<Ref<CharacterStatus>> _EditCharacterButtons;
    int _CurrentPartyNumber = 0;
    int _CurrentCharacterPageNumber = 0;
    int _SelectedCurrentPartyIndex = -1;
    int _SelectedCurrentCharacterIndex = -1;
};
