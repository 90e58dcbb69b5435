#pragma once

#include "core/Core.h"
#include "engine/input/Input.h"

#include <functional>
#include <optional>
#include <utility>

namespace engine
{
class Image;
class Text;
} // namespace engine

/// One button of the audio editor's lists: a timed list of sound banks, played by a click or by the button's
/// shortcut key, lit while what it started is heard.
class AudioEditorPlayerButton : public engine::Component
{
public:
    /// Takes the button's GUID and -1 (up) or +1 (down).
    using OrderCallback = std::function<void(const std::string&, int)>;
    using SelectCallback = std::function<void(const std::string&)>;

    static constexpr engine::Color HighlightTint{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Color PlainTint{1.0f, 1.0f, 1.0f, 1.0f};
    /// The banks' start frames are counted at this rate.
    static constexpr float FramesPerSecond = 60.0f;

    Ref<engine::Text> ShortcutText;
    Ref<engine::Image> ButtonImage;
    Ref<engine::Text> ButtonText;

    /// Start time in seconds after the press, and bank name.
    std::vector<std::pair<float, std::string>> _Banks;
    std::optional<engine::Key> _ShortcutKey;
    std::string _Guid;
    /// The path of the sound asset behind the button.
    std::string _Path;
    OrderCallback _OnOrder;
    /// Makes the asset at _Path the editor's selection.
    SelectCallback _OnSelect;

    void SetButton(const std::string& name, const std::string& guid, OrderCallback onOrder);
    void SetShortcut(engine::Key key);
    void AddBank(int frames, const std::string& bankName);

    void OnPlay();
    void OnSelect();
    void OnRemove();
    void OnOrderUp();
    void OnOrderDown();
    engine::Task Play();

protected:
    void OnFrame() override;
};
