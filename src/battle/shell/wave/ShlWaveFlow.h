#pragma once

#include "battle/framework/UnitManager.h"
#include "battle/shell/wave/ShlWave.h"

#include <vector>

/// A wave of water that catches whom its hits strike, holds them until its front has passed them and then carries
/// them with the flow. Forty frames after it rises it washes away the shells that water puts out and the fires of its
/// caster's side. The wave rider and the splash press differ in their sheets, the lines they wash and how.
class ShlWaveFlow : public ShlWave
{
public:
    static constexpr float WashFrame = 40;
    static constexpr float FlowSpeedOfActs = 0.085f;
    static constexpr float BossFlowRate = 0.5f;

    UnitList HitList;
    float FlowSpeed = 0;
    float BossFlowRatiio = BossFlowRate; ///< How far a boss is carried, against anyone else.
    std::vector<UnitManager::MOVE_LINE> MoveLineShl;
    float Timer = 0;
    bool SplashedShl = false;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;

    /// Puts the front `pos` along the wave's axis and carries along `dir` the caught units it has passed.
    void CalcPos(float pos, Vec3 dir);
    /// Turns the wave upright to face `dir` on the arena, and lays its axis along it.
    void Face(Vec3 dir);
    bool Holds(const Ref<UnitBase>& unit) const;
    virtual void AddHitList(Ref<UnitBase> unit);

protected:
    virtual const Sheets& WaveSheets() const = 0;
    /// Ends one washed shell.
    virtual void WashShell(ShlBase& shell) const = 0;
    /// The units whose burning and kokuen the wave puts out.
    virtual UnitList Doused() = 0;
    /// Whether a blown caught unit turns to go with the flow.
    virtual bool TurnsWithFlow(const CharacterBase& character) const = 0;

private:
    void PutOut();
};

/// The warrior's wave, which it rides: it washes away the shells of the players and their allies.
class ShlWaveRider : public ShlWaveFlow
{
public:
    ShlWaveRider();

protected:
    const Sheets& WaveSheets() const override;
    void WashShell(ShlBase& shell) const override;
    UnitList Doused() override;
    bool TurnsWithFlow(const CharacterBase& character) const override;
};

/// The magician's wave: it washes every side's shells, and lets go of a caught unit that another attack knocks.
class ShlSplashPress : public ShlWaveFlow
{
public:
    UnitList RemoveList;

    ShlSplashPress();
    void Init() override;
    void Move() override;
    void Final() override;
    void AddHitList(Ref<UnitBase> unit) override;
    bool OnDamageEnemy(HitInfo& mine, HitInfo& others);

protected:
    const Sheets& WaveSheets() const override;
    void WashShell(ShlBase& shell) const override;
    UnitList Doused() override;
    bool TurnsWithFlow(const CharacterBase& character) const override;

private:
    void Unhook(const Ref<UnitBase>& unit);
};
