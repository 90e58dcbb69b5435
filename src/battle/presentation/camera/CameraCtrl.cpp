/*
 * Runs the battle camera. SetCamera only queues a request; Move shows the strongest one queued,
 * updates the state machine, runs the state's act, which sets the box to be seen, and then follows
 * that box. MoveSecond derives the displayed place from the result and MoveExit writes it to the
 * node. PriorityTimer and SecurePriority protect the shown request from weaker ones. Quakes run
 * beside this as work items, whose offsets MoveQuake sums into QuakeDiff.
 */
#include "battle/presentation/camera/CameraCtrl.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/ObjectPoolSingleton.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/act/PlDieShaderHold.h"
#include "battle/presentation/camera/CameraActBase.h"
#include "battle/presentation/camera/CameraSetup.h"
#include "battle/presentation/screen/ScreenPasses.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace camera_ctrl
{
constexpr float InnerBorderRim = 2;
// Never looked up as a joint: ShowRequest turns this name into the TargetModelCenter flag.
constexpr const char* ModelCenterJoint = "ModelCenter";

/// The character that a unit is, or that fired it.
Ref<CharacterBase> CharacterBehind(Ref<UnitBase> unit)
{
    const auto shell = unit.As<ShlBase>();
    return (shell ? shell->ParentUnit : unit).As<CharacterBase>();
}
} // namespace camera_ctrl

void CameraCtrl::CreateComponent()
{
    UnitBase::CreateComponent();
    CameraActionManagerArr[0] = GetNode()->AddComponent<CameraActionManager>();
    CreateMainFsm();
}

void CameraCtrl::Init()
{
    UnitBase::Init();
    QuakeWorkList.clear();
    CreateGameCamera();
    CreateWinCamera();
    // Needs the camera made above, whose aspect sets the width of the first box: an aspect of 0.5
    // makes it half as wide as it is deep.
    CameraTargetBounds = {Vec3::Zero, {DefaultScale * CameraComponent->Aspect(), 0, DefaultScale}};

    // OnFsmEnter passes acts to this manager, so it gets its unit and its pool before the machine
    // gets a flow.
    CameraActionManagerArr[0]->Unit = this;
    CameraActionManagerArr[0]->ActionPool = ObjectPoolSingleton::Instance()->CameraActionPool;
    if (const auto flow = CameraSetup()->FsmFlow)
    {
        Fsm->Flow = flow;
        ListenToFsm(Fsm);
    }
    StageCtrl::Instance()->OnTurnEnter.Add(this, &CameraCtrl::OnTurnEnter);
}

void CameraCtrl::CreateGameCamera()
{
    const auto setup = CameraSetup();
    CameraObject = engine::Instantiate(setup->GameCamera, GetNode());
    CameraObject->SetLocalPosition({0, DEF_CAM_HEIGHT, 0});
    // The quarter turn about the x axis makes the camera look along the vertical, onto the ground
    // plane.
    CameraObject->SetLocalRotation(Quat::AngleAxis(90, Vec3::Right));
    CameraComponent = CameraObject->GetComponent<engine::Camera>();

    PlDieShaderHold = CameraObject->GetComponent<::PlDieShaderHold>();
    PlDieShaderHold->PlDieShader = setup->PlDieShader;
    AddColorShaderHold = CameraObject->GetComponent<::AddColorShaderHold>();
    AddColorShaderHold->AddColorShader = setup->AddColorShader;
    StencilDarkMaskHold = CameraObject->GetComponent<::StencilDarkMaskHold>();
    StencilDarkMaskHold->SetStencilMask(false);
}

void CameraCtrl::CreateWinCamera()
{
    // Made without a parent, so it does not go away with this node; Final has to destroy it.
    WinCameraObject = engine::Instantiate(CameraSetup()->WinCamera, nullptr);
    // A marker may carry a renderer as an aid to placing it.
    for (const char* marker : {"_0", "_1", "_2", "_3"})
    {
        // Each marker must exist in the win camera's asset; only its renderer is optional.
        if (const auto aid = WinCameraObject->FindDescendant(marker)->GetComponent<engine::Renderer>())
            aid->SetEnabled(false);
    }
    WinCameraObject->SetActive(false);
}

