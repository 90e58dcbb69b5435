#pragma once

#include "ui/character/sphere/SphereStatus.h"

class SpherePlaceHolder;
class SphereRoute;
class UserDataCharacter;

/// Draws one character's growth board: its cells by position, the routes between them, the lock marks, and sockets
/// that light up in waves under the cells that the player can afford now, nearest first. Taps go to the owner.
class PartyMenuSphere : public engine::Component
{
public:
    Ref<engine::Node> PlaceHolderRect, SphereRect, RouteRect, LockRect;
    Ref<engine::UiRect> FrameRect, RightFrame;
    Ref<SpherePlaceHolder> PlaceHolderBasePrefab, PlaceHolderPremiumBasePrefab;
    Ref<SphereStatus> SphereButtonBasePrefab, SpherePremiumButtonBasePrefab;
    Ref<SphereRoute> SphereRouteBasePrefab;
    Ref<engine::Node> Lock;
    int LockX = 0, LockY = 0;
    Ref<engine::Node> SphereCanvas, LockCanvas;
    float OverlayAnimationStepWaitTime = 0.1f;
    float OverlayAnimationResetWaitTime = 1.0f;

    /// The next rebuild follows an opening of this position.
    bool IsOpen = false;
    int CurrentSpherePosition = 0;

    static constexpr int RowsPerColumn = 5;
    static constexpr float ColumnWidth = 250.0f;
    static constexpr float RowHeight = 175.0f;
    static constexpr float BoardLeft = 300.0f;
    static constexpr float BoardTop = 220.0f;
    static constexpr float ScreenWidth = 1080.0f;

    static engine::Vec2 CellPosition(int position);

    void UpdateSphere(const Shared<UserDataCharacter>& character, SphereStatus::ClickCallback onClick);

    const Ref<SphereStatus>& OpenSphereStatus() const { return _OpenSphereStatus; }
    const Ref<SphereRoute>& OpenSphereRoute() const { return _OpenSphereRoute; }
    const std::vector<Ref<SphereStatus>>& NextSphereStatusList() const { return _NextSphereStatusList; }
    const std::vector<Ref<SphereStatus>>& SphereButtons() const { return _SphereButtons; }
    const std::vector<std::vector<Ref<SpherePlaceHolder>>>& OverlayWaves() const { return _OverlayAnimationLists; }

private:
    REFLECTED;

    void OnFrame() override;
    void _Clear();
    void _SetSphereRect(int columns);
    void _AddSphere(const UserDataCharacter& character, const MasterDataCharacterSphereRow& sphere);
    void _AddLines(const UserDataCharacter& character);
    void _SetupOverlayAnimation(const UserDataCharacter& character);
    void _UpdateOverlayAnimation();
    void _ClearOverlayAnimation();
    void _OnClick(int position, bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock);
    void _ResetSorting();
    /// The direction from one cell to another, in degrees.

    std::vector<Ref<SpherePlaceHolder>> _PlaceHolders;
    std::vector<Ref<SphereStatus>> _SphereButtons;
    std::vector<Ref<SphereRoute>> _SphereRoutes;
    Ref<SphereStatus> _OpenSphereStatus;
    Ref<SphereRoute> _OpenSphereRoute;
    std::vector<Ref<SphereStatus>> _NextSphereStatusList;
    SphereStatus::ClickCallback _OnClickCallback;
    std::vector<std::vector<Ref<SpherePlaceHolder>>> _OverlayAnimationLists;
    size_t _CurrentOverlayAnimationCursor = 0;
    float _OverlayAnimationWaitTimer = 0.0f;
    bool _IsLayerHidden = false;
};
