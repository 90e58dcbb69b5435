/*
 * Declares the cards that the window copies, the root they go under and the coroutine that fills
 * and plays it.
 */
#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
}
class AbilityStatus;
class AbilityStatusAnimation;
class SkillStatus;
class SkillStatusAnimation;
class UserDataCharacter;

/// A window that lists a character's magic or abilities and presents the one just learnt at the end.
class SphereSkillUpListWindow : public engine::Component
{
public:
    Ref<SkillStatus> SkillStatusBase;
    Ref<SkillStatusAnimation> SkillStatusAnimationBase;
    Ref<AbilityStatus> AbilityStatusBase;
    // The :: reaches the type, since the field of the same name hides it within the class.
    Ref<::AbilityStatusAnimation> AbilityStatusAnimation;
    Ref<engine::Node> AbilityBlankBase;
    Ref<engine::Node> SkillAbilityRoot;
    Ref<engine::Animator> WindowAnimation;
    Ref<engine::Node> TagAbility, TagSkill;

    // Stands for no id; 0 would be taken as a real one.
    static constexpr int None = -1;

    engine::Task StartWindowAnimationAsyncRequestStart(Shared<UserDataCharacter> character, int newSkillId,
                                                       int newAbilityId);

private:
    REFLECTED;

    // Nodes of the last run's cards, destroyed when the next list is built.
    std::vector<Ref<engine::Node>> _SkillAbilities;
};
