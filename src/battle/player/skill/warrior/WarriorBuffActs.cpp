// The warrior's thin skills, whose strength lies in their tuning records and the buffs they lay.

#include "battle/player/skill/warrior/WarriorBuffActs.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"

namespace warrior_buff_acts
{
/// Per cent to the buff's per-ten-thousand value, truncated.
int BuffValueOfPercent(float percent)
{
    // In per-ten-thousand units 25 per cent comes to 2500. The cast truncates toward zero, so a
    // negative rate, as Back Slash passes, keeps its sign.
    return static_cast<int>(percent / 100 / DamageCtrl::FRACTION);
}

// Copies the set out of the record, so an act can keep it without holding the record itself. The
// result is empty when the player has no such record or the "Level" parameter lies outside 1 to 4;
// callers test it before they lay a buff. The player is taken by reference, so they check for null
// first.
template <class RECORD>
std::optional<typename RECORD::Param> LevelSet(PlayerBase& player, SorvaneLibrary::Fsm& skillFsm)
{
    const auto record = player.GetSkillAdjustParam<RECORD>();
    if (!record)
        return std::nullopt;
    const auto* set = LevelParam(*record, skillFsm.GetIntParameter("Level"));
    return set ? std::optional(*set) : std::nullopt;
}

// Blood Sucker's lunge, which Cross Revolver shares: motion frames and friction.
constexpr float LungeFirstFrame = 45;
constexpr float LungeLastFrame = 55;
// Far below the strike's friction, so that the lunge is hardly braked inside the window.
constexpr float LungeFriction = 0.002f;
constexpr float StrikeFriction = 0.125f;
// The heal is a tenth of the damage in whole numbers: 1234 gives 123, and 9 gives 0.
constexpr int HealDivisor = 10;
} // namespace warrior_buff_acts

/// War Cry: the warrior draws the enemies' hate and reserves a damage-up for itself; the legendary cry also stuns.
class PlActWarCry : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        END,
    };

    // The order matters at the end: isLege must be known before PlayCry, which picks its effect by
    // it. The buff is left to the first Move.
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Unit->HateOrderUnit = Unit;
        level = Fsm->GetIntParameter("Level");
        const Ref<PlayerBase> player = Player();
        param = player ? warrior_buff_acts::LevelSet<WarCryAdjustParam>(*player, *Fsm) : std::nullopt;
        isLege = player && player->HasPassiveId(SkillEffectID::WAR_CRY_LEGE1);
        PlayCry();
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::INIT)
            return;
        // Runs in the first Move only, as Rno leaves INIT below whether or not a buff was
        // reserved. A PowerUpRate of 20 with Turn 2 reserves 2000 for 3 turns.
        if (param && Player() && param->PowerUpRate > 0)
            Unit->BuffManager->AddBuffReserve(nullptr, SkillEffectID::DAMAGE_UP_PER,
                                              warrior_buff_acts::BuffValueOfPercent(param->PowerUpRate),
                                              param->Turn + 1, 0, BuffData::DEC_TYPE::NONE);
        Rno = RNO::END;
    }

    void Final() override
    {
        CharacterActBase::Final();
        std::exchange(vfx, nullptr)->Stop();
    }

    // Stuns only for the legendary cry with a tuning set, and only units that have a
    // StatusManager. The base's own result is dropped: the answer is true for every unit.
    bool OnDebuff(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnDebuff(mine, other);
        if (isLege && param && other.Unit && other.Unit->StatusManager)
            other.Unit->StatusManager->AddStateValue_basedouble(StatusManager::STATE::STUN, param->StunValue, true);
        return true;
    }

    RNO Rno = RNO::INIT;
    VfxHandle vfx;
    int level = 0;
    bool isLege = false;
    std::optional<WarCryAdjustParam::Param> param;

