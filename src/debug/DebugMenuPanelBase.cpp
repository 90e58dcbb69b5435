/*
 * Builds a debug window's rows from the reflected fields of a panel class and keeps each control
 * and its field in step. Rows are made once, when the panel is first enabled: _AddRow picks a
 * control from the field's type and attribute. After that _Sync visits them every late frame and
 * tells a developer's edit from a change in code by comparing the control with what it last held.
 * Fields are reached through an address function and type information, so the same code serves any
 * panel.
 */
#include "debug/DebugMenuPanelBase.h"

#include "debug/DebugMenu.h"
#include "engine/object/ClassInfo.h"
#include "engine/object/Reflect.h"
#include "engine/scene/Template.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fmt/format.h>

REFLECT(DebugAction, void);
REFLECT(DebugMenuPanelBase::BeginHorizontal, void);
REFLECT(DebugMenuPanelBase::EndHorizontal, void);
REFLECT(DebugMenuPanelBase::NoDisp, void);
REFLECT(DebugMenuPanelBase, engine::Component);
REFLECT(DebugMenuWindowHandle, engine::Component);

namespace debug_menu_panel_base
{
using Kind = engine::TypeInfo::Kind;

// The values index the Prototypes table in _AddRow, so a control added or moved here needs the
// same change there.
enum class Control
{
    Toggle,
    Number,
    Slider,
    Label,
    Text,
    Action,
    Vector,
    Choice,
    List,
    Unknown,
};

bool IsRecord(const engine::TypeInfo& type, const std::type_info& record)
{
    // Class is tested first because it is dereferenced for the comparison.
    return type.Is == Kind::Record && type.Class && *type.Class == record;
}

bool IsNumber(const engine::TypeInfo& type)
{
    return type.Is == Kind::Integer || type.Is == Kind::Float;
}

int64_t ReadInteger(const void* address, const engine::TypeInfo& type)
{
    switch (type.Bytes)
    {
    // Both sides promote to int, so the byte 0xFF reads as -1 when signed and as 255 when not.
    case 1: return type.IsSigned ? *static_cast<const int8_t*>(address) : *static_cast<const uint8_t*>(address);
    case 2: return type.IsSigned ? *static_cast<const int16_t*>(address) : *static_cast<const uint16_t*>(address);
    case 4: return type.IsSigned ? *static_cast<const int32_t*>(address) : *static_cast<const uint32_t*>(address);
    default: return *static_cast<const int64_t*>(address);
    }
}

void WriteInteger(void* address, const engine::TypeInfo& type, int64_t value)
{
    // Signedness doesn't matter when storing, since the low bits are the same either way. A value
    // too wide for the field loses its high bits: 300 written to one byte is kept as 44, and the
    // text field then shows 44 at the next sync.
    switch (type.Bytes)
    {
    case 1: *static_cast<int8_t*>(address) = static_cast<int8_t>(value); break;
    case 2: *static_cast<int16_t*>(address) = static_cast<int16_t>(value); break;
    case 4: *static_cast<int32_t*>(address) = static_cast<int32_t>(value); break;
    default: *static_cast<int64_t*>(address) = value; break;
    }
}

/// The plain decimal form of a number field.
std::string NumberText(const void* address, const engine::TypeInfo& type)
{
    if (type.Is == Kind::Float)
        return fmt::format("{}", *static_cast<const float*>(address));
    return std::to_string(ReadInteger(address, type));
}

std::optional<int64_t> ParseInteger(const std::string& text)
{
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one number in range. An empty text, "12a", " 12" and "+5" are all
    // refused, as is a value that overflows 64 bits.
    return error == std::errc() && stop == end && !text.empty() ? std::optional(value) : std::nullopt;
}

std::optional<float> ParseFloat(const std::string& text)
{
    // strtof skips leading spaces by itself, so they are refused here; the check of where it
    // stopped refuses anything left over at the end, such as "1.5x".
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    char* stop = nullptr;
    const float value = std::strtof(text.c_str(), &stop);
    return stop == text.c_str() + text.size() ? std::optional(value) : std::nullopt;
}

/// Writes the text into the number when it parses as one of its type; false otherwise.
bool WriteNumber(void* address, const engine::TypeInfo& type, const std::string& text)
{
    if (type.Is == Kind::Float)
    {
        const auto value = ParseFloat(text);
        // A text that doesn't parse leaves the number as it was.
        if (value)
            *static_cast<float*>(address) = *value;
        return value.has_value();
    }
    const auto value = ParseInteger(text);
    if (value)
        WriteInteger(address, type, *value);
    return value.has_value();
}

Control ControlOf(const engine::TypeInfo& type, const DebugFieldAttribute& attribute)
{
    if (type.Is == Kind::Bool)
        return Control::Toggle;
    // A range matters only to numbers, and to lists of them through their elements; TextArea
    // matters only to strings in the same way.
    if (IsNumber(type))
        return attribute.HasRange ? Control::Slider : Control::Number;
    if (type.Is == Kind::String)
        return attribute.TextArea ? Control::Text : Control::Label;
    if (type.Is == Kind::Enum)
        return Control::Choice;
    if (IsRecord(type, typeid(DebugAction)))
        return Control::Action;
    if (IsRecord(type, typeid(engine::Vec2)) || IsRecord(type, typeid(engine::Vec3)))
        return Control::Vector;
    // A list needs elements that a single row can show, which means numbers or strings. A list of
    // anything else falls through to Unknown and shows its caption alone.
    if (type.Is == Kind::List && type.Element && (IsNumber(*type.Element) || type.Element->Is == Kind::String))
        return Control::List;
    return Control::Unknown;
}

/// An enumeration's names in the order of their values.
std::vector<std::pair<std::string_view, int64_t>> SortedValues(const engine::TypeInfo& type)
{
    // This is a copy, so sorting leaves the registered enumeration in its own order. The sort is
    // stable, so two names with the same value keep their relative order.
    auto values = engine::RequireEnum(*type.Class).Values;
    std::ranges::stable_sort(values, {}, &std::pair<std::string_view, int64_t>::second);
    return values;
}

Ref<engine::Text> TextNamed(const Ref<engine::Node>& row, std::string_view name)
{
    // The result is empty when the row has no node of that name, which is why callers test it
    // where the prototype may lack one.
    const Ref<engine::Node> node = row->FindDescendant(name);
    return node ? node->GetComponent<engine::Text>() : nullptr;
}

} // namespace debug_menu_panel_base

