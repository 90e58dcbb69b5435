// The shadows of Thousands Shadow: launched along the flick, they slow as they reach their target; some fall from
// above.
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/PhysicsParam.h"
#include "battle/shell/framework/ShlActBase.h"

#include <array>

/// A shadow slid along its player's flick: it glides, then brakes, and brakes early once it reaches its target.
class ShlActThousandsShadow : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float LockOnRange = 20;
    static constexpr float GlideFriction = 0.001f;
    static constexpr float BrakeFriction = 0.1f;
    static constexpr float GlideFrames = 60;
    static constexpr float BrakeFrames = 110;
    /// The flick level that the assist uses, by how far the target is (near, middle, far).
    static constexpr std::array AssistFlickLevels{0.2f, 0.4f, 0.8f};

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        Shl()->SetLockOnTargetUnit(LockOnRange, /*half=*/false);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Shl()->IsApproachTargetUnit(DeltaTime60))
            Unit->Friction = BrakeFriction;
        switch (Rno)
        {
        case RNO::INIT:
            if (const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>())
            {
                const float level = player->IsFlickAssist()
                                        ? AssistFlickLevels.at(static_cast<size_t>(Shl()->GetAttackLevelToTargetUnit()))
                                        : player->FlickLevel;
                Unit->Velocity = player->FlickDir * (level * ActParam->ActionPhysicsParam.SpeedXZ.Value);
                Unit->Friction = GlideFriction;
            }
            Rno = RNO::MOVE;
            Unit->SetTimeout(GlideFrames);
            break;
        case RNO::MOVE:
            if (Unit->IsTimeout)
            {
                Rno = RNO::END;
                Unit->Friction = BrakeFriction;
                Unit->SetTimeout(BrakeFrames);
            }
            break;
        case RNO::END:
            if (Unit->IsTimeout)
                EndAction();
            break;
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        Unit->Velocity = Vec3::Zero;
        return ShlActBase::OnScrPush(wall);
    }

    RNO Rno = RNO::INIT;
};

/// A shadow that falls onto the field and ends where it lands.
class ShlActThousandsShadowDrop : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        Shl()->DispRotationBlendRate = 0;
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
        }
        else if (Unit->Position.y <= 0)
        {
            Unit->Velocity = Vec3::Zero;
            Unit->Position.y = 0;
            EndAction();
        }
    }

    RNO Rno = RNO::INIT;
};

REFLECT(ShlActThousandsShadow, ShlActBase);
REFLECT(ShlActThousandsShadowDrop, ShlActBase);
