#pragma once

#include "battle/object/framework/OmBase.h"
#include "net/multi/sync/StageObjectMessages.h"

/// What all barrels share: the host of a shared battle tells its guests of a break, on the barrel's own channel.
class OmBarrelBase : public OmBase
{
public:
    void Init() override;
    void Final() override;

protected:
    void AnnounceBreak() const;
    /// Whether the host has announced a break since this was last asked.
    bool TakeAnnouncedBreak() const;
    /// Brings a guest's barrel into line with the host's.
    virtual void RecvUnitTurnSyncTaruBomb() {}

private:
    Shared<MsgTaruSync> msgTaruSync = New<MsgTaruSync>();
};

/// A barrel that explodes when its hit points are gone.
class Om0500 : public OmBarrelBase
{
public:
    void Move() override;
    void ActBreak();
    virtual bool IsIgnited() const { return false; }

private:
    void RecvUnitTurnSyncTaruBomb() override;
};

/// An exploding barrel that a skill can also set off from afar.
class Om0600 : public Om0500
{
public:
    void ForceIgnition() { ForceIgnitionFlg = true; }
    bool IsIgnited() const override { return ForceIgnitionFlg; }

private:
    bool ForceIgnitionFlg = false;
};

/// A barrel that any damage breaks.
class Om0601 : public OmBarrelBase
{
public:
    void ActBreak() const { AnnounceBreak(); }

private:
    void RecvUnitTurnSyncTaruBomb() override;
};
