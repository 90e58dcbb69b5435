/*
 * Runs the exchange by which a marker gets its minion made. Init clears both flags; the act counts
 * 30 frames, raises IsRequested and then watches IsCreated. The maker answers through that second
 * flag, which the act only reads.
 */
#include "battle/shell/enemy/em046/ShlEm046Minion.h"

#include "battle/enemy/boss/em046/Em046.h"
#include "battle/shell/framework/ShlActBase.h"

void ShlEm046Minion::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<Em046>();
    IsRequested = IsCreated = false;
}

/// Asks for the minion half a second after the marker appears, and ends once the crab has made it.
class ShlActEm046MinionAppear : public ShlActBase
{
public:
    static constexpr float RequestFrames = 30;

    Ref<ShlEm046Minion> MinionShl;
    int Rno = 0;
    float Timer = 0;

private:
    void Init() override
    {
        ShlActBase::Init();
        MinionShl = Unit.As<ShlEm046Minion>();
        Rno = 0;
        Timer = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!MinionShl)
            return;
        switch (Rno)
        {
        case 0:
            Timer += DeltaTime60;
            if (Timer >= RequestFrames)
            {
                MinionShl->IsRequested = true;
                Rno = 1;
            }
            break;
        case 1:
            // This wait has no time limit: until IsCreated is set, the act and its marker stay.
            if (MinionShl->IsCreated)
                Rno = 2;
            break;
        default: EndAction(); break;
        }
    }
};

REFLECT(ShlEm046Minion, ShlBase);
REFLECT(ShlActEm046MinionAppear, ShlActBase);
