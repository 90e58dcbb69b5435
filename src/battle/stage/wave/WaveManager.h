#pragma once

#include "battle/framework/UnitSingleton.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

#include <array>
#include <vector>

class DropData;
class WaveChunk;
struct WaveSequenceRT;

/// Steps through one sequence's waves.
class WaveSequenceCtrl
{
public:
    enum class RNO
    {
        INIT,
        IDLE,
        MOVE,
        END
    };
    enum class TYPE
    {
        NONE,
        ENEMY,
        OM
    };

    RNO Rno = RNO::IDLE;
    TYPE SequenceType = TYPE::NONE;
    Shared<WaveSequenceRT> Sequence;
    Shared<WaveChunk> CurrentChunc;
    Shared<WaveChunk> CurrentChuncTemp; ///< The last wave started; kept when the sequence ends.
    int CurrentChuncIdx = 0;
    bool IsFinished = false;
    bool IsFinishTemp = false;

    void SetWave(Shared<WaveSequenceRT> sequence);
    void Move();
    bool HasWaves() const;

private:
    void NextWave();
};

/// Brings a stage's enemies and objects on, wave by wave, and says when the stage is cleared.
class WaveManager : public UnitSingleton<WaveManager>
{
public:
    /// A placement that a many-part enemy takes over in place of a unit of its own.
    struct EnemyPart
    {
        WaveUnitAppearType AppearType = WaveUnitAppearType::Default;
        int PositionId = 0;
        Shared<::DropData> DropData;
    };

    static constexpr int Bank = 8;
    static constexpr int EnemyBank = 0;
    static constexpr int OmBank = 1;

    std::array<WaveSequenceCtrl, Bank> WaveSequenceCtrls;
    bool IsStageClear = false;
    bool IsStageClearTemp = false; ///< The last enemy has fallen, though it is not yet erased.
    std::vector<Ref<UnitBase>> BossList;
    std::vector<EnemyPart> EnemyPartList;
    int EnemyNum = 0;

    static Ref<WaveManager> CreateWaveManager();

    void Init() override;
    void Move() override;

    void SetWave(int bank, Shared<WaveSequenceRT> sequence);
    /// Makes a unit that joined during the battle count towards the clear.
    void AddUnit(Ref<UnitBase> unit);
    /// Strikes a placement off the finish request's list of the unbeaten.
    void NotifyDead(int positionId);

private:
    void CheckArena();
    void CheckDefence();
    void CheckWaves();
    bool DecidesClear(const WaveSequenceCtrl& ctrl) const;
};
