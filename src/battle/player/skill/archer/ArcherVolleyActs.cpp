// The archer's volleys that place their arrows themselves on a fixed pattern: Burst Rain's rows and Helix's spiral.
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

#include <vector>

namespace archer_volley_acts
{
/// Burst Rain's firing line lies this far behind the arena's centre, against the flick.
constexpr float LineBehindCentre = 10;
constexpr Vec3 Lift{0, 1, 0};
// Helix: two arrows a frame, each turned a little further; a late arrow starts farther out.
constexpr float HelixStep = 0.5f;
constexpr float HelixTurnPerFrame = 24;
constexpr float HelixLatenessReach = 0.2f;
constexpr float HelixStartReach = 1;
constexpr float HelixSpeed = 0.3f;
} // namespace archer_volley_acts

/// BURST_RAIN: rows of arrows from a line across the arena, each row from the centre outwards in pairs.
class PlActSkillBurstRain : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        COL_WAIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        rno = RNO::INIT;
        const Vec3 flick = Player()->FlickDir;
        StartLineVec = {flick.z, 0, -flick.x};
        OriginPos = archer_volley_acts::Lift - archer_volley_acts::LineBehindCentre * flick;
        ShlCount = 0;
        RowShlNum = ActParam->int0;
        ColShlNum = ActParam->int1;
        waitTimer = 0;
        ShlreloadTime = ActParam->float0 * 60;
        ShlColIntervalTime = ActParam->float1 * 60;
        ShlDistance = ActParam->float2;
        reloadTimer = ShlreloadTime;
        colIntervalTimer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (rno)
        {
        case RNO::INIT: rno = RNO::WAIT; break;
        case RNO::WAIT:
            waitTimer += DeltaTime60;
            if (waitTimer >= DeltaTime60)
                rno = RNO::MOVE;
            break;
        case RNO::MOVE: Fire(); break;
        case RNO::COL_WAIT:
            colIntervalTimer += DeltaTime60;
            if (colIntervalTimer >= ShlColIntervalTime)
            {
                colIntervalTimer = 0;
                rno = RNO::MOVE;
            }
            break;
        case RNO::END: EndAction(); break;
        }
    }

    RNO rno = RNO::INIT;
    Vec3 OriginPos{};
    Vec3 StartLineVec{};
    Vec3 Position{};
    Quat Rotation{};
    int ShlCount = 0;
    int RowShlNum = 0;
    int ColShlNum = 0;
    float ShlreloadTime = 0;
    float ShlColIntervalTime = 0;
    float ShlDistance = 0;
    float waitTimer = 0;
    float reloadTimer = 0;
    float colIntervalTimer = 0;

private:
    void Fire()
    {
        // A row without length would never end; the content check refuses it, and here it ends the volley.
        if (RowShlNum <= 0)
        {
            rno = RNO::END;
            return;
        }
        reloadTimer += DeltaTime60;
        if (reloadTimer >= ShlreloadTime)
        {
            reloadTimer -= ShlreloadTime;
            Rotation = Unit->Rotation;
            const int step = ShlCount % RowShlNum;
            if (step == 0)
            {
                Shoot(OriginPos);
            }
            else
            {
                const Vec3 offset = StartLineVec * (static_cast<float>(step) * ShlDistance);
                Shoot(OriginPos + offset);
                Shoot(OriginPos - offset);
            }
            ++ShlCount;
            if (ShlCount % RowShlNum == 0)
                rno = RNO::COL_WAIT;
        }
        if (ShlCount >= RowShlNum * ColShlNum)
            rno = RNO::END;
    }

    void Shoot(Vec3 at)
    {
        Position = at;
        ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, at, Rotation, {}, Unit);
    }
};

/// HELIX: arrows from around the archer on a rising spiral, planned over the state's time-out.
class PlActHelix : public CharacterActBase
{
public:
    struct ShlWork
    {
        float Timing = 0; ///< Frames after the act's start.
        Quat Rotation{};
    };

    void Init() override
    {
        using namespace archer_volley_acts;
        CharacterActBase::Init();
        ShlWorkList.clear();
        Time = Unit->TimeoutTime;
        Timer = 0;
        Index = 0;
        for (float at = 0; at < Time; at += HelixStep)
            ShlWorkList.push_back({at, Unit->Rotation * Quat::AngleAxis(at * HelixTurnPerFrame, Vec3::Up)});
    }

    void Move() override
    {
        using namespace archer_volley_acts;
        CharacterActBase::Move();
        while (Index < std::ssize(ShlWorkList) && Timer >= ShlWorkList.at(Index).Timing)
        {
            const ShlWork& work = ShlWorkList.at(Index);
            const Vec3 ahead = work.Rotation * Vec3::Forward;
            const float reach = (Timer - work.Timing) * HelixLatenessReach + HelixStartReach;
            if (const Ref<ShlBase> shell = ShlBase::CreateShl(
                    ActParam->Shl.at(0)->ShlSetup, Unit->Position + Lift + ahead * reach, work.Rotation, {}, Unit))
            {
                shell->Velocity = ahead * HelixSpeed;
            }
            ++Index;
        }
        Timer += DeltaTime60;
    }

    void Final() override
    {
        CharacterActBase::Final();
        ShlWorkList.clear();
    }

    std::vector<ShlWork> ShlWorkList;
    float Timer = 0;
    float Time = 0;
    int Index = 0;
};

REFLECT(PlActSkillBurstRain, CharacterActBase);
REFLECT(PlActHelix, CharacterActBase);
