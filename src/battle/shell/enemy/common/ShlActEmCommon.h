#pragma once

#include "battle/shell/framework/ShlActBase.h"

class ShlEmCommon;

/// The life cycle of a plain enemy shell: it flies in "Move" until a hit or an end, and is killed as it enters "Die",
/// where it plays its death effects once.
class ShlActEmCommon : public ShlActBase
{
public:
    static constexpr std::string_view MoveState = "Move";
    static constexpr std::string_view DieState = "Die";

    void Init() override;
    void Move() override;
    void Final() override;

protected:
    /// True once the shell has hit, or its act has ended or aborted; a time-out or a wall does not count.
    virtual bool toDieCheck() const;
    bool IsInState(std::string_view name) const;

private:
    void PlayDeathEffects() const;
};

/// The common life cycle for the fire boss's shells, which may also leave a fire wall on the arena side they touch.
class ShlActEm016Common : public ShlActEmCommon
{
public:
    void Init() override;
    bool OnScrPush(const BgHitInfo& wall) override;

protected:
    /// Whether the arena side at the shell's position already carries a damage wall.
    bool IsDamageWall() const;

    Ref<ShlEmCommon> shl;
    Ref<UnitBase> Em; ///< The parent unit; the fire boss reads its wall settings from it.
};

/// One fire burst on a shell: the effect starts on the act's second frame and the act ends on its third.
class ShlActEm016Fire : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override;
    void Move() override;
    void Final() override;

private:
    RNO Rno = RNO::INIT;
};
