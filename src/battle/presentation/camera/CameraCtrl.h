#pragma once

#include "battle/framework/UnitSingleton.h"
#include "battle/presentation/camera/CameraSequence.h"
#include "battle/presentation/camera/QuakeWork.h"
#include "engine/math/Bounds.h"

#include <array>

namespace engine
{
class Camera;
}
class AddColorShaderHold;
class CameraActionManager;
class CameraSetup;
class CharacterBase;
class PlDieShaderHold;
class StencilDarkMaskHold;

/// The battle camera, which looks straight down on the game plane. Units queue requests; each frame the strongest
/// picks a state, the state's act names the box to show, and this class eases towards it inside the stage's borders.
class CameraCtrl : public UnitSingleton<CameraCtrl>
{
public:
    using QUKAE_DELTA_TYPE = QuakeWork::QUKAE_DELTA_TYPE;
    using QUAKE_CHANNEL = QuakeWork::QUAKE_CHANNEL;
    using BG_DISP_BORDER = ::CameraSequence::BG_DISP_BORDER;
    using DISP_AREA = ::CameraSequence::DISP_AREA;
    using CAMERA_PRIORITY = ::CameraSequence::CAMERA_PRIORITY;

    static constexpr int ACTION_MANAGER_NUM = 1;
    static constexpr float DEF_CAM_HEIGHT = 100;
    static constexpr const char* DEMO_END_STATE_NAME = "DemoEnd";
    static constexpr const char* PARAM_BOOL_IS_EXIT = "IsExit";
    static constexpr const char* PARAM_INT_COUNT = "Count";

    struct CameraRequestQueue
    {
        Shared<::CameraSequence> CamSeq;
        Ref<UnitBase> SrcUnit;
    };

