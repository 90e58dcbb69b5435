// Charge Lance: the knight stands charging through the allies' turns, and then dashes.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/support/ShlSkillCtrlChargeLance.h"
#include "core/fsm/Fsm.h"

namespace charge_lance_acts
{
// Bounds both the stance effects and the attack's motion slots, so raising it means adding an
// entry to each of those arrays.
constexpr int MaxCharge = 3;
/// From this skill level on the lance goes further.
constexpr int FarLevel = 3;
} // namespace charge_lance_acts

/// Takes up the stance.
class PlActChargeLanceStart : public CharacterActBase
{
};

/// The stance, which shows the charge and leaves it in "ChargeTurn".
class PlActChargeLanceFootwork : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        TurnCount = 0;
        ShowShadow();
        const Ref<PlayerBase> player = Player();
        ShlSkillCtrl = nullptr;
        // A controller counts only if both skill and level match the player's selection. The loop
        // runs on after a match, so the last matching one wins; with none, the handle stays null
        // and TurnCount stays 0.
        for (const auto& controller : player->ShlSkillCtrlList)
        {
            if (controller && controller->SkillId == SkillInfo::CHARGE_LANCE &&
                controller->SkillLevel == player->SelectedSkillLevel)
                ShlSkillCtrl = controller.As<ShlSkillCtrlChargeLance>();
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Acts only when the controller's count has changed, so the effect is swapped once per
        // change and not restarted on each frame.
        if (ShlSkillCtrl && ShlSkillCtrl->ChargeTurn != TurnCount)
        {
            TurnCount = ShlSkillCtrl->ChargeTurn;
            // The array starts at index 0 while charges start at 1: a count of 3 picks entry 2,
            // "efp_chargelancewait_02". The range test keeps at() from throwing.
            if (TurnCount >= 1 && TurnCount <= charge_lance_acts::MaxCharge)
                changeEffect(ChargeEffects.at(TurnCount - 1));
        }

        // The effects are placed at the display position, which is converted from the battle
        // position, and this is repeated on each Move so that they follow the unit.
        const Vec3 place = UnitUtil::ToDispPosition(Unit->Position);
        chargeEfc->GetNode()->SetPosition(place);
        shadowEfc->GetNode()->SetPosition(place);
        shadowEfc->GetNode()->SetRotation(UnitUtil::ToDispRotation(Unit->Rotation, 1));
        Player()->InstantFlag |= CharacterBase::CANNOT_DAIGOUREI;
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        // The armour flag is raised only when the hit comes from a friendly unit, so allies
        // passing through do not break the stance. It is set before the base handler runs, so that
        // the handler can already see it.
        if (std::ranges::count(Unit->FriendUnits(), other.Unit) > 0)
            Player()->InstantFlag |= CharacterBase::TEMPORARY_SUPER_ARMOR;
        return CharacterActBase::OnPreDamage(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        std::exchange(chargeEfc, nullptr)->Stop();
        std::exchange(shadowEfc, nullptr)->Stop();
        // Hands the charge to PlActChargeLanceAttack, which reads the same parameter in its Init;
        // the two names must stay equal.
        Fsm->SetParameter("ChargeTurn", TurnCount);
    }

private:
    static constexpr std::array ChargeEffects{"efp_chargelancewait_00", "efp_chargelancewait_01",
                                              "efp_chargelancewait_02"};

    /// Marks on the ground where the dash will go.
    void ShowShadow()
    {
        constexpr float Size = 0.5f;
        constexpr float Depth = -15;
        // Only the Z scale is stretched: from level 3 on it becomes 0.75 while X and Y stay at
        // 0.5, in step with the faster dash at that level.
        const float stretch = Fsm->GetIntParameter("Level") >= charge_lance_acts::FarLevel ? 1.5f : 1;
        shadowEfc = VfxSystem::Instance()->Play("efp_chargelanceshadow_00", Unit->GetNode(), Unit->DeltaTimeCtrl);
        shadowEfc->GetNode()->SetLocalScale({Size, Size, Size * stretch});
        shadowEfc->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
        shadowEfc->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
        shadowEfc->BillboardOffset = Depth;
    }

    void changeEffect(const std::string& name)
    {
        chargeEfc->Stop();
        chargeEfc = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
    }

    int TurnCount = 0;
    VfxHandle chargeEfc;
    VfxHandle shadowEfc;
    Ref<ShlSkillCtrlChargeLance> ShlSkillCtrl;
};