void CameraCtrl::Move()
{
    UnitBase::Move();
    // Kept before the act can move the box, so that TargetVelocity below is this frame's shift: a
    // centre that goes from x 2 to x 3 gives 1.
    CameraTargetBoundsOld = CameraTargetBounds;
    const auto stage = StageCtrl::Instance();
    // Until the stage has its background, requests stay queued and the priority timer stands
    // still.
    if (!stage->BgModelSetup())
        return;

    // The order matters: the secure check compares against the request just shown, and the act
    // that runs after the machine's update reads that request.
    SetRequestedCamera();
    SetRequestedSecurePriority();
    UpdateDispArea();
    Fsm->CallUpdate();
    CameraActionManagerArr[0]->Move();

    TargetVelocity = CameraTargetBounds.Center - CameraTargetBoundsOld.Center;
    Position = stage->Position;
    Rotation = stage->Rotation;
    // A negative PriorityFrame has set SecurePriority by now, so raising the timer to 0 here does
    // not lose that hold.
    PriorityTimer = std::max(0.0f, PriorityTimer - DeltaTime60());
    FollowTarget();
}

void CameraCtrl::MoveSecond()
{
    // The displayed rotation turns by a limited step each frame, while the position is taken over
    // at once.
    DispRotation = engine::RotateTowards(DispRotation, Rotation, DispRotationInterSpeed * DeltaTime60());
    DispPosition = Position;
}

void CameraCtrl::MoveExit()
{
    GetNode()->SetPosition(DispPosition);
    GetNode()->SetRotation(DispRotation);
}

void CameraCtrl::MoveAfter()
{
    UnitBase::MoveAfter();
    CameraActionManagerArr[0]->MoveAfter();
}

void CameraCtrl::Final()
{
    UnitSingleton::Final();
    CameraActionManagerArr[0]->Final();
    // The member is emptied before the object is destroyed, so a second call finds nothing to
    // destroy.
    if (const auto winCamera = std::exchange(WinCameraObject, nullptr))
        winCamera->Destroy();
    QuakeWorkList.clear();
    QuakeWorkDeleteList.clear();
    // Undoes the subscription made in Init, so that the stage does not call a camera that has
    // ended. The stage may be gone first, hence the test.
    if (const auto stage = StageCtrl::Instance())
        stage->OnTurnEnter.Remove(this, &CameraCtrl::OnTurnEnter);
}

void CameraCtrl::OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm)
{
    // Cleared on each entry, so that an end reported under the last state does not carry over into
    // this one.
    fsm->SetParameter("IsActionEnd", false);
    const auto state = fsm->CurrentState().FindData<FsmComponentCamera>();
    if (state && !state->ActionName.empty())
        CameraActionManagerArr[0]->SetAction(state->ActionName, state->CameraActParam, fsm);
}

void CameraCtrl::OnTurnEnter()
{
    // One enemy that asks for the full border is enough. The flag is worked out anew each time, so
    // it falls again once no enemy asks.
    ForceBgDispBorderFull = std::ranges::any_of(GameMain::Instance()->Enemies(), [](const Ref<UnitBase>& enemy) {
        return enemy->UnitSetup && enemy->UnitSetup->BgDispBorderFull;
    });
}

Shared<CameraSetup> CameraCtrl::CameraSetup() const
{
    return UnitSetup.As<::CameraSetup>();
}

void CameraCtrl::SetBgSize(Vec3 stageMin, Vec3 stageMax, Vec3 bgMin, Vec3 bgMax, bool isRound)
{
    // Widens the stage on each side, in x and z only: a stage from -10 to 10 gets an inner border
    // from -12 to 12.
    const Vec3 rim{camera_ctrl::InnerBorderRim, 0, camera_ctrl::InnerBorderRim};
    StageBorderMin = stageMin;
    StageBorderMax = stageMax;
    InnerBorderMin = stageMin - rim;
    InnerBorderMax = stageMax + rim;
    OuterBorderMin = CurrentBorderMin = bgMin;
    OuterBorderMax = CurrentBorderMax = bgMax;
    // Markers, pools and glows on the ground end at the arena's walls, as what they show does: a round arena's
    // wall is the circle that fills the stage's box.
    if (CameraComponent)
    {
        // The camera takes its ground bounds in displayed space, packed as low x, low z, high x,
        // high z, while the borders above stay in game coordinates.
        const Vec3 low = UnitUtil::ToDispPosition(stageMin);
        const Vec3 high = UnitUtil::ToDispPosition(stageMax);
        CameraComponent->GroundBounds = Vec4{low.x, low.z, high.x, high.z};
        CameraComponent->GroundIsRound = isRound;
    }
}

