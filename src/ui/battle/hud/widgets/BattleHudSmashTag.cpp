#include "ui/battle/hud/widgets/BattleHudSmashTag.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/widgets/AnimationHandler.h"

#include <algorithm>
#include <array>

REFLECT(BattleHudSmashTag, engine::Component,
        FIELDS(_OffsetPosition, _RandomPosition, _ChainSmashAnimationGroup, _Smash1stAnimation, _Smash2ndAnimation,
               _Smash3rdAnimation, _Smash2ndMagnificationTextList, _Smash3rdMagnificationTextList));

namespace battle_hud_smash_tag
{
constexpr float MaxTilt = 30.0f;
/// Canvas units for each unit of the hit's direction.
constexpr float Push = 200.0f;
/// What the largest word covers about its place, tilted as far as it goes.
constexpr Vec2 WordBlock{420.0f, 170.0f};
/// The shifts tried in turn for a tag that would meet another: a line up, a line down, then two.
constexpr std::array<float, 5> Shifts{0.0f, 170.0f, -170.0f, 340.0f, -340.0f};
/// Half of what each step's word covers about its place, its multiplier and a tilt either way included: a tag keeps
/// this far inside the screen's edges, so that a smash by a wall or pushed toward it still reads whole.
constexpr std::array<Vec2, 3> WordHalves{Vec2{240.0f, 160.0f}, Vec2{335.0f, 230.0f}, Vec2{460.0f, 280.0f}};

float Within(float at, float half, float size)
{
    return half * 2.0f >= size ? size / 2.0f : std::clamp(at, half, size - half);
}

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
    _WordHalf = WordHalves[0];
    if (chainCount == 1 || chainCount == 2)
    {
        animation = chainCount == 2 ? _Smash3rdAnimation : _Smash2ndAnimation;
        _WordHalf = WordHalves[chainCount];
        Spread(label, chainCount == 2 ? _Smash3rdMagnificationTextList : _Smash2ndMagnificationTextList);
    }
    if (GetNode()->IsActive())
        StartTask(_Play(animation));
    else
        GetNode()->Destroy();
}

std::optional<Vec2> BattleHudSmashTag::Aim() const
{
    const std::optional<Vec2> seen = hud::Project(_OriginalPosition, {engine::Ui::Width, engine::Ui::Height});
    if (!seen)
        return std::nullopt;
    return *seen + _OffsetPosition + _OffsetRandomPosition + _DispVector * battle_hud_smash_tag::Push + _Lift;
}

Vec2 BattleHudSmashTag::OnScreen(Vec2 place) const
{
    using battle_hud_smash_tag::Within;
    return {Within(place.x, _WordHalf.x, engine::Ui::Width), Within(place.y, _WordHalf.y, engine::Ui::Height)};
}

std::optional<Vec2> BattleHudSmashTag::Place() const
{
    const std::optional<Vec2> aim = Aim();
    return aim ? std::optional<Vec2>(OnScreen(*aim)) : std::nullopt;
}

void BattleHudSmashTag::StandClearOf(const std::vector<Ref<BattleHudSmashTag>>& shown)
{
    using namespace battle_hud_smash_tag;
    const std::optional<Vec2> aim = Aim();
    if (!aim)
        return;
    const auto meets = [&](float shift) {
        return std::ranges::any_of(shown, [&](const Ref<BattleHudSmashTag>& other) {
            const std::optional<Vec2> there = other && other.Get() != this ? other->Place() : std::nullopt;
            const Vec2 apart = there.value_or(Vec2{}) - OnScreen(*aim + Vec2{0.0f, shift});
            return there && std::abs(apart.x) < WordBlock.x && std::abs(apart.y) < WordBlock.y;
        });
    };
    const auto clear = std::ranges::find_if_not(Shifts, meets);
    _Lift.y += clear == Shifts.end() ? Shifts.back() : *clear;
}

void BattleHudSmashTag::OnLateFrame()
{
    if (const std::optional<Vec2> place = Place())
        GetRect()->AnchoredPosition = *place;
}

void BattleHudSmashTag::OnDisabled()
{
    if (_IsPlaying)
        GetNode()->Destroy();
}

engine::Task BattleHudSmashTag::_Play(Ref<AnimationHandler> animation)
{
    _IsPlaying = true;
    hud::Show(animation, true);
    while (!animation->IsEnd())
        co_await engine::NextFrame();
    GetNode()->Destroy();
}
