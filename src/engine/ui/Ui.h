#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class DrawList;
class Node;

/// The interface as the rest of the program sees it: its steps of the frame, its input, and what is on screen.
/// Every position is in canvas units, which are screen pixels from the lower left.
class Ui
{
public:
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 1920.0f;

    /// Where an element lies on the screen: its corners, lower left and upper right.
    struct ShownBox
    {
        Vec2 Min;
        Vec2 Max;
        /// Its place among all the elements drawn, back to front: one drawn later has a greater depth.
        size_t Depth = 0;
        /// For a text on one line, the left and right ends of its words on the screen, where its alignment puts
        /// them within the box; the box's own ends otherwise.
        float WordsLeft = 0.0f;
        float WordsRight = 0.0f;
        /// Whether something drawn after it hides the whole screen, as a fade's cover does once it is opaque.
        bool IsCovered = false;
    };

    /// A control that a tap at Position would reach now, and the part of it that shows.
    struct ReachableButton
    {
        std::string Name;
        std::string Text;
        Vec2 Position;
        Vec2 Min;
        Vec2 Max;
        Ref<Node> Control;
    };

    /// Turns the finger into press, click and drag events.
    static void ProcessInput();
    /// Arranges layout groups and places every rectangle. Runs in every mode, after the late updates.
    static void UpdateLayout();
    /// Appends all canvases, back to front, leaving out what an opaque element over the whole screen hides. True
    /// when there is such an element, so that nothing drawn on the screen before the interface would show.
    static bool Draw(DrawList& list);
    /// Paints the pictures of every image under the node, shown or not, so that the frame which first shows them
    /// need not. Without a window, or for pictures already painted, it does nothing.
    static void PaintAhead(const Node& root);

    /// Every element under the point, front-most first.
    static std::vector<Ref<Node>> Raycast(Vec2 position);
    /// The node whose handlers a press on this element reaches: itself or an ancestor, or none.
    static Ref<Node> FindPressTarget(Ref<Node> element);
    /// Clicks the element's press target as a tap would.
    static void Click(Ref<Node> element);

    /// The strings on screen, without their tags, back to front.
    static std::vector<std::string> VisibleTexts();
    static std::vector<ReachableButton> ReachableButtons();
    /// The visible parts of the elements of nodes with that name, back to front.
    static std::vector<ShownBox> VisibleBoxes(const std::string& name);
    /// The visible part of the node's own element; empty when it has none or it does not show.
    static ShownBox VisibleBoxOf(const Node& node);
};
} // namespace engine
