/*
 * Declares a menu that works on the character named in RequestStart and keeps its selection,
 * callback and board widgets as members between calls. The plain setup methods take the character
 * by reference and finish within the call, while _SetupTop and the three opening sequences return
 * tasks that may run on over several frames. Those sequences are handed the sphere ids and
 * formBefore as arguments, so that data travels with the call and not through shared fields.
 */
#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace engine
{
class Animator;
class ScrollView;
} // namespace engine
class CharacterStatusOpenSphere;
class SpherePlaceHolder;
class SphereGrowStatus;
class SphereRoute;
class SphereStatus;
class UserDataCharacter;
struct MasterDataCharacterLimitBreakSphereRow;

/// One character's brave board: its cells open like those of the growth board, but for brave points besides gold and
/// materials, some only once the character's limit is broken, and the menu lays the board out by itself.
class LimitBreakSphereMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        DIALOG_BG,
        SPHERE_DIALOG,
    };

    // A plain member, unlike the static constexpr further down: each menu object carries its own
    // value, and layout code has to read it from the object instead of counting on 5.
    int ROW_NUMBER_MAX = 5;
    Ref<SpherePlaceHolder> _SpherePlaceHolderBase, _SpherePremiumPlaceHolderBase;
    Ref<SphereStatus> _SphereButtonBase, _SpherePremiumButtonBase;
    Ref<SphereRoute> _SphereRouteBase;
    Ref<engine::Node> _SphereLockBase;
    Ref<CharacterStatusOpenSphere> _TopCharacterStatusOpenSphere;
    Ref<engine::Text> _TopOpenedSphereCount, _TopSphereCountMax;
    Ref<engine::Node> _TopPlaceHolderRoot, _TopSphereRoot, _TopRouteRoot, _TopLockRoot;
    Ref<engine::ScrollView> _TopSphereBoardScrollRect;
    Ref<engine::UiRect> _TopSphereBoardFrame, _TopSphereBoardBg;
    engine::Vec2 _TopSphereSpace, _TopSphereBoardBgMergin, _TopLockImagePositionOffset;
    Ref<engine::Animator> _TopSphereOpenAnimator;
    float _TopOverlayAnimationResetWaitTime = 1.0f;
    float _TopOverlayAnimationStepWaitTime = 0.1f;
    Ref<SphereGrowStatus> _SphereDialogStatus;

    static constexpr int TutorialLimitBreakSphere = 30;

    // The base is given the last member of CanvasType, so look at this argument again whenever a
    // canvas is added to the enum.
    LimitBreakSphereMenu() : HudManagerBase(CanvasType::SPHERE_DIALOG) {}

    void RequestStart(const std::string& characterId, std::function<void()> onClose);
    void RequestEnd();

    void OnTopBack();
    void OnSphereDialogClose();
    void OnSphereOpen();

    // Returned by reference: a caller sees later changes to the list and must not keep the
    // reference beyond the menu's life.
    const std::vector<Ref<SphereStatus>>& SphereButtons() const { return _SphereButtons; }
    const std::vector<Ref<SphereRoute>>& SphereRoutes() const { return _SphereRoutes; }
    const std::vector<std::vector<Ref<SpherePlaceHolder>>>& OverlayWaves() const { return _OverlayAnimationLists; }
    /// Where a cell stands on the board, from its top left.
    engine::Vec2 CellPosition(int position) const;

private:
    REFLECTED;

    void OnFrame() override;
    engine::Task _SetupTop(Shared<UserDataCharacter> character);
    void _SetupOpenedSphereNumber(const UserDataCharacter& character, size_t cellCount);
    void _SetupCharacterStatus();
    void _SetupSphere(const UserDataCharacter& character);
    void _Clear();
    void _SetupSphereRect(int largestPosition);
    void _AddSphere(const UserDataCharacter& character, const MasterDataCharacterLimitBreakSphereRow& sphere);
    void _AddLines(const UserDataCharacter& character);
    void _SetupOverlayAnimation(const UserDataCharacter& character);
    void _UpdateOverlayAnimation();
    void _OnClickSphere(int position, bool isBraveLock);
    void _OnCharacterDetail(const std::string& characterId);
    // The ids and the character are taken by value because a coroutine outlives the call that
    // starts it; a reference to a caller's local could dangle after the first suspension.
    engine::Task _OnSphereOpenSequence(Shared<UserDataCharacter> character, std::vector<int> sphereIds, int formBefore);
    engine::Task _OnSphereOpenAnimationSequence(std::vector<int> sphereIds, int formBefore);
    engine::Task _OpenSphereTextAnimationSequence(std::vector<int> sphereIds, int formBefore);

    // May be empty, and calling an empty std::function throws, so test it before the call.
    std::function<void()> _OnClose;
    std::string _CurrentCharacterId;
    int _CurrentSpherePosition = 0;
    Shared<UserDataCharacter> _CurrentUserDataCharacter, _PreviousUserDataCharacter;
    std::vector<Ref<SpherePlaceHolder>> _PlaceHolders;
    std::vector<Ref<SphereStatus>> _SphereButtons;
    std::vector<Ref<SphereRoute>> _SphereRoutes;
    Ref<SphereStatus> _OpenSphereStatus;
    Ref<SphereRoute> _OpenSphereRoute;
    std::vector<Ref<SphereStatus>> _NextSphereStatusList;
    float _OverlayAnimationWaitTimer = 0.0f;
    // The outer index is the wave, the inner vector its place holders.
    std::vector<std::vector<Ref<SpherePlaceHolder>>> _OverlayAnimationLists;
    size_t _CurrentOverlayAnimationCursor = 0;
    bool _IsOpen = false;
};
