/*
 * Changes the home's view over several frames: a running current view is told to hide once another
 * is asked for, and the requested one becomes current and active only when the old one is no
 * longer busy.
 */
#include "ui/home/view/HomeViewRootManager.h"

REFLECT_ENUM(HomeViewRootManager::ViewType, NONE, HOME, PARTY, DETAIL, QUEST, BOOK, SMITH, MULTIQUEST_TOP,
             MULTIQUEST_ROOM, GACHA, PROFILE, DEFENCE_RAID);
REFLECT(HomeViewRootManager, engine::Component, FIELDS(Views));

Ref<HomeViewManagerBase> HomeViewRootManager::CurrentView() const
{
    return _CurrentView == ViewType::NONE ? nullptr : GetView(_CurrentView);
}

void HomeViewRootManager::OnFrame()
{
    if (const Ref<HomeViewManagerBase> current = CurrentView())
    {
        if (_CurrentView != _NextView && current->IsRunning())
            current->SetActive(false);
        if (current->IsBusy())
            return;
    }

    // This also brings back a view that was asked for again while it was hiding.
    _CurrentView = _NextView;
    // Frames with no change pending come here too, so SetActive(true) is repeated on a view
    // already shown.
    if (const Ref<HomeViewManagerBase> next = CurrentView())
        next->SetActive(true);
}
