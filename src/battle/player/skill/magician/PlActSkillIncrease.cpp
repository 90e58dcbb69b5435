// Increase: the magician fills the space before it with knives in timed volleys, sends them along the flick, and
// ends with a strike that reaches only those the knives struck.
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/SkillTuning.h"
#include "battle/player/skill/magician/IncreaseAdjustParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/magic/ShlIncrease.h"

#include <cmath>

REFLECT(IncreaseAdjustParam::Param, void,
        FIELDS(Offset, Num, SabayomiNum, NumAtOneTime, SabayomiNumAtOneTime, FirstWaitTime, SecondWaitTime,
               ThirdWaitTime, ReloadTime, SabayomiReloadTime, Speed, RadiusArray, RadiusRatio, DepthArray, DepthRatio,
               AngleUnit, IntParam));
REFLECT(IncreaseAdjustParam, SkillAdjustParam, FIELDS(lv1));

/// INCREASE: a spawn track makes the decoys, the knives and the final strike; a motion track runs beside it and holds
/// its loop until the strike is over.
class PlActSkillIncrease : public CharacterActBase
{
public:
    // The spawn track's steps, taken in order, except that unusable tuning goes from INIT straight
    // to END. The motion track watches for that END, so the cast still closes with its motions.
    enum class INCREASE_RNO
    {
        INIT,
        SABAYOMI_KNIFE,
        MOVE,
        THIRD_WAIT,
        FINAL_SHL,
        FINAL_WAIT,
        END,
    };

    // The motion track's steps: FW waits, ATK_S plays once, ATK_L holds until the spawn track
    // ends, and ATK_E closes.
    enum class MOTION_RNO
    {
        FW,
        ATK_S,
        ATK_L,
        ATK_E,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        rno = INCREASE_RNO::INIT;
        mRno = MOTION_RNO::FW;
        // Stays false when no tuning is found, so that IsSound refuses whatever Param still holds.
        hasParam = false;
        if (const auto tuning = SkillTuningOf<IncreaseAdjustParam>(*Player(), SkillInfo::INCREASE))
        {
            Param = tuning->lv1;
            hasParam = true;
        }
        // A new list for each cast, so units struck by an earlier cast's knives cannot become
        // targets of this cast's strike.
        HitUnitList = New<IncreaseHitList>();
        // A missing entry gives null rather than an access past the end; each spawning step checks
        // its setup for null.
        const auto setupAt = [&](size_t entry) {
            return entry < ActParam->Shl.size() ? ActParam->Shl[entry]->ShlSetup : nullptr;
        };
        IncreaseShlSetup = setupAt(0);
        IncreaseSabayomiShlSetup = setupAt(1);
        IncreaseFinalShlSetup = setupAt(2);
        sabayomiShl = shl = nullptr;
        motionTimer = waitTimer = reloadTimer = ShlAngle = 0;
        ShlCount = ShlRadiusIndex = ShlDepthIndex = ShlIntParamIndex = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Spawns go first, so the motion track sees the spawn track's END in the same call.
        MoveSpawns();
        MoveMotions();
    }

    /// Each ring's entries move on in turn, each list at its own length.
    void UpdateIndex()
    {
        // With three radii and two depths the pairs run 0-0, 1-1, 2-0, 0-1, 1-0, 2-1 and then
        // repeat. An empty list would mean a remainder by zero, which IsSound rules out before any
        // knife is thrown.
        ShlRadiusIndex = (ShlRadiusIndex + 1) % static_cast<int>(Param.RadiusArray.size());
        ShlDepthIndex = (ShlDepthIndex + 1) % static_cast<int>(Param.DepthArray.size());
        ShlIntParamIndex = (ShlIntParamIndex + 1) % static_cast<int>(Param.IntParam.size());
    }

    IncreaseAdjustParam::Param Param;
    Shared<IncreaseHitList> HitUnitList;
    INCREASE_RNO rno = INCREASE_RNO::INIT;
    MOTION_RNO mRno = MOTION_RNO::FW;
    Shared<ShlSetup> IncreaseShlSetup;
    Shared<ShlSetup> IncreaseSabayomiShlSetup;
    Shared<ShlSetup> IncreaseFinalShlSetup;
    Ref<ShlBase> sabayomiShl;
    Ref<ShlBase> shl;
    int ShlCount = 0;
    float ShlAngle = 0; ///< Radians.
    int ShlRadiusIndex = 0;
    int ShlDepthIndex = 0;
    int ShlIntParamIndex = 0;
    float waitTimer = 0;
    float reloadTimer = 0;
    float motionTimer = 0;

private:
    // Guards the divisions and lookups of the later steps. NumAtOneTime must be at least 1,
    // because a volley of no knives would never raise ShlCount and MOVE would never end.
    bool IsSound() const
    {
        return hasParam && Param.NumAtOneTime >= 1 && !Param.RadiusArray.empty() && !Param.DepthArray.empty() &&
               !Param.IntParam.empty();
    }

