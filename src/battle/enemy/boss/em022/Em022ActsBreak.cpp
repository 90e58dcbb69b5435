// The golem's limbs flying off and coming back: while they are off, the body's limb bones follow the limb units; at
// the re-unite they glide home, and the limbs that died meanwhile are blown off for good, each costing the golem life.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em022/Em022Act.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/thief/ShlBomb.h"
#include "battle/stage/drop/DropManager.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudManager.h"

namespace em022_break
{
// The index is the limb number shared by LimbUnits, the Em022Limbs values in BrokenLimbs and the
// bits of LimbRendererFlag, so 3 is L_Leg in all of them. Reordering the names would tie a body
// bone to the wrong limb unit.
const std::array<std::string, Em022::LimbNum> TransName = {"R_Arm", "L_Arm", "R_Leg", "L_Leg"};

/// The pose of `world` as a child of `parent`.
std::pair<Vec3, Quat> LocalPose(const engine::Node& parent, Vec3 position, Quat rotation)
{
    // The inverse of the parent's world matrix undoes its translation as well as its rotation:
    // under an unrotated, unscaled parent at (10, 0, 0), the world point (14, 0, 0) becomes (4, 0,
    // 0).
    const Vec3 local = parent.WorldMatrix().Inverse().TransformPoint(position);
    return {local, parent.Rotation().Inverse() * rotation};
}

void SetOffBombs(UnitBase& carrier)
{
    // The outer list is indexed by shell kind and may be too short to have a BOMB entry. A size
    // equal to BOMB still ends one entry before it, hence "<=".
    if (carrier.AttachedShlList.size() <= ShlList::BOMB)
        return;
    for (const Ref<ShlBase>& shell : carrier.AttachedShlList[ShlList::BOMB].list)
    {
        // An entry of another type is logged and passed over, so it does not keep the bombs after
        // it from going off.
        if (const auto bomb = shell.As<ShlBomberBase>())
            bomb->ForceIgnition();
        else
            Log::Error("Em022: a shell in the bomb list of {} is no bomb", carrier.GetNode()->Name);
    }
}
} // namespace em022_break

/// Keeps the golem's limb bones on the flying limb units.
class Em022ActBreak : public Em022Act
{
public:
    // TransList_A holds the body's bones and TransList_B the limb units' bones. These two and the
    // saved poses run in parallel, one entry per limb that was collected. An entry number is not a
    // limb number: with L_Arm dead, entry 1 is R_Leg.
    std::vector<Ref<engine::Node>> TransList_A;
    std::vector<Ref<engine::Node>> TransList_B;
    // The body bones' own local poses, taken in Init before MoveAfter overwrites them and written
    // back in Final.
    std::vector<Vec3> TransOrgLocalPos_A;
    std::vector<Quat> TransOrgLocalRot_A;
    std::array<std::string, Em022::LimbNum> TransName = em022_break::TransName;

protected:
    void Init() override
    {
        Em022Act::Init();
        // Emptied first, so that running Init again on the same act does not stack a second set of
        // bones on the old one.
        TransList_A.clear();
        TransList_B.clear();
        TransOrgLocalPos_A.clear();
        TransOrgLocalRot_A.clear();
        for (size_t index = 0; index < Em022::LimbNum; ++index)
        {
            const Ref<Em022Limb>& limb = Em->LimbUnits[index];
            // A missing or dead limb is left out, so MoveAfter and Final do not touch its bone on
            // the body.
            if (!limb || limb->IsDead)
                continue;
            const Ref<engine::Node> bodyBone = Em->FindTransform(TransName[index]);
            const Ref<engine::Node> limbBone = limb->FindTransform(TransName[index]);
            if (!bodyBone || !limbBone)
                continue;
            TransList_A.push_back(bodyBone);
            TransList_B.push_back(limbBone);
            // This must read the undisturbed pose. If an earlier act of this kind had not yet
            // restored the bone in its Final, the displaced pose would be saved here as the one to
            // return to.
            TransOrgLocalPos_A.push_back(bodyBone->LocalPosition());
            TransOrgLocalRot_A.push_back(bodyBone->LocalRotation());
        }
    }

    // Gives each collected body bone the world pose of its limb bone, rewritten as a local pose.
    // The parent may have moved with the body since the last call, so the conversion is made anew
    // each time.
    void MoveAfter() override
    {
        Em022Act::MoveAfter();
        for (size_t index = 0; index < TransList_A.size(); ++index)
        {
            const Ref<engine::Node>& bone = TransList_A[index];
            const Ref<engine::Node> parent = bone->Parent();
            // A local pose needs a parent, and the limb's bone may be gone by now; in either case
            // the body bone keeps the pose it has.
            if (!parent || !TransList_B[index])
                continue;
            const auto [position, rotation] =
                em022_break::LocalPose(*parent, TransList_B[index]->Position(), TransList_B[index]->Rotation());
            bone->SetLocalPosition(position);
            bone->SetLocalRotation(rotation);
        }
    }

