#include "ui/battle/hud/widgets/BattleHudSmashTag.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/widgets/AnimationHandler.h"

REFLECT(BattleHudSmashTag, engine::Component,
        FIELDS(_OffsetPosition, _RandomPosition, _ChainSmashAnimationGroup, _Smash1stAnimation, _Smash2ndAnimation,
               _Smash3rdAnimation, _Smash2ndMagnificationTextList, _Smash3rdMagnificationTextList));

namespace battle_hud_smash_tag
{
constexpr float MaxTilt = 30.0f;
/// Canvas units for each unit of the hit's direction.
constexpr float Push = 200.0f;

void Spread(const std::string& label, const std::vector<Ref<engine::Text>>& letters)
{
    for (size_t i = 0; i < letters.size(); ++i)
        letters[i]->SetText(i < label.size() ? label.substr(i, 1) : "");
}
} // namespace battle_hud_smash_tag

void BattleHudSmashTag::Call(const Shared<BattleHudCharacterContext>& character, Vec2 dispVector, int chainCount,
                             float damageRate, bool dispInteger)
{
    using namespace battle_hud_smash_tag;
    _DispVector = dispVector;
    _OriginalPosition = character->DamagePosition;
    _OffsetRandomPosition = hud::Scatter(_RandomPosition);
    for (const Ref<AnimationHandler>& animation : {_Smash1stAnimation, _Smash2ndAnimation, _Smash3rdAnimation})
        hud::Show(animation, false);
    _ChainSmashAnimationGroup->SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(-MaxTilt, MaxTilt)});

    const std::string label = "x" + engine::FormatNumber(damageRate, dispInteger ? "###" : "#.#");
    Ref<AnimationHandler> animation = _Smash1stAnimation;
    if (chainCount == 1 || chainCount == 2)
    {
        animation = chainCount == 2 ? _Smash3rdAnimation : _Smash2ndAnimation;
        Spread(label, chainCount == 2 ? _Smash3rdMagnificationTextList : _Smash2ndMagnificationTextList);
    }
    if (GetNode()->IsActive())
        StartTask(_Play(animation));
    else
        GetNode()->Destroy();
}

void BattleHudSmashTag::OnLateFrame()
{
    if (const std::optional<Vec2> seen = hud::Project(_OriginalPosition, {engine::Ui::Width, engine::Ui::Height}))
        GetRect()->AnchoredPosition =
            *seen + _OffsetPosition + _OffsetRandomPosition + _DispVector * battle_hud_smash_tag::Push;
}

engine::Task BattleHudSmashTag::_Play(Ref<AnimationHandler> animation)
{
    hud::Show(animation, true);
    while (!animation->IsEnd())
        co_await engine::NextFrame();
    GetNode()->Destroy();
}