/// One control and the field that it shows. A list's elements are rows of their own below it.
struct DebugMenuPanelBase::Row
{
    debug_menu_panel_base::Control Control = debug_menu_panel_base::Control::Unknown;
    // Not owned: the type information has to outlive the row.
    const engine::TypeInfo* Type = nullptr;
    // A function and not a stored pointer, because a list may move its elements when it grows.
    // Each sync asks for the address again.
    std::function<void*()> Address;
    std::string Caption;
    Ref<engine::Node> Node;
    // A vector has one for each component, in the order x, y, z.
    std::vector<Ref<engine::InputField>> Inputs;
    /// What each text field held at the end of the last frame, so that typing is told from a change in code.
    std::vector<std::string> Seen;
    Ref<engine::Toggle> Toggle;
    // What the toggle showed at the last sync. A difference from it means a click, not a change in
    // code; SeenSlider does the same for sliders.
    bool SeenOn = false;
    Ref<engine::Slider> Slider;
    float SeenSlider = 0.0f;
    Ref<engine::Text> Value;
    Ref<engine::Button> Button;
    Ref<engine::Node> Choices;
    bool IsTextArea = false;
    bool IsRichText = false;
    /// The range of a list's sliders, handed on to its elements.
    bool HasRange = false;
    float Min = 0.0f;
    float Max = 0.0f;
    /// An editable text of a list shows its caption followed by its own text.
    bool IsListText = false;
    // True until the first sync, which loads the field into the control instead of taking the
    // prototype's content for an edit.
    bool IsFresh = true;
    std::vector<std::unique_ptr<Row>> Elements;
};