    void Final() override
    {
        Em022Act::Final();
        for (size_t index = 0; index < TransList_A.size(); ++index)
        {
            TransList_A[index]->SetLocalPosition(TransOrgLocalPos_A[index]);
            TransList_A[index]->SetLocalRotation(TransOrgLocalRot_A[index]);
        }
    }
};

/// The bounce after a knock-down on the head.
class Em022ActBlownHeadBound : public Em022ActBreak
{
public:
    // Only rno[0] steers the act: 0 on entry, 1 while the motion runs, 2 once the act has ended
    // itself.
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        const Ref<Em022> golem = Unit.As<Em022>();
        const DamageCtrl& damage = *golem->DamageCtrl;
        golem->Friction = damage.BlowFriction;
        // The direction scaled by the speed: (0, 0, 1) with a speed of 5 gives (0, 0, 5). The blow
        // supplies all these values except the angular friction, which comes from the act's
        // parameters.
        golem->Velocity = damage.DamageDir * damage.Speed;
        golem->AngularVelocity = damage.AngularVelocity;
        golem->AngularFriction = ActParam->ActionPhysicsParam.AngularFriction.Value;
        Em022ActBreak::Init();
        rno = {};
    }

    void Advance() override
    {
        // Raised again on every call, whatever the step.
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (rno[0] == 0)
        {
            // The first call only moves the step on, so the end of the motion is first tested on
            // the second call.
            rno[0] = 1;
        }
        else if (rno[0] == 1 && Em->IsMotionEnd())
        {
            rno[0] = 2;
            EndAction();
        }
    }
};

/// The bounce after a rolling knock-down, which shakes a fruit loose.
class Em022ActBlownRollBound : public Em022ActBreak
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022ActBreak::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            // Only the master drops the fruit, and INIT is passed once per entry, so one bounce
            // yields one fruit.
            if (GameMain::Instance()->IsMaster)
            {
                using FRUIT = FruitType::FRUIT;
                // The remaining life picks the kind: 900 divides by 3 and gives MANA_BIG, while
                // 901 and 902 give HP_BIG.
                const FRUIT kind = Em->DamageCtrl->HP() % 3 != 0 ? FRUIT::HP_BIG : FRUIT::MANA_BIG;
                DropManager::Instance()->DropFruitRollingKnockDown(kind, Em->Position);
            }
        }
        else if (Rno == RNO::MOVE && Em->IsMotionEnd())
        {
            ContinuousMotionPlaySet();
            Rno = RNO::END;
            EndAction();
        }
    }
};

/// The limbs flung off for good when the countdown forces the final mode.
class Em022ActForceBreak : public Em022ActBreak
{
public:
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        Em022ActBreak::Init();
        rno = {};
    }

    // Once the motion is over the follow-on is started and the step becomes 2, for which there is
    // no branch. The act does not call EndAction itself, and the bones go on following the limbs
    // until it is left.
    void Advance() override
    {
        if (rno[0] == 0)
        {
            rno[0] = 1;
        }
        else if (rno[0] == 1 && Em->IsMotionEnd())
        {
            ContinuousMotionPlaySet(-1, true);
            rno[0] = 2;
        }
    }

    void Final() override
    {
        // The HUD may be absent, so it is tested before the count is cancelled.
        if (const auto hud = BattleHudManager::Instance())
            hud->CancelGolemFinalModeCount();
        Em022ActBreak::Final();
    }
};

