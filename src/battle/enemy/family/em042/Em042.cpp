/*
 * Plays the spider's turn as a chain of acts that pass their data through the Em042 object. The
 * think act leaves an attack type with a target, a direction or a dash count on the spider, then
 * sets the Fsm's parameters. A plain spider dashes along the stored direction and brakes; a
 * chieftain either chains dashes or casts a thread, pulls and bites. The three catch acts share
 * that thread through SpiderCatchShl: the cast fills it, the pull watches it and the bite ends it.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/enemy/ShlEm042SpiderCatch.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

/// The spider: it dashes along a line through two players, or as a chieftain throws a catch thread at the farthest
/// player and chains dashes from one player to the next.
class Em042 : public OrdinaryEnemy
{
public:
    // The think hands this to the Fsm as a number, so MOVE_ATTACK arrives as 1, CHAIN_STEAL as 2
    // and SPIDER_CATCH as 3; an entry put in between would shift them.
    enum class ATTACK_TYPE
    {
        NONE,
        MOVE_ATTACK,
        CHAIN_STEAL,
        SPIDER_CATCH,
    };

    void Init() override
    {
        OrdinaryEnemy::Init();
        AttackType = ATTACK_TYPE::NONE;
        ChainStealCount = 1;
    }

    ATTACK_TYPE AttackType = ATTACK_TYPE::NONE;
    // Set by the cast and read by the pull and the bite. It may be null, so the acts test it
    // before use.
    Ref<ShlEm042SpiderCatch> SpiderCatchShl;
    int ChainStealCount = 1;
    Vec3 MoveAttackDir;
};

namespace em042
{
Ref<Em042> Spider(const CharacterActBase& act)
{
    return act.Enemy().As<Em042>();
}

Vec3 Flat(Vec3 v)
{
    return {v.x, 0, v.z};
}

/// The direction of the last pair of players that stand within 1.5 of one line through the spider, in all.
std::optional<Vec3> TwoPlayerLine(const UnitBase& spider, const PlayerList& players)
{
    constexpr float MostSpread = 1.5f;
    std::optional<Vec3> line;
    for (size_t first = 0; first < players.size(); ++first)
    {
        for (size_t second = first + 1; second < players.size(); ++second)
        {
            const Vec3 a = players[first]->Position - spider.Position;
            const Vec3 b = players[second]->Position - spider.Position;
            const Vec3 direction = ((a + b) * 0.5f).Normalized();
            // Two players at equal distances on opposite sides cancel out to a midpoint on the
            // spider, which gives no direction.
            if (direction.Length() < 0.5f)
                continue;
            // Length times the sine of the angle is the distance from the line. With the spider at
            // the origin, players at (0.5, 0, 4) and (-0.5, 0, 4) give the direction (0, 0, 1) and
            // 0.5 + 0.5 = 1, which passes; at x = 1 and -1 the sum is 2, which does not.
            const auto offLine = [&](Vec3 offset) {
                return offset.Length() * std::sin(engine::Angle(offset, direction) * engine::DegToRad);
            };
            if (offLine(a) + offLine(b) < MostSpread)
                line = direction;
        }
    }
    return line;
}
} // namespace em042

/// Chooses the spider's attack for the turn and raises "ToAttack" with it.
class Em042ActThink : public CharacterActBase
{
    enum class RNO
    {
        THINK,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::THINK;
    }

    // Decides once: Rno goes to END before the choice, while a missing spider leaves it at THINK
    // for the next frame.
    void Move() override
    {
        CharacterActBase::Move();
        const Ref<Em042> spider = em042::Spider(*this);
        if (Rno != RNO::THINK || !spider)
            return;
        Rno = RNO::END;
        if (spider->AppearType == WaveUnitAppearType::Em042Boss)
            ThinkAsChieftain(*spider);
        else
            ThinkPlain(*spider);
        Fsm->SetParameter("ToAttack", true);
        Fsm->SetParameter("AttackType", static_cast<int>(spider->AttackType));
    }

    // AttackType still holds the last turn's choice here, so a catch is never followed at once by
    // another. A catch needs a player farther than 5; otherwise dashes are chained. The nearest
    // player set below is only provisional, since the chain act picks its own target in Init.
    void ThinkAsChieftain(Em042& spider) const
    {
        constexpr float CloseBy = 3, WorthACatch = 5;
        constexpr float DashesAtDeath = 5, DashesAtFullHealth = 2;
        if (spider.AttackType != Em042::ATTACK_TYPE::SPIDER_CATCH)
        {
            Ref<PlayerBase> farthest;
            float farthestDistance = CloseBy;
            for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
            {
                const float distance = engine::Distance(player->Position, spider.Position);
                if (distance > farthestDistance)
                    farthest = player, farthestDistance = distance;
            }
            if (farthest && farthestDistance > WorthACatch)
            {
                spider.SetTargetUnit(farthest);
                spider.AttackType = Em042::ATTACK_TYPE::SPIDER_CATCH;
                return;
            }
        }
        spider.SetTargetUnit(FindNearestPlayer());
        // Dashes grow as hit points fall, and the cast drops the fraction: 0 * 5 + 2 = 2 at full
        // health, 0.5 * 5 + 2 = 4.5 and so 4 at half, 0.75 * 5 + 2 = 5.75 and so 5 at a quarter.
        spider.ChainStealCount =
            static_cast<int>((1 - spider.DamageCtrl->HPRatio()) * DashesAtDeath + DashesAtFullHealth);
        spider.AttackType = Em042::ATTACK_TYPE::CHAIN_STEAL;
    }

    // A line through two players wins over a single one and leaves the target unit as it was.
    // Without a line the spider aims at the nearest player, or straight ahead when there is none.
    void ThinkPlain(Em042& spider) const
    {
        if (const auto line = em042::TwoPlayerLine(spider, GameMain::Instance()->TargetablePlayers()))
            spider.MoveAttackDir = *line;
        else
        {
            const Ref<UnitBase> nearest = FindNearestPlayer();
            spider.SetTargetUnit(nearest);
            spider.MoveAttackDir = nearest ? (nearest->Position - spider.Position).Normalized() : spider.Forward();
        }
        spider.AttackType = Em042::ATTACK_TYPE::MOVE_ATTACK;
    }

    RNO Rno = RNO::THINK;
};

/// The plain dash, along the direction that the think chose, at the state's speed.
class Em042ActMoveAttack : public EmActNormalAttack
{
    void Init() override
    {
        EmActNormalAttack::Init();
        if (const Ref<Em042> spider = em042::Spider(*this))
        {
            // The turn has to come before the velocity, which is taken from Forward. A direction
            // with no level part fails the length test, and the spider then dashes the way it
            // already faces.
            const Vec3 direction = em042::Flat(spider->MoveAttackDir).Normalized();
            if (direction.Length() > 0.5f)
                spider->Rotation = spider->DispRotation = Quat::LookRotation(direction);
        }
        Unit->Velocity = Character()->Forward() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
    }
};

/// Brakes after a dash; a rebound from a wall may strike those already struck once more.
class Em042ActMoveEnd : public CharacterActBase
{
    void Init() override
    {
        constexpr float TopSpeed = 0.25f, Braking = 0.0125f;
        CharacterActBase::Init();
        if (Unit->Velocity.Length() > TopSpeed)
            Unit->Velocity = Unit->Velocity.Normalized() * TopSpeed;
        Unit->Friction = Braking;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        const Ref<CollisionManager> collision = Unit->CollisionManager;
        // Sets the running sequence again at its own current frame, so that its timing carries on
        // while FORCE_UPDATE lets it strike anew.
        if (collision->CollisionSequence)
            collision->SetCollisionSequence(collision->CollisionSequence, collision->CurrentFrame,
                                            CollisionManager::UID_OVERRIDE::FORCE_UPDATE, false);
        return CharacterActBase::OnPostScrPush(wall);
    }
};

/// Dashes at the nearest player not yet struck, `ChainStealCount` times; striking the one struck just before hurts
/// half as much again each time.
class Em042ActChainSteal : public CharacterActBase
{
    // A dash runs through INIT, LOOP_INIT, ATTACK_INIT and ATTACK, then back to INIT for the next
    // target; the last one leaves ATTACK_INIT for ATTACK_END instead. With a count of 2, the first
    // strike lowers it to 1 and goes on, the second lowers it to 0 and ends the steal.
    enum class RNO
    {
        INIT = 0,
        LOOP_INIT = 2,
        ATTACK_INIT = 4,
        ATTACK = 5,
        ATTACK_END = 6,
        END = 7,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = em042::Spider(*this);
        Unit->DamageCtrl->Reset();
        Count = Em ? Em->ChainStealCount : 1;
        HitList.clear();
        Unit->SetTargetUnit(NextTarget());
        IsAttackHit = false;
        LastHitUnit = nullptr;
        ContinuousHitCount = 0;
        Rno = RNO::INIT;
    }

    void Move() override
    {
        constexpr float DashFriction = 0.01f, StrikeEnds = 16;
        CharacterActBase::Move();
        const Ref<CharacterBase> spider = Character();
        switch (Rno)
        {
        case RNO::INIT:
            // The target was chosen earlier, by Init or Strike, and may have died since.
            if (const Ref<UnitBase> target = Unit->TargetUnit(); target && !target->IsDead)
            {
                Unit->Velocity = em042::Flat(target->Position - Unit->Position).Normalized() *
                                 ActParam->ActionPhysicsParam.SpeedXZ.Value;
                Unit->Friction = DashFriction;
                // Replaced on each dash. The list belongs to the unit's collision manager and not
                // to this act, so Final has to empty it.
                Unit->CollisionManager->ExclusiveList = {target};
                IsAttackHit = false;
                Rno = RNO::LOOP_INIT;
            }
            else
            {
                // Nobody is left to dash at: the steal is over.
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::LOOP_INIT:
            // A hit moves on at once. A miss waits for the motion to end and then takes the same
            // way, so it uses up a dash as well.
            if (IsAttackHit)
                Rno = RNO::ATTACK_INIT;
            else if (spider->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion0);
                Rno = RNO::ATTACK_INIT;
            }
            break;
        case RNO::ATTACK_INIT: Strike(); break;
        case RNO::ATTACK:
            if (spider->MotionFrame() > StrikeEnds)
            {
                PlayMotionSlot(ActParam->Motion0);
                Rno = RNO::INIT;
            }
            break;
        case RNO::ATTACK_END:
            if (spider->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    // Puts back what the act changed on the spider. If it is cut short between OnAttack and
    // OnAttackResult, a raised rate would otherwise carry over into later attacks.
    void Final() override
    {
        Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
        Unit->CollisionManager->ExclusiveList.clear();
        CharacterActBase::Final();
    }

    // Raises the rate before the base handles a repeated hit; OnAttackResult sets it back to 1
    // afterwards. Three hits in a row on one player go out at 1, 1.5 and 2, and a hit on someone
    // else starts the count over.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        constexpr float RepeatBonus = 0.5f;
        if (other.Unit && other.Unit == LastHitUnit)
        {
            ++ContinuousHitCount;
            Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL,
                                          1 + RepeatBonus * static_cast<float>(ContinuousHitCount));
        }
        else
            ContinuousHitCount = 0;
        LastHitUnit = other.Unit;
        HitList.push_back(other.Unit);
        IsAttackHit = true;
        return CharacterActBase::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackResult(mine, other);
        Character()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
        return result;
    }

    void Strike()
    {
        PlayMotionSlot(ActParam->Motion2);
        Unit->Friction = ActParam->float0;
        Unit->Velocity = Unit->Velocity.Normalized() * ActParam->float1;
        --Count;
        const Ref<UnitBase> next = Count > 0 ? NextTarget() : nullptr;
        if (next)
        {
            Unit->SetTargetUnit(next);
            Rno = RNO::ATTACK;
        }
        else
            Rno = RNO::ATTACK_END;
    }

    /// The nearest living player not yet struck in this steal; once all have been, all may be again.
    Ref<UnitBase> NextTarget()
    {
        const PlayerList players = GameMain::Instance()->TargetablePlayers();
        // With a single player the list is full after one hit and is emptied here, so the same
        // player is chosen again and the repeat bonus can build up.
        if (HitList.size() >= players.size())
            HitList.clear();
        Ref<UnitBase> nearest;
        float nearestDistance = std::numeric_limits<float>::max();
        for (const Ref<PlayerBase>& player : players)
        {
            const float distance = engine::Distance(player->Position, Unit->Position);
            if (!player->IsDead && std::ranges::count(HitList, Ref<UnitBase>(player)) == 0 &&
                distance < nearestDistance)
                nearest = player, nearestDistance = distance;
        }
        return nearest;
    }

    RNO Rno = RNO::INIT;
    int Count = 0;
    bool IsAttackHit = false;
    UnitList HitList;
    Ref<UnitBase> LastHitUnit;
    int ContinuousHitCount = 0;
    Ref<Em042> Em;
};

/// Casts the catch thread at the spider's target, and reels it in once the cast's motion is over.
class Em042ActSpiderCatchStart : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = em042::Spider(*this);
        Rno = RNO::INIT;
    }

    // Leaves MOVE, which OnCreateShl sets, only when the motion is over. Setting Rno to END keeps
    // the act from ending itself twice.
    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
            Rno = RNO::WAIT;
        else if (Rno == RNO::MOVE && Character()->IsMotionEnd())
        {
            if (Em && Em->SpiderCatchShl)
                Em->SpiderCatchShl->ReturnReq = true;
            Rno = RNO::END;
            EndAction();
        }
    }

    // Asks for the return here too, so that a cast cut short before its motion ends still calls
    // the thread back.
    void Final() override
    {
        if (Em && Em->SpiderCatchShl)
            Em->SpiderCatchShl->ReturnReq = true;
        CharacterActBase::Final();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        if (!Em)
            return;
        for (const Shared<ShlClip>& clip : clips)
        {
            if (!clip || !clip->ShlBase)
                continue;
            clip->ShlBase->SetTargetUnit(Unit->TargetUnit());
            Em->SpiderCatchShl = clip->ShlBase.As<ShlEm042SpiderCatch>();
            if (Em->SpiderCatchShl)
                Em->SpiderCatchShl->Height = ActParam->float0;
            Rno = RNO::MOVE;
        }
    }

    RNO Rno = RNO::INIT;
    Ref<Em042> Em;
};

/// Waits while the thread drags its catch in; it ends when the thread is gone, when its motion is over, or when the
/// catch comes within its reach.
class Em042ActSpiderCatchPull : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        PULL,
        ATTACK,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Em = em042::Spider(*this);
        Rno = RNO::INIT;
    }

    // The thread may be gone before the pull starts or vanish during it, hence the null test ahead
    // of IsDead. The first Move only arms the act; until then OnAttackCheck does not end it
    // either.
    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
            Rno = RNO::PULL;
        else if (Rno == RNO::PULL &&
                 (!Em || !Em->SpiderCatchShl || Em->SpiderCatchShl->IsDead || Character()->IsMotionEnd()))
            Finish();
    }

    // Uses the contact as a signal that the unit held by the thread has reached the spider. Finish
    // moves Rno off PULL, so further contacts do not end the act again.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttackCheck(mine, other);
        if (Rno == RNO::PULL && Em && Em->SpiderCatchShl && other.Unit && other.Unit == Em->SpiderCatchShl->HitUnit)
            Finish();
        return true;
    }

    void Finish()
    {
        Rno = RNO::END;
        EndAction();
    }

    RNO Rno = RNO::INIT;
    Ref<Em042> Em;
};

/// The bite that ends a catch: it strikes players only, and the first struck is let go by the thread.
class Em042ActSpiderCatchAttack : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        Em = em042::Spider(*this);
    }

    // Lets go here as well, so that a bite that strikes nobody still ends the thread.
    void Final() override
    {
        Release();
        CharacterActBase::Final();
    }

    // Other units are turned away before Release, so touching one does not free the catch.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!other.Unit.As<PlayerBase>())
            return false;
        Release();
        return CharacterActBase::OnAttack(mine, other);
    }

    void Release() const
    {
        if (Em && Em->SpiderCatchShl)
            Em->SpiderCatchShl->EndReq = true;
    }

    Ref<Em042> Em;
};

REFLECT(Em042, OrdinaryEnemy);
REFLECT(Em042ActThink, CharacterActBase);
REFLECT(Em042ActMoveAttack, EmActNormalAttack);
REFLECT(Em042ActMoveEnd, CharacterActBase);
REFLECT(Em042ActChainSteal, CharacterActBase);
REFLECT(Em042ActSpiderCatchStart, CharacterActBase);
REFLECT(Em042ActSpiderCatchPull, CharacterActBase);
REFLECT(Em042ActSpiderCatchAttack, CharacterActBase);
