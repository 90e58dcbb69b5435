// The poison boss's planting, its inhaling into the berserk mode, and the fire boss's frenzy set-up.
#include "battle/enemy/boss/em036/Em036Act.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonmist.h"
#include "battle/shell/framework/ShlClip.h"

namespace em036_mode
{
constexpr float PlantFrame = 95;
constexpr float BreathInFrame = 20;
constexpr float BreathOutFrame = 75;
constexpr float ModeFrame = 130;
constexpr float FaceMiddleRate = 0.05f;
} // namespace em036_mode

/// Plants its mushrooms: more of them the lower it is, and at the lowest four large ones that burst at once.
class Em036ActSetMushroom : public Em036Act
{
    enum class RNO
    {
        INIT,
        SET,
        END,
    };

    void Init() override
    {
        Em036Act::Init();
        rno = RNO::INIT;
        ++Em->SetMushroomCount;
    }

    void Advance() override
    {
        switch (rno)
        {
        case RNO::INIT: rno = RNO::SET; break;
        case RNO::SET:
            if (Em->MotionFrame() >= em036_mode::PlantFrame)
            {
                Plant();
                rno = RNO::END;
            }
            break;
        case RNO::END:
            if (Em->IsMotionEnd())
            {
                ContinuousMotionPlaySet();
                if (Em->HpRatio() <= Em036::LowLifeRatio)
                    EndAction();
                else
                    AbortAction();
            }
            break;
        }
    }

    void Plant() const
    {
        const float ratio = Em->HpRatio();
        if (ratio <= Em036::LowLifeRatio)
            Em->CreateMushroomForceExplosion();
        else
            Em->CreateMushroomRandom(ratio >= 0.8f ? 4 : ratio >= 0.6f ? 6 : 8);
    }

    RNO rno = RNO::INIT;
};

/// Inhales the poison of its mushrooms and goes berserk; its spawns give it the mist of that mode.
class Em036ActModeChange : public Em036Act
{
    enum class RNO
    {
        INIT,
        BREATH,
        STOP,
        WAIT,
        END,
    };

    void Init() override
    {
        Em036Act::Init();
        rno = RNO::INIT;
        ended = false;
    }

    void Advance() override
    {
        using namespace em036_mode;
        const float frame = Em->MotionFrame();
        switch (rno)
        {
        case RNO::INIT: rno = RNO::BREATH; break;
        case RNO::BREATH:
            if (frame >= BreathInFrame)
            {
                Em->StartBreath();
                rno = RNO::STOP;
            }
            break;
        case RNO::STOP:
            if (frame >= BreathOutFrame)
            {
                Em->StopBreath();
                rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            if (frame >= ModeFrame)
            {
                Em->SetBerserkMode();
                rno = RNO::END;
            }
            break;
        case RNO::END:
            if (!Em->IsMotionEnd() || ended)
                break;
            ended = true;
            ContinuousMotionPlaySet();
            if (Em->Mode() != Em036::MODE::BERSERK)
                AbortAction();
            else if (Em->BerserkModeCounter != 0)
                EndAction();
            else
                Em->SetSituation(Em036Situation::SKILL1);
            break;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em036Act::OnCreateShl(clips);
        for (const Shared<ShlClip>& clip : clips)
        {
            if (const Ref<ShlEm036Poisonmist> mist = clip ? clip->ShlBase.As<ShlEm036Poisonmist>() : nullptr)
                Em->ShlPoisonmist = mist;
        }
    }

    RNO rno = RNO::INIT;
    bool ended = false;
};

/// The frenzy: the barrier rises, and six rocks come out in an arc before it, one every ten frames.
class Em036ActFrensyModeSet : public Em036BarrierRockAct
{
    void WhileWaiting() override { TurnToTarget(Vec3::Zero, em036_mode::FaceMiddleRate); }

    bool MakeRocks() override
    {
        Em->CreateBomberRockSemicircleForward();
        return true;
    }
};

REFLECT(Em036ActSetMushroom, CharacterActBase);
REFLECT(Em036ActModeChange, CharacterActBase);
REFLECT(Em036ActFrensyModeSet, CharacterActBase);
