/*
 * Runs the cast as a state machine stepped by Move and leaves its aftermath to a separate shell.
 * Init picks the targets, the timed throws fill shotList, and shotmove flies the pieces and takes
 * out those that land; only once that list is empty does the countdown to Serve begin. The act
 * picks up the shell in OnCreateShl, and Serve hands it the units it has turned. From then on the
 * shell lives by its OnDamage and OnTurnEnter handlers and can outlast the act. Final drops
 * whatever pieces, effects and target entries are left.
 */
#pragma once

// Big Chef: the monk gives up all but 1 HP and throws six pieces of cutlery in a fan at the enemies ahead; up to three
// of those struck are turned into a feast, and whoever strikes a feast with a plain flick eats from it. In the arena
// nobody is turned: the throw strikes by the act's collision sequences and drops fruit instead.

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/drop/DropManager.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

#include <algorithm>
#include <array>
#include <utility>

namespace big_chef_acts
{
inline bool IsArena()
{
    return BattleContext::IsCategory(QUEST_CATEGORY::PVP);
}

inline void Quake(float offsetY)
{
    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
        camera->SetQuake(0, offsetY, 0.33333334f, 20, QuakeWork::EASE_TYPE::LINEAR,
                         CameraCtrl::QUKAE_DELTA_TYPE::REALTIME, CameraCtrl::QUAKE_CHANNEL::HIT);
}

inline void RequestCamera(const Ref<UnitBase>& unit, const std::string& state)
{
    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
        camera->SetCamera(state, unit, {}, 0.2f, 0.2f, 6.2f);
}
} // namespace big_chef_acts

/// Keeps a list of characters turned into a feast, and heals by 30 % whoever strikes one of them with a plain flick;
/// each leaves the list when its own turn begins, and the shell goes with the last.
class ShlBigchef : public ShlBase
{
public:
    static constexpr int PlainAttackMax = 28; ///< The highest skill id of a plain flick attack.
    static constexpr float EatenShare = 0.3f;

    void Init() override
    {
        ShlBase::Init();
        unitList.clear();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnEnter.Add(this, &ShlBigchef::OnTurnEnter);
    }

    // Takes back every handler that Init and AddUnit registered, since each of them points at this
    // shell. The list is cleared only after the loop, which needs it to find the units.
    void Final() override
    {
        ShlBase::Final();
        for (auto unit = unitList.rbegin(); unit != unitList.rend(); ++unit)
        {
            if (*unit && (*unit)->CollisionManager)
                (*unit)->CollisionManager->OnDamage.RemoveAll(this);
        }
        unitList.clear();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnEnter.Remove(this, &ShlBigchef::OnTurnEnter);
    }

    void AddUnit(Ref<CharacterBase> unit)
    {
        // A unit already listed is refused, so that it doesn't get a second handler and feed its
        // striker twice for one blow.
        if (!unit || std::ranges::count(unitList, unit) > 0)
            return;
        unitList.push_back(unit);
        unit->CollisionManager->OnDamage.Add(this, &ShlBigchef::OnDamage);
    }

    // Also accepts a unit that isn't listed: the erase then finds nothing. OnTurnEnter relies on
    // this, as it passes in whichever unit heads the turn order.
    void RemoveUnit(Ref<CharacterBase> unit)
    {
        if (!unit)
            return;
        std::erase(unitList, unit);
        if (unit->CollisionManager)
            unit->CollisionManager->OnDamage.RemoveAll(this);
    }

    bool IsEnd() const { return unitList.empty(); }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const Shared<::AttackParam>& attack = other.AttackParam();
        // The limit is inclusive: a strike with skill id 28 heals the striker, one with 29
        // doesn't. A strike without attack data heals nobody.
        if (attack && attack->SkillId <= PlainAttackMax)
        {
            if (const Ref<CharacterBase> eater = other.Unit.As<CharacterBase>())
                eater->RecoveryHPRatio(EatenShare, true);
        }
        // A feast that dies leaves the list here, but the shell isn't killed even if it was the
        // last; the next OnTurnEnter sees the empty list and does that.
        if (const Ref<CharacterBase> feast = mine.Unit.As<CharacterBase>(); feast && feast->IsDead)
            RemoveUnit(feast);
        return true;
    }

    std::vector<Ref<CharacterBase>> unitList;

