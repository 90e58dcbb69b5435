/*
 * Each calculation first refreshes a flag on the camera controller, then frames the stage's
 * corners with the heads it finds. The flag lives outside this act, so Final() has to clear it.
 */
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitClass.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the arena and the bosses' heads, and refuses weaker requests while the summoned turtle moves.
class CameraActKameCamera : public CameraActBase
{
public:
    void Final() override
    {
        CameraActBase::Final();
        CameraCtrl()->SecurePriority = false;
    }

protected:
    void CalcCameraPos() override
    {
        // Set anew on each call, so the hold on the camera ends once no such shell is busy.
        CameraCtrl()->SecurePriority = kameIsMoving();
        std::vector<Vec3> points = StageCorners();
        for (const auto& enemy : GameMain::Instance()->Enemies())
        {
            const auto head = IsBossSize(enemy) ? JointPosition(enemy, "Head") : std::nullopt;
            // The limit counts the stage's corners too, so heads get only the places left over, in
            // the order of the enemy list.
            if (head && points.size() < MaxPoints)
                points.push_back(*head);
        }
        FramePoints(points);
    }

private:
    static constexpr size_t MaxPoints = 6;

    static bool kameIsMoving()
    {
        return std::ranges::any_of(ShellsOf(PlayerShells | NpcShells), [](const Ref<UnitBase>& shell) {
            return shell->Busy() && IsUnitOfClass(shell, "ShlBeholdan");
        });
    }
};

REFLECT(CameraActKameCamera, CameraActBase);
