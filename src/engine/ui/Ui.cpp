/*
 * Flattens the canvases into lists of elements, back to front, then draws or answers questions
 * from them. Drawing collects the elements with press feedback applied and the queries without it,
 * so a pressed control may be drawn smaller than the area that the queries report. A list lives
 * only within one call, since its elements hold bare pointers to nodes and graphics. What a
 * full-screen element hides follows from the order alone: the last such element counts, and those
 * before it are hidden.
 */
#include "engine/ui/Ui.h"

#include "engine/render/DrawList.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"

namespace engine
{
namespace ui_queries
{
/// The elements of all canvases, back to front.
std::vector<UiElement> AllElements()
{
    std::vector<UiElement> all;
    for (const Ref<Canvas>& canvas : Canvas::All())
    {
        const std::vector<UiElement> elements = CollectElements(*canvas.Get(), PressFeedback::Ignored);
        all.insert(all.end(), elements.begin(), elements.end());
    }
    return all;
}

// The front-most element that takes the touch settles the answer: if neither it nor an ancestor
// takes presses, the result is none, even when a control lies behind it.
Ref<Node> PressTargetAt(const std::vector<UiElement>& elements, Vec2 position)
{
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
    {
        if (element->IsHit(position))
            return Ui::FindPressTarget(element->Node);
    }
    return nullptr;
}

std::string ShownText(const UiElement& element)
{
    const auto* text = dynamic_cast<const Text*>(element.Graphic);
    return text && element.IsVisible() ? text->PlainText() : std::string();
}

// Joins the visible texts whose nearest press target is this control, so "Buy" and "50" give "Buy
// 50". Words of a control nested inside it are left out.
std::string Caption(const std::vector<UiElement>& elements, const Node* control)
{
    std::string caption;
    for (const UiElement& element : elements)
    {
        const std::string text = ShownText(element);
        if (!text.empty() && Ui::FindPressTarget(element.Node).Get() == control)
            caption += (caption.empty() ? "" : " ") + text;
    }
    return caption;
}

// With a Selectable, its interactable state decides; without one, the node must take presses
// itself, not merely have an ancestor that does.
bool Answers(Node& node)
{
    const Ref<Selectable> control = node.GetComponent<Selectable>();
    return control ? control->IsInteractable() : Ui::FindPressTarget(&node).Get() == &node;
}

const FrameStep layoutStep(Frame::Phase::Simulation, 100, &Ui::UpdateLayout);
} // namespace ui_queries

void Ui::UpdateLayout()
{
    for (const Ref<Canvas>& canvas : Canvas::All())
    {
        if (canvas->IsOutermost())
            LayoutGroup::Rebuild(canvas->GetNode());
    }
}

bool Ui::Draw(DrawList& list)
{
    // The canvas's pixel setting is kept with each element, because painting starts only after
    // every canvas has been gone through.
    struct Shown
    {
        UiElement Element;
        bool PixelPerfect;
    };
    std::vector<Shown> shown;
    size_t first = 0;
    for (const Ref<Canvas>& canvas : Canvas::All())
    {
        for (const UiElement& element : CollectElements(*canvas.Get()))
        {
            if (!element.Graphic || !element.IsVisible())
                continue;
            // A full-screen menu's backdrop hides the screen that it was opened from.
            if (element.CoversScreen())
                first = shown.size();
            // The size was read before this push, so first is the index of the covering element
            // itself: with three shown before it, painting starts at 3, with the cover.
            shown.push_back({element, canvas->PixelPerfect});
        }
    }

    const size_t firstBatch = list.Batches().size();
    for (size_t i = first; i < shown.size(); ++i)
    {
        // Each element's shapes may join those of its kind in other elements that nothing covers between.
        list.Break();
        shown[i].Element.Paint(list, shown[i].PixelPerfect);
    }
    list.Regroup(firstBatch);
    // Without a cover, first is still 0 and that element fails the test, so one check serves both
    // cases. The emptiness test guards the index.
    return !shown.empty() && shown[first].Element.CoversScreen();
}

void Ui::PaintAhead(const Node& root)
{
    Window* const window = Window::Current();
    if (!window)
        return;
    // An Image reaches its texture through a sprite while a RawImage holds it directly, hence two
    // passes with different null checks.
    for (const Ref<Image>& image : root.GetComponentsInChildren<Image>(true))
    {
        if (image->Sprite && image->Sprite->Texture)
            window->Prepare(*image->Sprite->Texture);
    }
    for (const Ref<RawImage>& image : root.GetComponentsInChildren<RawImage>(true))
    {
        if (image->Texture)
            window->Prepare(*image->Texture);
    }
}

std::vector<Ref<Node>> Ui::Raycast(Vec2 position)
{
    std::vector<Ref<Node>> hits;
    for (const UiElement& element : ui_queries::AllElements())
    {
        if (element.IsHit(position))
            hits.insert(hits.begin(), element.Node);
    }
    return hits;
}

std::vector<std::string> Ui::VisibleTexts()
{
    std::vector<std::string> texts;
    for (const UiElement& element : ui_queries::AllElements())
    {
        if (std::string text = ui_queries::ShownText(element); !text.empty())
            texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<Ui::ReachableButton> Ui::ReachableButtons()
{
    using namespace ui_queries;
    // A control whose middle is covered may still be reached nearer an edge.
    static const Vec2 Spots[] = {{0.5f, 0.5f}, {0.5f, 0.1f}, {0.5f, 0.9f}, {0.1f, 0.5f}, {0.9f, 0.5f}};

    const std::vector<UiElement> elements = AllElements();
    std::vector<ReachableButton> buttons;
    for (const UiElement& element : elements)
    {
        const Box box = element.VisibleBox();
        if (!element.CatchesTouches || box.IsEmpty() || !Answers(*element.Node))
            continue;
        // The first spot that reaches the control ends the search, so an element gives at most one
        // entry, with the middle preferred.
        for (const Vec2 spot : Spots)
        {
            if (PressTargetAt(elements, box.At(spot)).Get() != element.Node)
                continue;
            buttons.push_back(
                {element.Node->Name, Caption(elements, element.Node), box.At(spot), box.Min, box.Max, element.Node});
            break;
        }
    }
    return buttons;
}

namespace ui_queries
{
/// Where an element's words stand across the screen: an unwrapped text takes its own width of its rectangle, placed
/// by its alignment; anything else, the whole visible box.
std::pair<float, float> WordsAcross(const UiElement& element, const Box& box)
{
    Text* const text = dynamic_cast<Text*>(element.Graphic);
    if (!text || text->Wrap)
        return {box.Min.x, box.Max.x};
    // Measured in the node's own space: in bounds from -100 to 100, words 80 wide with a factor of
    // 0.5 run from -100 + 120 * 0.5 = -40 to 40. Capping the words at the rectangle's width keeps
    // the free space from going negative.
    const float width = element.Bounds.Max.x - element.Bounds.Min.x;
    const float words = std::min(text->PreferredWidth(), width);
    const float left = element.Bounds.Min.x + (width - words) * AlignmentFactors(text->Align).x;
    const float y = element.Bounds.Min.y;
    const float from = element.ToScreen({left, y}).x;
    const float to = element.ToScreen({left + words, y}).x;
    // A mirrored axis swaps the two ends, hence the inner min and max; the outer ones keep the
    // words within the visible box.
    return {std::max(std::min(from, to), box.Min.x), std::min(std::max(from, to), box.Max.x)};
}
} // namespace ui_queries

std::vector<Ui::ShownBox> Ui::VisibleBoxes(const std::string& name)
{
    std::vector<ShownBox> boxes;
    const std::vector<UiElement> elements = ui_queries::AllElements();
    // As the drawing does, the last element that hides the whole screen hides all drawn before it.
    size_t firstDrawn = 0;
    for (size_t depth = 0; depth < elements.size(); ++depth)
    {
        const UiElement& element = elements[depth];
        if (element.Graphic && element.IsVisible() && element.CoversScreen())
            firstDrawn = depth;
    }
    for (size_t depth = 0; depth < elements.size(); ++depth)
    {
        const UiElement& element = elements[depth];
        const Box box = element.VisibleBox();
        // IsVisible accepts a rectangle without a size, so emptiness is tested as well.
        if (element.Node->Name == name && element.IsVisible() && !box.IsEmpty())
        {
            const auto [left, right] = ui_queries::WordsAcross(element, box);
            // The cover itself does not count as covered: with firstDrawn at 5, depth 4 is marked
            // and depth 5 is not. Without a cover nothing is marked.
            boxes.push_back({box.Min, box.Max, depth, left, right, depth < firstDrawn});
        }
    }
    return boxes;
}

Ui::ShownBox Ui::VisibleBoxOf(const Node& node)
{
    const std::vector<UiElement> elements = ui_queries::AllElements();
    for (size_t depth = 0; depth < elements.size(); ++depth)
    {
        const UiElement& element = elements[depth];
        const Box box = element.VisibleBox();
        if (element.Node == &node && element.IsVisible() && !box.IsEmpty())
        {
            const auto [left, right] = ui_queries::WordsAcross(element, box);
            return {box.Min, box.Max, depth, left, right};
        }
    }
    return {};
}
} // namespace engine
