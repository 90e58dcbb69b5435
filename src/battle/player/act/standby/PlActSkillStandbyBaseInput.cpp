#include "battle/player/act/standby/PlActSkillStandbyBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/character/PlayerInput.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/math/FixedPoint.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "userdata/persist/FlickCustomValue.h"

#include <algorithm>
#include <utility>

namespace standby_input
{
/// A touch that begins over the skill buttons must be three times as fast to count as a flick.
constexpr float ButtonAreaHeight = 0.2f;
constexpr float ButtonAreaThresholdRate = 3;
constexpr float HoldReturnSpeed = 0.03f;
constexpr float ExitReturnSpeed = 0.1f;
constexpr float HoldDragPixels = 20;
constexpr float HoldRestPixels = 5;
constexpr float HoldRestSeconds = 0.3f;
constexpr float HoldFollowRate = 5;
constexpr float FirstThird = 0.333f;
constexpr float SecondThird = 0.666f;

/// Maps one band of finger speeds onto one band of levels; a band that is too narrow is flat.
float MapBand(float speed, float from, float to, float levelFrom, float levelTo)
{
    return to - from > 0.05f ? levelFrom + (speed - from) / (to - from) * (levelTo - levelFrom) : levelFrom;
}

void SetFrameRate(GameMain::FPS_MODE mode)
{
    const Ref<GameMain> game = GameMain::Instance();
    game->FpsMode = game->IsMulti ? GameMain::FPS_MODE::FIXED30 : mode;
}
} // namespace standby_input

float PlActSkillStandbyBase::CalcValue(float center, float min, float max, float rate)
{
    return rate < 0.5f ? engine::Lerp(min, center, rate * 2) : engine::Lerp(center, max, rate * 2 - 1);
}

float PlActSkillStandbyBase::GetSensitivity(float rate) const
{
    return CalcValue(FlickCustomValue->SensitivityCenter, FlickCustomValue->SensitivityMin,
                     FlickCustomValue->SensitivityMax, rate);
}

float PlActSkillStandbyBase::GetAngleRange(float rate) const
{
    return CalcValue(FlickCustomValue->AngleRangeCenter, FlickCustomValue->AngleRangeMin,
                     FlickCustomValue->AngleRangeMax, rate);
}

float PlActSkillStandbyBase::GetThresholdFlick(float rate) const
{
    const GameMain& game = *GameMain::Instance();
    return CalcValue(game.FlickThresholdFlickCenter, game.FlickThresholdFlickMin, game.FlickThresholdFlickMax, rate);
}

float PlActSkillStandbyBase::GetThresholdHold(float rate) const
{
    const GameMain& game = *GameMain::Instance();
    return CalcValue(game.FlickThresholdHoldCenter, game.FlickThresholdHoldMin, game.FlickThresholdHoldMax, rate);
}

float PlActSkillStandbyBase::FramesSinceInput() const
{
    return static_cast<float>(engine::Time::RealNow() - InputOrgTime) * GameMain::FPS;
}

void PlActSkillStandbyBase::InitInput(STANDBY_MODE mode)
{
    InputRno = INPUT_RNO::INIT;
    PlOrgPos = Unit->Position;
    TapOrgPos = Vec3::Zero;
    IsMoveSkill = mode == STANDBY_MODE::MOVE;
    GameMain::Instance()->InputMode = GameMain::INPUT_MODE::FLICK;
}

bool PlActSkillStandbyBase::CheckInput()
{
    const Ref<PlayerBase> player = Player();
    if ((player->PlayerFlag & PlayerBase::NO_INPUT) != 0 || !CheckInputFlick())
        return false;

    bool accepted = true;
    for (const auto& listener : player->OnFlick.Snapshot())
        accepted = listener(player->FlickDir, player->FlickLevel);
    if (!accepted)
        InputRno = INPUT_RNO::EXIT;
    return accepted;
}

bool PlActSkillStandbyBase::CheckInputFlick()
{
    if (PlayerInput::IsMenuBusy() || IsPauseMenuBusy)
    {
        SubEffectSystem::Instance()->CancelSmashEffect();
        return false;
    }
    if (!StageCtrl::Instance()->IsBattle)
        return false;

    ResolveFlickParam();
    switch (InputRno)
    {
    case INPUT_RNO::INIT: WaitForTouch(); break;
    case INPUT_RNO::MOVE_FLICK: MoveFlick(); break;
    case INPUT_RNO::MOVE_HOLD: MoveHold(); break;
    case INPUT_RNO::LAUNCH: return MoveLaunch();
    case INPUT_RNO::EXIT: MoveExit(); break;
    }
    return false;
}

