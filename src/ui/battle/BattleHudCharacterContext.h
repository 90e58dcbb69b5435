#pragma once

#include "core/Core.h"
#include "masterdata/enums/ElementID.h"
#include "masterdata/enums/RaceID.h"

namespace engine
{
class Renderer;
}

/// What the HUD knows of one unit. The unit rewrites it every frame; only real changes raise the changed flags.
class BattleHudCharacterContext
{
public:
    enum class CharacterType
    {
        PLAYER,
        ENEMY,
        OM,
    };

    /// One slot of the skill menu.
    struct SkillInfo
    {
        int Id = 0; ///< 0 is an empty slot.
        int IconId = 0;
        int Mana = 0;
        std::string Name;
        bool canSelect = false; ///< May be chosen even without enough mana.
        bool IsSkillUnusable = false;
        bool IsSkillUsableAnimationNotStillPlaying = true;

        void SetSkillInfo(int id, int iconId, int mana, const std::string& name, bool selectable, bool isUnusable);
    };

    CharacterType Type = CharacterType::PLAYER;
    std::string ModelId;
    int JobId = 0;
    int IndexId = 0;       ///< The unit's id.
    int PartyIndex = 0;    ///< In multiplayer, the owner's place in the room, counted from 1.
    bool IsSheard = false; ///< Borrowed from another player.
    std::string PlayerID;
    std::string PlayerCharacterID;
    ElementID::ELEMENT ElementId = ElementID::ELEMENT::NONE;
    RaceID::PL RaceId = RaceID::PL::NONE;
    std::vector<SkillInfo> SkillList;

    Vec3 Position{}; ///< In display space.
    Vec3 DamagePosition{};
    float Height = 0; ///< Of the plate above Position.
    /// The unit's drawn model, whose posed joints give the box it covers on the screen; empty for a unit drawn
    /// otherwise.
    std::vector<Ref<engine::Renderer>> Shapes;
    /// A hero that wears the marker of whose turn it is over its head.
    bool WearsTurnMarker = false;

    bool DrawIcon = false;
    bool DrawHpGauge = false;
    bool DrawManaGauge = false;
    bool DrawOrder = false;
    bool DrawTurn = false;
    bool DrawSupportCharacterTag = false;
    bool DrawBuffIcon = false;

    int TurnCount() const { return _TurnCount; }
    /// Not called yet: a gauge that shows the most pressing turn count would read this.
    int TurnCountPriority() const { return _TurnCountPriority; }
    int Hp() const { return _Hp; }
    int HpMax() const { return _HpMax; }
    int Mana() const { return _Mana; }
    /// Not called yet: a badge that draws the mana gauge against its maximum would read this.
    int ManaMax() const { return _ManaMax; }
    void SetTurnCount(int value) { Store(_TurnCount, value, _IsTurnCountChanged); }
    void SetTurnCountPriority(int value) { Store(_TurnCountPriority, value, _IsTurnCountChanged); }
    void SetHp(int value) { Store(_Hp, value, _IsHpChanged); }
    void SetHpMax(int value) { Store(_HpMax, value, _IsHpChanged); }
    /// Also re-arms the "now usable" animation of the skills that have become too dear.
    void SetMana(int value);
    void SetManaMax(int value) { Store(_ManaMax, value, _IsManaChanged); }

    /// Not called yet: a gauge that redraws when a turn count changes would ask this.
    bool IsTurnCountChanged() const { return _IsTurnCountChanged; }
    bool IsHpChanged() const { return _IsHpChanged; }
    bool IsManaChanged() const { return _IsManaChanged; }
    /// Not called yet: a gauge that has redrawn its turn count would call this.
    void ClearTurnCountChange() { _IsTurnCountChanged = false; }
    void ClearHpChange() { _IsHpChanged = false; }
    void ClearManaChange() { _IsManaChanged = false; }

    void CreateSkillInfo(int num) { SkillList.assign(static_cast<size_t>(num), {}); }
    /// Not called yet: a skill button whose glow has already started would call this.
    void SetSkillUsableAnimationAlreadyPlaying(int listId);
    /// For each skill slot, whether its "now usable" animation is due.
    std::vector<bool> IsPossibleSkillUsableAnimation() const;

    /// True only when it is permitted, for a numbered player of a multiplayer battle, outside cut-ins.
    bool DrawPlayerNumberAtMultiTag() const;
    void SetDrawPlayerNumberAtMultiTag(bool permitted) { _IsDrawEnablePlayerNumberAtMultiTag = permitted; }
    bool IsDrawNothing() const;

    /// Whether both records stand for the same unit.
    bool operator==(const BattleHudCharacterContext& other) const
    {
        return Type == other.Type && ModelId == other.ModelId && IndexId == other.IndexId;
    }

private:
    static void Store(int& field, int value, bool& isChanged)
    {
        isChanged = isChanged || field != value;
        field = value;
    }

    int _TurnCount = 0;
    int _TurnCountPriority = 0;
    int _Hp = 0;
    int _HpMax = 0;
    int _Mana = 0;
    int _ManaMax = 0;
    bool _IsTurnCountChanged = false;
    bool _IsHpChanged = false;
    bool _IsManaChanged = false;
    bool _IsDrawEnablePlayerNumberAtMultiTag = true;
};