    void MoveSpawns()
    {
        switch (rno)
        {
        case INCREASE_RNO::INIT:
            if (!IsSound())
            {
                Log::Warning("Increase AdjustParam Error");
                rno = INCREASE_RNO::END;
            }
            else
                rno = INCREASE_RNO::SABAYOMI_KNIFE;
            break;
        case INCREASE_RNO::SABAYOMI_KNIFE:
            if (IncreaseSabayomiShlSetup)
                sabayomiShl = ShlBase::CreateShl(IncreaseSabayomiShlSetup, Unit->Position, Unit->Rotation, {}, Unit);
            rno = INCREASE_RNO::MOVE;
            break;
        case INCREASE_RNO::MOVE:
            reloadTimer += DeltaTime60;
            // One long frame can owe several volleys, and the remainder carries over: with a
            // ReloadTime of 4 and a timer at 9, two volleys go and 1 is kept. With a ReloadTime of
            // 0 all volleys go in one call, and the test of rno is what ends the loop.
            while (rno == INCREASE_RNO::MOVE && reloadTimer >= Param.ReloadTime)
            {
                reloadTimer -= Param.ReloadTime;
                // The last volley may be cut short: with Num 10 and NumAtOneTime 4, the volleys
                // are 4, 4 and 2.
                for (int knife = 0; knife < Param.NumAtOneTime && rno == INCREASE_RNO::MOVE; ++knife)
                    ThrowKnife();
            }
            break;
        case INCREASE_RNO::THIRD_WAIT:
            waitTimer += DeltaTime60;
            if (waitTimer >= Param.ThirdWaitTime)
            {
                waitTimer = 0;
                rno = INCREASE_RNO::FINAL_SHL;
            }
            break;
        case INCREASE_RNO::FINAL_SHL: Strike(); break;
        case INCREASE_RNO::FINAL_WAIT:
            // A strike that was never made counts as finished, so a missing setup cannot hold up
            // the cast.
            if (!shl || shl->IsDead || !shl->Busy())
                rno = INCREASE_RNO::END;
            break;
        case INCREASE_RNO::END: break;
        }
    }

    void ThrowKnife()
    {
        // The angle grows before it is used, so the first knife already stands at AngleUnit, while
        // the list indices start from entry 0.
        ShlAngle += Param.AngleUnit;
        const float radius = Param.RadiusArray.at(static_cast<size_t>(ShlRadiusIndex));
        const float depth = Param.DepthArray.at(static_cast<size_t>(ShlDepthIndex));
        // RadiusRatio stretches only the sideways axis, making the circle an ellipse: with radius
        // 1 and ratio 2, angle 0 gives x 2, y 0, and a quarter turn gives x 0, y 1.
        const Vec3 local{Param.RadiusRatio * radius * std::cos(ShlAngle), radius * std::sin(ShlAngle),
                         Param.DepthRatio * depth};
        // Offset is added before the rotation, so it is measured in the caster's own axes and
        // turns with the caster.
        const Vec3 at = Unit->Position + Unit->Rotation * (local + Param.Offset);
        const Ref<ShlBase> knife =
            IncreaseShlSetup ? ShlBase::CreateShl(IncreaseShlSetup, at, Unit->Rotation,
                                                  {Param.IntParam.at(static_cast<size_t>(ShlIntParamIndex))}, Unit)
                             : nullptr;
        // All knives of the cast share this one list, which Strike reads once they are done.
        if (const Ref<ShlIncrease> increase = knife.As<ShlIncrease>())
            increase->actincrease = HitUnitList;
        // Counts every attempt, even one that made no knife, so the track still reaches THIRD_WAIT
        // without a setup. The test follows the throw, so a Num of 1 or less still gives one
        // attempt.
        if (++ShlCount >= Param.Num)
            rno = INCREASE_RNO::THIRD_WAIT;
        else
            UpdateIndex();
    }

    /// The final strike may touch only whom the knives struck; with nobody struck, only the caster, which it spares.
    void Strike()
    {
        shl = IncreaseFinalShlSetup
                  ? ShlBase::CreateShl(IncreaseFinalShlSetup, Unit->Position, Unit->Rotation, {}, Unit)
                  : nullptr;
        if (shl && shl->CollisionManager)
        {
            auto& only = shl->CollisionManager->ExclusiveList;
            // A copy taken at this moment: a unit added to HitUnitList afterwards does not reach
            // the strike.
            only.assign(HitUnitList->begin(), HitUnitList->end());
            if (only.empty())
                only.push_back(Unit);
        }
        rno = INCREASE_RNO::FINAL_WAIT;
    }

    void MoveMotions()
    {
        const Ref<CharacterBase> caster = Character();
        switch (mRno)
        {
        case MOTION_RNO::FW:
            // This wait runs beside the spawn track and does not delay it, so knives can appear
            // before Motion1 starts.
            motionTimer += DeltaTime60;
            if (motionTimer >= Param.FirstWaitTime)
            {
                motionTimer = 0;
                PlayMotionSlot(ActParam->Motion1);
                mRno = MOTION_RNO::ATK_S;
            }
            break;
        case MOTION_RNO::ATK_S:
            if (caster->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion2);
                mRno = MOTION_RNO::ATK_L;
            }
            break;
        case MOTION_RNO::ATK_L:
            // If the spawns ended before the loop began, Motion2 is held only until the next call.
            if (rno == INCREASE_RNO::END)
            {
                PlayMotionSlot(ActParam->Motion3);
                mRno = MOTION_RNO::ATK_E;
            }
            break;
        case MOTION_RNO::ATK_E:
            if (caster->IsMotionEnd())
                mRno = MOTION_RNO::END;
            break;
        case MOTION_RNO::END: EndAction(); break;
        }
    }

    bool hasParam = false;
};

REFLECT_ENUM(PlActSkillIncrease::INCREASE_RNO, INIT, SABAYOMI_KNIFE, MOVE, THIRD_WAIT, FINAL_SHL, FINAL_WAIT, END);
REFLECT_ENUM(PlActSkillIncrease::MOTION_RNO, FW, ATK_S, ATK_L, ATK_E, END);
REFLECT(PlActSkillIncrease, CharacterActBase,
        FIELDS(rno, mRno, ShlCount, ShlAngle, waitTimer, reloadTimer, motionTimer));
