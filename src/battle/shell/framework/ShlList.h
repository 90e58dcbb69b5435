#pragma once

#include "core/Core.h"

class ShlBase;

/// A capped list of shells, oldest first, that ends the oldest to make room.
class ShlList
{
public:
    /// Indexes UnitBase::AttachedShlList.
    enum ATTACH_TYPE : int
    {
        DEFAULT,
        BURN,
        IRON_MAIDEN,
        GISEI,
        BOMB,
        BEHOLDAN,
        REGENE,
        BOMB_RESERVE,
        SPIDER_WEB,
        CAT_BUMPER_POWUP,
        OVER_DRIVE,
        JUNE_BLADE,
    };

    /// Indexes GameMain::LimitShlList.
    enum LIMIT_TYPE : int
    {
        TRAP,
        GRAVITON_WALL,
        SANCTUARY,
        CAT_FEVER,
    };

    int Size;
    std::vector<Ref<ShlBase>> list;

    explicit ShlList(int size) : Size(size) {}

    int Count() const { return static_cast<int>(list.size()); }
    int Available() const { return Size - Count(); }
    bool IsFull() const { return Count() >= Size; }

    void Add(Ref<ShlBase> shell);
    void Remove(Ref<ShlBase> shell);
    void Clear() { list.clear(); }
    /// Not called yet: a step over the latest shell of the list would call this.
    Ref<ShlBase> GetLast() const;
    /// Takes up to `num` of the oldest shells out without ending them.
    std::vector<Ref<ShlBase>> RemoveNum(int num);
};
