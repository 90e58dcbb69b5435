#pragma once

#include "battle/character/CharacterActBase.h"
#include "userdata/persist/PersistSetting.h"

class FlickCustomValue;

/// The wait at the start of a turn: takes the skill and the flick from the finger, the AI or the turn's master.
class PlActSkillStandbyBase : public CharacterActBase
{
public:
    enum class INPUT_RNO
    {
        INIT,
        MOVE_FLICK,
        MOVE_HOLD,
        LAUNCH,
        EXIT,
    };

    enum class STANDBY_MODE
    {
        STAY,
        MOVE, ///< The finger drags the character along.
    };

    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void Final() override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    /// A setting from 0 to 1 chooses between `min` and `max`, with `center` at one half.
    static float CalcValue(float center, float min, float max, float rate);

protected:
    void InitInput(STANDBY_MODE mode);
    /// True in the frame in which a flick is finished and nobody vetoes it.
    bool CheckInput();

    // One step of the skill choice, by who makes it.
    void MoveMaster();
    void MoveNpc();
    void MoveSlave();

    void Abort();
    void HomingMaster();
    void SendSkillExecute();
    void ExecuteSkillMaster();
    void ExecuteSkillCommon();

    bool IsReceived = false;
    bool IsAborted = false;

private:
    enum class HOLD_RNO
    {
        INIT,
        STAY,
        MOVE,
    };

    bool CheckInputFlick();
    void ResolveFlickParam();
    void WaitForTouch();
    void MoveFlick();
    void MoveHold();
    void DragHoldOrigin();
    bool TryLaunch(float threshold);
    void BeginLaunch();
    bool MoveLaunch();
    void MoveExit();
    void GetInput();
    void FollowPosition();
    void ReturnToOrigin(float speed);
    float SpeedToLevel() const;
    float GetSensitivity(float rate) const;
    float GetThresholdFlick(float rate) const;
    float GetThresholdHold(float rate) const;
    float GetAngleRange(float rate) const;
    float FramesSinceInput() const;
    void TrackPauseMenu();
    void RememberSelection();
    void ReceiveSelection();
    void ReceiveExecution();
    void ReceiveSkill();

    INPUT_RNO InputRno = INPUT_RNO::INIT;
    HOLD_RNO HoldRno = HOLD_RNO::INIT;
    float HoldTimer = 0;
    Vec3 PlOrgPos;
    Vec3 TapOrgPos;
    Vec3 PlDstPos;
    Vec2 ScreenOrgPos;
    Vec2 ScreenPosition;
    float MaxSpeed = 0;
    Vec3 InputDir;
    Vec3 InputPosition;
    Vec3 InputPositionOld;
    PersistSetting::Setting::FLICK_PARAM_MASTER FlickParam;
    Shared<::FlickCustomValue> FlickCustomValue;
    float FlickAcceptFrame = 0;
    float FlickThresholdRate = 1;
    double InputOrgTime = 0;
    bool IsMoveSkill = false;
    bool IsAttackCheckHit = false;
    bool IsPauseMenuBusy = false; ///< Stays set after the menu has closed, until the finger is lifted.
    int SelectedSkillIdxOld = -1;
    float NpcWaitTimer = 0;
};