// Defined below Row because destroying the rows that the panel owns needs the complete type.
DebugMenuPanelBase::DebugMenuPanelBase() = default;
DebugMenuPanelBase::~DebugMenuPanelBase() = default;

void DebugMenuPanelBase::SetWindowPosition(engine::Vec2 position)
{
    _WindowPosition = position;
    _Place();
}

void DebugMenuPanelBase::SetAttribute(std::string_view field, DebugFieldAttribute attribute)
{
    // A second attribute for the same field replaces the first. Rows copy their attribute while
    // they are built, so one set after the panel was first enabled changes nothing on screen.
    _Attributes.insert_or_assign(std::string(field), std::move(attribute));
}

void DebugMenuPanelBase::_Place()
{
    const Ref<engine::UiRect> rect = GetNode()->GetComponent<engine::UiRect>();
    if (!rect)
        return;
    // A window dragged beyond the right or the bottom edge comes back to the left or the top.
    if (_WindowPosition.x > engine::Ui::Width)
        _WindowPosition.x = 0.0f;
    if (_WindowPosition.y > engine::Ui::Height)
        _WindowPosition.y = 0.0f;
    // Anchored at the top left corner, where the interface's y axis points up, so the downward
    // position is negated: (100, 50) is placed at (100, -50). The size is a fraction of the
    // screen.
    rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0.0f, 1.0f};
    rect->AnchoredPosition = {_WindowPosition.x, -_WindowPosition.y};
    rect->SizeDelta = {engine::Ui::Width * _WindowSize.x, engine::Ui::Height * _WindowSize.y};
}

void DebugMenuPanelBase::OnEnabled()
{
    _Place();
    if (const Ref<engine::Text> title = debug_menu_panel_base::TextNamed(GetNode(), "WindowTitle"))
        title->SetText(_PanelName);
    // Without the flag, each hiding and showing of the window would add another full set of rows.
    if (!_HasRows)
    {
        _HasRows = true;
        _BuildRows();
    }
}

void DebugMenuPanelBase::_BuildRows()
{
    const engine::ClassInfo& own = engine::ClassOf(*this);
    // A class's field list begins with the fields it inherits, so starting at the base's count
    // leaves only those that the derived panels declare.
    const size_t inherited = engine::ClassOf<DebugMenuPanelBase>().Fields.size();
    // A stack of containers: the last entry takes the next row. BeginHorizontal pushes a line and
    // EndHorizontal returns to the container around it, so lines can be nested.
    std::vector<Ref<engine::Node>> parents{GetNode()->FindDescendant("Content")};
    for (size_t index = inherited; index < own.Fields.size(); ++index)
    {
        const engine::FieldInfo& field = own.Fields[index];
        using debug_menu_panel_base::IsRecord;
        if (IsRecord(*field.Type, typeid(NoDisp)))
        {
            // The marker hides the one field declared after it: this step moves onto that field
            // and the loop's own step moves past it.
            ++index;
            continue;
        }
        if (IsRecord(*field.Type, typeid(BeginHorizontal)))
        {
            const Ref<engine::Node> line =
                engine::Instantiate(DebugMenu::Instance()->RowPrototypes->FindChild("Line"), parents.back());
            line->SetActive(true);
            parents.push_back(line);
            continue;
        }
        if (IsRecord(*field.Type, typeid(EndHorizontal)))
        {
            // The content node at the bottom stays, so a surplus EndHorizontal has no effect and
            // parents.back() is valid throughout.
            if (parents.size() > 1)
                parents.pop_back();
            continue;
        }
        _AddRow(field, parents.back());
    }
}

