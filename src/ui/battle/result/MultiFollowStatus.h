#pragma once

#include "core/Core.h"

#include <functional>

class PlayerStatus;

namespace engine
{
class Text;
class Toggle;
} // namespace engine

/// One row of the follow page after a multiplayer battle: a partner, and whether the player is to follow them.
class MultiFollowStatus : public engine::Component
{
public:
    Ref<PlayerStatus> Card;
    Ref<engine::Text> IsFollowText;
    Ref<engine::Text> WillFollowText;
    Ref<engine::Node> FollowIcon, FollowerIcon;
    Ref<engine::Node> RankLabel, RankValue;
    Ref<engine::Toggle> Toggle;
    engine::Color ColorNowFollowing, ColorPlayerName, ColorWillFollow, ColorWillNotFollow;
    std::string PlayerID;

    void SetCommon(const Ref<engine::Text>& playerName);
    /// The partner is followed already: nothing to choose.
    void SetFollow();
    /// The partner follows the player.
    /// Not called yet: a result screen that offers to follow a guest would call this.
    void SetFollower();
    void SetCallBackOnToggle(std::function<void(bool)> onToggle) { _OnToggle = std::move(onToggle); }
    void OnValueChanged();

private:
    void _FollowStatusSync();
    std::function<void(bool)> _OnToggle;
};
