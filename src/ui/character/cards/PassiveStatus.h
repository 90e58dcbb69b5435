#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class UserDataPassiveSkill;
struct MasterDataPassiveSkillRow;

/// One passive skill of a piece of equipment, with how far it can be raised. Every part is optional.
class PassiveStatus : public engine::Component
{
public:
    Ref<engine::Button> EnchantButton;
    Ref<engine::Text> Name;
    Ref<engine::Text> Desc;
    Ref<engine::Text> CurrentValue;
    Ref<engine::Text> MaxValue;
    Ref<engine::Text> MaterailCount;
    engine::Color NormalColor{0.018867925f, 0.003968254f, 0.0068965517f};
    engine::Color RareColor = NormalColor;

    void ClearPassive();
    void SetPassive(const Shared<MasterDataPassiveSkillRow>& passive);
    void SetPassive(const UserDataPassiveSkill& passive);
    /// Not called yet: a passive card that shows its materials would call this.
    void SetMaterialCount(int count);
    /// Hears the id of the passive skill when its enchant button is tapped.
    void SetButtonCallback(std::function<void(int)> onEnchant) { _OnEnchant = std::move(onEnchant); }

    /// A rate is kept per ten thousand and shown per hundred.
    static std::string ValueToText(const MasterDataPassiveSkillRow& passive, int value, bool withPercentSign);
    /// Not called yet: a card that shows an owned passive's value would call this.
    static std::string ValueToText(const UserDataPassiveSkill& passive, int value, bool withPercentSign);

protected:
    void OnCreated() override;

private:
    void ShowPassive(const MasterDataPassiveSkillRow& passive, int value);
    void OnEnchant();

    int _PassiveId = 0;
    std::function<void(int)> _OnEnchant;
};
