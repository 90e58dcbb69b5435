/*
 * Runs the banks of waves side by side and derives from them whether the stage is cleared. Each
 * bank is a small state machine that makes a wave, updates it until nothing that counts remains,
 * and goes on to the next or ends. Once a frame Move picks the rule for the battle type; the arena
 * looks at the opponents, the other rules at the banks or the turn count. Init lowers IsStageClear
 * and Move only raises it, while IsStageClearTemp is worked out anew each frame.
 */
#include "battle/stage/wave/WaveManager.h"

#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/object/framework/OmBase.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/wave/WaveChunk.h"
#include "net/api/requests/QuestRequests.h"

#include <algorithm>

REFLECT(WaveManager, UnitBase);

bool WaveSequenceCtrl::HasWaves() const
{
    return Sequence && !Sequence->ChunkList.empty();
}

void WaveSequenceCtrl::SetWave(Shared<WaveSequenceRT> sequence)
{
    Sequence = std::move(sequence);
    CurrentChuncIdx = 0;
    Rno = HasWaves() ? RNO::INIT : RNO::END;
    IsFinished = false;
}

void WaveSequenceCtrl::Move()
{
    switch (Rno)
    {
    case RNO::INIT:
        Rno = RNO::MOVE;
        // The wave is a copy, so playing it leaves the sequence unchanged. Its units come one Move
        // later: if a wave ends in frame 10, the next is made in frame 11 and its units in frame
        // 12.
        CurrentChunc = New<WaveChunk>(Sequence->ChunkList.at(CurrentChuncIdx));
        CurrentChuncTemp = CurrentChunc;
        break;
    case RNO::MOVE:
        if (!CurrentChunc->UpdateChunc())
            NextWave();
        break;
    case RNO::END: IsFinished = true; break;
    case RNO::IDLE: break;
    }
    IsFinishTemp = CurrentChuncTemp && CurrentChuncTemp->CheckFinish();
}

void WaveSequenceCtrl::NextWave()
{
    // With three waves, index 2 becomes 3 and the sequence ends. IsFinished follows on the next
    // Move, and CurrentChuncTemp still holds the last wave for CheckFinish.
    if (++CurrentChuncIdx < std::ssize(Sequence->ChunkList))
    {
        Rno = RNO::INIT;
        return;
    }
    Rno = RNO::END;
    CurrentChunc = nullptr;
    CurrentChuncIdx = -1;
}

Ref<WaveManager> WaveManager::CreateWaveManager()
{
    const Ref<WaveManager> manager = BattleRootManager::CreateChild("WaveManager")->AddComponent<WaveManager>();
    manager->ChangeMoveLine(UnitManager::MOVE_LINE::WAVE_MANAGER);
    return manager;
}

void WaveManager::Init()
{
    UnitBase::Init();
    IsStageClear = false;
    WaveSequenceCtrls.fill({});
    // Has to follow the fill, which resets the types as well. The other banks stay NONE: their
    // waves are played but do not decide the clear.
    WaveSequenceCtrls[EnemyBank].SequenceType = WaveSequenceCtrl::TYPE::ENEMY;
    WaveSequenceCtrls[OmBank].SequenceType = WaveSequenceCtrl::TYPE::OM;
    GameMain::Instance()->EnemyUID.Init();
    GameMain::Instance()->OmUID.Init();
}

void WaveManager::SetWave(int bank, Shared<WaveSequenceRT> sequence)
{
    if (bank < 0 || bank >= Bank)
        return;
    // CreateEnemy fills these lists, so they start afresh with the enemies; setting another bank
    // must not lose the bosses.
    if (bank == EnemyBank)
    {
        BossList.clear();
        EnemyPartList.clear();
    }
    if (sequence)
    {
        // All waves are numbered before any unit exists, so a UID does not depend on when its wave
        // comes on.
        for (WaveChunkRT& chunk : sequence->ChunkList)
        {
            for (WaveUnitRT& unit : chunk.UnitList)
                unit.UID = GameMain::Instance()->EnemyUID.generateUID();
        }
    }
    WaveSequenceCtrls[bank].SetWave(sequence);
}

