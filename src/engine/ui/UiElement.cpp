/*
 * Works out how nodes stand on the screen by descending from the screen itself: ElementOf comes
 * down through a canvas's ancestors, and Collect goes on through its children. Descend copies the
 * parent's element, so that transform, clip, alpha and blocking are inherited, then applies the
 * node's own rectangle, transform and enabled components, in that order. The visibility and hit
 * tests read the finished element and, where needed, its graphic.
 */
#include "engine/ui/UiElement.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace ui_element
{
constexpr float MinVisibleAlpha = 0.004f;

void ApplyTransform(UiElement& element, const Node& node)
{
    // This reads the parent's axes through the reference, so the new axes wait in locals and the
    // origin moves before either is replaced. With a parent axis of length 2, a position of 10
    // moves the origin by 20.
    const auto toScreen = [&element](Vec3 direction) {
        return element.AxisX * direction.x + element.AxisY * direction.y;
    };
    const Vec3 scale = node.LocalScale();
    const Vec2 axisX = toScreen(node.LocalRotation() * Vec3{scale.x, 0.0f, 0.0f});
    const Vec2 axisY = toScreen(node.LocalRotation() * Vec3{0.0f, scale.y, 0.0f});
    element.Origin = element.Origin + toScreen(node.LocalPosition());
    element.AxisX = axisX;
    element.AxisY = axisY;
}

void ApplyFeedback(UiElement& element, const Selectable& control)
{
    const float scale = control.FeedbackScale();
    // Scales about the middle, not the pivot: with the middle at 100, the origin at 60 and a scale
    // of 0.9, the origin goes to 100 - 40 * 0.9 = 64.
    const Vec2 center = element.ToScreen(element.Bounds.Center());
    element.Origin = center + (element.Origin - center) * scale;
    element.AxisX = element.AxisX * scale;
    element.AxisY = element.AxisY * scale;
    element.Brightness *= control.FeedbackBrightness();
    element.Saturation *= control.FeedbackSaturation();
}

void ApplyComponent(UiElement& element, Component& component, PressFeedback feedback)
{
    if (auto* graphic = dynamic_cast<Graphic*>(&component))
    {
        element.Graphic = graphic;
        element.CatchesTouches = element.CatchesTouches || graphic->RaycastTarget;
    }
    else if (const auto* group = dynamic_cast<CanvasGroup*>(&component))
    {
        element.Alpha *= Clamp01(group->Alpha);
        element.BlocksRaycasts = element.BlocksRaycasts && group->BlocksRaycasts;
    }
    else if (dynamic_cast<Mask*>(&component))
    {
        // VisibleBox already honours the clip so far, so a nested mask can only narrow it. The box
        // is upright, so a turned mask clips to the box around it.
        element.Clip = element.VisibleBox();
    }
    else if (dynamic_cast<PointerHandler*>(&component))
    {
        element.CatchesTouches = true;
        const auto* control = dynamic_cast<Selectable*>(&component);
        if (control && feedback == PressFeedback::Shown)
            ApplyFeedback(element, *control);
    }
}

UiElement Descend(const UiElement& parent, Node& node, PressFeedback feedback)
{
    UiElement element = parent;
    element.Node = &node;
    // These belong to one node alone; if inherited, a plain child would draw or catch touches like
    // its parent.
    element.Graphic = nullptr;
    element.CatchesTouches = false;
    if (const Ref<UiRect> rect = node.GetComponent<UiRect>())
    {
        const Vec2 size = rect->SizeWithin(parent.Bounds.Size());
        // The pivot is the zero point of the node's space: a size of 200 with a pivot of 0.25
        // spans -50 to 150.
        const Vec2 min{-size.x * rect->Pivot.x, -size.y * rect->Pivot.y};
        // What was moved or shown since the layout step must not be drawn at its old place.
        rect->Place(parent.Bounds.Min, parent.Bounds.Max);
        element.Bounds = {min, min + size};
    }
    // Reads the local position that Place may just have changed, so it comes after it. Masks and
    // feedback in turn need the finished transform.
    ApplyTransform(element, node);
    for (Component* component : node.Components())
    {
        if (component->IsEnabled())
            ApplyComponent(element, *component, feedback);
    }
    return element;
}

UiElement ElementOf(Ref<Node> node, PressFeedback feedback)
{
    if (node)
        return Descend(ElementOf(node->Parent(), feedback), *node.Get(), feedback);
    UiElement screen;
    screen.Bounds = {{0.0f, 0.0f}, {Ui::Width, Ui::Height}};
    return screen;
}

void Collect(const UiElement& element, PressFeedback feedback, std::vector<UiElement>& elements)
{
    // A node is added before its children, which puts them in front of it. One that neither draws
    // nor catches touches is left out, yet its children are still visited.
    if (element.Graphic || element.CatchesTouches)
        elements.push_back(element);
    for (const Ref<Node>& child : element.Node->Children())
    {
        if (child && child->IsActiveSelf() && !child->GetComponent<Canvas>())
            Collect(Descend(element, *child.Get(), feedback), feedback, elements);
    }
}
} // namespace ui_element