std::unique_ptr<DebugMenuPanelBase::Row> DebugMenuPanelBase::_NewRow(const char* prototype,
                                                                     const Ref<engine::Node>& parent,
                                                                     const engine::TypeInfo& type,
                                                                     std::function<void*()> address,
                                                                     std::string caption)
{
    // Does the part that field rows and list elements have in common. The control kind and the
    // range are left at their defaults for the caller to fill in.
    auto made = std::make_unique<Row>();
    Row& row = *made;
    row.Type = &type;
    row.Address = std::move(address);
    row.Caption = std::move(caption);
    row.Node = engine::Instantiate(DebugMenu::Instance()->RowPrototypes->FindChild(prototype), parent);
    // The copy is switched on explicitly, so the prototype itself may stay hidden.
    row.Node->SetActive(true);
    if (const Ref<engine::Text> label = debug_menu_panel_base::TextNamed(row.Node, "Caption"))
        label->SetText(row.Caption);
    for (const Ref<engine::InputField>& input : row.Node->GetComponentsInChildren<engine::InputField>())
        row.Inputs.push_back(input);
    return made;
}

void DebugMenuPanelBase::_ReadySlider(Row& row)
{
    row.Slider = row.Node->GetComponentInChildren<engine::Slider>();
    // Min and Max must already be set on the row, so both callers assign them before coming here.
    row.Slider->MinValue = row.Min;
    row.Slider->MaxValue = row.Max;
    row.Value = debug_menu_panel_base::TextNamed(row.Node, "Value");
}