/// The limbs glide back to the body as it gets up.
class Em022ActUnite : public BossAct<Em022, ActGetUp>
{
public:
    // Both times are in the units of DeltaTime60 that Timer adds up. The limbs finish turning well
    // before they arrive: at Timer 15 the turn is at 0.75 and the move at 0.25.
    float TransMoveTime = 60;
    float TransRotateTime = 20;
    float Timer = 0;
    // Parallel lists again, but here dead limbs are included, as they too must come home before
    // they are blown off. The _A lists hold local poses of the body's bones, the _B lists world
    // poses of the limbs' bones.
    std::vector<Ref<engine::Node>> TransList;
    std::vector<Vec3> TransOrgLocalPos_A;
    std::vector<Quat> TransOrgLocalRot_A;
    std::vector<Vec3> TransOrgPos_B;
    std::vector<Quat> TransOrgRot_B;
    std::array<std::string, Em022::LimbNum> TransName = em022_break::TransName;

private:
    void Init() override
    {
        BossAct::Init();
        Em->BrokenLimbs.clear();
        TransList.clear();
        TransOrgLocalPos_A.clear();
        TransOrgLocalRot_A.clear();
        TransOrgPos_B.clear();
        TransOrgRot_B.clear();
        bool isBroken = false;
        for (size_t index = 0; index < Em022::LimbNum; ++index)
        {
            const Ref<Em022Limb>& limb = Em->LimbUnits[index];
            if (!limb)
                continue;
            if (limb->IsDead)
            {
                // Recorded before the bones are looked up, so a dead limb counts even when it has
                // no bone to glide. The list ends up in limb order, and Em022ActUniteBlown works
                // through it.
                Em->BrokenLimbs.push_back(static_cast<Em022Limbs>(index));
                isBroken = true;
            }
            const Ref<engine::Node> bodyBone = Em->FindTransform(TransName[index]);
            const Ref<engine::Node> limbBone = limb->FindTransform(TransName[index]);
            if (!bodyBone || !limbBone)
                continue;
            TransList.push_back(bodyBone);
            TransOrgLocalPos_A.push_back(bodyBone->LocalPosition());
            TransOrgLocalRot_A.push_back(bodyBone->LocalRotation());
            // Kept in world space, because the body moves while it gets up and a local start pose
            // would drag the limb along.
            TransOrgPos_B.push_back(limbBone->Position());
            TransOrgRot_B.push_back(limbBone->Rotation());
        }
        // Called only after the loop, so the start poses are those the limbs had before they were
        // united.
        Em->UniteLimb();
        // Set on both outcomes, so a true from an earlier re-unite cannot linger.
        Fsm->SetParameter("IsBroken", isBroken);
        Timer = 0;
    }

    void MoveAfter() override
    {
        BossAct::MoveAfter();
        Timer += Em->DeltaTime60();
        // Capped at 1, so a motion longer than the glide holds the limb in its place instead of
        // overshooting.
        const float moved = std::min(Timer / TransMoveTime, 1.0f);
        const float turned = std::min(Timer / TransRotateTime, 1.0f);
        for (size_t index = 0; index < TransList.size(); ++index)
        {
            const Ref<engine::Node> parent = TransList[index]->Parent();
            if (!parent)
                continue;
            // The start pose stays fixed in the world but is converted against the parent as it
            // stands now. The blend therefore leaves from where the limb lay and, at 1, lands
            // exactly on the bone's saved local pose.
            const auto [start, startRotation] =
                em022_break::LocalPose(*parent, TransOrgPos_B[index], TransOrgRot_B[index]);
            TransList[index]->SetLocalPosition(engine::Lerp(start, TransOrgLocalPos_A[index], moved));
            TransList[index]->SetLocalRotation(engine::Slerp(startRotation, TransOrgLocalRot_A[index], turned));
        }
    }

    void Final() override
    {
        BossAct::Final();
        for (size_t index = 0; index < TransList.size(); ++index)
        {
            // Puts the bones home even if the act is left before Timer reaches 60.
            TransList[index]->SetLocalPosition(TransOrgLocalPos_A[index]);
            TransList[index]->SetLocalRotation(TransOrgLocalRot_A[index]);
        }
        for (const Ref<Em022Limb>& limb : Em->LimbUnits)
        {
            if (!limb)
                continue;
            limb->Position = limb->DispPosition = Em->Position;
            // A dead limb keeps its bombs, because Em022ActUniteBlown sets them off when it blows
            // that limb away.
            if (limb->IsDead || limb->AttachedShlList.size() <= ShlList::BOMB)
                continue;
            // The bombs on a living limb stay with the body.
            std::vector<Ref<ShlBase>> bombs = limb->AttachedShlList[ShlList::BOMB].list;
            // This walks a copy of the list, from last to first, so a Reattach that changes the
            // limb's own list cannot upset the loop.
            for (auto bomb = bombs.rbegin(); bomb != bombs.rend(); ++bomb)
            {
                if (const auto thrown = bomb->As<ShlBomb>())
                    thrown->Reattach(Em);
                else if (*bomb)
                    Log::Error("Em022ActUnite: a shell in the bomb list of a limb is no bomb");
            }
            // Must follow the loop, once the bombs have been handed to the body.
            limb->ClearAttachedShlList();
        }
    }
};

/// After the re-unite, blows the limbs that died off the body one by one; each costs the golem life.
class Em022ActUniteBlown : public Em022Act
{
public:
    // SHRINK waits for frame float0, INIT_BREAK blows off one limb, and BLOWN waits for frame
    // float1 before going back for the next. Two dead limbs run SHRINK, INIT_BREAK, BLOWN,
    // INIT_BREAK, BLOWN, END.
    enum class RNO
    {
        SHRINK,
        INIT_BREAK,
        BLOWN,
        END,
    };

