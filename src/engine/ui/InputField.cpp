/*
 * Keeps the text of a single-line field and feeds it from the keyboard while the field has the
 * focus. One shared reference names the focused field, so starting to edit one field ends the
 * editing of another. OnFrame applies the frame's typing through SetText, which filters it and
 * reports changes, and OnLateFrame copies the result into the label.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/object/Reflect.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine
{
namespace input_field
{
constexpr float CaretPeriod = 1.0f;
constexpr char32_t PasswordMask = U'●';
constexpr char32_t LastAscii = 0x7E;

Ref<InputField> focused;
} // namespace input_field

Ref<InputField> InputField::Focused()
{
    return input_field::focused;
}

bool InputField::_Accepts(char32_t character, bool isFirst) const
{
    // Tested before the calls below, because isdigit and isalnum are undefined for values outside
    // the range of unsigned char.
    const bool isAscii = character <= input_field::LastAscii;
    switch (Content)
    {
    case ContentType::Integer: return (isAscii && std::isdigit(character)) || (isFirst && character == U'-');
    case ContentType::Alphanumeric: return isAscii && std::isalnum(character);
    default: return character >= U' ';
    }
}

void InputField::SetText(const std::string& text)
{
    std::u32string kept;
    for (const char32_t character : utf8::Decode(text))
    {
        const bool hasRoom = CharacterLimit <= 0 || std::ssize(kept) < CharacterLimit;
        // The first place is judged by what was kept, not by the input: as an Integer, "a-5"
        // becomes "-5" and "1-2" becomes "12".
        if (hasRoom && _Accepts(character, kept.empty()))
            kept += character;
    }
    const std::string value = utf8::Encode(kept);
    // OnFrame sets the text in every focused frame, so without this the event would be raised even
    // when nothing was typed.
    if (value == _Value)
        return;
    _Value = value;
    OnValueChanged.Raise(value);
}

void InputField::BeginEditing()
{
    if (Focused().Get() == this)
        return;
    // The other field ends first, because ending it turns text input off and clears the shared
    // focus.
    if (Focused())
        Focused()->EndEditing();
    input_field::focused = this;
    Input::SetTextInputActive(true);
    OnSelect.Raise();
}

void InputField::EndEditing()
{
    if (Focused().Get() != this)
        return;
    // The focus is given up before the event, so that a handler can begin editing another field
    // without having it released again.
    _ReleaseKeyboard();
    OnEndEdit.Raise(std::string(_Value));
}

void InputField::_ReleaseKeyboard()
{
    input_field::focused = nullptr;
    _Composition.clear();
    Input::SetTextInputActive(false);
}

void InputField::OnFrame()
{
    if (Focused().Get() != this)
        return;
    const TextInput& keyboard = Input::Text();
    const size_t length = utf8::Length(_Value);
    const size_t erased = std::min<size_t>(keyboard.Backspaces, length);
    // Backspaces act on the old text before the typed characters are added: "abc" with one
    // backspace and "d" gives "abd". The count is capped at the length.
    SetText(utf8::Substring(_Value, 0, length - erased) + keyboard.Typed);
    _Composition = keyboard.Composition;
    // Comes last, so that characters typed in the same frame as Enter are still kept.
    if (keyboard.Submitted)
        EndEditing();
}

void InputField::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        BeginEditing();
}

void InputField::OnDisabled()
{
    Selectable::OnDisabled();
    // Losing the field this way frees the keyboard without raising OnEndEdit.
    if (Focused().Get() == this)
        _ReleaseKeyboard();
}

void InputField::OnLateFrame()
{
    using namespace input_field;
    // The unfinished composition is shown behind the text but is not part of the value.
    std::string shown = _Value + _Composition;
    if (Content == ContentType::Password)
        shown = utf8::Encode(std::u32string(utf8::Length(shown), PasswordMask));

    const bool isFocused = Focused().Get() == this;
    if (Placeholder)
        Placeholder->SetActive(shown.empty() && !isFocused);
    Label->RichText = false;
    Label->Value = shown;
    // The caret shows in the first half of each period: at 3.2 seconds it is visible, at 3.7 it is
    // not.
    Label->ShowCaret = isFocused && std::fmod(Time::RealNow(), CaretPeriod) < CaretPeriod / 2.0f;
}
} // namespace engine

REFLECT_ENUM(engine::InputField::ContentType, Standard, Integer, Alphanumeric, Password);
REFLECT(engine::InputField, engine::Selectable,
        FIELDS(Label, Content, CharacterLimit, OnValueChanged, OnEndEdit, OnSelect), OPTIONAL_FIELDS(Placeholder));
