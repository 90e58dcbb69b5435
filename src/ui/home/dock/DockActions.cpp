/*
 * Holds small actions for the dock and its sub menu: two sounds, the notice page and a weighted
 * shuffle that returns indexes and leaves its input untouched.
 */
#include "ui/home/dock/DockActions.h"

#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "ui/framework/overlays/CommonHudManager.h"

#include <numeric>

namespace dock
{
void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

void OpenNotice(const std::string& url)
{
    if (const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(LINK_TYPE::SUBMENU_NOTIFICATION))
        CommonHudManager::Instance()->WebWindow()->RequestStart(url, WebWindow::CallType::Internal, "", "",
                                                                link->link_tytle);
}

std::vector<int> DrawWeightedOrder(const std::vector<int>& weights)
{
    // With weights of at least 2, a draw of 1 always places the first that is left, so the passes come to an end.
    const auto weightOf = [&weights](int index) { return std::max(weights[index], 2); };
    const int count = static_cast<int>(weights.size());
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += weightOf(i);

    std::vector<int> order;
    while (std::ssize(order) < count)
    {
        int draw = engine::Random::Range(1, total);
        // Walks the weights, taking each off the draw until it falls below the next one. With {2,
        // 5}, a draw of 1 places index 0; a draw of 2 drops to 0 and places index 1. Placed
        // entries still take their weight off, so a pass may place nothing and is simply repeated.
        for (int i = 0; i < count; draw -= weightOf(i++))
        {
            if (draw >= weightOf(i) || std::ranges::count(order, i) > 0)
                continue;
            order.push_back(i);
            total -= weightOf(i);
            break;
        }
    }
    return order;
}
} // namespace dock