Ref<UnitBase> CameraCtrl::GetActiveUnit() const
{
    // The source of the shown request comes first; the active player stands in when there is none.
    if (CameraSrcUnit)
        return CameraSrcUnit;
    return GameMain::Instance()->ActivePlayer();
}

void CameraCtrl::SetCamera(Shared<::CameraSequence> request, Ref<UnitBase> source)
{
    if (!request)
        return;
    // A hold turns away only weaker requests; one of equal priority gets through. Without a hold
    // any request is queued, even one weaker than what is shown.
    const bool isHeld = PriorityTimer > 0 || SecurePriority;
    if (isHeld && CameraSequence && request->Priority < CameraSequence->Priority)
        return;
    // The hold ends as soon as a request is accepted, not when it is shown. A weaker request that
    // slips in before the next Move still loses there, since the strongest in the queue is taken.
    SecurePriority = false;
    // Target positions for the new request have to be added after this call, or they are cleared
    // here.
    AddTargetPosList.clear();
    CameraRequestList.push_back({request, source});
}

void CameraCtrl::SetCamera(const std::string& state, Ref<UnitBase> source, Vec3 targetOfs, float lerpSpeed,
                           float lerpZoom, float scale, BG_DISP_BORDER border, DISP_AREA area, CAMERA_PRIORITY priority,
                           float priorityFrame, std::array<int, 4> ints, std::array<float, 4> floats)
{
    // Fields that are not named here keep the defaults of CameraSequence; the joint and the shell
    // list belong to the other overload.
    const ::CameraSequence request{.CameraFsmState = state,
                                   .Scale = scale,
                                   .LerpSpeed = lerpSpeed,
                                   .LerpZoom = lerpZoom,
                                   .TargetOfs = targetOfs,
                                   .DispArea = area,
                                   .BgDispBorder = border,
                                   .Priority = priority,
                                   .PriorityFrame = priorityFrame,
                                   .int0 = ints[0],
                                   .int1 = ints[1],
                                   .int2 = ints[2],
                                   .int3 = ints[3],
                                   .float0 = floats[0],
                                   .float1 = floats[1],
                                   .float2 = floats[2],
                                   .float3 = floats[3]};
    SetCamera(New<::CameraSequence>(request), source);
}

void CameraCtrl::SetCamera(const std::string& state, Ref<UnitBase> source, bool targetActiveChara,
                           const std::string& targetJoint, float lerpSpeed, float lerpZoom, float scale,
                           std::optional<std::vector<Shared<ShlSetup>>> targetShlSetup, BG_DISP_BORDER border,
                           CAMERA_PRIORITY priority, float priorityFrame)
{
    // The shell list stays optional all the way, because CheckTargetShl treats a missing list and
    // an empty one differently.
    const ::CameraSequence request{.CameraFsmState = state,
                                   .TargetActiveChara = targetActiveChara,
                                   .TargetShlSetup = std::move(targetShlSetup),
                                   .TargetJoint = targetJoint,
                                   .Scale = scale,
                                   .LerpSpeed = lerpSpeed,
                                   .LerpZoom = lerpZoom,
                                   .BgDispBorder = border,
                                   .Priority = priority,
                                   .PriorityFrame = priorityFrame};
    SetCamera(New<::CameraSequence>(request), source);
}

void CameraCtrl::SetSecurePriority(const std::string& state, Ref<UnitBase> source)
{
    // Only notes which state and source deserve a hold. Each Move compares them with the shown
    // request and raises the hold on a match, so this can be called before or after the request
    // itself.
    SecureFsmState = state;
    SecureSrcUnit = source;
}

