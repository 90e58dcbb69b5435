#pragma once

#include "net/multi/MultiMessage.h"

#include <functional>

class ShlRetainUnitsBase;
class UnitBase;

/// What the guests need to know of one shell that stays on the field: its pose.
class MsgRetainUnitsSync
{
public:
    static constexpr int DATASIZE = 6;

    std::vector<uint8_t> data; ///< The packed record; empty until it is first packed or received.

    virtual ~MsgRetainUnitsSync() = default;
    virtual int GetDataSize() const { return DATASIZE; }
    /// Both return the number of bytes that they used.
    virtual int Pack(Ref<UnitBase> unit, std::span<uint8_t> bytes);
    virtual int UnPack(Ref<UnitBase> unit, std::span<const uint8_t> bytes);
    virtual void Delete() {}
};

/// The record of a pool, which also has turns left.
class MsgFirepool : public MsgRetainUnitsSync
{
public:
    int RemainingTurn = 0;

    int GetDataSize() const override { return DATASIZE + static_cast<int>(sizeof(RemainingTurn)); }
    int Pack(Ref<UnitBase> unit, std::span<uint8_t> bytes) override;
    int UnPack(Ref<UnitBase> unit, std::span<const uint8_t> bytes) override;
};

/// The shells that a unit keeps on the field. At each turn change the guests' lists are made to match the host's.
class RetainUnitsCtrl : public MultiMessage
{
public:
    using CREATE_MESSAGE_HANDLER = std::function<Shared<MsgRetainUnitsSync>()>;

    struct UnitInfo
    {
        Ref<ShlRetainUnitsBase> unit;
        Shared<MsgRetainUnitsSync> msg;
    };

    CREATE_MESSAGE_HANDLER CreateMessage; ///< Spawns a shell that a guest lacks and returns its record.
    std::vector<UnitInfo> UnitList;
    int Num = 0; ///< The entries of the last frame.

    explicit RetainUnitsCtrl(Ref<UnitBase> owner);
    ~RetainUnitsCtrl() override;

    void add(Ref<ShlRetainUnitsBase> unit, Shared<MsgRetainUnitsSync> msg);
    /// Ends the shell with this unit's id and forgets it.
    void del(Ref<ShlRetainUnitsBase> unit);
    void delall();
    int count() const { return static_cast<int>(UnitList.size()); }
    Ref<ShlRetainUnitsBase> getUnit(int index) const;
    Shared<MsgRetainUnitsSync> getMessage(int index) const;

    void SendUnitTurnSyncRetainUnits();
    void RecvUnitTurnSyncRetainUnits();
    bool Accepts(const SocketData& frame) override;

private:
    void ReadEntries(std::span<const uint8_t> payload);
    Shared<MsgRetainUnitsSync> RecordFor(int index);
    void DeleteEntry(size_t index);

    Ref<UnitBase> Owner;
};
