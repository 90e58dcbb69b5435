#pragma once

#include "battle/shell/framework/ShlActBase.h"

class PlayerBase;

/// A lesson of the tutorial. Its record's `int0` is its message and `int1` the number of its stage.
class ShlActTutorialBase : public ShlActBase
{
protected:
    bool IsOwnStage() const;
    void ShowMessage() const;
    static bool IsMessageBusy();
    /// Lets the stage go on from its tutorial state.
    static void ReleaseStage();
    static void SetStageFlag(const char* name, bool value);
    static void SetPlayersFlag(int flag, bool on);
    static void SetEnemiesFlag(int flag, bool on);

    /// Prepares the battle, just before the message.
    virtual void OnStartTutorial() {}
};

/// A lesson that begins when the player `int2` (-1 for anybody) may move, and ends with that player's flick.
class ShlActTutorialStandbyBase : public ShlActTutorialBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

protected:
    /// The message is over.
    virtual void OnFlickStandby() {}
    /// Every frame until the flick.
    virtual void WaitFlick() {}
    virtual bool AcceptsFlick(const Vec3& /*direction*/) { return true; }
    /// Whether all that the flick was to bring about has happened.
    virtual bool IsEnd() const { return true; }

    /// Starts the lesson at this stand-by, holding the stage in its tutorial state, or lets the stand-by pass.
    void StartTutorial(bool start);

private:
    enum class RNO
    {
        WAIT,
        START,
        TALK,
        FLICK,
        END,
        PASS
    };

    void OnPlayerStandby(Ref<PlayerBase> player);
    bool OnFlick(Vec3 direction, float level);

    RNO Rno = RNO::WAIT;
    bool IsFlickOK = false;
};

/// A lesson that is only a message, for which the stage stops at a certain point of its flow.
class ShlActTutorialMessageBase : public ShlActTutorialBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

protected:
    /// The parameter of the stage's flow that makes it stop, and the event that says that it has.
    virtual const char* StageFlag() const = 0;
    virtual engine::Event<>& StageEvent() const = 0;
    virtual bool IsDue() const { return IsOwnStage(); }

private:
    enum class RNO
    {
        WAIT,
        START,
        MOVE,
        END,
        PASS
    };

    void OnStageStopped() { Rno = IsDue() ? RNO::START : RNO::PASS; }

    RNO Rno = RNO::WAIT;
};