void DebugMenuPanelBase::_AddRow(const engine::FieldInfo& field, const Ref<engine::Node>& parent)
{
    using namespace debug_menu_panel_base;
    const auto found = _Attributes.find(field.Name);
    // A field without an attribute gets a default one: no header, no range, and its own name as
    // the caption.
    const DebugFieldAttribute attribute = found != _Attributes.end() ? found->second : DebugFieldAttribute{};
    if (!attribute.Header.empty())
    {
        const Ref<engine::Node> header =
            engine::Instantiate(DebugMenu::Instance()->RowPrototypes->FindChild("Header"), parent);
        header->SetActive(true);
        TextNamed(header, "Caption")->SetText(attribute.Header);
    }
    // Yields the start of the whole derived object, which need not be where its DebugMenuPanelBase
    // part begins.
    void* record = dynamic_cast<void*>(this);
    const engine::TypeInfo& type = *field.Type;
    // The field is captured by reference, so the class's field list must stay in place for as long
    // as the row exists.
    std::function<void*()> address = [record, &field] { return field.In(record); };
    std::string caption = attribute.Tooltip.empty() ? std::string(field.Name) : attribute.Tooltip;
    const Control control = ControlOf(type, attribute);
    // Indexed by Control. Text and Vector start from the Number prototype because they too need a
    // text field, and Unknown borrows the Label.
    static constexpr const char* Prototypes[] = {"Toggle", "Number", "Slider", "Label", "Number",
                                                 "Button", "Number", "Choice", "Group", "Label"};
    Row& row = *_Rows.emplace_back(
        _NewRow(Prototypes[static_cast<int>(control)], parent, type, std::move(address), std::move(caption)));
    row.Control = control;
    row.IsTextArea = attribute.TextArea;
    row.IsRichText = attribute.RichText;
    row.HasRange = attribute.HasRange;
    row.Min = attribute.Min;
    row.Max = attribute.Max;
    if (const Ref<engine::Text> label = TextNamed(row.Node, "Caption"); label && control == Control::Label)
        label->RichText = attribute.RichText;
    // Scripts and the picture of a screen find a control by its field's name.
    row.Node->Name = std::string(field.Name);
    // A vector row still has a single text field at this point, so its first component takes the
    // field's name.
    if (row.Inputs.size() == 1)
        row.Inputs[0]->GetNode()->Name = row.Node->Name;
    switch (control)
    {
    case Control::Toggle:
        row.Toggle = row.Node->GetComponent<engine::Toggle>();
        // The toggle is loaded here because _Sync makes no use of the fresh flag for it. Otherwise
        // a prototype that is switched on would look like a click and overwrite the field.
        row.SeenOn = *static_cast<bool*>(row.Address());
        row.Toggle->SetIsOn(row.SeenOn);
        row.Node->GetComponentInChildren<engine::Text>()->SetText(row.Caption);
        break;
    case Control::Slider: _ReadySlider(row); break;
    case Control::Vector: {
        // The prototype has one text field; a vector has one for each component.
        const Ref<engine::Node> first = row.Inputs.at(0)->GetNode();
        const int components = IsRecord(type, typeid(engine::Vec3)) ? 3 : 2;
        for (int extra = 1; extra < components; ++extra)
            row.Inputs.push_back(engine::Instantiate(first, row.Node)->GetComponent<engine::InputField>());
        break;
    }
    case Control::Action: {
        row.Button = row.Node->GetComponent<engine::Button>();
        TextNamed(row.Node, "Label")->SetText(row.Caption);
        // The address is taken once, so the action must stay where it is. Invoke is looked up at
        // each click, so it may be set or replaced after the row is built.
        auto* action = static_cast<DebugAction*>(row.Address());
        row.Button->OnClick.Add(this, [action] {
            if (action->Invoke)
                action->Invoke();
        });
        break;
    }
    case Control::Choice: {
        // A name of more than seven letters that begins "NoLabel" shows the value alone.
        if (field.Name.size() > 7 && field.Name.starts_with("NoLabel"))
            row.Node->FindDescendant("Caption")->SetActive(false);
        row.Button = row.Node->FindDescendant("Current")->GetComponent<engine::Button>();
        row.Choices = row.Node->FindDescendant("Choices");
        // _Rows owns each row through a pointer, so this address stays valid as more rows are
        // added.
        Row* self = &row;
        // One choice list is open in a panel at a time: opening one closes the one that was open.
        row.Button->OnClick.Add(this, [this, self] {
            // Decided before PopEnum changes. Pressing the button of the list that is already open
            // makes this false, so the press closes it.
            const bool isOpening = PopEnum != self;
            if (PopEnum)
                PopEnum->Choices->SetActive(false);
            PopEnum = isOpening ? self : nullptr;
            self->Choices->SetActive(isOpening);
        });
        for (const auto& [name, value] : SortedValues(type))
        {
            const Ref<engine::Node> choice =
                engine::Instantiate(DebugMenu::Instance()->RowPrototypes->FindChild("Button"), row.Choices);
            choice->SetActive(true);
            choice->Name = std::string(name);
            TextNamed(choice, "Label")->SetText(std::string(name));
            choice->GetComponent<engine::Button>()->OnClick.Add(this, [this, self, value] {
                // Only the field is written; the button's label follows when _Sync next reads the
                // field.
                WriteInteger(self->Address(), *self->Type, value);
                self->Choices->SetActive(false);
                // Left set, it would make the next press of this row's button count as closing a
                // list that is already hidden.
                PopEnum = nullptr;
            });
        }
        row.Choices->SetActive(false);
        break;
    }
    case Control::Unknown: TextNamed(row.Node, "Caption")->SetText(row.Caption); break;
    default: break;
    }
}

namespace debug_menu_panel_base
{
/// Keeps a text field and its value in step: what the developer typed is written back when it parses, and a value
/// changed elsewhere replaces a text that parses. A float's text that ends in a point is left alone while typed.
void SyncText(const Ref<engine::InputField>& input, std::string& seen, bool isFresh, const std::string& valueText,
              const std::function<bool(const std::string&)>& write,
              const std::function<bool(const std::string&)>& parses, bool keepsPoint)
{
    // An edit wins over a change in code made in the same frame. Typing "-" over 5 fails to parse,
    // so the field stays 5. In the next frame the text equals seen but still doesn't parse, so it
    // is left for the developer to finish as "-3".
    std::string current = input->GetText();
    if (isFresh)
        current = valueText;
    else if (current != seen)
        write(current);
    else if (current != valueText && parses(current) && !(keepsPoint && current.ends_with('.')))
        current = valueText;
    // Compared first, so a field whose text is already right isn't set again each frame.
    if (current != input->GetText())
        input->SetText(current);
    // Holds the text after any replacement, so a value put in by code isn't taken for typing in
    // the next frame.
    seen = current;
}
} // namespace debug_menu_panel_base

