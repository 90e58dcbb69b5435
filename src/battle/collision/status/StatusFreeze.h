#pragma once

#include "battle/collision/status/StatusVisuals.h"

/// Holds a character in ice, plays the reactions of the hits that it takes there, and breaks at the end.
class StatusFreeze : public StatusOnJoints
{
public:
    void Init() override;
    void Move() override;
    void OnVfx() override;
    void OffVfx() override;

protected:
    Shared<JointAttach> Joints() const override;

private:
    enum class Step
    {
        Settle,
        ReactOrFreeze,
        Frozen
    };

    void ReactOrFreeze();
    void BreakIce();

    Step rno = Step::Settle;
};

/// The thin ice on a character that is on its way to freezing.
class StatusFrost : public StatusOnJoints
{
protected:
    Shared<JointAttach> Joints() const override;
    void ShowFrost(const std::string& vfxName, float scale);
};

/// The first frost.
class StatusFreezeStep1 : public StatusFrost
{
public:
    void OnVfx() override;
};

/// The thicker frost.
class StatusFreezeStep2 : public StatusFrost
{
public:
    void OnVfx() override;
};
