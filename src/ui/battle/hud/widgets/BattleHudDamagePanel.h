#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/battle/BattleHudManager.h"

#include <optional>
#include <string>
#include <vector>

class AnimationHandler;
class BattleHudComboPanel;
class BattleHudSmashTag;
class BattleHudStamp;

/// A number that stays over the place of a hit until its animation calls OnComplete.
class BattleHudDamage : public engine::Component
{
public:
    Vec2 OffsetPosition;
    /// How far, to either side, each number is shifted at random.
    Vec2 RandomPosition;
    Ref<engine::UiRect> Position;
    Ref<engine::Text> Damage;
    Ref<engine::UiRect> DamagePanelRect;
    Ref<engine::UiRect> BossHpGauge;

    void Call(Shared<BattleHudCharacterContext> character, const std::string& text, engine::Color color,
              float scaleRatio);
    void OnComplete() { GetNode()->Destroy(); }
    /// Where the number stands when moved this far from its hit's point, if its unit is seen. Not moved, it stands
    /// where it was scattered to; moved, it is measured from the point itself, so that the scatter never carries it
    /// further than the move.
    std::optional<Vec2> PlaceIn(Vec2 shift) const;
    /// Moves the number that far from its hit's point, so that numbers shown together stand apart.
    void MoveBy(Vec2 shift);
    bool IsOver(const BattleHudCharacterContext& character) const { return _Context.Get() == &character; }
    bool SharesUnitWith(const BattleHudDamage& other) const { return _Context == other._Context; }
    const Shared<BattleHudCharacterContext>& Unit() const { return _Context; }
    /// Lifts the number this far over its place, so that the words of units standing together stand one over another.
    void Raise(float by);

protected:
    void OnLateFrame() override;

private:
    /// How far under (x) and over (y) its place the number's digits and words reach as they are drawn now, in the
    /// panel's units.
    Vec2 _DrawnSpan() const;
    /// Whether the unit stands wholly up behind the boss's gauge, so that nothing of it is seen below the gauge.
    bool _IsUpBehindTheGauge() const;

    Shared<BattleHudCharacterContext> _Context;
    Vec3 _OriginalPosition;
    Vec3 _ShownScale = Vec3::One;
    Vec2 _RandomPosition;
    Vec2 _Shift;
    float _Raise = 0;
};

/// The word beside a number that says what made the hit special.
class BattleHudDamageTag : public engine::Component
{
public:
    Ref<AnimationHandler> animationHandler;

    void Call() { GetNode()->SetActive(true); }

protected:
    void OnFrame() override;
};

/// The layer of numbers, smash tags and stamps that pop up over the battle.
class BattleHudDamagePanel : public engine::UiComponent
{
public:
    using DamageType = BattleHudDamageType;
    using Character = Shared<BattleHudCharacterContext>;

    Ref<engine::Node> Root;
    /// The originals lie under an inactive node, as does the stock of numbers.
    Ref<BattleHudDamage> DamagePrefab;
    Ref<BattleHudDamage> RecoverPrefab;
    Ref<BattleHudDamageTag> DamageTagBackattackPrefab;
    Ref<BattleHudDamageTag> DamageTagWeakpointPrefab;
    Ref<BattleHudDamageTag> DamageTagCriticalPrefab;
    Ref<BattleHudSmashTag> DamageTagChainSmashPrefab;
    Ref<BattleHudStamp> BattleHudStampPrefab;
    Ref<engine::Node> ParticleCriticalEffect;
    /// The hit count, whose digits a number standing on it would run into.
    Ref<BattleHudComboPanel> ComboPanel;
    engine::Color DamageColorNormal;
    engine::Color DamageColorPlayer{1.0f, 0.0f, 0.15f};
    engine::Color DamageColorHeal;
    engine::Color DamageColorManaRecovery;

    void Call(const Character& character, int damage, DamageType damageType, bool isBackAttack, bool isWeakPoint,
              bool isCritical);
    void CallHeal(const Character& character, int heal);
    void CallManaRecovery(const Character& character, int mana);
    void CallChainSmash(const Character& character, Vec2 dispVector, int chainCount, float damageRate,
                        bool dispInteger);
    void CallStamp(int stampId, int playerNumber);
    /// The units on the board, struck or not: a number stands nearer its own unit than any of the others.
    void AddUnit(const Character& character);
    void RemoveUnit(const Character& character);
    void RemoveAllUnits() { _Units.clear(); }
    /// Not called yet: a HUD that waits for the damage tags to leave would ask this.
    bool IsBusy() const { return Root->IsActiveSelf(); }

protected:
    void OnFirstFrame() override;

private:
    Ref<BattleHudDamage> _Take(std::vector<Ref<BattleHudDamage>>& stock, const Ref<BattleHudDamage>& prefab);
    void _MarkCritical(const Character& character, const Ref<BattleHudDamage>& number);
    /// Puts the word under the parent, unless the same word still shows over that character: a flurry of hits at
    /// one spot would stack it into a blur. Gives the word put, if any.
    Ref<BattleHudDamageTag> _ShowTag(const Ref<BattleHudDamageTag>& prefab, const Character& character,
                                     const Ref<engine::Node>& parent);
    /// What holds the back attack or weak point word that shows over the character, if one does.
    Ref<engine::Node> _FirstLineOf(const Character& character) const;

    /// A word on the screen, the original it was copied from, and whom it was said of.
    struct ShownTag
    {
        Ref<BattleHudDamageTag> Tag;
        Ref<BattleHudDamageTag> Prefab;
        Character Who;
    };
    std::vector<ShownTag> _ShownTags;

    /// How far from its hit's point the number stands: the nearest place that stays nearer its own unit than any
    /// other unit and that no number shown now covers, nor the hit count; else the least crowded such place; and where
    /// no place near it reads as its unit's, its hit's own point.
    Vec2 _FreePlace(const Ref<BattleHudDamage>& number);
    /// Whether a number standing at `place` (in the panel's units) lies nearer its own unit's body and head than those
    /// of any other unit shown on the board.
    bool _ReadsAsOwn(const BattleHudDamage& number, Vec2 place) const;
    /// Lifts words said without a number over their unit until they clear the words of other units said just before.
    void _RaiseClearOfWords(const Ref<BattleHudDamage>& words);
    /// Where the hit count stands while it shows, as lower and upper corners in the panel's units from its lower left.
    std::optional<std::pair<Vec2, Vec2>> _ComboBox() const;

    std::vector<Character> _Units;
    std::vector<Ref<BattleHudDamage>> _PooledDamages;
    std::vector<Ref<BattleHudDamage>> _PooledRecovers;
    std::vector<Ref<BattleHudDamage>> _Shown;
    /// The words said without a number, over their units, while they show.
    std::vector<Ref<BattleHudDamage>> _ShownWords;
    std::vector<Ref<BattleHudSmashTag>> _ShownSmashTags;
};
