/*
 * Switches the graphics mode in the middle of a battle and checks through the main camera that low
 * mode draws to a texture at most half the screen wide, and that high mode drops it again.
 */
#include "battle/character/PlayerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/BattleFixture.h"
#include "userdata/persist/PersistSetting.h"

class LowGraphics : public support::BattleFixture
{
protected:
    static void Choose(PersistSetting::Setting::GRAPHICS_MODE mode)
    {
        PersistSetting::setting.Data().GraphicsMode = mode;
        PersistSetting::setting.Data().Apply();
        support::RunFrames(2);
    }
};

TEST_F(LowGraphics, DrawsTheArenaToTheReducedTargetAndTouchesStillMeetTheSameGround)
{
    using enum PersistSetting::Setting::GRAPHICS_MODE;
    ASSERT_TRUE(Start());
    support::RunFrames(120);
    const Ref<engine::Camera> camera = engine::Camera::Main();
    const Vec2 touch{200, 500};
    // Taken before the first switch, as the reference: a touch keeps its screen coordinates
    // whatever size the camera draws at.
    const Vec3 ground = PlayerInput::ScreenToWorld(touch);

    Choose(LOW);
    Photo("low_graphics");
    EXPECT_TRUE(camera->TargetTexture);
    EXPECT_LE(camera->PixelWidth(), engine::Screen::Width / 2);
    EXPECT_LT(engine::Distance(PlayerInput::ScreenToWorld(touch), ground), 0.1f);

    Choose(HIGH);
    EXPECT_FALSE(camera->TargetTexture);
}
