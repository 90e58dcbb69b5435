/*
 * Works out one time rate per Move from two sources: the fixed slots in Work and the open-ended
 * list SlowWork. Setters only store entries, so GetDeltaTimeRate shows a change after the next
 * Move. With lasting rates 0.5 and 2 and slow motions 0.3 and 0.1, the result is 0.5 * 2 * 0.1 =
 * 0.1.
 */
#include "battle/framework/MasterDeltaTime.h"

#include "battle/framework/GameMain.h"

void MasterDeltaTime::Init()
{
    InitDeltaTime();
}

void MasterDeltaTime::InitDeltaTime()
{
    Work.fill({});
    SlowWork.clear();
}

void MasterDeltaTime::Move()
{
    const float frames = GameMain::DeltaTime60();
    const float lasting = StepLastingRates(frames);
    _MasterDeltaTimeRate = StepSlowMotions(frames) * lasting;
}

float MasterDeltaTime::StepLastingRates(float frames)
{
    float rate = 1;
    for (TimedRate& work : Work)
    {
        if (work.DeltaTimeTimer >= 0)
        {
            work.DeltaTimeTimer -= frames;
            if (work.DeltaTimeTimer <= 0)
            {
                // Resetting before the multiplication below means that a lasting rate already
                // counts as 1 in the step in which it ends, unlike a slow motion. The reset also
                // makes the timer negative, so the slot is not counted down again.
                work = {};
            }
        }
        rate *= work.DeltaTimeRate;
    }
    return rate;
}

// An entry still counts in the step in which it ends.
float MasterDeltaTime::StepSlowMotions(float frames)
{
    float slowest = 1;
    for (TimedRate& work : SlowWork)
    {
        work.DeltaTimeTimer -= frames;
        slowest = std::min(slowest, work.DeltaTimeRate);
    }
    std::erase_if(SlowWork, [](const TimedRate& work) { return work.DeltaTimeTimer <= 0; });
    return slowest;
}

void MasterDeltaTime::Final()
{
    SlowWork.clear();
}

void MasterDeltaTime::SetDeltaTime(TYPE type, float dt, float duration)
{
    TimedRate& work = Work.at(static_cast<size_t>(type));
    work.DeltaTimeRate = dt;
    if (duration >= 0)
    {
        work.DeltaTimeTimer = duration;
    }
}

float MasterDeltaTime::GetDeltaTime(TYPE type) const
{
    return Work.at(static_cast<size_t>(type)).DeltaTimeRate;
}

void MasterDeltaTime::SetSlow(float dt, float duration)
{
    if (duration > 0)
    {
        SlowWork.push_back({dt, duration});
    }
}

void MasterDeltaTime::ClearSlow()
{
    for (TimedRate& work : SlowWork)
    {
        work.DeltaTimeTimer = 0;
    }
}
