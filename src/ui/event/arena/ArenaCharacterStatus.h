#pragma once

#include "ui/character/cards/CharacterStatus.h"

class UserDataCharacterTacticsSet;

/// A party member's card on the arena's top page, which names its tactics and opens them.
class ArenaCharacterStatus : public CharacterStatus
{
public:
    Ref<engine::Text> CommandText;
    engine::Color OmakaseColor = engine::Color::White;
    engine::Color CustomColor = engine::Color::FromBytes(255, 196, 64);
    Callback _OnSetting;

    void SetCommand(const Shared<UserDataCharacterTacticsSet>& tactics);
    void SetCallback(Callback on_setting) { _OnSetting = std::move(on_setting); }
    void OnSetting();
};