/// The release, with the shapes of the motion slot that matches the charge. It dashes until motion frame float0; the
/// legendary one stands still and draws its victims in front of the knight.
class PlActChargeLanceAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->Fsm->SetParameter("ToExecuteSkillSecond", true);
        Level = Fsm->GetIntParameter("Level");
        // The stance left this count in the state machine. A charge of 0 falls outside the range,
        // and no collision shapes are requested here.
        if (const int charge = Fsm->GetIntParameter("ChargeTurn");
            charge >= 1 && charge <= charge_lance_acts::MaxCharge)
        {
            // Holds pointers, so no slot is copied. Charge 2 reads index 1, which is Motion2.
            const std::array slots{&ActParam->Motion1, &ActParam->Motion2, &ActParam->Motion3};
            Unit->CollisionManager->RequestCollisionSequence(slots.at(charge - 1)->CollisionSequence);
        }
        // One class serves two states, and this name decides in Move and OnAttack which behaviour
        // runs.
        NowStateName = Fsm->CurrentState().Name;
        gatherlist.clear();
        firstpos = Unit->Position;
        // The heading is taken once, so the dash and the gather points keep it even if the
        // character turns during the motion.
        Dir = Character()->Forward();
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (NowStateName == ATK)
            move1st();
        else if (NowStateName == ATK_LEGE)
            moveLege();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttack(mine, other);
        // Where the victim stands now and where it should go are both fixed at the moment of the
        // hit. Each hit adds its own entry, so one unit can be listed several times.
        if (NowStateName == ATK_LEGE)
            gatherlist.push_back({other.Unit, other.Unit->Position, GatherPoint(other.Unit->Position)});
        return result;
    }

private:
    struct GatherUnit
    {
        Ref<UnitBase> unit;
        Vec3 hitpos;
        Vec3 dstpos;
        float timer = 0;
    };

    // These must match the state names in the state machine; under any other name Move does
    // nothing beyond the base call.
    static constexpr const char* ATK = "Attack";
    static constexpr const char* ATK_LEGE = "Attack_lege";
    static constexpr float DashStartFrame = 10;
    static constexpr float NearSpeed = 0.4f;
    static constexpr float FarSpeed = 0.6f;
    static constexpr float GatherFrames = 30;
    static constexpr float BossSluggishness = 3;

    void move1st()
    {
        const float frame = Character()->MotionFrame();
        // Both ends of the window are included. Outside it, before as well as after the dash,
        // friction brings the speed down to zero step by step.
        if (frame >= DashStartFrame && frame <= ActParam->float0)
            Unit->Velocity = Dir.Normalized() * (Level >= charge_lance_acts::FarLevel ? FarSpeed : NearSpeed);
        else
            Unit->Velocity =
                engine::MoveTowards(Unit->Velocity, Vec3::Zero, ActParam->ActionPhysicsParam.Friction.Value);
        PlaySmoke();
    }

    void PlaySmoke() const
    {
        constexpr float Standstill = 0.0001f;
        // Near zero speed there is no usable direction for the smoke, and nothing to raise it.
        if (Unit->Velocity.Length() <= Standstill)
            return;
        const Vec3 forward = Character()->Forward();
        // Angle gives only a size, so the sign of the cross product's Y tells to which side the
        // movement leans. Moving straight ahead gives an angle of 0, and the sign no longer
        // matters.
        const float side = engine::Cross(forward, Unit->Velocity).y < 0 ? -1.0f : 1.0f;
        const VfxHandle smoke = VfxSystem::Instance()->Play("efp_dash_01", Unit->GetNode(), Unit->DeltaTimeCtrl);
        smoke->RotationOffset =
            Quat::AngleAxis(side * engine::Angle(forward, Unit->Velocity), Unit->Rotation * Vec3::Up);
    }

    /// Mostly straight ahead, and a quarter as far as the victim was.
    Vec3 GatherPoint(Vec3 victim) const
    {
        const Vec3 away = victim - Unit->Position;
        // The direction is three parts forward and one part toward the victim. A victim 10
        // straight ahead is drawn to 10 * 0.25 + 1.5 = 4 in front; one 10 straight behind ends up
        // at (3 - 1) / 4 * 4 = 2 in front.
        return Unit->Position + (Dir * 3 + away.Normalized()) / 4 * (away.Length() * 0.25f + 1.5f);
    }

    void moveLege()
    {
        // Newest first, so that the oldest entry of a unit has the last word.
        for (auto entry = gatherlist.rbegin(); entry != gatherlist.rend(); ++entry)
        {
            const auto victim = entry->unit.As<CharacterBase>();
            if (!victim)
                continue;
            // A boss gets 90 frames for the way, yet its entry expires after 30 like the others,
            // so the pull covers about a third of the distance.
            const float frames = GatherFrames * (victim->IsBossSize() ? BossSluggishness : 1);
            // Computed from the stored points and not from the present position, so the speed
            // stays constant throughout the pull.
            victim->Velocity = (entry->dstpos - entry->hitpos) / frames;
            entry->timer += DeltaTime60;
        }
        // Expired entries are removed after the loop, since erasing inside it would invalidate the
        // iterators.
        std::erase_if(gatherlist, [](const GatherUnit& entry) { return entry.timer >= GatherFrames; });
        // Puts the knight back on its starting point each frame, undoing any shift from the motion
        // or from pushing.
        Unit->Position = firstpos;
    }

    int Level = 0;
    Vec3 firstpos;
    Vec3 Dir;
    std::string NowStateName;
    std::vector<GatherUnit> gatherlist;
};

REFLECT(PlActChargeLanceStart, CharacterActBase);
REFLECT(PlActChargeLanceFootwork, CharacterActBase);
REFLECT(PlActChargeLanceAttack, CharacterActBase);
