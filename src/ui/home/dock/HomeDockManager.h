#pragma once

#include "engine/ui/WidgetsFwd.h"
#include "ui/framework/menu/HudManagerBase.h"
#include "userdata/UserDataCharacter.h"

class BannerButtonStatus;
class BannerScrollRect;
class CharacterStatus;
class HomeRootResources;
class HomeSubMenuButton;
class PanelMissionBannerStatus;
class PlayerStatus;
class PointScrollImage;
class SkillStatus;
class VipCourseBannerButton;
struct MasterDataBannerBannerRow;

/// The frame around every home screen: the player's header, the footer's tabs and buttons, the side panels, and the
/// panel of the party member in focus. A tab only sets `State`; the home's flow follows it.
class HomeDockManager : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        FOOTER,
        HEADER,
        RIGHT_SIDE,
        LEFT_SIDE,
        CHARACTER_STATUS
    };

    enum class StateType
    {
        HOME,
        QUEST,
        MULTIQUEST,
        PARTY,
        GACHA,
        FRIEND,
        BOOK,
        HINT,
        HELP
    };

    Ref<PlayerStatus> HeaderPlayerStatus;
    Ref<BannerButtonStatus> ButtonBannerPrefab;
    Ref<engine::UiRect> BannerContentRoot;
    Ref<::BannerScrollRect> BannerScrollRect;
    Ref<::PointScrollImage> PointScrollImage;
    Ref<engine::UiRect> HomeVipCourseBannerStatusRoot;
    Ref<VipCourseBannerButton> VipCourseBannerPrefabButton;
    Ref<PanelMissionBannerStatus> commonPanelMissionBanner, eventPanelMissionBanner;
    Ref<engine::UiRect> panelMissionBannerFrame;
    Ref<HomeSubMenuButton> SubMenuButton, MissionButton, PresentButton;
    /// The tabs' highlights, by `StateType`.
    std::vector<Ref<engine::Image>> Ribbons;

    // By party slot.
    std::vector<Ref<::CharacterStatus>> CharacterStatus;
    std::vector<Ref<engine::UiRect>> AnotherNameBG, SkillListBG;
    std::vector<Ref<SkillStatus>> SkillListP1, SkillListP2, SkillListP3, SkillListP4;

    HomeDockManager() : HudManagerBase(CanvasType::CHARACTER_STATUS) {}

    void RequestStart(Ref<HomeRootResources> resources);
    void RequestEnd() { _RequestEndAllCanvases(); }

    // These do not nest: the last request that names a canvas decides.
    void HideMenu();
    void UnhideMenu();
    /// Not called yet: a page that hides the header would call this.
    void HideHeaderMenu() { _RequestEnd(CanvasType::HEADER); }
    void UnhideHeaderMenu() { _RequestStart(CanvasType::HEADER); }
    void HideFooterMenu() { _RequestEnd(CanvasType::FOOTER); }
    void UnhideFooterMenu() { _RequestStart(CanvasType::FOOTER); }

    /// Closes what belongs to the home screen alone.
    void CancelHomeMenu();
    void CallLeftMenu();
    /// Not called yet: a page that closes the left menu from outside would call this.
    void CancelLeftMenu() { CloseIfBusy(CanvasType::LEFT_SIDE); }
    void CallRightMenu();
    /// Not called yet: a page that closes the right menu from outside would call this.
    void CancelRightMenu() { CloseIfBusy(CanvasType::RIGHT_SIDE); }

    StateType State() const { return _State; }
    void SetStateExternal(StateType state) { _State = state; }
    /// Highlights the tab of `State`.
    void HutterSelect();

    void SetCharacter(const UserDataCharacters& party);
    /// `charId` is the party slot, from 1.
    void CallCharacterStatusMenu(int charId);
    void CancelCharacterStatusMenu();

    void UpdateMissionBadge();
    void UpdatePresentBadge();

    void OnHome();
    void OnQuest();
    void OnMultiQuest();
    void OnParty();
    void OnGacha();
    void OnSubMenu();
    void OnMission();
    void OnItem();
    void OnChangeShop();
    void OnPresent();
    /// Opens the sapphire store, whatever else the dock is doing.
    void OnBuySapphire();
    void OnBanner(int id);
    void UpdatePanelMissionBanners();
    void OnPanelMission(int panelID);
    void OnCallbackVipPopup(int id);
    void OnCallbackSalePopup(int id);
    /// The VIP-course banners now shown, in view order.
    const std::vector<Ref<VipCourseBannerButton>>& VipCourseBanners() const
    {
        return _CurrentViewVipCourseBannerButtons;
    }

protected:
    void OnFrame() override;

private:
    bool _IsClickOK();
    bool AcceptTab();
    void SelectTab(StateType tab);
    void _CreateHasLoginBonusDialog();
    void _UpdateHeader();
    void OpenUnlessBusy(CanvasType canvas);
    void CloseIfBusy(CanvasType canvas);
    void PlayPanelClosing(int slot);

    void _UpdateBanner();
    void AddBanner(const Shared<MasterDataBannerBannerRow>& banner);
    engine::Task _SetHomeVipCourseBannerStatus();
    engine::Task _CheckVipCourseStatus(int id);
    void _ClearVipBunner();
    void _UpdateHomeVipBanner();

    StateType _State = StateType::HOME;
    Ref<HomeRootResources> _Resources;
    std::vector<Ref<BannerButtonStatus>> _Banners;
    std::vector<Ref<VipCourseBannerButton>> _CurrentViewVipCourseBannerButtons;
    int _TargetCharStatusID = -1; ///< the slot whose panel is shown, from 0
    float _LastClickDateTime = 0;
    float _UpdateWaitTime = 1;
    float _UpdateWiatTimer = 0;
};
