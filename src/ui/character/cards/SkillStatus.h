#pragma once

#include "ui/character/cards/CardLookups.h"
#include "userdata/UserDataCharacter.h"

struct MasterDataActiveSkillRow;

/// The parts that every row of an active skill has. All are optional.
class SkillRowBase : public engine::Component
{
public:
    Ref<engine::Image> Face;
    std::vector<Ref<engine::Image>> Manas;
    Ref<engine::Text> Name;
    Ref<engine::Text> Desc;

protected:
    void ShowBasics(int iconId, int mana, const std::string& name, const std::string& description);
};

/// One active skill, with what the character's equipment makes of it.
class SkillStatus : public SkillRowBase
{
public:
    Ref<engine::Text> LegendaryDesc;
    Ref<engine::Text> Level;
    Ref<engine::Text> LevelLabel;
    engine::Color LevelColor = engine::Color::White;
    engine::Color LegendaryColor{1, 0.5f, 0};
    float NormalHeight = 150;
    float LegendaryHeight = 240;
    /// Greys the row out, for a skill that the character cannot use yet.
    bool IsSkillUnReleased = false;

    void ClearSkill();
    void SetSkill(const UserDataActiveSkill& skill, const UserDataEquipments& equipments = {});
    void SetSkill(const Shared<MasterDataActiveSkillRow>& skill);
    void SetFaceColor(engine::Color color);

private:
    struct EquipmentEffect
    {
        bool IsStrong = false; ///< it counts one level higher
        int Legend = 0;        ///< 1 lowers its mana; above that, the passive skill with the legendary effect
    };

    void ShowSkill(const MasterDataActiveSkillRow& skill, EquipmentEffect effect);
    void ShowLegendaryEffect(int legend);
    void ApplyColors(EquipmentEffect effect);

    // Taken from the layout's texts before they are first recoloured.
    engine::Color NameColor;
    engine::Color DescColor;
    bool _IsColorSet = false;
};

/// The row that presents a newly learnt skill.
class SkillStatusAnimation : public SkillRowBase
{
public:
    Ref<engine::Animator> SetSkillAnimation;

    void ClearSkill() { ShowBasics(0, 0, "", ""); }
    void SetSkill(const Shared<MasterDataActiveSkillRow>& skill);
    engine::Task StartOpenAnimationAsync() { return cards::PlayOpenAnimation(SetSkillAnimation); }
};
