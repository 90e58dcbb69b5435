#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "engine/render/Camera.h"
#include "support/QuestFixture.h"

// The first quest as a player sees it move: what a full flick does and whether the camera keeps up with it.
namespace battle_in_motion_test
{
using support::RunFrames;

class BattleInMotion : public support::QuestFixture
{
protected:
    static Vec3 OnScreen(const Ref<UnitBase>& unit)
    {
        return CameraCtrl::Instance()->CameraComponent->WorldToViewportPoint(unit->GetNode()->Position());
    }
    static bool IsOnScreen(const Ref<UnitBase>& unit)
    {
        const Vec3 point = OnScreen(unit);
        return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
    }
};

TEST_F(BattleInMotion, AFullFlickCrossesTheArenaAndReboundsOffAWallInView)
{
    ASSERT_TRUE(Depart());
    const Ref<PlayerBase> hero = GameMain::Instance()->ActivePlayer();
    // Along the party's own line, where no enemy stands in the way.
    Flick({1, 0}, 150);
    Vec3 last = hero->Position;
    float travelled = 0, farthest = last.x;
    bool rebounded = false;
    int frame = 0;
    for (; frame < 600 && (hero->IsMyTurn || frame < 10); ++frame)
    {
        RunFrames();
        const Vec3 now = hero->Position;
        travelled += engine::Distance(now, last);
        if (now.x < farthest - 0.5f && !rebounded)
        {
            rebounded = true;
            Photo("motion_rebound");
        }
        farthest = std::max(farthest, now.x);
        last = now;
        EXPECT_TRUE(IsOnScreen(hero)) << "in frame " << frame << " at " << now.x << ", " << now.z;
        if (frame == 8)
            Photo("motion_flick");
    }
    std::cout << engine::Format("travelled {:.1f} m in {} frames, farthest x {:.1f}\n", travelled, frame, farthest)
              << std::flush;
    EXPECT_TRUE(rebounded);
    EXPECT_GT(farthest, 5.5f);
    EXPECT_GT(travelled, 14);
}
} // namespace battle_in_motion_test