private:
    void PlayCry()
    {
        // The first motion's effect list holds the plain cry at entry 0 and the legendary one at
        // entry 1. When the entry is absent or empty, nothing is played.
        const auto& cries = ActParam->Motion0.Vfx;
        const size_t entry = isLege ? 1 : 0;
        if (entry >= cries.size() || !cries[entry])
            return;
        const VfxSequence& cry = *cries[entry];
        vfx = VfxSystem::Instance()->Play(cry.VfxName, Unit->GetNode(), Unit->DeltaTimeCtrl);
        // The effect follows the warrior's node, and it was started with the warrior's own time
        // control. The scale settings come from the motion's record rather than from constants
        // here.
        vfx->SetConstraintTarget(Unit->GetNode());
        vfx->ScaleOffset = cry.ScaleOffset;
        vfx->IgnoreParentScale = cry.IgnoreParentScale;
    }
};

/// Back Slash: a turning strike that leaves foot stamps; the legendary one lowers the defence of whom it hits.
class PlActBackSlash : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        param = player ? warrior_buff_acts::LevelSet<BackSlashAdjustParam>(*player, *Fsm) : std::nullopt;
        // Set up without regard to `param`, so the foot stamps appear even when no tuning set was
        // found.
        VfxGenerator::CreateVfxGenerator("efp_footstamp_03", Unit, "Root", 1, Delay, Interval, -1, Stamps,
                                         VfxGenerator::CONDITION::STOP, VfxGenerator::ROTATION_MODE::LOCAL, Vec3::Zero,
                                         VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<PlayerBase> player = Player();
        const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
        // Four things must hold: a character was struck, the level has a tuning set, its rate is
        // above 0, and the player has the legendary passive. A unit that is no character goes
        // straight to the base.
        if (player && struck && param && param->DefDownRate > 0 &&
            player->HasPassiveId(SkillEffectID::BACK_SLASH_LEGE1))
            struck->BuffManager->AddBuff(nullptr, SkillEffectID::DEF_PERUP,
                                         warrior_buff_acts::BuffValueOfPercent(-static_cast<float>(param->DefDownRate)),
                                         param->Trun, 0, BuffData::DEC_TYPE::NONE, /*debuff=*/true);
        return CharacterActBase::OnAttack(mine, other);
    }

    std::optional<BackSlashAdjustParam::Param> param;

private:
    static constexpr float Delay = 8;
    static constexpr float Interval = 5;
    static constexpr int Stamps = 5;
};

/// Blood Sucker's strike: it lunges in a window of its motion, and goes on to the buff only after a kill.
class PlActBloodSuckerAttack : public CharacterActBase
{
public:
    // Clears the last strike's results, so that an old kill cannot lead to the buff and old damage
    // cannot heal again.
    void Init() override
    {
        CharacterActBase::Init();
        IsBloodSuck = false;
        damageValue = 0;
    }

    void Move() override
    {
        using namespace warrior_buff_acts;
        CharacterActBase::Move();
        // Written on every frame and then overridden inside the window, so the strike's friction
        // is back on the first frame after it.
        Unit->Friction = StrikeFriction;
        // Both ends belong to the window: frames 45 and 55 still lunge.
        if (const float frame = Character()->MotionFrame(); frame >= LungeFirstFrame && frame <= LungeLastFrame)
        {
            // Set anew on each frame of the window, so the lunge keeps its full speed and turns
            // with the warrior's facing. FlickLevel scales it in proportion.
            Unit->Velocity = Character()->Forward() * ActParam->ActionPhysicsParam.SpeedXZ.Value * Player()->FlickLevel;
            Unit->Friction = LungeFriction;
        }
        if (Character()->IsMotionEnd())
            IsBloodSuck ? EndAction() : AbortAction();
    }

    // A kill latches across hits, while damageValue holds the latest hit on a character. After
    // hits of 300 and 120 the heal is 12. Units that are no characters change neither.
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit.As<CharacterBase>())
        {
            IsBloodSuck = IsBloodSuck || other.OnDie;
            damageValue = static_cast<int>(other.DamageValue);
        }
        return CharacterActBase::OnAttackResult(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        // The heal rests on the damage dealt and not on the kill, so a strike that ends by
        // AbortAction can still give HP back.
        if (damageValue > 0)
            Character()->RecoveryHP(damageValue / warrior_buff_acts::HealDivisor, true);
    }

    bool IsBloodSuck = false;
    int damageValue = 0;
};

