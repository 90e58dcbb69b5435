// The acts of the soul-break mark: it waits on its enemy counting hits, then strikes once for each.

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/fencer/ShlSoulBreak.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

namespace shl_soul_break_acts
{
/// The owner's own strike on the marked one, just after its throw.
constexpr const char* OwnerStrike = "SoulBreakAttack";
/// The blows of the skill's shells, which never count.
constexpr std::array<std::string_view, 3> ShellStrikes{"SoulBreakCheck", "SoulBreakHit", "SoulBreakHitFinish"};
// The attack takes the smaller of this and the count, so 35 counted hits give 20 strikes.
constexpr int MaxStrikes = 20;
constexpr float StrikeInterval = 5;
} // namespace shl_soul_break_acts

/// Keeps the mark on its enemy and counts the hits that it takes, until the controller asks for the strike.
class ShlActSoulBreakWait : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlSoulBreak> mark = Unit.As<ShlSoulBreak>();
        if (!mark)
            return;
        switch (Rno)
        {
        case RNO::INIT:
            // The damage hook needs an enemy, so the act stays here until one is set.
            if (!mark->StickCharacter)
                break;
            Rno = RNO::MOVE;
            if (mark->CollisionManager)
                mark->CollisionManager->Clear();
            // The hook sits on the enemy's own collision manager, so hits from other attackers are
            // counted as well as the owner's.
            if (mark->StickCharacter->CollisionManager)
                mark->StickCharacter->CollisionManager->OnDamage.Add(this, &ShlActSoulBreakWait::OnParentDamage);
            // Remembers the unit that was hooked, because a sync can change StickCharacter before
            // Final runs and the hook would then be removed from the wrong unit.
            Hooked = mark->StickCharacter;
            // Starting at 1 gives the attack a strike even if no further hit lands.
            mark->HitCount = 1;
            break;
        case RNO::MOVE:
            if (mark->StickCharacter)
                mark->Position = mark->StickCharacter->Position;
            // The request is used up here, and EndAction follows on the next pass through END.
            if (mark->ToAttack)
            {
                mark->ToAttack = false;
                Rno = RNO::END;
            }
            break;
        case RNO::END: EndAction(); break;
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        if (Hooked && Hooked->CollisionManager)
            Hooked->CollisionManager->OnDamage.RemoveAll(this);
        Hooked = nullptr;
    }

    // The marked enemy is on the `mine` side and its attacker on the `other` side. Hits without
    // attack data skip the name checks and are counted.
    bool OnParentDamage(HitInfo& mine, HitInfo& other)
    {
        using namespace shl_soul_break_acts;
        const Ref<ShlSoulBreak> mark = Unit.As<ShlSoulBreak>();
        if (!mark)
            return true;
        const Shared<AttackParam>& attack = other.AttackParam();
        if (attack && attack->SkillId == SkillInfo::SOUL_BREAK)
        {
            // The name alone is not enough: the blow must also come from this mark's owner. It
            // draws its effects and returns before the count.
            if (attack->AttackName == OwnerStrike && other.Unit == mark->ParentUnit)
            {
                OnOwnerStrike(*mark, mine);
                return true;
            }
            // Without this return, the mark's own strikes would raise the count that they are
            // meant to use up.
            if (std::ranges::find(ShellStrikes, attack->AttackName) != ShellStrikes.end())
                return true;
        }
        // The count goes up before the mark is drawn, because AddStick compares the new total with
        // the cap.
        ++mark->HitCount;
        mark->AddStick(other.Unit, mine.Unit);
        return true;
    }

private:
    Ref<UnitBase> Hooked;

    void OnOwnerStrike(ShlSoulBreak& mark, HitInfo& mine)
    {
        const Ref<UnitBase> owner = mark.ParentUnit;
        const Ref<CharacterBase> victim = mine.Unit.As<CharacterBase>();
        if (!owner)
            return;
        // This effect is not stored, so StopMarks leaves it to run out; the one stuck next is
        // stored and ends with the mark.
        ShlSoulBreak::StickSoulBreak(victim, owner->Position, mark.StickRot, "efp_soulbreak_04", false, false);
        if (const VfxHandle stuck =
                ShlSoulBreak::StickSoulBreak(victim, owner->Position, mark.StickRot, "efp_soulbreak_08", false, false))
        {
            mark.SoulBreakVfxList.push_back(stuck);
            if (owner->Trans)
            {
                const Quat turn = owner->Trans->Rotation();
                if (const VfxHandle impact = VfxSystem::Instance()->Play("efp_soulbreak_04", owner->Trans))
                    impact->SetTransform(owner->Trans->Position() + MathExt::GetAxisZ(turn) + MathExt::GetAxisY(turn),
                                         turn, Vec3{1, 1, 1});
            }
        }
        // Reached even if no mark could be stuck, so the check's effect does not linger after the
        // owner's blow.
        mark.StopCheckVfx();
    }
};

