#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/acts/StageOverlays.h"
#include "ui/framework/overlays/NowLoading.h"

/// Uncovers the arena.
class StageActWipeIn : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        Hud().CallWipeIn();
    }

    void Move() override
    {
        // A loading sign left up over the panel goes as soon as the arena starts to show.
        if (!Hud().IsWipeCovering())
            loading_sign::Lower();
        if (!Hud().IsWipeBusy())
            EndAction();
    }
};

/// Covers the arena.
class StageActWipeOut : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        StartWipe();
    }

    void Move() override
    {
        // Behind the panel the next stage is made ready, and its bundles can take long to load: the sign stands over
        // the panel from the moment it hides the arena until it uncovers the next stage.
        if (HoldsSignOverPanel() && Hud().IsWipeCovering())
            loading_sign::Raise();
        if (Hud().IsWiped())
            EndAction();
    }

protected:
    virtual void StartWipe() { Hud().CallWipeOut(true); }
    virtual bool HoldsSignOverPanel() const { return true; }
};

/// Covers the arena in silence.
class StageActWipeOutNoSe : public StageActWipeOut
{
protected:
    void StartWipe() override
    {
        // The quest begins behind the cover that the way into the battle left: a slide under it would only hold the
        // loading up, by its frames, and frames are at their slowest while the battle's pictures are first made.
        Hud().CallWipeOut(false, StageOverlays::IsFadedOut());
        SetFlowFlag("IsIkinariMultiEnd", false);
    }
    // The quest's curtain falls under the sign that is already up; leaving a sudden battle ends it.
    bool HoldsSignOverPanel() const override { return false; }
};

REFLECT(StageActWipeIn, StageActBase);
REFLECT(StageActWipeOut, StageActBase);
REFLECT(StageActWipeOutNoSe, StageActWipeOut);
