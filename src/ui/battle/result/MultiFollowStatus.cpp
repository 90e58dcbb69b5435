/*
 * Runs one row in which the player chooses whether to follow a battle partner. The toggle's on
 * state is what counts: the label's words and colour and the follow icon are derived from it at
 * setup and after each accepted tap. SetFollow turns the row into a fixed mark, so it has to come
 * after SetCommon, which makes the toggle usable again and rewrites the label.
 */
#include "ui/battle/result/MultiFollowStatus.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(MultiFollowStatus, engine::Component,
        FIELDS(Card, IsFollowText, WillFollowText, FollowIcon, FollowerIcon, RankLabel, RankValue, Toggle,
               ColorNowFollowing, ColorPlayerName, ColorWillFollow, ColorWillNotFollow),
        METHODS(OnValueChanged));

void MultiFollowStatus::SetCommon(const Ref<engine::Text>& playerName)
{
    if (playerName)
        playerName->Color = ColorPlayerName;
    parts::Show(WillFollowText, true);
    parts::Show(RankLabel, true);
    parts::Show(RankValue, true);
    parts::Show(Toggle, true);
    Toggle->Interactable = true;
    _FollowStatusSync();
}

void MultiFollowStatus::SetFollow()
{
    WillFollowText->SetText("フォロー中");
    WillFollowText->Color = ColorNowFollowing;
    parts::Show(Toggle, false);
    Toggle->Interactable = false;
    parts::Show(FollowIcon, true);
}

void MultiFollowStatus::SetFollower()
{
    IsFollowText->SetText("あなたをフォローしています");
    parts::Show(IsFollowText, true);
    parts::Show(FollowerIcon, true);
}

void MultiFollowStatus::OnValueChanged()
{
    // A hidden or disabled toggle drops the tap before the sound, the new label and the callback.
    if (!Toggle->Interactable || !Toggle->GetNode()->IsActive())
        return;
    Toggle->SetIsOn(!Toggle->IsOn());
    AudioSystem::Instance()->Play(Toggle->IsOn() ? "system_decide_01" : "system_cancel_01");
    _FollowStatusSync();
    if (_OnToggle)
        _OnToggle(Toggle->IsOn());
}

void MultiFollowStatus::_FollowStatusSync()
{
    const bool isOn = Toggle->IsOn();
    WillFollowText->SetText(isOn ? "フォローする" : "フォローしない");
    WillFollowText->Color = isOn ? ColorWillFollow : ColorWillNotFollow;
    parts::Show(FollowIcon, isOn);
}