    void CreateComponent() override;
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveExit() override;
    void MoveAfter() override;
    void Final() override;
    void OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm) override;

    // Requests. One that is weaker than a held or pinned request is dropped.
    void SetCamera(Shared<::CameraSequence> request, Ref<UnitBase> source);
    void SetCamera(const std::string& state, Ref<UnitBase> source = nullptr, Vec3 targetOfs = {},
                   float lerpSpeed = ::CameraSequence::DefaultLerp, float lerpZoom = ::CameraSequence::DefaultLerp,
                   float scale = ::CameraSequence::DefaultScale, BG_DISP_BORDER border = BG_DISP_BORDER::SMALL,
                   DISP_AREA area = DISP_AREA::BATTLE, CAMERA_PRIORITY priority = CAMERA_PRIORITY::DEFAULT,
                   float priorityFrame = 0, std::array<int, 4> ints = {}, std::array<float, 4> floats = {});
    void SetCamera(const std::string& state, Ref<UnitBase> source, bool targetActiveChara,
                   const std::string& targetJoint, float lerpSpeed = ::CameraSequence::DefaultLerp,
                   float lerpZoom = ::CameraSequence::DefaultLerp, float scale = ::CameraSequence::DefaultScale,
                   std::optional<std::vector<Shared<ShlSetup>>> targetShlSetup = std::nullopt,
                   BG_DISP_BORDER border = BG_DISP_BORDER::SMALL, CAMERA_PRIORITY priority = CAMERA_PRIORITY::DEFAULT,
                   float priorityFrame = 0);
    /// From now on, that unit's requests for that state pin themselves.
    /// Not called yet: an act that pins its own camera requests would call this.
    void SetSecurePriority(const std::string& state, Ref<UnitBase> source);
    /// Not called yet: a camera act that gives up its hold early would call this.
    void CancelSecurePriority();
    /// Not called yet: a camera act that yields to a stronger one would read this.
    int GetPriority() const;

    // Quakes; periods are in seconds.
    bool SetQuake(float offsetX, float offsetY, float period, float frequency,
                  QuakeWork::EASE_TYPE ease = QuakeWork::EASE_TYPE::LINEAR,
                  QUKAE_DELTA_TYPE deltaType = QUKAE_DELTA_TYPE::REALTIME,
                  QUAKE_CHANNEL channel = QUAKE_CHANNEL::DEFAULT);
    bool SetLongitudeQuake(float offset, float period, float frequency,
                           QUKAE_DELTA_TYPE deltaType = QUKAE_DELTA_TYPE::REALTIME,
                           QUAKE_CHANNEL channel = QUAKE_CHANNEL::DEFAULT);

    // The box to show, as the acts set it; the margin is added to its size.
    void SetCameraPos(const UnitList& units, Vec3 margin);
    /// Not called yet: an act that frames a single unit would call this.
    void SetCameraPos(Ref<UnitBase> unit, Vec3 margin);
    void SetCameraPos(const std::vector<Vec3>& points, Vec3 margin);
    void SetCameraPos(Vec3 center, float scale, Vec3 margin);
    void SetCameraPos(engine::Bounds bounds, Vec3 margin);
    engine::Bounds GetBounds(Ref<UnitBase> unit) const;
    engine::Bounds GetBounds(const UnitList& units) const;
    engine::Bounds GetBounds(const std::vector<Vec3>& points) const;
    /// The nearest point inside the inner border.
    Vec3 PutInArea(Vec3 point) const;

    Ref<CharacterBase> GetActiveCharacter() const { return ActiveCharacter; }
    /// The shown request's source, or else the player whose turn it is.
    Ref<UnitBase> GetActiveUnit() const;
    Vec3 WorldToScreenPointWithoutQuake(Vec3 point) const;
    Shared<::CameraSetup> CameraSetup() const;
    void SetBgSize(Vec3 stageMin, Vec3 stageMax, Vec3 bgMin, Vec3 bgMax, bool isRound = false);

    // The player's view of the whole arena.
    void EnableZoomCamera(bool enable);
    /// Not called yet: a debug key that switches the camera would call this.
    void ToggleCamera();
    void ZoomCamera();
    void ResumeCamera();

    Ref<engine::Node> CameraObject;
    Ref<engine::Camera> CameraComponent;
    Ref<engine::Node> WinCameraObject;
    std::array<Ref<CameraActionManager>, ACTION_MANAGER_NUM> CameraActionManagerArr;
    Ref<::PlDieShaderHold> PlDieShaderHold;
    Ref<::AddColorShaderHold> AddColorShaderHold;
    Ref<::StencilDarkMaskHold> StencilDarkMaskHold;

    std::vector<CameraRequestQueue> CameraRequestList;
    /// The request being shown.
    Shared<::CameraSequence> CameraSequence;
    Ref<UnitBase> CameraSrcUnit;
    Ref<CharacterBase> ActiveCharacter;
    float PriorityTimer = 0;
    bool SecurePriority = false;
    Ref<UnitBase> SecureSrcUnit;
    std::string SecureFsmState;
    Vec3 CameraTargetOfs;
    float LerpSpeed = 1;
    float LerpZoom = 1;
    bool LerpZoomLinear = false;
    bool TargetModelCenter = false;

    // The arena, the arena with a rim, all of the scenery, and whichever of the last two is in force.
    Vec3 StageBorderMin;
    Vec3 StageBorderMax;
    Vec3 InnerBorderMin{-10, 0, -10};
    Vec3 InnerBorderMax{10, 0, 10};
    Vec3 OuterBorderMin{-19.5f, 0, -19.5f};
    Vec3 OuterBorderMax{19.5f, 0, 19.5f};
    Vec3 CurrentBorderMin = OuterBorderMin;
    Vec3 CurrentBorderMax = OuterBorderMax;
    /// Lets the inner border grow upwards to a tall enemy.
    bool ForceBgDispBorderFull = false;

    // Shares of the screen's height that are kept free for the interface.
    float DispAreaTopStandby = 0.15f;
    float DispAreaTopStandbyBoss = 0.15f;
    float DispAreaBottomStandby = 0.15f;
    float DispAreaTopBattle = 0.15f;
    float DispAreaTopBattleBoss = 0.15f;
    float DispAreaBottomBattle = 0.15f;
    float DispAreaTopFull = 0;
    float DispAreaBottomFull = 0;
    float CurrentDispAreaTop = 0.15f;
    float CurrentDispAreaBottom = 0.15f;
    float AspectH = 1; ///< The screen's width over its height.
    float AspectV = 1; ///< The share of the height that is left.

    // A zoom is half the view's height, in arena units.
    float DefaultScale = ::CameraSequence::DefaultScale;
    float CameraScale = DefaultScale; ///< What the target box needs.
    float CameraScaleMin = DefaultScale;
    float CameraScaleMax = 50;
    float CurrentScale = DefaultScale;
    float CorrectScale = DefaultScale; ///< Where the zoom is heading.

    engine::Bounds CameraTargetBounds;
    engine::Bounds CameraTargetBoundsOld;
    Vec3 TargetVelocity;
    Vec3 CurrentPos;
    Vec3 CorrectPos; ///< Where the centre is heading.
    /// Points that must stay in view until the next request.
    std::vector<Vec3> AddTargetPosList;

    float CameraSmoothingRangeMin = 0;
    float CameraSmoothingRangeMax = 5;
    float CameraSmoothingMinSpeed = 0.5f;
    float CameraScaleSmoothingRangeMin = 0.05f;
    float CameraScaleSmoothingRangeMax = 2;

    /// Running quakes in order of arrival; those that ended in a step are gathered in the delete list first.
    std::vector<Shared<QuakeWork>> QuakeWorkList;
    std::vector<Shared<QuakeWork>> QuakeWorkDeleteList;
    Vec3 QuakeDiff;
    Vec3 BeforeQuakeDiff; ///< QuakeDiff in pixels.

    bool ZoomCameraEnabled = false;
    bool IsZoom = false;
    std::string SaveCamera; ///< The state to return to from the zoom.

    bool ForceFocusStage = false;  ///< Set by a gimmick that must stay in view.
    bool FitBoundingTrans = false; ///< Frames every unit's extra boxes, not only a boss's.
    bool IsManualCameraBusy = false;
    bool IsActionEnd = true;

private:
    static constexpr float Negligible = 0.001f;

    void CreateGameCamera();
    void CreateWinCamera();
    void OnTurnEnter();

    void SetRequestedCamera();
    void ShowRequest(const CameraRequestQueue& entry);
    void SetRequestedSecurePriority();

    void UpdateDispArea();
    void FollowTarget();
    void UpdateBorder();
    void AimAtTarget();
    void FitZoomToBorder();
    void KeepInsideBorders();
    void SmoothZoom();
    void SmoothPosition();
    void PlaceCamera();
    Vec3 ClampToOuterBorder(Vec3 point) const;
    engine::Bounds EncapsulateAddPosList(engine::Bounds bounds) const;

    void AddQuakeWorkList(const Shared<QuakeWork>& work);
    static Shared<QuakeWork> PullQuakeWork();
    void MoveQuake();
};
