#pragma once

#include "core/Core.h"
#include "engine/math/Color.h"
#include "engine/ui/WidgetsFwd.h"

/// One drawn character on a result page: its face, name and stars, a new mark, or the orb and luck that a
/// duplicate brought. A tap opens the character's status.
class GachaResultStatus : public engine::Component
{
public:
    int CharacterID = 0;
    Ref<engine::Image> Face;
    Ref<engine::Text> Title;
    Ref<engine::Text> Name;
    Ref<engine::Image> OrbFace;
    Ref<engine::Node> New;
    Ref<engine::Text> Job_LuckName;
    Ref<engine::Text> Race_OrbName;
    Ref<engine::Node> BravePlus;
    std::vector<Ref<engine::Node>> Star5EffectList;
    std::vector<Ref<engine::Node>> Star4EffectList;
    std::vector<Ref<engine::Node>> Star3EffectList;
    engine::Color Star5TitleColor;
    engine::Color Star5NameColor;
    engine::Color Star4TitleColor;
    engine::Color Star4NameColor;
    engine::Color DefaultTitleColor;
    engine::Color DefaultNameColor;

    void SetGachaMenu(engine::Color star5Title, engine::Color star5Name, engine::Color star4Title,
                      engine::Color star4Name, engine::Color defaultTitle, engine::Color defaultName);
    /// An orb id other than 0 marks a duplicate.
    void SetGachaResult(int characterId, int orbId);
    void Initialize();
    void ClearCharacter();
    void OnClickStatus();
};
