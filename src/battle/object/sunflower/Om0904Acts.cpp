// The sunflower's acts: it opens, fires its spiral of sun beams at the ground round the arena's middle, and withers.
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/sunflower/Om0904.h"
#include "battle/player/skill/SkillTuning.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

#include <cmath>

namespace om0904_acts
{
/// Frames the flower waits before its first volley.
constexpr float FirstVolley = 40;
/// A beam's timer once it has burst; it counts down no more.
constexpr float Burst = -100;
// A timer at or below this value is neither counted down nor burst again. Burst lies well under
// it, which is how a beam is marked as done.
constexpr float StillCounting = -50;
constexpr Vec3 BeamScale{2, 2, 2};
constexpr const char* Beam = "efp_sun_11";
constexpr const char* Impact = "efp_sun_10";
constexpr const char* ImpactSound = "hit_magical_01";
} // namespace om0904_acts

/// The flower opens with its entry motion.
class Om0904ActStart : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        om = Unit.As<Om0904>();
        // Tells the flower which act is running; this act adds no step or end of its own.
        if (om)
            om->state = Om0904::OM0904_STATE::START;
    }

    Ref<Om0904> om;
};

/// The flower withers; its glow goes out once the motion is over.
class Om0904ActEnd : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        om = Unit.As<Om0904>();
        // END readies the flower for putting out its glow, and the DIE set in Move does it. Both
        // are needed, in this order.
        if (om)
            om->state = Om0904::OM0904_STATE::END;
    }

    void Move() override
    {
        OmActBase::Move();
        if (om && om->IsMotionEnd())
        {
            om->state = Om0904::OM0904_STATE::DIE;
            EndAction();
        }
    }

    Ref<Om0904> om;
};

/// Fires volleys of beams from the head on to a ring round the arena's middle, each radius of the tuning in turn,
/// and ends once the last beam has sunk.
class Om0904ActLoop : public OmActBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        LOOP,
        END,
    };

    void Init() override
    {
        OmActBase::Init();
        om = Unit.As<Om0904>();
        rno = RNO::INIT;
        waitTimer = reloadTimer = ShlAngle = 0;
        ShlCount = ShlRadiusIndex = 0;
        // The four lists run side by side, with index i the same beam in each, so they must be
        // filled and emptied together.
        vfxList.clear();
        speedList.clear();
        impactTimerList.clear();
        goalPosList.clear();
        hasParam = false;
        if (!om)
            return;
        om->state = Om0904::OM0904_STATE::LOOP;
        // The node may be missing; Fire then starts the beams from the flower's own node.
        head = om->FindTransform("Head");
        Player = om->ParentCharacter.As<PlayerBase>();
        // The tuning belongs to the player who is the flower's parent character. Without that
        // player or the tuning, hasParam stays false and the first Move gives up with a warning.
        if (const auto tuning = Player ? SkillTuningOf<SunflowerAdjustParam>(*Player, SkillInfo::SUN_FLOWER) : nullptr)
        {
            // The chosen level is copied into Param, so a change of the graphics level during the
            // act has no effect on it.
            switch (GameMain::GetGraphicsLevel())
            {
            case GRAPHICS_LEVEL::LOW: Param = tuning->lv3; break;
            case GRAPHICS_LEVEL::MIDDLE: Param = tuning->lv2; break;
            case GRAPHICS_LEVEL::HIGH: Param = tuning->lv1; break;
            }
            hasParam = true;
        }
    }

    void Move() override
    {
        OmActBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            // Volleys of no beams would never reach Num, so the act would not end, and an empty
            // radius list would make the lookup in Fire throw.
            if (!hasParam || Param.NumAtOneTime < 1 || Param.RadiusArray.empty())
            {
                // A flower without a sound tuning fires nothing.
                Log::Warning("Sunflower AdjustParam Error");
                rno = RNO::END;
            }
            else
            {
                rno = RNO::WAIT;
                waitTimer = 0;
            }
            break;
        case RNO::WAIT:
            waitTimer += DeltaTime60;
            // The reload timer is still 0 at this point, so the first volley comes one ReloadTime
            // after the change to LOOP.
            if (waitTimer >= om0904_acts::FirstVolley)
                rno = RNO::LOOP;
            break;
        case RNO::LOOP:
            reloadTimer += DeltaTime60;
            // The remainder is carried over, so a long frame loses no volley: a ReloadTime of 2
            // and a step of 5 give two volleys and leave 1. With a ReloadTime of 0 the volleys all
            // leave in one Move, and the loop stops when Fire sets END.
            while (rno == RNO::LOOP && reloadTimer >= Param.ReloadTime)
            {
                reloadTimer -= Param.ReloadTime;
                // Fire may set END in the middle of a volley. With Num 10 and 4 beams at a time,
                // the volleys are 4, 4 and 2.
                for (int beam = 0; beam < Param.NumAtOneTime && rno == RNO::LOOP; ++beam)
                    Fire();
            }
            break;
        case RNO::END: break;
        }
        // Runs in each phase, because the last beams are still in flight after firing has ended.
        // Beams fired in this Move are already counted here.
        const bool anyInFlight = MoveBeams();
        if (!anyInFlight && rno == RNO::END)
            EndAction();
    }

    void Final() override
    {
        OmActBase::Final();
        vfxList.clear();
        speedList.clear();
        impactTimerList.clear();
        goalPosList.clear();
    }

    Ref<Om0904> om;
    SunflowerAdjustParam::Param Param;
    RNO rno = RNO::INIT;
    float waitTimer = 0;
    float reloadTimer = 0;
    int ShlCount = 0;
    int ShlRadiusIndex = 0;
    float ShlAngle = 0; ///< Radians.
    Ref<engine::Node> head;
    Ref<PlayerBase> Player;
    std::vector<VfxHandle> vfxList;
    std::vector<float> speedList;
    std::vector<float> impactTimerList;
    std::vector<Vec3> goalPosList;

