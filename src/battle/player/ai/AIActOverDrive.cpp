// When the battle AI lets the magician power itself up with Over Drive.
#include "battle/character/PlayerBase.h"
#include "battle/player/ai/AIActBase.h"
#include "battle/shell/support/ShlOverDrive.h"

/// OVER_DRIVE: on itself only, and only while its drive has a level to gain.
class AIActOverDrive : public AIActBase
{
public:
    float Evaluate() override
    {
        if (!IsSelfTarget())
            return 0;
        const Ref<ShlOverDrive> drive = ShlOverDrive::Attached(*Player).As<ShlOverDrive>();
        if (drive && drive->DriveLevel >= ShlOverDrive::DRIVE_LEVEL::LEVEL3)
            return 0;
        return EvaluateDefaultBuff();
    }
};

REFLECT(AIActOverDrive, AIActBase);