private:
    void OnTurnEnter()
    {
        const Ref<TurnManager> turns = TurnManager::Instance();
        if (!turns || turns->NodeList.empty())
            return;
        RemoveUnit(turns->NodeList.front()->Unit);
        // Tested whether or not the line above removed anything, so a turn that begins while the
        // list is already empty ends the shell too.
        if (IsEnd())
            Kill();
    }
};

/// Throws the cutlery, two pieces at each of up to three enemies within 30 degrees of the flick, best aligned first,
/// or at the wall ahead when there is none; once every piece has landed, turns those it aimed at into a feast.
class PlActBigchef : public PlActSpellBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        HIT,
        WAIT,
        SUCCESS,
        END,
    };

    enum class SHOT_TYPE
    {
        FORK,
        KNIFE,
    };

    struct TargetInfo
    {
        Ref<UnitBase> target;
        float dot = 0;
    };

    struct ShotInfo
    {
        // Start, control point and end of a quadratic curve. All three are fixed at the throw, so
        // a piece doesn't follow a target that moves afterwards.
        Vec3 spos, mpos, epos;
        Quat q;
        Vec3 offs;
        float t = 0;
        VfxHandle vfx;
        // True while the piece flies. It goes false on the step that reaches the end, and the next
        // step lands the piece.
        bool beflag = true;
        // Index into targetList, or -1 for a throw at the wall. The list must therefore keep its
        // order while pieces are in the air.
        int targetid = -1;
        int shotid = 0;
        SHOT_TYPE shottype = SHOT_TYPE::FORK;
    };

    static constexpr int TARGETNUM = 3;
    static constexpr int SHOTS = 6;
    // The cosine of 30 degrees. A larger dot product means a smaller angle, so units above this
    // value are inside the cone.
    static constexpr float ConeCos = 0.866f;
    static constexpr float WindUp = 50;       ///< Frames before the first throw.
    static constexpr float Settle = 30;       ///< Frames between the last landing and the feast.
    static constexpr float FlightRate = 1.5f; ///< Flights per second.
    static constexpr float ThrowReach = 20;

    void Init() override
    {
        PlActSpellBase::Init();
        t = 0;
        Rno = RNO::INIT;
        shotCount = 0;
        success = false;
        targetList.clear();
        shotList.clear();
        strikeList.clear();
        const Vec3 d = Player()->FlickDir.Normalized();
        for (const Ref<UnitBase>& unit : Unit->TargetableEnemyUnits())
        {
            if (unit->IsDead)
                continue;
            const float dot = engine::Dot(d, (unit->Position - Unit->Position).Normalized());
            if (dot > ConeCos)
                targetList.push_back({unit, dot});
        }
        // Best aligned first; equal dots keep the order of the enemy list.
        std::ranges::stable_sort(targetList, [](const TargetInfo& a, const TargetInfo& b) { return a.dot > b.dot; });
        big_chef_acts::RequestCamera(Unit, "FocusAll");
        // The price is paid at the start, before anything is thrown, and whether or not a target
        // was found.
        Unit->DamageCtrl->SetHP(1);
        fw_motion = false;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        t += Unit->DeltaTime60();
        switch (Rno)
        {
        case RNO::INIT:
            if (t > WindUp)
            {
                t = 0;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            // At most one piece leaves per step. The timer isn't reset between throws, so after a
            // long frame the overdue pieces follow one step at a time.
            if (t >= shotFrame[shotCount])
                Throw(shotCount);
            break;
        case RNO::HIT: CountLandings(); break;
        case RNO::WAIT:
            if (t > Settle)
                Serve();
            break;
        case RNO::SUCCESS:
            t += DeltaTime60;
            if (t > ActParam->float0)
            {
                AudioSystem::Instance()->Play("collide_floor_41");
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
        // The flag lets the follow-up motion start once, at the first motion end after Init,
        // whatever state the throw is in.
        if (!fw_motion && Character()->IsMotionEnd())
        {
            Character()->SetMotion("fw");
            fw_motion = true;
        }
        // Runs after the switch in every state, so early pieces fly while later ones are still
        // being thrown, and a landing is noticed by CountLandings on the following step.
        shotmove();
    }

    void Final() override
    {
        Unit->CollisionManager->ExclusiveList.clear();
        targetList.clear();
        for (ShotInfo& shot : shotList)
        {
            if (shot.vfx)
                std::exchange(shot.vfx, nullptr)->Stop();
        }
        shotList.clear();
        StopStrikes();
        // An empty shell has nothing to wait for, as when the act is cut short before Serve. One
        // that holds feasts is left running.
        if (feast && feast->IsEnd())
            feast->Kill();
        PlActSpellBase::Final();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpellBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (const Ref<ShlBigchef> table = clip->ShlBase.As<ShlBigchef>())
                feast = table;
        }
    }

    RNO Rno = RNO::INIT;
    // Pieces thrown so far, and so also the index of the next one in the tables below.
    int shotCount = 0;
    // Pieces in the air when a pair was last counted as landed.
    int shotMoveCount = 0;
    // Frames spent in the current phase; set back to 0 when the wind-up ends, when the last piece
    // has landed and when the feast succeeds.
    float t = 0;
    std::vector<TargetInfo> targetList;
    std::vector<ShotInfo> shotList;
    std::vector<VfxHandle> strikeList;
    bool success = false;
    bool fw_motion = false;
    // Frames after the wind-up at which each piece leaves. They must ascend, because Move looks
    // only at the next entry.
    std::array<int, SHOTS> shotFrame{10, 20, 30, 40, 50, 60};
    // Degrees by which each curve's control point is turned about the vertical; the signs
    // alternate, so successive pieces swing out to opposite sides.
    std::array<int, SHOTS> shotAngle{-30, 25, -25, 30, -35, 20};
    std::array<float, SHOTS> shotLen{0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f};
    std::array<Vec3, SHOTS> strikeAngle{Vec3{8, 30, 295}, Vec3{3, -25, 45}, Vec3{8, 25, 295},
                                        Vec3{3, -30, 45}, Vec3{8, 35, 295}, Vec3{3, -20, 45}};
    std::array<Vec3, SHOTS> strikeOffset{Vec3{-0.6f, 0, -1}, Vec3{0.5f, 0, -1},  Vec3{-0.5f, 0, -1},
                                         Vec3{0.6f, 0, -1},  Vec3{-0.7f, 0, -1}, Vec3{0.4f, 0, -1}};

private:
    static constexpr float BossStepBack = 0.5f;

    Ref<UnitBase> TargetOf(const ShotInfo& shot) const
    {
        return shot.targetid < 0 ? nullptr : targetList[static_cast<size_t>(shot.targetid)].target;
    }

    void Throw(int i)
    {
        ShotInfo shot;
        // Pairs share a target: three targets get pieces 0-1, 2-3 and 4-5, two get 0-1-4-5 and
        // 2-3, and a single one gets all six. As i / 2 stops at 2, a fourth target is never aimed
        // at.
        shot.targetid = targetList.empty() ? -1 : (i / 2) % static_cast<int>(targetList.size());
        shot.spos = UnitUtil::ToDispPosition(Unit->Position) + Vec3{0, 0.8f, 0};
        if (const Ref<UnitBase> target = TargetOf(shot))
            AimAt(shot, i, target);
        else
            AimAtWall(shot);
        const Vec3 w = (shot.epos - shot.spos) * shotLen[i];
        // The control point lies off the straight line. For piece 0 and an end 10 away, it is 7
        // from the start, turned by -30 degrees and raised by 1, which lifts the middle of the
        // flight by 0.5.
        shot.mpos = shot.spos + Quat::Euler(0, static_cast<float>(shotAngle[i]), 0) * w + Vec3{0, 1, 0};
        shot.shottype = (i & 1) != 0 ? SHOT_TYPE::KNIFE : SHOT_TYPE::FORK;
        shot.vfx = VfxSystem::Instance()->Play(shot.shottype == SHOT_TYPE::KNIFE ? "efp_mce01_16" : "efp_mce01_15",
                                               Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (shot.vfx)
            shot.vfx->GetNode()->SetPosition(shot.spos);
        shot.shotid = i;
        shotList.push_back(std::move(shot));
        AudioSystem::Instance()->Play("cast_skill_5006_bigchef_02");
        // The sixth throw leaves MOVE at once, so shotFrame is never read at index 6.
        if (++shotCount == SHOTS)
        {
            Rno = RNO::HIT;
            // Set to the full six rather than to the list's size, because the first pieces may
            // have landed before the last is thrown and still have to count.
            shotMoveCount = SHOTS;
        }
    }

    void AimAt(ShotInfo& shot, int i, const Ref<UnitBase>& target)
    {
        const Ref<engine::Node> chest = target->FindTransform("Chest");
        // A target without a "Chest" node, or one that is already a feast, is aimed at 0.6 above
        // its position instead.
        shot.epos = chest && !target->IsBigchef() ? chest->Position()
                                                  : UnitUtil::ToDispPosition(target->Position) + Vec3{0, 0.6f, 0};
        shot.q = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, target->Position - Unit->Position);
        Vec3 offset = strikeOffset[i];
        if (const Ref<CharacterBase> character = target.As<CharacterBase>(); character && character->IsBossSize())
            offset.z -= BossStepBack;
        // Spreads the pairs in height by 0.3 of the aim height, at most 0.5. With an aim height of
        // 1, s is -0.3 and the three pairs get 0.3, 0 and -0.3; from about 1.67 upwards the step
        // stays 0.5.
        const float s = 0.3f * shot.epos.y < 0.5f ? -0.3f * shot.epos.y : -0.5f;
        offset.y = static_cast<float>(i / 2 - 1) * s;
        shot.offs = shot.q * offset;
        shot.epos += shot.offs;
        Unit->CollisionManager->ExclusiveList.push_back(target);
    }

    void AimAtWall(ShotInfo& shot)
    {
        Unit->CollisionManager->ExclusiveList.push_back(Unit);
        big_chef_acts::RequestCamera(Unit, "FocusStage");
        const Vec3 reach = Player()->FlickDir * ThrowReach;
        BgHitInfo wall;
        const bool hit = BgCollision::Instance()->IsHit(Unit->Position, Unit->Position + reach, 0.1f, wall, Unit);
        // With nothing in the way, the pieces fly to the end of the reach.
        const Vec3 aim = hit ? wall.HitPos : Unit->Position + reach;
        shot.epos = UnitUtil::ToDispPosition(aim);
        shot.q = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, hit ? aim - Unit->Position : reach);
    }

    /// Strikes in the arena by the first collision sequence whenever a fork and a knife have landed.
    void CountLandings()
    {
        const int flying = static_cast<int>(shotList.size());
        // Counts down by pairs: 5 in the air does nothing, 4 strikes and becomes the new mark,
        // then 2 and 0 do the same. If several pieces land in one step, the pairs among them share
        // one strike.
        if (flying < shotMoveCount && flying % 2 == 0)
        {
            if (big_chef_acts::IsArena() && !ActParam->CollisionSequencePool.empty())
                Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[0]);
            AudioSystem::Instance()->Play("hit_skill_5006_bigchef_01");
            shotMoveCount = flying;
        }
        if (shotList.empty())
        {
            t = 0;
            Rno = RNO::WAIT;
        }
    }

    void Serve()
    {
        const bool arena = big_chef_acts::IsArena();
        // The second sequence is the finishing strike, so with fewer than two the arena gets
        // neither that strike nor the fruit.
        const bool arenaDrops = arena && ActParam->CollisionSequencePool.size() >= 2;
        // The same first three entries that Throw can aim at.
        const size_t served = std::min<size_t>(TARGETNUM, targetList.size());
        for (size_t i = 0; i < served; ++i)
        {
            const Ref<CharacterBase> target = targetList[i].target.As<CharacterBase>();
            if (!target)
                continue;
            if (arena)
            {
                if (arenaDrops)
                    DropManager::Instance()->ForceDropFruit(DropManager::FRUIT::HP_MID, target->Position);
            }
            else if (!target->IsBigchef() && target->ToBigchef())
            {
                target->OnBigchef();
                if (feast)
                    feast->AddUnit(target);
                success = true;
                AudioSystem::Instance()->Play("hit_skill_5006_bigchef_02");
                AudioSystem::Instance()->Play("hit_skill_5006_bigchef_03");
            }
        }
        if (arenaDrops)
        {
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[1]);
            AudioSystem::Instance()->Play("hit_skill_5006_bigchef_02");
            AudioSystem::Instance()->Play("hit_skill_5006_bigchef_03");
        }
        StopStrikes();
        // Has to come after the loop, since the list is filled there; before it, a shell about to
        // be used would be killed.
        if (feast && feast->IsEnd())
            feast->Kill();
        // Only a success holds the act open, for the time in float0. In the arena, or when nobody
        // was turned, the act ends at once.
        if (success)
        {
            big_chef_acts::Quake(0.5f);
            t = 0;
            Rno = RNO::SUCCESS;
            return;
        }
        EndAction();
        Rno = RNO::END;
    }

    void StopStrikes()
    {
        for (VfxHandle& strike : strikeList)
        {
            if (strike)
                std::exchange(strike, nullptr)->Stop();
        }
        strikeList.clear();
    }

    /// Flies each piece along its arc, and sticks it where it has landed.
    void shotmove()
    {
        // Goes from the back, so erasing a landed piece doesn't shift those still to be visited.
        for (size_t index = shotList.size(); index-- > 0;)
        {
            ShotInfo& shot = shotList[index];
            if (shot.beflag)
            {
                // A flight takes two thirds of a second of the monk's own time: at 60 steps a
                // second t grows by 0.025, so about 40 steps.
                shot.t += Unit->DeltaTimeSec() * FlightRate;
                if (shot.t > 1)
                {
                    // Held at 1 so that the piece is shown exactly at its end point before it is
                    // replaced by the stuck one.
                    shot.t = 1;
                    shot.beflag = false;
                }
                const float u = 1 - shot.t;
                if (shot.vfx)
                    shot.vfx->GetNode()->SetPosition(shot.spos * (u * u) + shot.mpos * (2 * shot.t * u) +
                                                     shot.epos * (shot.t * shot.t));
                continue;
            }
            Land(shot);
            if (shot.vfx)
                std::exchange(shot.vfx, nullptr)->Stop();
            shotList.erase(shotList.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    void Land(const ShotInfo& shot)
    {
        const bool knife = shot.shottype == SHOT_TYPE::KNIFE;
        // Only forks shake the camera, which gives one quake for each pair.
        if (!knife)
            big_chef_acts::Quake(0.2f);
        const Ref<UnitBase> target = TargetOf(shot);
        // The effects hang on the target and run on its time; for a throw at the wall the monk
        // stands in.
        const Ref<UnitBase> holder = target ? target : Unit;
        const Vec3 angle = strikeAngle[static_cast<size_t>(shot.shotid)];
        const Quat rotation = shot.q * Quat::Euler(angle.x, angle.y, angle.z);
        VfxSystem& vfx = *VfxSystem::Instance();
        const auto place = [&](const char* name) {
            VfxHandle effect = vfx.Play(name, holder->GetNode(), holder->DeltaTimeCtrl);
            if (effect)
            {
                effect->GetNode()->SetPosition(shot.epos);
                effect->GetNode()->SetRotation(rotation);
            }
            return effect;
        };
        strikeList.push_back(place(knife ? "efp_mce01_24" : "efp_mce01_23"));
        // This effect isn't kept in strikeList, so StopStrikes leaves it to run out by itself.
        if (target)
            place("efp_mce01_25");
    }

    // Stays null if no clip carried such a shell, so each use tests it first.
    Ref<ShlBigchef> feast;
};
