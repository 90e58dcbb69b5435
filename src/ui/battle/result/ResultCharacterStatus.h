#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <array>
#include <optional>
#include <vector>

class UserDataCharacter;
struct MasterDataCharacterRow;
struct PacketObjectDataCharacter;

namespace engine
{
class Animator;
}

/// One character on the result screens: a row that plays its experience and level-ups, or just a face with its event
/// bonus. A layout binds only the parts that it shows.
class ResultCharacterStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    std::vector<Ref<engine::Image>> Stars;
    Ref<engine::Image> WeaponType;
    Ref<engine::Text> Name;
    Ref<engine::Text> Title;
    Ref<engine::Text> Hero;
    Ref<engine::Text> Luck;
    Ref<engine::Text> LevelLabel;
    Ref<engine::Text> LevelCurrent;
    Ref<engine::Text> Hp;
    Ref<engine::Text> Attack;
    Ref<engine::Text> Defence;
    Ref<engine::Text> Magic;
    Ref<engine::Text> ExpNeed;
    Ref<engine::Text> ExpNeedLabel;
    Ref<engine::UiRect> ExpGaugeMask;
    Ref<engine::Node> ExpPanel;
    Ref<engine::Node> LevelUpAnimationText;
    Ref<engine::Node> HeroUpAnimationText;
    /// The increases since the battle, and the part of them that a hero point brought.
    Ref<engine::Text> HpUp;
    Ref<engine::Text> AttackUp;
    Ref<engine::Text> DefenceUp;
    Ref<engine::Text> MagicUp;
    Ref<engine::Text> HpHeroUp;
    Ref<engine::Text> AttackHeroUp;
    Ref<engine::Text> DefenceHeroUp;
    Ref<engine::Text> MagicHeroUp;
    Ref<engine::Node> ParticleResultTwinkle;
    Ref<engine::UiRect> IconHilight;
    Ref<engine::Animator> RaidIconAnimator;
    Ref<engine::Image> BonusCharaIcon;
    Ref<engine::Image> Bonus200CharaIcon;
    engine::Color NormalValueColor = engine::Color::White;
    engine::Color UpValueColor = engine::Color::White;
    int LevelUpCount = 0;
    bool IsPlaySoundForLevelUpVoice = false;

    /// Notes what equipment and abilities add, which the reply's records leave out. Call it before SetCharacter.
    void SetStatus(const UserDataCharacter& character);
    void SetCharacter(const PacketObjectDataCharacter& before, const PacketObjectDataCharacter& after);
    /// Without experience or animation; none clears the row.
    void SetCharacter(const Shared<UserDataCharacter>& character);
    void SetFriend(bool isFriend);
    void ClearCharacter();
    void SetCharaIcon(bool isBreak, const MasterDataCharacterRow& character);

    void StartAnimation();
    void SkipAnimation();
    bool IsAnimationEnd() const { return state == StateType::END; }
    bool IsBonusCharacter() const;
    bool IsRaidIconAnimated() const;

private:
    enum class StateType
    {
        START,
        ANIM,
        END,
    };

    /// In the order in which their increases are shown.
    enum StatKind
    {
        HP,
        MAGIC,
        ATTACK,
        DEFENCE,
        StatCount,
    };

    struct StatTexts
    {
        Ref<engine::Text> Value;
        Ref<engine::Text> Up;
        Ref<engine::Text> HeroUp;
    };

    /// The character before or after the battle.
    struct Snapshot
    {
        int Level = 0;
        int HeroPoint = 0;
        std::array<int, StatCount> Stats{};
        bool IsLevelMax = true;
        int ExpNeed = 0;
        float ExpRate = 1.0f;
    };

    StatTexts _TextsOf(int stat) const;
    Snapshot _SnapshotOf(const PacketObjectDataCharacter& record) const;
    int _ExpAt(int level) const;
    int _GetExpNeedFromCurrentLevel(int level) const;
    bool _IsLevelUp() const { return _Before.Level < _After.Level; }
    bool _IsHeroUp() const { return _Before.HeroPoint < _After.HeroPoint; }
    /// What the hero point has added to the statistic, if one was gained.
    int _HeroBonus(int stat) const;
    bool _IsStatLevelUp(int stat) const { return _After.Stats[stat] > _Before.Stats[stat] + _HeroBonus(stat); }

    void _ShowIdentity(int characterId, bool isBreak, int luck);
    void _ShowValues(const Snapshot& values);
    void _ShowExperience(const Snapshot& values);
    void _ShowGauge(float rate);
    void _HideEffects();
    void _ShowFinalState();
    void _Raise(const Ref<engine::Text>& text, int value);

    engine::Task SetExpgauge(int level, float from, float to, bool isLast);
    engine::Task GaugeAnimation();
    engine::Task PlayLevelUpAnimationAsync();
    engine::Task PlayHeroUpAnimationASync();

    StateType state = StateType::START;
    std::optional<float> _ExpGaugeSize;
    Shared<MasterDataCharacterRow> _Character;
    Snapshot _Before;
    Snapshot _After;
    std::array<int, StatCount> _Adds{};
};