void DebugMenuPanelBase::OnLateFrame()
{
    // Only the panel's own rows are walked here; a list row syncs its elements itself.
    for (const std::unique_ptr<Row>& row : _Rows)
        _Sync(*row);
}

void DebugMenuPanelBase::_Sync(Row& row)
{
    using namespace debug_menu_panel_base;
    const bool isFresh = std::exchange(row.IsFresh, false);
    // Done at each sync because a vector row gains its further text fields after it is created.
    row.Seen.resize(row.Inputs.size());
    void* address = row.Address();
    const engine::TypeInfo& type = *row.Type;
    switch (row.Control)
    {
    case Control::Toggle: {
        bool& value = *static_cast<bool*>(address);
        // Compared with the last state shown and not with the field: if the toggle moved, the
        // developer clicked and the field follows. If only the field differs, code changed it and
        // the toggle follows.
        if (row.Toggle->IsOn() != row.SeenOn)
            value = row.Toggle->IsOn();
        else if (row.Toggle->IsOn() != value)
            row.Toggle->SetIsOn(value);
        row.SeenOn = row.Toggle->IsOn();
        break;
    }
    case Control::Number: {
        const auto write = [address, &type](const std::string& text) { return WriteNumber(address, type, text); };
        const auto parses = [&type](const std::string& text) {
            return type.Is == Kind::Float ? ParseFloat(text).has_value() : ParseInteger(text).has_value();
        };
        // Only a float may keep a trailing point: "1." already parses as 1 and would be cut to "1"
        // before the decimals could be typed.
        SyncText(row.Inputs[0], row.Seen[0], isFresh, NumberText(address, type), write, parses, type.Is == Kind::Float);
        break;
    }
    case Control::Slider: {
        const bool isFloat = type.Is == Kind::Float;
        // A fresh slider still holds the prototype's value, which must not reach the field.
        if (!isFresh && row.Slider->Value() != row.SeenSlider)
        {
            if (isFloat)
                *static_cast<float*>(address) = row.Slider->Value();
            else
                WriteInteger(address, type, engine::ToInt<int64_t>(row.Slider->Value()));
        }
        else
            row.Slider->SetValueWithoutNotify(isFloat ? *static_cast<float*>(address)
                                                      : static_cast<float>(ReadInteger(address, type)));
        // Read back from the slider and not from the field, because the slider may hold another
        // value than it was given, such as one limited to its range. Comparing with the field
        // would then look like a drag and overwrite it.
        row.SeenSlider = row.Slider->Value();
        row.Value->SetText(isFloat ? fmt::format("{:.3f}", *static_cast<float*>(address))
                                   : std::to_string(ReadInteger(address, type)));
        break;
    }
    // The string itself takes the place of the caption set when the row was made, so a plain
    // string field shows its content without its name.
    case Control::Label: TextNamed(row.Node, "Caption")->SetText(*static_cast<std::string*>(address)); break;
    case Control::Text: {
        auto& value = *static_cast<std::string*>(address);
        const auto write = [&value](const std::string& text) {
            value = text;
            return true;
        };
        // Any string is valid, so a change made in code always replaces the text shown.
        SyncText(row.Inputs[0], row.Seen[0], isFresh, value, write, [](const std::string&) { return true; }, false);
        if (row.IsListText)
            TextNamed(row.Node, "Caption")->SetText(row.Caption + value);
        break;
    }
    case Control::Vector: {
        // Relies on the vector holding its components as consecutive floats, with Inputs having no
        // more entries than the vector has components.
        auto* components = static_cast<float*>(address);
        for (size_t index = 0; index < row.Inputs.size(); ++index)
        {
            float& component = components[index];
            const auto write = [&component](const std::string& text) {
                const auto value = ParseFloat(text);
                if (value)
                    component = *value;
                return value.has_value();
            };
            SyncText(
                row.Inputs[index], row.Seen[index], isFresh, fmt::format("{}", component), write,
                [](const std::string& text) { return ParseFloat(text).has_value(); }, false);
        }
        break;
    }
    case Control::Choice:
        // Read from the field at each sync, so a pick from the list and a change in code both show
        // up.
        TextNamed(row.Button->GetNode(), "Label")
            ->SetText(engine::RequireEnum(*type.Class).NameOf(ReadInteger(address, type)));
        break;
    case Control::List: _SyncListElements(row); break;
    default: break;
    }
}

