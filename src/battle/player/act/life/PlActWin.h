#pragma once

#include "battle/character/CharacterActBase.h"
#include "masterdata/enums/JobType.h"

#include <array>
#include <map>

/// Takes its stand before the win camera and, when its moment comes, strikes a win pose and holds it.
class PlActWin : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END,
    };

    /// The rows of `Motion`; a personality of the character table names one of them. The last three have no row.
    enum class WIN_MOTION
    {
        NONE,
        MALE,
        SMALL,
        FEMALE1,
        FEMALE2,
        JOB001,
        JOB002,
        JOB003,
        JOB004,
        JOB005,
        JOB006,
        JOB007,
        JOB008,
        JOB009,
        JOB010,
        JOB011,
    };

    /// The character who strikes the collaboration poses instead of its own.
    static constexpr int ID_PL0177 = 177;
    /// Its pose is drawn from this row up to the one before the end.
    static constexpr int PL0177_MOTION_ID_START = 1;
    static constexpr int PL0177_MOTION_ID_END = 4;
    static constexpr bool EnableShader = true;

    static const std::map<JOB_TYPE, WIN_MOTION> JobToWinMotionJob;
    /// By row: the opening pose, then the one held after it.
    static const std::array<std::array<const char*, 2>, 13> Motion;
    static const std::array<std::array<const char*, 2>, 4> Motion_Collabo;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;

    /// Where the character stands, turns and how large it is for that motion, from its marker and the offset table.
    void CalcMyPos(const std::string& motionName);

    RNO Rno = RNO::INIT;
    std::vector<WIN_MOTION> MotionTypes;
    WIN_MOTION MotType = WIN_MOTION::NONE;
    int MotType_Collabo = 0;
    std::string MotionName;
    float MotionWaitTimer = 0;
    float MotionWaitTime = 0;
    Vec3 DispPos;
    Quat DispRot;
    float DispScale = 1;
    int plNo = 0;

private:
    int WinPosNo() const;
    void PlaceWeapon() const;
    void LightForWinCamera() const;
};
