// The crab's missile acts: the sign in which it builds its volley and waits a turn, the shot, the immediate barrage
// and the barrage's controller that the always-missile editions set up when the stage starts.
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/enemy/boss/em008/Em008MissileActs.h"
#include "battle/shell/enemy/em008/ShlKaniMissileCtrl.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/wave/WaveUnitAppearType.h"

namespace em008_missiles
{
constexpr float ChargeFrames = 60;
constexpr float NearForPunch = 5.5f;
} // namespace em008_missiles

/// The charge of a barrage, shared by the immediate one and the one that starts the stage.
class Em008MissileCharge : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        LOOP,
        ATK,
        END,
    };

    RNO Rno = RNO::INIT;
    float Timer = 0;
    int Turn = 3;
    int Num = 21;

protected:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Timer = 0;
        const Em008AdjustParam& tuning = Em->Tuning();
        Turn = tuning.MissileTurn;
        Num = Em->IsAppear(WaveUnitAppearType::Em008ShuraiN) ? tuning.MissileNumN : tuning.MissileNum;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            if (Em->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                Timer = 0;
                Rno = RNO::LOOP;
            }
            break;
        case RNO::LOOP:
            Timer += DeltaTime60;
            if (Timer >= em008_missiles::ChargeFrames)
            {
                PlayMotionSlot(ActParam->Motion2);
                Rno = RNO::ATK;
            }
            break;
        case RNO::ATK:
            if (Em->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    static std::vector<Ref<ShlKaniMissileCtrl>> Controllers(const ShlClipList& clips)
    {
        std::vector<Ref<ShlKaniMissileCtrl>> found;
        for (const auto& clip : clips)
        {
            if (clip && clip->ShlBase)
            {
                if (const auto ctrl = clip->ShlBase.As<ShlKaniMissileCtrl>())
                    found.push_back(ctrl);
            }
        }
        return found;
    }
};

/// A barrage of signs now: a calm crab restarts its countdown and follows with a punch or a roll by how near the
/// nearest player stands.
class Em008ActImmediateMissile : public Em008MissileCharge
{
    void Init() override
    {
        Em008MissileCharge::Init();
        using em008_act::ATTACK_TYPE;
        const Em008AdjustParam& tuning = Em->Tuning();
        if (Em->IsAnger)
        {
            if (Em->AttackType == ATTACK_TYPE::ROLLING_IMMEDIATE)
                em008_act::SetCombo(*Em, Em008ComboType::NONE);
            else
                Em->AttackType =
                    Em->IsAppear(WaveUnitAppearType::Em008Hard) ? ATTACK_TYPE::ROLLING_IMMEDIATE : ATTACK_TYPE::THINK;
            Turn = tuning.MissileTurn;
            Num = Em->IsAppear(WaveUnitAppearType::Em008ShuraiN) ? tuning.MissileNumAngerN : tuning.MissileNumAnger;
            return;
        }
        Em->MissileTurn = Turn + tuning.BlankTurn;
        if (Em->Fsm->GetIntParameter("ComboType") == static_cast<int>(Em008ComboType::ROLLING_MISSILE_IM))
            return;
        const Ref<UnitBase> nearest = FindNearestPlayer();
        const bool isNear = nearest && engine::Distance(nearest->Position, Em->Position) < em008_missiles::NearForPunch;
        em008_act::SetCombo(*Em, isNear ? Em008ComboType::MISSILE_PUNCH : Em008ComboType::MISSILE_ROLLING);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em008MissileCharge::OnCreateShl(clips);
        for (const Ref<ShlKaniMissileCtrl>& ctrl : Controllers(clips))
        {
            ctrl->MissileNum = Num;
            ctrl->MaxTurn = Turn;
            ctrl->IsAnger = Em->IsAnger;
            // A crab that keeps a controller adds the batch to it: a second controller would lay a second barrage.
            if (Em->KaniMissileCtrl && Em->KaniMissileCtrl != ctrl)
            {
                ctrl->Kill();
                Em->KaniMissileCtrl->AddSign(Num, Turn, Em->IsAnger);
            }
            else
            {
                Em->KaniMissileCtrl = ctrl;
            }
        }
    }
};

/// The stage-start barrage of the always-missile editions, whose controller the crab keeps.
class Em008ActInitMissile : public Em008MissileCharge
{
    void Init() override
    {
        Em008MissileCharge::Init();
        Em->MissileTurn = Turn + Em->Tuning().BlankTurn;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em008MissileCharge::OnCreateShl(clips);
        for (const Ref<ShlKaniMissileCtrl>& ctrl : Controllers(clips))
        {
            ctrl->MissileNum = Num;
            ctrl->MaxTurn = Turn;
            Em->KaniMissileCtrl = ctrl;
        }
    }
};

REFLECT(Em008AcMissileSignLoop, CharacterActBase);
REFLECT(Em008ActMissileAtkEnd, CharacterActBase);
REFLECT(Em008MissileCharge, CharacterActBase);
REFLECT(Em008ActImmediateMissile, Em008MissileCharge);
REFLECT(Em008ActInitMissile, Em008MissileCharge);
