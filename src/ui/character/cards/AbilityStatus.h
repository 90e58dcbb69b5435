#pragma once

#include "ui/character/cards/CardLookups.h"

class UserDataAbility;
struct MasterDataAbilityRow;

/// One ability of a character. Every part is optional.
class AbilityStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    Ref<engine::Text> Name;
    Ref<engine::Text> Desc;
    Ref<engine::Text> Level;
    Ref<engine::Text> LevelLabel;

    void SetAbility(const UserDataAbility& ability);
    void SetAbility(const Shared<MasterDataAbilityRow>& ability);
    void ClearAbility() { SetAbility(nullptr); }

    void SetDescription(const std::string& desc);
    void SetFaceColor(engine::Color color);
    /// 1 is full colour and 0 grey.
    void SetFaceSaturation(float saturation);
    void SetNameColor(engine::Color color);
    void SetLevelColor(engine::Color color);
};

/// The row that presents a newly learnt ability.
class AbilityStatusAnimation : public AbilityStatus
{
public:
    Ref<engine::Animator> SetAbilityAnimation;

    engine::Task StartOpenAnimationAsync() { return cards::PlayOpenAnimation(SetAbilityAnimation); }
};
