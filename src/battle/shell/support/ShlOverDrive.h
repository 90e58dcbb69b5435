#pragma once

#include "battle/shell/support/OverdriveAdjustParam.h"
#include "battle/shell/support/ShlSkillCtrl.h"

#include <optional>

/// Rides on its owner and raises the owner's magic damage in three levels, one more with each over-drive cast on it.
class ShlOverDrive : public ShlSkillCtrl
{
public:
    enum class DRIVE_LEVEL
    {
        LEVEL1,
        LEVEL2,
        LEVEL3,
    };

    DRIVE_LEVEL DriveLevel = DRIVE_LEVEL::LEVEL1;
    /// The factors of the levels; without it the defaults below hold.
    std::optional<OverdriveAdjustParam::Param> param;

    void Init() override;
    void Move() override;
    void Final() override;
    void OnResurrect() override;

    /// One level up, to the third at most; the flow then shows the next level's aura.
    void AddDriveLevel();
    void SetAdjustParam(const OverdriveAdjustParam& record);
    /// Puts the factor of the current level into the owner's over-drive slot.
    void SetAtkMagicDamageRate();
    float LevelRate() const;

    /// The first shell that rides on the unit as its over-drive, if any.
    static Ref<ShlBase> Attached(const UnitBase& unit);
    /// Starts a controller from the set-up at the origin, riding on the owner.
    static Ref<ShlBase> Start(Shared<::ShlSetup> setup, Ref<UnitBase> owner);

private:
    /// The share of the way to its owner that the controller closes in each frame.
    static constexpr float FollowRate = 0.2f;
};
