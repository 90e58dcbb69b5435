#pragma once

#include "battle/framework/records/SkillEffectID.h"
#include "core/Core.h"

#include <cstdint>
#include <optional>
#include <span>

class CharacterBase;
class UnitBase;

/// One buff or debuff on a unit; the kinds that can be seen derive from it.
class BuffData : public engine::Object
{
public:
    enum class BUFF_TYPE
    {
        NONE,
        BUFF,
        DEBUFF
    };
    /// Which hits use the buff up.
    enum class DEC_TYPE
    {
        NONE,
        ATTACK,
        DEFENCE,
        DOUBLE
    };

    /// The length of the sync record that every kind has.
    static constexpr int PackedSize = 13;

    int effectId = 0;
    int value = 0;
    int turn = 0; ///< The owner's turns that are left; below 1 there is no limit.
    int count = 0;
    DEC_TYPE dectype = DEC_TYPE::NONE;
    uint32_t ownerUID = 0;
    Ref<UnitBase> Unit;
    BUFF_TYPE BuffType = BUFF_TYPE::NONE;
    bool SyncFlag = true;

    Ref<CharacterBase> Character() const;
    bool IsBuff() const { return BuffType == BUFF_TYPE::BUFF; }
    bool IsDebuff() const { return BuffType == BUFF_TYPE::DEBUFF; }
    /// The figures alone, without the kind's behaviour.
    Shared<BuffData> Clone() const;
    void SetBuff(int id, int newValue, int newTurn, int newCount, DEC_TYPE decType, uint32_t uid);

    virtual void Move() {}
    virtual void AddBuff(int id, int newValue, int newTurn, int newCount, DEC_TYPE decType, uint32_t uid);
    /// Writes the sync record and answers its length.
    virtual int Pack(std::span<uint8_t> data) const;
    /// Answers the length read, or 0 for a record that is too short, which changes nothing.
    virtual int Unpack(std::span<const uint8_t> data, bool create);
    virtual void OnBuff(bool /*sound*/) {}
    virtual void OffBuff(bool /*sound*/) { BuffType = BUFF_TYPE::NONE; }
    /// Cuts the effect off at once.
    virtual void ClearBuff() {}
    /// True when the buff has lost its point and should end.
    virtual bool CheckBuff() { return false; }
    virtual void UpdateBuffEffectScale() {}

protected:
    static void WriteBigEndian(std::span<uint8_t> bytes, uint32_t number);
    static uint32_t ReadBigEndian(std::span<const uint8_t> bytes);
};