void PlActSkillStandbyBase::ResolveFlickParam()
{
    using SKILL_TYPE = PersistSetting::Setting::SKILL_TYPE;
    const Ref<PlayerBase> player = Player();
    const auto& settings = PersistSetting::setting.Data();
    const bool isSkill = player->SelectedSkillId > SkillInfo::SKILL_ID_RESERVED_END;
    FlickParam = GameMain::Instance()->GetFlickParam(settings.FlickMode, settings.ButtonType,
                                                     isSkill ? SKILL_TYPE::SKILL : SKILL_TYPE::NORMAL);
    player->SetAngleAssist(FlickParam.AngleAssist);
    player->SetFlickAssist(FlickParam.FlickLevelMax);
    player->SetWallAssist(FlickParam.WallAssist);
}

void PlActSkillStandbyBase::WaitForTouch()
{
    using namespace standby_input;
    const PlayerInput& input = *PlayerInput::Instance();
    Unit->SetBusy(false);
    const bool isTouching = input.Phase == PlayerInput::PHASE::BEGAN || input.Phase == PlayerInput::PHASE::STATIONARY;
    if (!isTouching || !input.FlickEnd || !Unit->IsReady() || CameraCtrl::Instance()->IsManualCameraBusy)
        return;

    InputRno = INPUT_RNO::MOVE_FLICK;
    PlOrgPos = PlDstPos = Unit->Position;
    TapOrgPos = InputPosition = input.InchPosition;
    ScreenOrgPos = input.ScreenPositionOrg;
    InputDir = Character()->Forward();
    MaxSpeed = 0;
    InputOrgTime = engine::Time::RealNow();
    FlickThresholdRate = ScreenOrgPos.y < ButtonAreaHeight * engine::Screen::Height ? ButtonAreaThresholdRate : 1;

    // The stand-by's attack checks run only while a finger is down.
    Character()->SetMotion(std::string(Unit->MotionCtrl->AnimatorStateName), 0, -1,
                           ActParam->Motion0.CollisionSequence);
    SetFrameRate(GameMain::FPS_MODE::VARIABLE60);
    SubEffectSystem::Instance()->CallSmashEffectStart(ScreenOrgPos);
}

void PlActSkillStandbyBase::GetInput()
{
    const PlayerInput& input = *PlayerInput::Instance();
    InputPositionOld = std::exchange(InputPosition, input.InchPosition);
    if (input.SpeedInInchPerFrameMax > MaxSpeed)
    {
        MaxSpeed = input.SpeedInInchPerFrameMax;
        InputDir = (InputPosition - InputPositionOld).Normalized();
    }
}

void PlActSkillStandbyBase::MoveFlick()
{
    FlickAcceptFrame = FlickCustomValue->FlickAcceptFrameFlick;
    GetInput();
    SubEffectSystem::Instance()->CallSmashEffectUpdate(ScreenOrgPos, PlayerInput::Instance()->ScreenPosition);
    if (!TryLaunch(GetThresholdFlick(FlickParam.FlickThreshold)) &&
        FramesSinceInput() >= FlickCustomValue->FlickModeChangeFrame)
    {
        InputRno = INPUT_RNO::MOVE_HOLD;
        HoldRno = HOLD_RNO::INIT;
    }
}

void PlActSkillStandbyBase::MoveHold()
{
    FlickAcceptFrame = FlickCustomValue->FlickAcceptFrameHold;
    GetInput();
    DragHoldOrigin();
    SubEffectSystem::Instance()->CallSmashEffectUpdate(ScreenOrgPos, PlayerInput::Instance()->ScreenPosition);
    if (TryLaunch(GetThresholdHold(FlickParam.FlickThreshold)))
        return;

    if (engine::Input::TouchCount() == 1)
        ReturnToOrigin(standby_input::HoldReturnSpeed);
    else
        InputRno = INPUT_RNO::EXIT;
    if (IsAttackCheckHit)
        BeginLaunch();
}