    RNO Rno = RNO::SHRINK;
    // A position in BrokenLimbs, not a limb number: with limbs 1 and 3 broken, Index 1 means limb
    // 3.
    int Index = 0;
    int Damage = 0;

private:
    void Init() override
    {
        Em022Act::Init();
        Rno = RNO::SHRINK;
        Index = 0;
        Damage = Em->Personal().LimbBreakDamage;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::SHRINK:
            if (Em->MotionFrame() >= ActParam->float0)
                Rno = RNO::INIT_BREAK;
            break;
        case RNO::INIT_BREAK: BlowOff(); break;
        case RNO::BLOWN:
            // When the last limb is gone Index equals the size, so this fails and the act waits
            // for the motion to end.
            if (Em->MotionFrame() >= ActParam->float1 && Index < std::ssize(Em->BrokenLimbs))
            {
                Rno = RNO::INIT_BREAK;
            }
            else if (Em->IsMotionEnd())
            {
                // BlowOff has already taken the life limb by limb; here the sum is reported in one
                // call, so a Damage of 500 and three limbs give 1500.
                Em->DamageDisp(Damage * static_cast<int>(Em->BrokenLimbs.size()), false, false, false);
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void BlowOff()
    {
        // With no broken limbs this goes straight on to BLOWN, without a blast or a loss of life.
        if (Index >= std::ssize(Em->BrokenLimbs))
        {
            Rno = RNO::BLOWN;
            return;
        }
        const auto limbIndex = static_cast<size_t>(Em->BrokenLimbs[static_cast<size_t>(Index)]);
        const Ref<Em022Limb>& limb = Em->LimbUnits.at(limbIndex);
        // The unit may already be gone. The golem still pays for the limb, but the erase request,
        // the renderer bit and the blast are skipped.
        if (limb)
        {
            limb->EraseReqEm022Limb = true;
            // One bit per limb number: L_Leg, number 3, sets the value 8.
            Em->LimbRendererFlag |= 1 << limbIndex;
        }
        PlayMotionSlot(ActParam->Motion1);
        Em->DamageCtrl->AddHP(-Damage);
        if (limb)
        {
            // The joint is looked up on the golem by the name the limb gives, so the blast follows
            // the body and not the limb unit.
            if (const Ref<engine::Node> joint = Em->FindTransform(limb->CenterTransName))
            {
                if (const VfxHandle blast = VfxSystem::Instance()->Play("efp_em022explode_00"))
                {
                    blast->SetAttachTarget(joint);
                    blast->ScaleOffset = Em022::VFX_SCALE_OFFSET;
                }
            }
        }
        // Each broken limb owns two sparks, in the order of BrokenLimbs: Index 1 stops sparks 2
        // and 3. The list may be shorter, hence the bounds test.
        for (size_t spark = 2 * static_cast<size_t>(Index); spark < 2 * static_cast<size_t>(Index) + 2; ++spark)
        {
            // Emptying the slot keeps Final from stopping the same spark again.
            if (spark < Em->LimbDeadSparkVfx.size() && Em->LimbDeadSparkVfx[spark])
                std::exchange(Em->LimbDeadSparkVfx[spark], nullptr)->Stop();
        }
        // Keeps the life from staying negative: -200 becomes 0.
        if (Em->DamageCtrl->HP() < 0)
            Em->DamageCtrl->SetHP(0);
        // The body's own bombs go off with the limb, as do those still attached to the limb.
        em022_break::SetOffBombs(*Em);
        if (limb)
            em022_break::SetOffBombs(*limb);
        ++Index;
        Rno = RNO::BLOWN;
    }

    void Final() override
    {
        Em022Act::Final();
        // Catches the sparks of limbs that were not reached if the act is left early.
        for (VfxHandle& spark : Em->LimbDeadSparkVfx)
        {
            if (spark)
                spark->Stop();
        }
        Em->LimbDeadSparkVfx.clear();
        // The rest is the change to the bare core, so a golem that is not in final mode skips it.
        if (!Em->IsFinalMode())
            return;
        Em->AttackType = Em022AttackType::THINK;
        Em->SetMotion("fw02");
        AudioSystem::Instance()->Play("cast_em_022_modechange_01");
        if (const auto hud = BattleHudManager::Instance())
            hud->CancelGolemFinalModeCount();
    }
};

// The base named here is not always the direct C++ one: Em022ActBreak derives from Em022Act but is
// registered under CharacterActBase, and Em022ActUnite under the act its BossAct template wraps.
REFLECT(Em022ActBreak, CharacterActBase);
REFLECT(Em022ActBlownHeadBound, Em022ActBreak);
REFLECT(Em022ActBlownRollBound, Em022ActBreak);
REFLECT(Em022ActForceBreak, Em022ActBreak);
REFLECT(Em022ActUnite, ActGetUp);
REFLECT(Em022ActUniteBlown, CharacterActBase);
