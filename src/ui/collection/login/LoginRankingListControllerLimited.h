#pragma once

#include "ui/framework/widgets/InfiniteScroll.h"

/// Fills the recycled rows of the total ranking that is shown at login.
class LoginRankingListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    /// The number of rows.
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
