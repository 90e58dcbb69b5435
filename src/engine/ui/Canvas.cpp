/*
 * Keeps a list of the enabled canvases in the order of their enabling, from which All derives the
 * drawing order, and answers questions about a node by walking up its parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine
{
namespace canvas
{
std::vector<Ref<Canvas>> enabled;
} // namespace canvas

std::vector<Ref<Canvas>> Canvas::All()
{
    std::erase_if(canvas::enabled, [](const Ref<Canvas>& entry) { return !entry; });
    const auto orderOf = [](const Ref<Canvas>& entry) { return entry->SortOrder; };
    std::vector<Ref<Canvas>> all;
    // Inserting behind entries of equal order keeps their order of enabling: A(0), B(5), C(0)
    // become A, C, B.
    for (const Ref<Canvas>& entry : canvas::enabled)
        all.insert(std::ranges::upper_bound(all, entry->SortOrder, {}, orderOf), entry);
    return all;
}

bool Canvas::IsOutermost() const
{
    for (Ref<Node> node = GetNode()->Parent(); node; node = node->Parent())
    {
        // A canvas above counts here even if it is disabled.
        if (node->GetComponent<Canvas>())
            return false;
    }
    return true;
}

void Canvas::OnEnabled()
{
    canvas::enabled.emplace_back(this);
}

void Canvas::OnDisabled()
{
    std::erase_if(canvas::enabled, [this](const Ref<Canvas>& entry) { return !entry || entry.Get() == this; });
}

bool CanvasGroup::AllowsInteraction(Ref<Node> node)
{
    for (; node; node = node->Parent())
    {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        // A disabled group has no say, and an interactable one cannot override a group further up
        // that is switched off.
        if (group && group->IsEnabled() && !group->Interactable)
            return false;
    }
    return true;
}
} // namespace engine

REFLECT(engine::Canvas, engine::Component, FIELDS(SortOrder, PixelPerfect));
REFLECT(engine::CanvasGroup, engine::Component, FIELDS(Alpha, Interactable, BlocksRaycasts));
REFLECT(engine::Mask, engine::Component);
