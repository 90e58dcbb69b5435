#include "net/multi/sync/MsgUnitSync.h"

void MsgUnitSync::BuffData::Fields(MessageCodec& codec)
{
    codec(Size);
    if (codec.CheckCount(sizeof(EffectId()), Size) && codec.CheckCount(Size, Data.size()))
    {
        for (uint8_t& byte : std::span(Data).first(Size))
        {
            codec(byte);
        }
    }
}

void MsgUnitSync::UnitData::Fields(MessageCodec& codec)
{
    codec(Hp, Mana, UID, WaitingTime, Flag, RotY, Pos, CurrentId, CurrentIdSub, AngerGauge, AngerTurnCount, SmashCount);
    codec(StatusData, SpiderwebTurn, KokuenTurn, BuffNum);
    if (codec.CheckCount(BuffNum, BuffData.size()))
    {
        for (MsgUnitSync::BuffData& buff : std::span(BuffData).first(BuffNum))
        {
            codec(buff);
        }
    }
}

void MsgUnitSync::Fields(MessageCodec& codec)
{
    Num = std::min<uint8_t>(Num, UNITDATANUM);
    codec(Num, ChangeTurnTime, Turn, DownValue);
    for (UnitData& unit : std::span(Data).first(Num))
    {
        codec(unit);
    }
}

// A dry run into scratch values, so that a bad frame leaves the record as it was. The counts fix the length exactly:
// a frame with bytes left over is as malformed as one that is cut short.
bool MsgUnitSync::Accepts(const SocketData& frame)
{
    MessageCodec reader(frame.Payload());
    decltype(Num) num = 0;
    decltype(ChangeTurnTime) changeTurnTime = 0;
    decltype(Turn) turn = 0;
    decltype(DownValue) downValue = 0;
    reader(num, changeTurnTime, turn, downValue);
    reader.CheckCount(num, UNITDATANUM);

    UnitData unit;
    for (int i = 0; i < num && reader.IsValid(); ++i)
    {
        reader(unit);
    }
    return reader.IsValid() && reader.IsAtEnd();
}
