#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>
#include <vector>

class BattleHudCharacterContext;

namespace engine
{
class Animator;
}

/// One party member's panel in the top bar: face, job, mana pips and an HP bar with a trail.
class BattleHudCharacterStatus : public engine::Component
{
    REFLECTED;

public:
    /// The colours behind the face.
    struct BgColorSetting
    {
        static constexpr engine::Color SinglePlay{0.372f, 0.741f, 1.0f};
        static constexpr engine::Color SupportCharacter{0.0f, 1.0f, 0.5f};
        static constexpr engine::Color Multi1P{1.0f, 0.0f, 0.0f};
        static constexpr engine::Color Multi2P{0.0f, 0.392f, 1.0f};
        static constexpr engine::Color Multi3P{0.98f, 0.854f, 0.15f};
        static constexpr engine::Color Multi4P{0.08f, 0.8f, 0.282f};
        static constexpr engine::Color TurnEnd{0.5f, 0.5f, 0.5f};
        static constexpr engine::Color Damage{1.0f, 0.0f, 0.0f};
    };

    using Character = Shared<BattleHudCharacterContext>;

    Ref<engine::Image> Face;
    Ref<engine::Image> FaceBg;
    Ref<engine::Image> WeaponType;
    std::vector<Ref<engine::Image>> Manas;
    /// The pips' highlights.
    std::vector<Ref<engine::Animator>> ActiveManas;
    /// Each bar's X scale is its share of the full HP: the HP itself, the trail of a loss, and the goal of a heal.
    Ref<engine::Node> HpGaugeMask;
    Ref<engine::Node> HpDamageGaugeMask;
    Ref<engine::Node> HpRecoverGaugeMask;
    Ref<engine::Node> Current;
    Ref<engine::Image> SupportCharacterTag;

    // Each of these three clears the panel when it is given none.
    void SetupCharacter(const Character& character);
    /// Animates what the record flags as changed; called in every frame.
    void SetCharacter(const Character& character);
    void SetCharacterInstant(const Character& character);
    void ClearCharacter();

    void SetCurrent() { Current->SetActive(true); }
    void SetClearCurrent() { Current->SetActive(false); }
    void SetEnable(bool isEnabled) { _IsEnable = isEnabled; }
    /// Not called yet: a skill button that greys out outside its owner's turn would ask this.
    bool IsUsableInPlayerTurn() const { return _IsUsableInPlayerTurn; }
    void SetIsUsableInPlayerTurn(bool isUsable);
    /// Lights the pips that a skill of this cost would spend.
    void SetUseManaCount(int count);

    void onCharacterDetail();

protected:
    void OnFrame() override;

private:
    static constexpr int NotShownYet = -1;
    /// In full bars per second.
    static constexpr float RECOVER_GAUGE_SPEED = 4.0f;
    static constexpr float DAMAGE_GAUGE_WAIT_TIME = 2.0f;

    void _ShowDamage(float rate);
    void _ShowRecovery(float rate);
    void _SetNowHp(int hp);
    void _UpdateMana(const BattleHudCharacterContext& character);
    void _LightMana(int slot, bool isLit);
    void _UpdateTrail();
    engine::Color _UsableColor() const;
    void _SetBgUsableColor();
    void _ChangeBgColor();
    void _StartIfActive(engine::Task task, const char* name = "");

    engine::Task _FlashDamage();
    engine::Task _GrowHp();
    engine::Task _BlinkMana(int slot, float seconds);
    engine::Task _GreyOut(bool isDead);

    Ref<engine::Animator> _Animator;
    std::string _PlayerId;
    std::string _PlayerCharacterId;
    engine::Color _BgUsableColor = engine::Color::White;
    int _NowHp = NotShownYet;
    int _NowMana = NotShownYet;
    Character _CharacterContext;
    int _NowPartyIndex = NotShownYet;
    bool _IsUsableInPlayerTurn = true;
    bool _IsReceiveDamageAction = false;
    bool _IsDamageWaitTimer = false;
    bool _IsRecoverAnim = false;
    float _damageGaugeWaitTimer = 0.0f;
    bool _IsEnable = false;
};