void CameraCtrl::CancelSecurePriority()
{
    // The noted state must go as well, or the next Move would raise the flag again. This also ends
    // a hold that came from a negative PriorityFrame.
    SetSecurePriority("", nullptr);
    SecurePriority = false;
}

int CameraCtrl::GetPriority() const
{
    // This is the state machine's own parameter, not the Priority of the shown request.
    return Fsm->GetIntParameter("Priority");
}

void CameraCtrl::SetRequestedCamera()
{
    if (CameraRequestList.empty())
        return;
    // Of equally strong requests the first wins.
    const auto requests = std::exchange(CameraRequestList, {});
    // The queue is already empty here, so a request made while this one is being shown waits for
    // the next Move. The losers are dropped, not kept for later.
    ShowRequest(*std::ranges::max_element(requests, {}, [](const auto& entry) { return entry.CamSeq->Priority; }));
}

void CameraCtrl::ShowRequest(const CameraRequestQueue& entry)
{
    CameraSequence = entry.CamSeq;
    TargetModelCenter = CameraSequence->TargetJoint == camera_ctrl::ModelCenterJoint;
    if (TargetModelCenter)
    {
        // The row belongs to an asset and will be requested again.
        CameraSequence = New<::CameraSequence>(*entry.CamSeq);
        // With the name empty, acts such as those using FrameWithCaster take the path for a
        // request without a joint and add the whole character.
        CameraSequence->TargetJoint.clear();
    }

    const ::CameraSequence& request = *CameraSequence;
    Fsm->ShiftState(request.CameraFsmState, 0);
    CameraSrcUnit = entry.SrcUnit;
    ActiveCharacter = camera_ctrl::CharacterBehind(entry.SrcUnit);
    CameraTargetOfs = request.TargetOfs;
    LerpSpeed = request.LerpSpeed;
    LerpZoom = request.LerpZoom;
    LerpZoomLinear = request.LerpZoomLinear;
    // A scale of about zero counts as not set and gives the default.
    CameraScaleMin = request.Scale < Negligible ? DefaultScale : request.Scale;
    PriorityTimer = request.PriorityFrame;
    // A negative PriorityFrame holds without a time limit, until a request of at least equal
    // priority is accepted or the hold is cancelled. Zero gives no hold, and 30 gives one that
    // runs out.
    if (PriorityTimer < 0)
        SecurePriority = true;
}

void CameraCtrl::SetRequestedSecurePriority()
{
    // The source is tested for existence first, because two empty references would otherwise count
    // as a match.
    if (!SecureFsmState.empty() && CameraSequence && CameraSequence->CameraFsmState == SecureFsmState &&
        SecureSrcUnit && SecureSrcUnit == CameraSrcUnit)
        SecurePriority = true;
}

void CameraCtrl::EnableZoomCamera(bool enable)
{
    ZoomCameraEnabled = enable;
    // Switching on or off both start the toggle afresh: the saved state is forgotten and no
    // request is made to leave the zoom.
    IsZoom = false;
    SaveCamera.clear();
}

void CameraCtrl::ToggleCamera()
{
    if (!ZoomCameraEnabled)
        return;
    if (IsZoom)
        ResumeCamera();
    else
        ZoomCamera();
}

void CameraCtrl::ZoomCamera()
{
    IsZoom = true;
    // Only the state's name is kept, so ResumeCamera makes a fresh request that does not bring
    // back the old source, offset or scale.
    SaveCamera = Fsm->CurrentState().Name;
    SetCamera("FocusStage");
}

void CameraCtrl::ResumeCamera()
{
    IsZoom = false;
    if (!SaveCamera.empty())
        SetCamera(std::exchange(SaveCamera, {}));
}