/// Strikes the marked enemy once for every counted hit, five frames apart, the last with its own blow.
class ShlActSoulBreakAttack : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    int Count = 0;
    int HitMax = 0;
    float Timer = 0;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        const Ref<ShlSoulBreak> mark = Unit.As<ShlSoulBreak>();
        if (!mark)
            return;
        // Limits the mark's own shapes to the marked enemy, so the strikes do not hit others
        // standing near it.
        if (mark->StickCharacter && mark->CollisionManager)
            mark->CollisionManager->ExclusiveList.push_back(mark->StickCharacter);
        // Gives the mark a new BuffParam built from the owner's before the first strike is made.
        if (mark->ParentUnit && mark->ParentUnit->BuffParam)
            mark->BuffParam = New<::BuffParam>(mark->ParentUnit->BuffParam);
    }

    void Move() override
    {
        using namespace shl_soul_break_acts;
        ShlActBase::Move();
        const Ref<ShlSoulBreak> mark = Unit.As<ShlSoulBreak>();
        if (!mark)
            return;
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Count = 0;
            // The count is read once, so hits that land during the strikes do not lengthen the
            // series.
            HitMax = std::min(mark->HitCount, MaxStrikes);
            break;
        case RNO::MOVE: Strike(*mark); break;
        case RNO::END:
            // With HitMax 3, the first two strikes each come back here to wait until Timer reaches
            // 5, and the next pass strikes again. After the third, Count equals HitMax and the act
            // ends.
            if (Count < HitMax)
            {
                Timer += GameMain::DeltaTime60();
                if (Timer >= StrikeInterval)
                    Rno = RNO::MOVE;
                break;
            }
            EndAction();
            // Clearing the enemy also makes the next SendTurnSync on a host send UID 0, which ends
            // the mark for the peers.
            mark->StickCharacter = nullptr;
            mark->HitCount = 0;
            mark->KillRequest();
            mark->StopMarks();
            break;
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        // Covers an attack that is cut off before its last strike; after a full run the list is
        // already empty and nothing happens.
        if (const Ref<ShlSoulBreak> mark = Unit.As<ShlSoulBreak>())
            mark->StopMarks();
    }

private:
    void Strike(ShlSoulBreak& mark)
    {
        // Set before anything can return early, so a strike without a sequence or an enemy still
        // counts and still waits its turn.
        Rno = RNO::END;
        Timer = 0;
        ++Count;
        // Without an ActParam an empty pool takes its place, and the size test below then skips
        // the sequence.
        const auto& pool = ActParam ? ActParam->CollisionSequencePool : decltype(ActParam->CollisionSequencePool){};
        const bool isLast = Count >= HitMax;
        // Entry 0 serves the repeated strikes and entry 1 the last. With HitMax 1 the very first
        // strike already uses entry 1.
        const size_t index = isLast ? 1 : 0;
        if (mark.CollisionManager && index < pool.size())
            mark.CollisionManager->SetCollisionSequence(pool.at(index));
        if (!isLast || !mark.StickCharacter)
            return;
        if (const Ref<engine::Node> trans = mark.StickCharacter->FindTransform("Trans"))
        {
            if (const VfxHandle burst = VfxSystem::Instance()->Play("efp_soulbreak_09", mark.StickCharacter->Trans))
                burst->SetTransform(trans->Position(), Quat::Identity, Vec3{1, 1, 1});
        }
    }
};

/// The check's flight: after 17 frames it settles to a steady speed along its heading.
class ShlActSoulBreakCheckMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float SettleFrames = 17;
    static constexpr float SettledSpeed = 0.4f;

    RNO Rno = RNO::INIT;
    float Timer = 0;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            Timer = 0;
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Timer += DeltaTime60;
            // The comparison is strict: at one full frame per pass, a Timer of 17 still waits and
            // 18 settles.
            if (Timer > SettleFrames)
            {
                Rno = RNO::END;
                // Written once from the heading at this moment; the act does not steer the shell
                // if its rotation changes later.
                Unit->Velocity = Unit->Rotation * Vec3::Forward * SettledSpeed;
            }
            break;
        case RNO::END: break;
        }
    }
};

REFLECT(ShlActSoulBreakCheckMove, ShlActBase);
REFLECT(ShlActSoulBreakWait, ShlActBase);
REFLECT(ShlActSoulBreakAttack, ShlActBase);