void WaveManager::Move()
{
    IsStageClearTemp = false;
    switch (GameMain::Instance()->StageBattleType)
    {
    case BATTLE_TYPE::PVP: CheckArena(); break;
    case BATTLE_TYPE::DEFFENCE_RAID: CheckDefence(); break;
    case BATTLE_TYPE::ELIMINATION: CheckWaves(); break;
    case BATTLE_TYPE::NONE: break;
    }
}

void WaveManager::CheckArena()
{
    for (WaveSequenceCtrl& ctrl : WaveSequenceCtrls)
        ctrl.Move();
    // The waves are moved but have no say here. An empty list of opponents also passes.
    if (std::ranges::all_of(GameMain::Instance()->Npcs, [](Ref<PlayerBase> opponent) { return opponent->IsDead; }))
        IsStageClear = true;
}

void WaveManager::CheckDefence()
{
    GameMain& game = *GameMain::Instance();
    // With a VictoryTurnNum of 10, the waves run at counts 0 to 9 and may clear the stage early.
    // At 10 a surviving party wins; a destroyed one changes nothing here.
    if (game.CurrentTurnCount < game.VictoryTurnNum)
    {
        CheckWaves();
    }
    else if (!game.IsPlayerDestruction())
    {
        IsStageClear = true;
        game.CurrentTurnCount = 0;
    }
}

void WaveManager::CheckWaves()
{
    for (WaveSequenceCtrl& ctrl : WaveSequenceCtrls)
    {
        ctrl.Move();
        // The waves go on while the flag is set. IsFinished stays true after the end, so the clear
        // is noticed once the flag is gone.
        if (!DecidesClear(ctrl) || GameMain::Instance()->HasFlag(GameMain::NO_STAGE_CLEAR))
            continue;
        IsStageClear = IsStageClear || ctrl.IsFinished;
        IsStageClearTemp = IsStageClearTemp || ctrl.IsFinishTemp;
    }
}

bool WaveManager::DecidesClear(const WaveSequenceCtrl& ctrl) const
{
    // Stage objects decide only where there are no enemies.
    const bool decides = ctrl.SequenceType == WaveSequenceCtrl::TYPE::ENEMY ||
                         (ctrl.SequenceType == WaveSequenceCtrl::TYPE::OM && !WaveSequenceCtrls[EnemyBank].Sequence);
    // A bank without waves goes straight to its end state and would otherwise clear the stage at
    // once.
    return decides && ctrl.HasWaves();
}

void WaveManager::AddUnit(Ref<UnitBase> unit)
{
    using TYPE = WaveSequenceCtrl::TYPE;
    TYPE type = TYPE::NONE;
    if (unit.As<EnemyBase>() || unit.As<PlayerBase>())
        type = TYPE::ENEMY;
    else if (unit.As<OmBase>())
        type = TYPE::OM;

    const auto ctrl = std::ranges::find(WaveSequenceCtrls, type, &WaveSequenceCtrl::SequenceType);
    // The blank record is not a boss, so in a boss wave the newcomer does not delay the end. With
    // no wave in play, the unit is not recorded.
    if (ctrl != WaveSequenceCtrls.end() && ctrl->CurrentChunc)
        ctrl->CurrentChunc->UnitList.push_back({WaveUnitRT{}, unit});
}

void WaveManager::NotifyDead(int positionId)
{
    const Ref<BattleContext> context = BattleContext::Instance();
    if (!context || !context->PacketQuestFinish)
        return;
    std::vector<api::StageResult>& stages = context->PacketQuestFinish->SendData->unbeat_enemies;
    const int stageIndex = StageCtrl::Instance()->CurrentStageIndex;
    if (stageIndex >= std::ssize(stages))
        return;
    std::vector<int>& unbeaten = stages[stageIndex].position_ids;
    // Removes one entry per call; a number that is not listed changes nothing.
    if (const auto place = std::ranges::find(unbeaten, positionId); place != unbeaten.end())
        unbeaten.erase(place);
}