private:
    void Fire()
    {
        using namespace om0904_acts;
        // Turned before use, so the first beam lies at AngleUnit and not at 0. The angle runs on
        // from volley to volley, which makes the spiral.
        ShlAngle += Param.AngleUnit;
        const float radius = Param.RadiusArray.at(static_cast<size_t>(ShlRadiusIndex));
        // An ellipse: with radius 4 and ratio 0.5, angle 0 gives (4, 0, 0) and a quarter turn
        // gives (0, 0, 2). The flower's rotation is applied but its position is not added, so the
        // ring lies round the arena's middle.
        const Vec3 local{radius * std::cos(ShlAngle), 0, Param.RadiusRatio * radius * std::sin(ShlAngle)};
        const Vec3 goal = UnitUtil::ToDispPosition(om->Rotation * (local + Param.GroundOffset));
        const Ref<engine::Node> from = head ? head : om->GetNode();
        const Vec3 start = from->Position() + from->Rotation() * Param.VfxOffset;
        const Vec3 way = goal - start;
        // A goal right at the start gives no direction to look along, so the beam keeps the
        // identity rotation.
        const Quat facing = way.Length() > 0 ? Quat::LookRotation(way.Normalized(), Vec3::Up) : Quat::Identity;
        // An empty handle is stored too, which keeps the four lists in step; MoveBeams passes over
        // it.
        vfxList.push_back(VfxSystem::Instance()->Play(Beam, start, facing, BeamScale, om->DeltaTimeCtrl));
        // Distance per frame: 12 units in 24 frames make 0.5. A flight time of 0 gives speed 0
        // instead of a division by zero.
        speedList.push_back(Param.TimeToImpact > 0 ? way.Length() / Param.TimeToImpact : 0);
        // Covers the hanging and the flight. With 10 and 20 the timer starts at 30, and the beam
        // sets off once it has fallen below 20.
        impactTimerList.push_back(Param.WaitTime + Param.TimeToImpact);
        goalPosList.push_back(goal);
        // Counted after the shot, so at least one beam is fired even when Num is 0. Otherwise the
        // next beam takes the next radius: three radii are used in the order 0, 1, 2, 0.
        if (++ShlCount >= Param.Num)
            rno = RNO::END;
        else
            ShlRadiusIndex = (ShlRadiusIndex + 1) % static_cast<int>(Param.RadiusArray.size());
    }

    /// Hangs, flies, bursts and sinks each beam; false when none is left.
    bool MoveBeams()
    {
        using namespace om0904_acts;
        bool any = false;
        for (size_t i = 0; i < vfxList.size(); ++i)
        {
            VfxHandle& beam = vfxList[i];
            if (!beam)
                continue;
            any = true;
            float& timer = impactTimerList[i];
            // The burst is shown at the goal and not at the beam, so it sits on the ground point
            // even if the beam has not quite reached it.
            if (timer < Param.vfxTime && timer > StillCounting)
            {
                VfxSystem::Instance()->Play(Impact, goalPosList[i], Quat::Identity, Vec3::One * Param.VfxScale,
                                            om->DeltaTimeCtrl);
                timer = Burst;
                AudioSystem::Instance()->Play(ImpactSound);
            }
            else if (timer > StillCounting)
            {
                timer -= DeltaTime60;
            }
            const Ref<engine::Node> node = beam->GetNode();
            // The beam goes by height, not by timer: after its burst it flies on until it has
            // sunk. Its slot stays in the lists, so the indices of the others do not shift.
            if (node->Position().y <= Param.GroundHeight)
            {
                std::exchange(beam, nullptr)->StopForce();
            }
            else if (timer < Param.TimeToImpact)
            {
                // Flies along its own forward axis, which Fire turned towards the goal. A burst
                // beam passes this test too, as its timer is far below the flight time.
                node->SetPosition(node->Position() + node->Rotation() * Vec3::Forward * (speedList[i] * DeltaTime60));
            }
        }
        // A beam put out in this Move still counts, so the act ends in the next Move at the
        // earliest.
        return any;
    }

    bool hasParam = false;
};

REFLECT(Om0904ActStart, OmActBase);
REFLECT(Om0904ActEnd, OmActBase);
REFLECT_ENUM(Om0904ActLoop::RNO, INIT, WAIT, LOOP, END);
REFLECT(Om0904ActLoop, OmActBase, FIELDS(rno, waitTimer, reloadTimer, ShlCount, ShlRadiusIndex, ShlAngle));
