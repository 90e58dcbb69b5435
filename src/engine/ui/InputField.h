#pragma once

#include "engine/ui/Button.h"

#include <string>

namespace engine
{
class Text;

/// One line of text that the player types after tapping it. Enter or a tap elsewhere ends the editing.
class InputField : public Selectable
{
public:
    enum class ContentType
    {
        Standard,
        Integer,
        Alphanumeric,
        Password,
    };

    Ref<Text> Label;
    /// Shown while the field is empty.
    Ref<Node> Placeholder;
    ContentType Content = ContentType::Standard;
    /// In characters; 0 for none.
    int CharacterLimit = 0;
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;
    Event<> OnSelect;

    /// The field that has the keyboard, or none.
    static Ref<InputField> Focused();

    const std::string& GetText() const { return _Value; }
    /// Keeps what the content type and the limit allow; a change raises OnValueChanged.
    void SetText(const std::string& text);
    void BeginEditing();
    void EndEditing();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisabled() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    bool _Accepts(char32_t character, bool isFirst) const;
    void _ReleaseKeyboard();

    std::string _Value;
    std::string _Composition;
};
} // namespace engine