// A held finger that wanders takes the flick's origin along, so that only the final stroke aims.
void PlActSkillStandbyBase::DragHoldOrigin()
{
    using namespace standby_input;
    const Vec2 finger = PlayerInput::Instance()->ScreenPosition;
    const float distance = (finger - ScreenOrgPos).Length();
    const float seconds = engine::Time::UnscaledDelta();
    switch (HoldRno)
    {
    case HOLD_RNO::INIT: HoldRno = HOLD_RNO::STAY; break;
    case HOLD_RNO::STAY:
        if (distance > HoldDragPixels)
        {
            HoldRno = HOLD_RNO::MOVE;
            HoldTimer = 0;
        }
        break;
    case HOLD_RNO::MOVE:
        TapOrgPos = InputPosition;
        if (distance < HoldRestPixels)
            HoldTimer += seconds;
        if (HoldTimer >= HoldRestSeconds)
        {
            HoldRno = HOLD_RNO::STAY;
            ScreenOrgPos = finger;
        }
        else
        {
            ScreenOrgPos += (finger - ScreenOrgPos) * (HoldFollowRate * seconds);
        }
        break;
    }
}

bool PlActSkillStandbyBase::TryLaunch(float threshold)
{
    if (PlayerInput::Instance()->SpeedInInchPerFrameMax <= threshold * FlickThresholdRate)
        return false;
    InputOrgTime = engine::Time::RealNow();
    BeginLaunch();
    return true;
}

void PlActSkillStandbyBase::BeginLaunch()
{
    InputRno = INPUT_RNO::LAUNCH;
    Player()->SmokeOn = true;
    Player()->SmokeTimer = 0;
}

bool PlActSkillStandbyBase::MoveLaunch()
{
    const Ref<PlayerBase> player = Player();
    GetInput();
    FollowPosition();
    ScreenPosition = PlayerInput::Instance()->ScreenPosition;
    player->SetBusy(true);
    PlayerInput::Instance()->FlickEnd = false;

    const bool isSampled = player->IsFlickAssist() || FramesSinceInput() > FlickAcceptFrame;
    if (!isSampled && !IsAttackCheckHit)
        return false;

    // A finger that lifted as it passed the threshold has no later stroke; its fastest step aims then.
    const Vec3 stroke = (PlDstPos - PlOrgPos).Normalized();
    if (isSampled && stroke.Length() > MathExt::Epsilon)
        InputDir = stroke;
    player->InstantFlag &= ~CharacterBase::SUPER_ARMOR;
    player->FlickLevel = SpeedToLevel();
    player->FlickDir = InputDir.Length() > MathExt::Epsilon ? InputDir : player->Forward();
    player->FlickOrgPos = player->Position;
    return true;
}

void PlActSkillStandbyBase::FollowPosition()
{
    PlDstPos = PlOrgPos + (InputPosition - TapOrgPos);
    if (!IsMoveSkill || DeltaTime60 <= 0.001f)
        return;

    const Vec3 wanted = (PlDstPos - Unit->Position) / DeltaTime60;
    const Vec3 step = engine::MoveTowards(Vec3::Zero, wanted, ActParam->ActionPhysicsParam.SpeedXZ.Value);
    Unit->Position += step;
    Character()->FaceTo(step);
}

void PlActSkillStandbyBase::ReturnToOrigin(float speed)
{
    Unit->Position = engine::MoveTowards(Unit->Position, PlOrgPos, DeltaTime60 * speed);
}

void PlActSkillStandbyBase::MoveExit()
{
    ReturnToOrigin(standby_input::ExitReturnSpeed);
    SubEffectSystem::Instance()->CancelSmashEffect();
    if (engine::Distance(Unit->Position, PlOrgPos) >= 0.01f)
        return;

    InputRno = INPUT_RNO::INIT;
    MaxSpeed = 0;
    standby_input::SetFrameRate(GameMain::FPS_MODE::VARIABLE30);
}

float PlActSkillStandbyBase::SpeedToLevel() const
{
    using namespace standby_input;
    const Ref<PlayerBase> player = Player();
    const float speed =
        std::min(GetSensitivity(FlickParam.FlickSensitivity) * MaxSpeed / FlickCustomValue->FlickMaxInchPerFrame, 1.0f);
    const float low = FlickParam.FlickLevelAdjust1;
    const float high = FlickParam.FlickLevelAdjust2;

    float level = MapBand(speed, high, 1, SecondThird, 1);
    if (player->IsFlickAssist())
        level = 1;
    else if (speed < low)
        level = MapBand(speed, 0, low, 0, FirstThird);
    else if (speed < high)
        level = MapBand(speed, low, high, FirstThird, SecondThird);

    if (PlayerBase::IsPlainFlickAttack(player->SelectedSkillId) && player->IsGravityControl())
        level = std::min(level, player->GetGravityControl());
    return level;
}
