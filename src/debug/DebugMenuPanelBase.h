#pragma once

#include "core/Core.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct FieldInfo;
struct TypeInfo;
} // namespace engine

/// A button of a debug panel: what it does when pressed.
struct DebugAction
{
    std::function<void()> Invoke;
};

/// How the panel base shows one field, beyond what its type says.
struct DebugFieldAttribute
{
    /// A rule and this text in bold above the field.
    std::string Header;
    /// Numbers with a range get a slider.
    bool HasRange = false;
    float Min = 0.0f;
    float Max = 0.0f;
    /// A text, or the texts of a list, become editable.
    bool TextArea = false;
    /// Shown in place of the field's name.
    std::string Tooltip;
    /// A text, or the texts of a list, that may colour parts of themselves with tags.
    bool RichText = false;
};

/// The base of every debug panel: a window whose rows are made from the panel's reflected fields, one control for each
/// by its type, which reads the field every frame and writes back what the developer changed.
class DebugMenuPanelBase : public engine::Component
{
public:
    /// Markers, declared as fields: a row of the following fields side by side, its end, and a field left out.
    struct BeginHorizontal
    {
    };
    struct EndHorizontal
    {
    };
    struct NoDisp
    {
    };

    DebugMenuPanelBase();
    ~DebugMenuPanelBase() override;

    const std::string& Name() const { return _PanelName; }
    void SetName(std::string name) { _PanelName = std::move(name); }
    /// Fractions of the screen's width and height.
    void SetWindowSize(engine::Vec2 size) { _WindowSize = size; }
    /// The window's top left corner, in screen points from the top left.
    void SetWindowPosition(engine::Vec2 position);
    engine::Vec2 WindowPosition() const { return _WindowPosition; }

protected:
    void SetAttribute(std::string_view field, DebugFieldAttribute attribute);

    void OnEnabled() override;
    void OnLateFrame() override;

private:
    struct Row;

    void _Place();
    void _BuildRows();
    void _AddRow(const engine::FieldInfo& field, const Ref<engine::Node>& parent);
    static void _ReadySlider(Row& row);
    static std::unique_ptr<Row> _NewRow(const char* prototype, const Ref<engine::Node>& parent,
                                        const engine::TypeInfo& type, std::function<void*()> address,
                                        std::string caption);
    void _Sync(Row& row);
    void _SyncListElements(Row& row);

    std::string _PanelName = "unnamed";
    engine::Vec2 _WindowSize{0.5f, 0.5f};
    engine::Vec2 _WindowPosition{20.0f, 80.0f};
    std::map<std::string, DebugFieldAttribute, std::less<>> _Attributes;
    bool _HasRows = false;
    std::vector<std::unique_ptr<Row>> _Rows;
    /// The enumeration row whose choice list is open; none when all are closed.
    Row* PopEnum = nullptr;
};

/// The title of a panel's window, by which the developer drags the window about.
class DebugMenuWindowHandle : public engine::PointerHandler
{
public:
    bool TakesDrag(engine::Vec2) const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override;
};
