#pragma once

#include "core/Core.h"

#include <functional>

namespace engine
{
class Slider;
class Text;
} // namespace engine

class UserDataCharacter;

/// One row of the cheat screen for one of the player's characters: a slider chooses a level up to its cap, and the set
/// button hands it to the row's owner.
class HomeCheatMenuCharacter : public engine::Component
{
public:
    using LevelCallback = std::function<void(const std::string& id, int level)>;

    Ref<engine::Text> Name;
    Ref<engine::Slider> LvSlider;
    Ref<engine::Text> LvText;

    /// Not called yet: a cheat menu that lists level rows would fill each with this.
    void Reset(const UserDataCharacter& data, LevelCallback callbackOnLvSet);
    void OnLvChange(float value);
    void OnLvSet();

private:
    std::string _Id;
    LevelCallback _CallbackOnLvSet;
};
