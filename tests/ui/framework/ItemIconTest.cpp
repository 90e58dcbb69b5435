#include "engine/assets/Assets.h"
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

    /// The painted picture of an item's icon, found by the item's name.
    static engine::Bitmap ItemBitmap(const std::string& name)
    {
        for (const auto& row : MasterDataSystem::Instance()->ItemData().LDatas)
            if (row->name == name)
            {
                const Shared<engine::Sprite> sprite =
                    IconHolderSystem::Instance()->Item->GetIcon(row->item_type, row->icon_id);
                if (sprite)
                    if (const auto picture = sprite->GetTexture().As<engine::Picture>())
                        return picture->Paint();
            }
        ADD_FAILURE() << "no painted icon for " << name;
        return {};
    }

    /// The share of the pixels covered by either picture that only one of them covers.
    static double SilhouetteDifference(const engine::Bitmap& a, const engine::Bitmap& b)
    {
        if (a.Width != b.Width || a.Height != b.Height)
            return 1.0;
        int either = 0, one = 0;
        for (int y = 0; y < a.Height; ++y)
            for (int x = 0; x < a.Width; ++x)
            {
                const bool inA = a.At(x, y)[3] > 128, inB = b.At(x, y)[3] > 128;
                either += inA || inB;
                one += inA != inB;
            }
        return either == 0 ? 0.0 : double(one) / either;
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

// An element's crystal is a material, not the currency: the water crystal, whose colour is the sapphire's, must not
// share its cut.
TEST_F(ItemIconTest, CrystalsDoNotPassForSapphires)
{
    const auto symbol = engine::Assets::Load<engine::Sprite>("hud/symbol/sapphire.png");
    ASSERT_TRUE(symbol);
    const auto sapphire = symbol->GetTexture().As<engine::Picture>();
    ASSERT_TRUE(sapphire);
    const engine::Bitmap currency = sapphire->Paint();
    for (const char* name : {"水の結晶", "火の結晶", "光の結晶"})
        EXPECT_GT(SilhouetteDifference(ItemBitmap(name), currency), 0.3) << name;
}

} // namespace item_icon_test
