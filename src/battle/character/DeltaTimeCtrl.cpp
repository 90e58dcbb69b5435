/*
 * Computes a unit's time rate once per frame as the product of the battle's master rate, the fixed
 * slots and the timed speed changes, then derives the unit's frame times from it. The setters only
 * store values, which take effect at the next update.
 */
#include "battle/character/DeltaTimeCtrl.h"

#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"

void DeltaTimeCtrl::Init()
{
    Work.fill({});
}

void DeltaTimeCtrl::Final()
{
    SpeedWork.clear();
}

void DeltaTimeCtrl::SetDeltaTimeRate(TYPE type, float rate, float duration, bool ignoreMasterDeltaTime)
{
    DeltaTimeWork& slot = Work.at(type);
    slot.DeltaTimeRate = rate;
    // The new rate then holds until it is set again, or until a timer already running in the slot
    // ends it.
    if (duration < 0)
        return;
    slot.DeltaTimeTimer = duration;
    slot.IgnoreMasterDeltaTime = ignoreMasterDeltaTime;
}

void DeltaTimeCtrl::SetSpeed(float rate, float duration, bool ignoreMasterDeltaTime)
{
    if (duration > 0)
        SpeedWork.push_back({rate, duration, ignoreMasterDeltaTime});
}

void DeltaTimeCtrl::UpdateDeltatTime()
{
    const Ref<MasterDeltaTime> master = MasterDeltaTime::Instance();
    const float masterRate = master ? master->GetDeltaTimeRate() : 1;
    const float frames = GameMain::DeltaTime60();
    const auto countDown = [&](DeltaTimeWork& work) {
        // With a master rate of 0.5 and one frame passed, a timer of 6 falls to 5.5, or to 5 if it
        // ignores the master.
        work.DeltaTimeTimer -= (work.IgnoreMasterDeltaTime ? 1 : masterRate) * frames;
    };

    DeltaTimeRate = masterRate;
    for (DeltaTimeWork& slot : Work)
    {
        if (slot.DeltaTimeTimer >= 0)
        {
            countDown(slot);
            if (slot.DeltaTimeTimer <= 0)
            {
                slot.DeltaTimeRate = 1;
                slot.DeltaTimeTimer = -1;
            }
        }
        DeltaTimeRate *= slot.DeltaTimeRate;
    }

    // Unlike a slot, a speed change still counts in the frame in which it runs out.
    float speed = 1;
    for (DeltaTimeWork& change : SpeedWork)
    {
        countDown(change);
        speed *= change.DeltaTimeRate;
    }
    std::erase_if(SpeedWork, [](const DeltaTimeWork& change) { return change.DeltaTimeTimer <= 0; });
    DeltaTimeRate *= speed;

    DeltaTimeSec = DeltaTimeRate * GameMain::DeltaTimeSec();
    DeltaTime60 = DeltaTimeRate * frames;
    const float engineDelta = engine::Time::Delta();
    // A zero engine frame gives 0 instead of a division by zero.
    DeltaTimeRate_GameDT2EngineDT = engineDelta > 0 ? DeltaTimeSec / engineDelta : 0;
}
