#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <optional>
#include <vector>

class AnimationHandler;
class BattleHudCharacterContext;

/// The mark of one step of a chain smash, from the second step on with the damage's multiplier.
class BattleHudSmashTag : public engine::UiComponent
{
    REFLECTED;

public:
    void Call(const Shared<BattleHudCharacterContext>& character, Vec2 dispVector, int chainCount, float damageRate,
              bool dispInteger);
    /// Where the tag stands now, if its point is seen.
    std::optional<Vec2> Place() const;
    /// Moves the tag up or down clear of the tags shown, so that smashes landing together read as two words.
    void StandClearOf(const std::vector<Ref<BattleHudSmashTag>>& shown);

protected:
    void OnLateFrame() override;
    /// A tag that leaves the scene while it plays is gone: its play cannot go on.
    void OnDisabled() override;

private:
    engine::Task _Play(Ref<AnimationHandler> animation);
    /// Where the tag's point and its pushes put it, before it is kept on the screen.
    std::optional<Vec2> Aim() const;
    /// The nearest place to `place` where the tag's word lies wholly on the screen.
    Vec2 OnScreen(Vec2 place) const;

    Vec2 _OffsetPosition;
    Vec2 _RandomPosition;
    Ref<engine::Node> _ChainSmashAnimationGroup;
    Ref<AnimationHandler> _Smash1stAnimation;
    Ref<AnimationHandler> _Smash2ndAnimation;
    Ref<AnimationHandler> _Smash3rdAnimation;
    /// One text for each character of the multiplier.
    std::vector<Ref<engine::Text>> _Smash2ndMagnificationTextList;
    std::vector<Ref<engine::Text>> _Smash3rdMagnificationTextList;
    Vec3 _OriginalPosition;
    Vec2 _DispVector;
    Vec2 _OffsetRandomPosition;
    Vec2 _Lift;
    /// Half of what the chosen step's word covers.
    Vec2 _WordHalf;
    bool _IsPlaying = false;
};
