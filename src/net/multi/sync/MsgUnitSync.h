#pragma once

#include "net/multi/MultiMessage.h"

/// The host's state of every unit in the turn queue, sent at each turn change. Its counts fix its length.
class MsgUnitSync : public MultiMessage
{
public:
    static constexpr int UNITDATANUM = 32;
    static constexpr int STATUSDATANUM = 4;
    static constexpr int BUFFDATANUM = 16;
    static constexpr int BuffCapacity = 128;
    static constexpr uint8_t NoState = 255;

    enum FLAG : uint8_t
    {
        DEAD = 1,
        DOWN = 2,
        BIGCHEF = 4,
        KNOCK_DOWN = 8,
        SKILL_FOOTWORK = 16,
        ANGER = 32,
        ONCEALIVE = 64,
    };

    struct StatusData
    {
        int16_t StateValue = 0;
        int16_t AddResist = 0;
        uint8_t Turn = 0;

        void Fields(MessageCodec& codec) { codec(StateValue, AddResist, Turn); }
    };

    /// One buff as it packed itself.
    struct BuffData
    {
        uint8_t Size = 0;
        std::array<uint8_t, BuffCapacity> Data{};

        uint16_t EffectId() const { return BitConv::ToUInt16(Data, 0); }
        void Fields(MessageCodec& codec);
    };

    struct UnitData
    {
        int Hp = 0;
        uint8_t Mana = 0;
        uint16_t UID = 0;
        uint8_t WaitingTime = 0;
        uint8_t Flag = 0;
        int16_t RotY = 0;
        uint32_t Pos = 0;
        uint8_t CurrentId = 0; ///< The main machine's state, or NoState.
        uint8_t CurrentIdSub = 0;
        int AngerGauge = 0;
        uint8_t AngerTurnCount = 0;
        uint8_t SmashCount = 0;
        std::array<MsgUnitSync::StatusData, STATUSDATANUM> StatusData; ///< Entry i is ailment i + 1.
        uint8_t SpiderwebTurn = 0;
        uint8_t KokuenTurn = 0;
        uint8_t BuffNum = 0;
        std::array<MsgUnitSync::BuffData, BUFFDATANUM> BuffData;

        void Fields(MessageCodec& codec);
    };

    uint8_t Num = 0; ///< The entries in use; a longer queue is cut off at UNITDATANUM.
    uint8_t ChangeTurnTime = 0;
    int Turn = 0;
    uint16_t DownValue = 0; ///< The boss's knock-down gauge.
    std::array<UnitData, UNITDATANUM> Data;

    void Fields(MessageCodec& codec) override;
    bool Accepts(const SocketData& frame) override;
};
