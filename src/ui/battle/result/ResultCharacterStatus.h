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
    /// A bonus mark was set; the raid results show and count these rows.
    bool IsBonusCharacter = false;

    /// Notes what equipment and abilities add, which the reply's records leave out. Call it before SetCharacter.
    void SetStatus(const UserDataCharacter& character);
    /// No record from before the battle clears the row; none from after shows the character unchanged.
    void SetCharacter(const PacketObjectDataCharacter* before, const PacketObjectDataCharacter* after);
    /// Without experience or animation; none clears the row.
    void SetCharacter(const Shared<UserDataCharacter>& character);
    void SetFriend(bool isFriend);
    void ClearCharacter();
    void SetCharaIcon(bool isBreak, const MasterDataCharacterRow& character);
    void SetBonusGreenIcon();
    void SetBonusOrangeIcon();

    void StartAnimation();
    void SkipAnimation();
    bool IsAnimationEnd() const { return state == StateType::END; }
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

    /// What a hero point adds to each statistic, apart from what the level brings.
    static constexpr int _HeroStatusBonusHp = 2;
    static constexpr int _HeroStatusBonusAttack = 1;
    static constexpr int _HeroStatusBonusDefence = 1;
    static constexpr int _HeroStatusBonusMagic = 1;

    /// Measures the gauge and hides the effects, once.
    void _Initialize();
    StatTexts _TextsOf(int stat) const;
    int _AddOf(int stat) const;
    Snapshot _SnapshotOf(const PacketObjectDataCharacter& record) const;
    /// The total experience at which a level begins; 0 past the last level.
    int _ExpAt(int level) const;
    bool _HasLevel(int level) const;
    /// The experience between a level and the next; 0 at the last level.
    int _ExpSpan(int level) const;
    int _GetExpNeedFromCurrentExp(const PacketObjectDataCharacter& record) const;
    float _GetExpNeedRate(const PacketObjectDataCharacter& record) const;
    /// The span of the level that the gauge is filling now.
    int _GetExpNeedFromCurrentLevel() const { return _ExpSpan(_NowLevel); }
    bool _IsLevelMaxNow() const { return _ExpSpan(_NowLevel) == 0; }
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
    /// Writes a raised value in the up colour and replays its letters.
    engine::Task _SetStatusUpAnimation(Ref<engine::Text> targetText, std::string paramater);

    /// One run of the gauge between two fills; a single level gained fills slower than several.
    engine::Task SetExpgauge(float before_gauge, float after_gauge, bool is_last_animation);
    void UpdateExpGaugeAnimation(float value);
    void OnCompleteGaugeAnimation();
    /// One level reached at the end of a full run.
    void LevelUpStatus();
    engine::Task GaugeAnimation();
    engine::Task PlayLevelUpAnimationAsync();
    engine::Task PlayHeroUpAnimationASync();
    engine::Task _PlayHeroUpStatusUpAnimationAsync();

    StateType state = StateType::START;
    bool _IsInitialized = false;
    /// Both records of an experience row are stored; a cleared or plain row has nothing to animate.
    bool _HasRecords = false;
    /// Seconds of one run when a single level is gained.
    float _GaugeSpeed = 0.7f;
    /// Runs finished so far, and the level that the gauge has reached by them.
    int _LoopCount = 0;
    int _NowLevel = 0;
    std::optional<float> _ExpGaugeSize;
    Shared<MasterDataCharacterRow> _Character;
    Snapshot _Before;
    Snapshot _After;
    int _AddHp = 0;
    int _AddAttack = 0;
    int _AddDefence = 0;
    int _AddMagic = 0;
};
