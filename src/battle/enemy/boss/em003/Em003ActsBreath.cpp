// The wyvern's breath: a turn's warning round it, then a breath by its element. Fire and water breathe their shells,
// light calls a ring of thunder, wood spits poison over the arena and dark weighs down whom it hits.
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em003/Em003Act.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlSequence.h"

class Em003ActBreathSignStart : public BossSignStart<Em003>
{
};

/// Rises and shows the breath's reach, hands over its turn, and breathes at the end of a wing beat once its turn is
/// back.
class Em003ActBreathSignLoop : public Em003Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    // Puts the boss in the air before the warning shows. The effect outlives this act: the first
    // Advance of the breath stops it, or Init of Em003ActFw or Em003ActDie if no breath follows.
    void Init() override
    {
        Em003Act::Init();
        Rno = RNO::INIT;
        Em->SetIsInDown(false);
        Em->SetFlying(true);
        Em->PlayBreathSignVfx();
    }

    // INIT waits until the boss is no longer busy, then hands over the turn once. WAIT asks first
    // whether the turn is back; busy without being ready leads back to INIT, so the turn is handed
    // over again afterwards.
    void Advance() override
    {
        if (Rno == RNO::INIT && !Em->Busy())
        {
            Rno = RNO::WAIT;
            Em->DamageCtrl->Reset();
            Em->ChangeTurnByTime();
        }
        else if (Rno == RNO::WAIT)
        {
            if (Em->IsReady())
            {
                // Ready in mid-beat stays in WAIT and asks again on the next call, so the motion
                // is not cut.
                if (Em->IsMotionLoopEnd())
                {
                    Rno = RNO::END;
                    EndAction();
                }
            }
            else if (Em->Busy())
            {
                Rno = RNO::INIT;
            }
        }
    }
};

/// What every breath shares: the warning ends as it starts.
class Em003ActBreathBase : public Em003Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        BALL,
        END,
    };

    RNO Rno = RNO::INIT;

protected:
    void Init() override
    {
        Em003Act::Init();
        Rno = RNO::INIT;
    }

    // The first call only ends the warning and returns, so Breathe runs from the second call on
    // and finds Rno at WAIT.
    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Em->StopBreathSignVfx();
            Rno = RNO::WAIT;
            return;
        }
        Breathe();
    }

    virtual void Breathe() {}

    // Null when the state lists no shell or its first entry is null, so callers test it before
    // spawning.
    Shared<ShlSetup> FirstShell() const
    {
        return ActParam->Shl.empty() || !ActParam->Shl.front() ? nullptr : ActParam->Shl.front()->ShlSetup;
    }
};

class Em003ActBreathAttackFire : public Em003ActBreathBase
{
};

class Em003ActBreathAttackDark : public Em003ActBreathBase
{
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        Em->WeighDown(other, ActParam->int0, ActParam->int1);
        return Em003ActBreathBase::OnAttack(mine, other);
    }
};

class Em003ActBreathAttackLight : public Em003ActBreathBase
{
    void Breathe() override
    {
        // The test is >= because motion frames can step over the exact value: with float0 at 30,
        // frames 29.4 and 30.6 fire on the second. END then prevents a repeat, even when there was
        // no shell.
        if (Rno == RNO::WAIT && Em->MotionFrame() >= ActParam->float0)
        {
            if (const Shared<ShlSetup> thunder = FirstShell())
                Em->CreateThunderShl(thunder);
            Rno = RNO::END;
        }
    }
};

class Em003ActBreathAttackWood : public Em003ActBreathBase
{
    void Breathe() override
    {
        if (Rno == RNO::WAIT && Em->MotionFrame() >= ActParam->float0)
        {
            if (const Shared<ShlSetup> poison = FirstShell())
                Em->CreatePoisonShl(poison);
            Rno = RNO::END;
        }
    }
};

/// The water breath: a ball that drops from its mouth to the ground beneath it.
class Em003ActBreathAttack : public Em003ActBreathBase
{
public:
    VfxHandle ballVfx;
    Vec3 ballDir;

private:
    void Breathe() override
    {
        if (Rno == RNO::WAIT && Em->MotionFrame() >= ActParam->float0)
        {
            ballVfx = VfxSystem::Instance()->Play("efp_em003breath_02");
            const Ref<engine::Node> mouth = Em->FindTransform("Mouth");
            if (ballVfx && mouth)
            {
                ballVfx->GetNode()->SetPosition(mouth->Position());
                ballDir = (Em->GetNode()->Position() - mouth->Position()).Normalized();
            }
            // BALL is entered even if no effect came; the next call then finds the handle empty
            // and goes to END.
            Rno = RNO::BALL;
        }
        else if (Rno == RNO::BALL)
        {
            if (!ballVfx)
            {
                Rno = RNO::END;
                return;
            }
            const Ref<engine::Node> ball = ballVfx->GetNode();
            ball->SetPosition(ball->Position() + ballDir * ActParam->float1 * DeltaTime60);
            // The ground is height 0. From a mouth at height 3, falling straight down by 0.2 a
            // call, the ball lands after about 15 calls.
            if (ball->Position().y <= 0)
            {
                // Emptying the handle while stopping the ball keeps Final from stopping it a
                // second time.
                std::exchange(ballVfx, nullptr)->Stop();
                Rno = RNO::END;
            }
        }
    }

    // The act can end while the ball is still falling, so the ball is stopped here too.
    void Final() override
    {
        if (ballVfx)
            std::exchange(ballVfx, nullptr)->Stop();
        Em003ActBreathBase::Final();
    }
};

REFLECT(Em003ActBreathSignStart, CharacterActBase);
REFLECT(Em003ActBreathSignLoop, CharacterActBase);
REFLECT(Em003ActBreathAttack, CharacterActBase);
REFLECT(Em003ActBreathAttackDark, CharacterActBase);
REFLECT(Em003ActBreathAttackFire, CharacterActBase);
REFLECT(Em003ActBreathAttackLight, CharacterActBase);
REFLECT(Em003ActBreathAttackWood, CharacterActBase);
