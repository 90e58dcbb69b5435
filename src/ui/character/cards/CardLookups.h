#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/EventTypes.h"

namespace engine
{
class Animator;
}
struct MasterDataCharacterRow;

/// The kind of limited-time event whose bonus characters a screen marks.
enum class RaidType
{
    NONE,
    RAID,
    RANKING,
    DEFENCE
};

struct GenderTypeHelper
{
    static std::string GetString(int gender);
};

/// What the cards of characters and of players have in common.
namespace cards
{
/// The face of the character, or of its brave form.
Shared<engine::Sprite> FaceOf(const MasterDataCharacterRow& character, bool isBreak);

/// The character's mark in the open events of that kind; NONE outside them.
BONUSICON_TYPE EventBonusIconOf(const MasterDataCharacterRow& character, RaidType event);

/// Shows the green or the orange mark, or neither, by the character's bonus in the open events of that kind.
void ShowEventBonus(const Shared<MasterDataCharacterRow>& character, RaidType event, const Ref<engine::Image>& green,
                    const Ref<engine::Image>& orange);

/// The luck of one of the player's own characters, with the boost of a VIP course.
struct OwnLuck
{
    explicit OwnLuck(int luck);

    int Value = 0;
    engine::Color Color = engine::Color::White;
};

/// The first kind of running event, raid before ranking before defence, that has bonus characters now.
RaidType RunningBonusEvent();

/// Fires the row's opening animation, if it has one, and waits for it.
engine::Task PlayOpenAnimation(Ref<engine::Animator> animator);
} // namespace cards
