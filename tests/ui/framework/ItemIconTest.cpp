#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "support/GameTest.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"

namespace item_icon_test
{

class ItemIconTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
    }

    /// The mean red, green and blue of the painted pixels of an item's icon, weighted by their cover.
    static Vec3 MeanColour(const std::string& name)
    {
        for (const auto& row : MasterDataSystem::Instance()->ItemData().LDatas)
        {
            if (row->name != name)
                continue;
            const Shared<engine::Sprite> sprite =
                IconHolderSystem::Instance()->Item->GetIcon(row->item_type, row->icon_id);
            const Shared<engine::Picture> picture =
                sprite ? sprite->GetTexture().As<engine::Picture>() : Shared<engine::Picture>();
            if (!picture)
                break;
            const engine::Bitmap bitmap = picture->Paint();
            double sum[3] = {}, cover = 0.0;
            for (int y = 0; y < bitmap.Height; ++y)
                for (int x = 0; x < bitmap.Width; ++x)
                {
                    const uint8_t* pixel = bitmap.At(x, y);
                    const double alpha = pixel[3] / 255.0;
                    for (int channel = 0; channel < 3; ++channel)
                        sum[channel] += alpha * pixel[channel] / 255.0;
                    cover += alpha;
                }
            if (cover <= 0.0)
                break;
            return {float(sum[0] / cover), float(sum[1] / cover), float(sum[2] / cover)};
        }
        ADD_FAILURE() << "no painted icon for " << name;
        return {};
    }
};

// The golden key reads as gold in the inventory and among drops, not as the grey of an iron key.
TEST_F(ItemIconTest, TheGoldenKeysIconIsGold)
{
    const Vec3 colour = MeanColour("黄金の鍵");
    EXPECT_GT(colour.x, colour.z * 1.6f) << "red over blue";
    EXPECT_GT(colour.y, colour.z * 1.3f) << "green over blue";
}

} // namespace item_icon_test
