#pragma once

#include "ui/home/view/HomeViewManagerBase.h"

/// Shows at most one of the home's views: it hides the old one fully before it shows the one that was asked for last.
class HomeViewRootManager : public engine::Component
{
public:
    enum class ViewType
    {
        NONE,
        HOME,
        PARTY,
        DETAIL,
        QUEST,
        BOOK,
        SMITH,
        MULTIQUEST_TOP,
        MULTIQUEST_ROOM,
        GACHA,
        PROFILE,
        DEFENCE_RAID,
    };

    /// One for each type from HOME on.
    std::vector<Ref<HomeViewManagerBase>> Views;

    void SetView(ViewType view) { _NextView = view; }
    /// None when the view is of another class.
    template <class View = HomeViewManagerBase>
    Ref<View> GetView(ViewType view) const
    {
        return Views.at(static_cast<size_t>(view) - 1).As<View>();
    }
    Ref<HomeViewManagerBase> CurrentView() const;

protected:
    void OnFrame() override;

private:
    ViewType _CurrentView = ViewType::NONE;
    ViewType _NextView = ViewType::NONE;
};