void DebugMenuPanelBase::_SyncListElements(Row& row)
{
    using namespace debug_menu_panel_base;
    const engine::TypeInfo& list = *row.Type;
    const engine::TypeInfo& element = *list.Element;
    const size_t count = list.Size(row.Address());
    // Only a change in the number of elements rebuilds the rows. Changed values under the same
    // count are picked up by the rows already there.
    if (row.Elements.size() != count)
    {
        // The nodes go first, while the rows that refer to them still exist.
        for (const std::unique_ptr<Row>& old : row.Elements)
            old->Node->Destroy();
        row.Elements.clear();
        for (size_t index = 0; index < count; ++index)
        {
            const bool isText = element.Is == Kind::String;
            const bool isSlider = !isText && row.HasRange;
            // An editable string uses the Number prototype for its text field, just as a single
            // Text row does.
            const char* prototype = isSlider ? "Slider" : !isText ? "Number" : row.IsTextArea ? "Number" : "Label";
            // Asks for the list's address anew and then for the element, so it holds even after
            // the list has moved its storage. The index is in range because the rows are rebuilt
            // to the current count before any of them is synced.
            std::function<void*()> address = [listAddress = row.Address, &list, index] {
                return list.At(listAddress(), index);
            };
            // Numbers are told apart by their index, as in "Speed 0" and "Speed 1" for the caption
            // "Speed"; strings get the caption alone.
            auto made = _NewRow(prototype, row.Node, element, std::move(address),
                                isText ? row.Caption : fmt::format("{} {}", row.Caption, index));
            made->Control = isSlider         ? Control::Slider
                            : !isText        ? Control::Number
                            : row.IsTextArea ? Control::Text
                                             : Control::Label;
            made->HasRange = row.HasRange;
            made->Min = row.Min;
            made->Max = row.Max;
            made->IsListText = made->Control == Control::Text;
            if (isSlider)
                _ReadySlider(*made);
            if (made->Control == Control::Label)
                TextNamed(made->Node, "Caption")->RichText = row.IsRichText;
            row.Elements.push_back(std::move(made));
        }
    }
    // Rows made just now are filled in the same frame. The recursion goes one level deep, since
    // ControlOf accepts no lists of lists.
    for (const std::unique_ptr<Row>& item : row.Elements)
        _Sync(*item);
}

void DebugMenuWindowHandle::OnDrag(const engine::PointerEvent& event)
{
    // The window's position counts downwards from the top, the pointer's upwards from the bottom.
    const Ref<DebugMenuPanelBase> panel = GetNode()->GetComponentInParent<DebugMenuPanelBase>();
    // A drag of 4 to the right and 10 up takes the window from (100, 50) to (104, 40). Setting the
    // position also places the window, so it follows the pointer at once.
    panel->SetWindowPosition(panel->WindowPosition() + engine::Vec2{event.Delta.x, -event.Delta.y});
}
