#include "battle/stage/MissedMembersNotice.h"

#include "battle/stage/acts/StageOverlays.h"
#include "ui/framework/overlays/CommonHudManager.h"

#include <string>
#include <utility>

void MissedMembersNotice::Tell(const std::vector<int>& numbers)
{
    _Numbers.insert(_Numbers.end(), numbers.begin(), numbers.end());
}

void MissedMembersNotice::Move(float seconds, bool isArenaInSight)
{
    if (_IsShown)
    {
        if (isArenaInSight)
            _Left -= seconds;
        if (_Left >= 0)
            return;
        StageOverlays::HideNotice();
        _IsShown = false;
        _Numbers.erase(_Numbers.begin());
    }
    // Another notice, or this one's own fade, holds the banner for now.
    if (_Numbers.empty() || StageOverlays::IsNoticeBusy())
        return;
    StageOverlays::ShowNotice(std::to_string(_Numbers.front()) + "P はバトルに参加できませんでした");
    _IsShown = true;
    _Left = InSightSeconds;
}

void MissedMembersNotice::Stop()
{
    _Numbers.clear();
    // A battle torn down with its scene may outlive the shared overlays.
    if (std::exchange(_IsShown, false) && CommonHudManager::Instance())
        StageOverlays::HideNotice();
}