bool CameraCtrl::SetQuake(float offsetX, float offsetY, float period, float frequency, QuakeWork::EASE_TYPE ease,
                          QUKAE_DELTA_TYPE deltaType, QUAKE_CHANNEL channel)
{
    const Shared<QuakeWork> work = PullQuakeWork();
    work->SetQuake();
    work->Type = QuakeWork::TYPE::QUAKE;
    work->DeltaType = deltaType;
    work->eqOfs = {offsetX, offsetY};
    // A pulled item may have run before, so its length, timer and angle are all set anew.
    work->eqTime = work->eqTimer = period;
    work->eqFreq = {frequency, frequency};
    work->eqNowAng = {};
    work->eqEaseType = ease;
    work->channel = channel;
    AddQuakeWorkList(work);
    // True even if AddQuakeWorkList turned the work away in favour of a stronger quake.
    return true;
}

bool CameraCtrl::SetLongitudeQuake(float offset, float period, float frequency, QUKAE_DELTA_TYPE deltaType,
                                   QUAKE_CHANNEL channel)
{
    const Shared<QuakeWork> work = PullQuakeWork();
    work->SetLongitudeQuake();
    work->Type = QuakeWork::TYPE::LONGITUDE;
    work->DeltaType = deltaType;
    work->qlOfs = offset;
    work->qlTime = work->qlTimer = period;
    work->qlFreq = frequency;
    work->qlNowAng = 0;
    work->channel = channel;
    AddQuakeWorkList(work);
    return true;
}

Shared<QuakeWork> CameraCtrl::PullQuakeWork()
{
    const auto pools = ObjectPoolSingleton::Instance();
    // Without the pools a new item is made, and MoveQuake then lets go of it instead of pushing it
    // back.
    return pools ? pools->QuakeWorkPool->Pull() : New<QuakeWork>();
}

void CameraCtrl::AddQuakeWorkList(const Shared<QuakeWork>& work)
{
    // ADDER quakes pile up: they remove nothing and are never refused.
    if (work->channel != QUAKE_CHANNEL::ADDER)
    {
        // A new quake removes the weaker ones of its kind and channel even when a stronger one refuses it.
        bool isRefused = false;
        for (const Shared<QuakeWork>& running : QuakeWorkList)
        {
            if (running->Type != work->Type || running->channel != work->channel)
                continue;
            // A quake of equal strength is replaced, as it is not stronger. With strengths 1 and 3
            // running and 2 arriving, 1 goes, 3 stays and 2 is refused.
            if (running->IsStrongerThan(*work))
                isRefused = true;
            else
                QuakeWorkDeleteList.push_back(running);
        }
        // Done after the loop, because erasing while it walks the list would break its iteration.
        std::erase_if(QuakeWorkList, [this](const Shared<QuakeWork>& running) {
            return std::ranges::find(QuakeWorkDeleteList, running) != QuakeWorkDeleteList.end();
        });
        // MoveQuake collects its ended works in this same list and expects to find it empty.
        QuakeWorkDeleteList.clear();
        if (isRefused)
            return;
    }
    QuakeWorkList.push_back(work);
}

void CameraCtrl::MoveQuake()
{
    for (const Shared<QuakeWork>& work : QuakeWorkList)
    {
        work->DeltaTime = DeltaTimeSec();
        work->Move();
        // Ended works are only noted here, since the list must not change while the loop walks it.
        if (!work->IsBusy)
            QuakeWorkDeleteList.push_back(work);
    }
    const auto pools = ObjectPoolSingleton::Instance();
    for (const Shared<QuakeWork>& ended : QuakeWorkDeleteList)
    {
        // Leaves the list before it returns to the pool; otherwise the item's next use would share
        // it with this list.
        std::erase(QuakeWorkList, ended);
        if (pools)
            pools->QuakeWorkPool->Push(ended);
    }
    QuakeWorkDeleteList.clear();

    // A zoom quake's position offset is zero; so is what a finished work kept of its last step, near enough.
    QuakeDiff = Vec3::Zero;
    // The two-dimensional offset lies on the ground plane, so its y goes to z. Running quakes add
    // up: (1, 0) and (0.5, 2) give x 1.5 and z 2.
    for (const Shared<QuakeWork>& work : QuakeWorkList)
        QuakeDiff += Vec3{work->eqTranslateOfs.x, 0, work->eqTranslateOfs.y};
}

REFLECT(CameraCtrl, UnitBase);