Box UiElement::VisibleBox() const
{
    Box box{ToScreen(Bounds.Min), ToScreen(Bounds.Min)};
    for (const Vec2 fraction : {Vec2{1.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{1.0f, 1.0f}})
    {
        const Vec2 corner = ToScreen(Bounds.At(fraction));
        box = {{std::min(box.Min.x, corner.x), std::min(box.Min.y, corner.y)},
               {std::max(box.Max.x, corner.x), std::max(box.Max.y, corner.y)}};
    }
    return box.Intersection(Clip.value_or(Box{{0.0f, 0.0f}, {Ui::Width, Ui::Height}}));
}

bool UiElement::IsVisible() const
{
    // A rectangle without a size may still hold an overflowing text.
    const Box box = VisibleBox();
    const bool isInView = box.Max.x >= box.Min.x && box.Max.y >= box.Min.y;
    const bool isCollapsed = AxisX.LengthSquared() == 0.0f || AxisY.LengthSquared() == 0.0f;
    return isInView && !isCollapsed && Alpha * (Graphic ? Graphic->Color.a : 1.0f) >= ui_element::MinVisibleAlpha;
}

bool UiElement::CoversScreen() const
{
    // The upright box around a turned rectangle may fill the screen while the rectangle itself
    // leaves the corners open.
    const bool isUpright = AxisX.y == 0.0f && AxisY.x == 0.0f && AxisX.x > 0.0f && AxisY.y > 0.0f;
    if (!Graphic || !isUpright || Alpha < 1.0f)
        return false;
    // Only then the picture's pixels, which may take some work to read.
    const Box box = VisibleBox();
    return box.Min.x <= 0.0f && box.Min.y <= 0.0f && box.Max.x >= Ui::Width && box.Max.y >= Ui::Height &&
           Graphic->IsOpaque();
}

bool UiElement::IsHit(Vec2 position) const
{
    // Inverting the axes lets the test run in the node's own space, so turned rectangles are hit
    // exactly. Axes of length 2 give a determinant of 4, and an offset of 10 becomes 10 * 2 / 4 =
    // 5. Alpha plays no part.
    const float determinant = AxisX.x * AxisY.y - AxisX.y * AxisY.x;
    if (!CatchesTouches || !BlocksRaycasts || determinant == 0.0f || (Clip && !Clip->Contains(position)))
        return false;
    const Vec2 offset = position - Origin;
    return Bounds.Contains({(offset.x * AxisY.y - offset.y * AxisY.x) / determinant,
                            (offset.y * AxisX.x - offset.x * AxisX.y) / determinant});
}

// Needs a Graphic; Ui::Draw passes over elements that have none.
void UiElement::Paint(DrawList& list, bool snapToUnits) const
{
    DrawState state;
    state.Saturation = Graphic->Saturation * Saturation;
    if (Clip)
        state.Clip = Rect{Clip->Min.x, Clip->Min.y, Clip->Size().x, Clip->Size().y};
    list.SetState(state);

    const auto flat = [](Vec2 v) { return Vec3{v.x, v.y, 0.0f}; };
    const Vec2 origin = snapToUnits ? Vec2{std::round(Origin.x), std::round(Origin.y)} : Origin;
    const Color tint{Brightness, Brightness, Brightness, Alpha};
    Painter painter{list, flat(origin), flat(AxisX), flat(AxisY), tint, Graphic->Additive};
    Graphic->Paint(painter, Bounds.Min, Bounds.Max);
}

std::vector<UiElement> CollectElements(const Canvas& canvas, PressFeedback feedback)
{
    std::vector<UiElement> elements;
    ui_element::Collect(ui_element::ElementOf(canvas.GetNode(), feedback), feedback, elements);
    return elements;
}
} // namespace engine