/// Blood Sucker's reward for a kill: a damage-up for the warrior.
class PlActBloodSuckerBuff : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        param = player ? warrior_buff_acts::LevelSet<BloodSuckerAdjustParam>(*player, *Fsm) : std::nullopt;
    }

    // The buff is laid when the act ends, with the set read at its start; without a set there is
    // none.
    void Final() override
    {
        CharacterActBase::Final();
        if (param)
            Unit->BuffManager->AddBuff(Unit, SkillEffectID::DAMAGE_UP_PER, param->DamageUpRate, param->Trun, 0,
                                       BuffData::DEC_TYPE::NONE);
    }

    std::optional<BloodSuckerAdjustParam::Param> param;
};

/// Berserker's roar; the berserk itself is held by the skill's controller shell.
class PlActBerserker : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    RNO Rno = RNO::INIT;
};

/// Full Metal Blow's dash: the plain move under its own name.
class PlActFullMetalBlowMove : public PlActMove
{
};

/// Full Metal Blow's slot: the legendary blow cuts the damage its user takes until the end of the user's turn.
class SkillParamFullMetalBlow : public SkillParam
{
public:
    SkillParamFullMetalBlow() { Clear(); }

    void Init() override { Player()->OnMyTurnLeave.Add(this, &SkillParamFullMetalBlow::OnMyTurnLeave); }
    // Takes off what Init added, so that the player's event does not call a slot that is gone. The
    // player may be gone first, hence the check.
    void Final() override
    {
        if (const Ref<PlayerBase> player = Player())
            player->OnMyTurnLeave.RemoveAll(this);
    }

    // Reads the tuning for the slot's own skill and level when the skill is executed. Without a
    // record the damage rate stays as it was.
    void OnSkillExecuted() override
    {
        ajp = Player()->GetSkillAdjustParam<FullMetalBlowAdjustParam>(SkillId, SkillLevel);
        if (!ajp)
            return;
        defdamagecutrate = ajp->DefDamageCutRatio;
        // The parameter's existence is asked first, as not every state machine need have
        // "Effect1". With a ratio of 0.1, a tenth of the damage gets through.
        if (Fsm && Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1"))
            Character()->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::FULL_METAL_BLOW_LEGE, defdamagecutrate);
    }

    Shared<FullMetalBlowAdjustParam> ajp;
    float defdamagecutrate = 0;

private:
    // Back to the neutral rate 1. It runs at each end of the user's turn, also when no cut was
    // set.
    void OnMyTurnLeave() { Character()->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::FULL_METAL_BLOW_LEGE, 1); }
};

// The field lists name the members as they are spelt, `Trun` included, so renaming a member means
// changing its list too.
REFLECT(WarCryAdjustParam::Param, void, FIELDS(PowerUpRate, Turn, StunValue));
REFLECT(WarCryAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(BackSlashAdjustParam::Param, void, FIELDS(DefDownRate, Trun));
REFLECT(BackSlashAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(BloodSuckerAdjustParam::Param, void, FIELDS(DamageUpRate, Trun));
REFLECT(BloodSuckerAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(FullMetalBlowAdjustParam, SkillAdjustParam, FIELDS(DefDamageCutRatio));
// The acts are registered without fields: their members are set again in Init or while the act
// runs.
REFLECT(PlActWarCry, CharacterActBase);
REFLECT(PlActBackSlash, CharacterActBase);
REFLECT(PlActBloodSuckerAttack, CharacterActBase);
REFLECT(PlActBloodSuckerBuff, CharacterActBase);
REFLECT(PlActBerserker, CharacterActBase);
REFLECT(PlActFullMetalBlowMove, PlActMove);
REFLECT(SkillParamFullMetalBlow, SkillParam);
