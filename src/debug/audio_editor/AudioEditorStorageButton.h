#pragma once

#include "core/Core.h"

#include <functional>

namespace engine
{
class Image;
class Text;
} // namespace engine

/// One row of the audio editor's storage panel: a stored set, which it loads or removes by name.
class AudioEditorStorageButton : public engine::Component
{
public:
    using NameCallback = std::function<void(const std::string&)>;

    Ref<engine::Image> ButtonImage;
    Ref<engine::Text> ButtonText;

    std::string _SaveDataName;
    NameCallback _OnLoad;
    NameCallback _OnRemove;

    void SetButton(const std::string& name, NameCallback onLoad, NameCallback onRemove);
    /// The current set, the one last saved or loaded, is lit.
    void SetCurrent(bool isCurrent);
    void OnLoad();
    void OnRemove();
};
