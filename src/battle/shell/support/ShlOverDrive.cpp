/*
 * Keeps a magic damage factor on its owner that grows with DriveLevel and glides along behind the
 * owner. Init starts at the first level, AddDriveLevel raises it, and both write the factor
 * through SetAtkMagicDamageRate, which asks LevelRate for it. Final puts the factor back to 1. The
 * enum values serve as indices into the rate and state tables, so all three must keep the same
 * order and length.
 */
#include "battle/shell/support/ShlOverDrive.h"

#include "battle/character/PlayerBase.h"
#include "battle/player/skill/SkillTuning.h"
#include "battle/shell/framework/ShlList.h"
#include "core/fsm/Fsm.h"

#include <array>

REFLECT(OverdriveAdjustParam::Param, void, FIELDS(AtkDamageRate1, AtkDamageRate2, AtkDamageRate3));
REFLECT(OverdriveAdjustParam, SkillAdjustParam, FIELDS(lv1));
REFLECT_ENUM(ShlOverDrive::DRIVE_LEVEL, LEVEL1, LEVEL2, LEVEL3);
REFLECT(ShlOverDrive, ShlSkillCtrl, FIELDS(DriveLevel));

namespace shl_over_drive
{
/// The factors of a controller that no tuning record reached.
constexpr std::array DefaultRates{1.3f, 1.6f, 2.0f};
/// The flow's look state of each level.
constexpr std::array LevelStates{"Move1", "Move2", "Move3"};
} // namespace shl_over_drive

void ShlOverDrive::Init()
{
    ShlSkillCtrl::Init();
    DriveLevel = DRIVE_LEVEL::LEVEL1;
    DispRotationBlendRate = 0;
    if (ParentUnit)
    {
        // Start creates the shell at the origin; without this line it would glide in from there.
        Position = ParentUnit->Position;
        if (const Ref<PlayerBase> player = Player())
        {
            const auto tuning = SkillTuningOf<OverdriveAdjustParam>(*player, SkillInfo::OVER_DRIVE);
            // A missing record clears the factors, and LevelRate then falls back on the defaults.
            param = tuning ? std::optional(tuning->lv1) : std::nullopt;
        }
    }
    FollowCharacter = false;
    SetAtkMagicDamageRate();
}

float ShlOverDrive::LevelRate() const
{
    const auto level = static_cast<size_t>(DriveLevel);
    // At LEVEL2 the index is 1, which gives 1.6 by default or AtkDamageRate2 from a record.
    if (!param)
        return shl_over_drive::DefaultRates.at(level);
    const std::array rates{param->AtkDamageRate1, param->AtkDamageRate2, param->AtkDamageRate3};
    return rates.at(level);
}

void ShlOverDrive::SetAtkMagicDamageRate()
{
    const Ref<CharacterBase> owner = Character();
    const auto level = static_cast<size_t>(DriveLevel);
    if (!owner || level >= shl_over_drive::LevelStates.size())
        return;
    owner->SetAtkMagicDamageRate(CharacterBase::ATK_MAGIC_DAMAGE_RATE::OVERDRIVE, LevelRate());
}

Ref<ShlBase> ShlOverDrive::Attached(const UnitBase& unit)
{
    // The unit's lists are indexed by shell type, so the size is tested before the entry is read.
    if (unit.AttachedShlList.size() <= ShlList::OVER_DRIVE)
        return nullptr;
    const std::vector<Ref<ShlBase>>& riding = unit.AttachedShlList[ShlList::OVER_DRIVE].list;
    return riding.empty() ? nullptr : riding.front();
}

Ref<ShlBase> ShlOverDrive::Start(Shared<::ShlSetup> setup, Ref<UnitBase> owner)
{
    return CreateShl(std::move(setup), Vec3::Zero, Quat::Identity, {}, owner, nullptr, owner);
}

void ShlOverDrive::AddDriveLevel()
{
    if (DriveLevel >= DRIVE_LEVEL::LEVEL3)
        return;
    DriveLevel = static_cast<DRIVE_LEVEL>(static_cast<int>(DriveLevel) + 1);
    Fsm->SetParameter("ToUpper", true);
    SetAtkMagicDamageRate();
}

// Only stores the factors; the owner's rate changes when SetAtkMagicDamageRate next runs.
void ShlOverDrive::SetAdjustParam(const OverdriveAdjustParam& record)
{
    param = record.lv1;
}

void ShlOverDrive::Move()
{
    ShlSkillCtrl::Move();
    if (!ParentUnit)
        return;
    // A gap of 10 shrinks to 8, then to 6.4, while the owner stands still. The share is per call
    // and not scaled by frame time.
    Position = engine::Lerp(Position, ParentUnit->Position, FollowRate);
    if (ParentUnit->IsDead)
        Fsm->SetParameter("IsActionEnd", true);
}

void ShlOverDrive::Final()
{
    ShlSkillCtrl::Final();
    if (const Ref<CharacterBase> owner = Character())
        owner->SetAtkMagicDamageRate(CharacterBase::ATK_MAGIC_DAMAGE_RATE::OVERDRIVE, 1);
}

void ShlOverDrive::OnResurrect()
{
    ShlSkillCtrl::OnResurrect();
    // The level outlives the owner's death, so the flow jumps straight to that level's look and
    // the factor is written again.
    Fsm->ShiftState(shl_over_drive::LevelStates.at(static_cast<size_t>(DriveLevel)));
    SetAtkMagicDamageRate();
}
