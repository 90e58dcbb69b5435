#pragma once

#include <array>
#include <cstdint>

/// Who owns a battle record.
struct BattleDataBase
{
    uint32_t userId = 0;
    int64_t shortId = 0;

    /// Not called yet: a record that is filled again for another player would clear itself with this.
    void Init() { *this = {}; }
};

/// One party member as the battle sees it: final statistics and skills.
struct BattleDataCharacter : BattleDataBase
{
    int characterId = 0;
    int equipmentId = 0;
    int level = 0;
    int hpTotal = 0;
    int atkTotal = 0;
    int magicTotal = 0;
    int defenceTotal = 0;
    int luck = 0;
    std::array<int, 8> passiveSkillId{};
    std::array<int, 8> passiveSkillValue{};
    std::array<int, 3> abilitySkillId{};
    std::array<int, 3> abilitySkillValue{};
    std::array<int, 4> activeSkillId{};
    std::array<int, 4> activeSkillValue{};
    bool isBrave = false;

    /// Not called yet: a record that is filled again for another character would clear itself with this.
    void Init() { *this = {}; }
};
