/*
 * Looks a product up in the master data, writes it into the widgets of one store row, and hands
 * the id of that product to the row's callback when its buy button is tapped.
 */
#include "ui/shop/sapphire/ShopProductStatus.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"

REFLECT(ShopProductStatus, engine::Component, OPTIONAL_FIELDS(Description, Price, FreeCount, Buy), METHODS(OnBuy));

void ShopProductStatus::SetProduct(const std::string& productId)
{
    // Only the first call subscribes, so a row that is filled again still reports one tap once.
    if (!std::exchange(_IsSetup, true) && Buy)
        Buy->OnClick.Add(this, &ShopProductStatus::OnBuy);
    const auto setText = [](const Ref<engine::Text>& text, const std::string& value) {
        if (text)
            text->SetText(value);
    };
    const Shared<MasterDataShopProductRow> product =
        productId.empty() ? nullptr : MasterDataSystem::Instance()->GetShopProductByProductId(productId);
    if (!product)
    {
        setText(Description, "");
        setText(Price, "");
        _ProductId.clear();
        return;
    }
    setText(Description, product->description);
    // Thousands are grouped, so 1200 reads 1,200.
    setText(Price, engine::FormatText("{0:#,0}", product->price));
    const bool hasBonus = product->additional_free_coin > 0;
    if (FreeCount)
    {
        FreeCount->SetText(hasBonus ? std::to_string(product->additional_free_coin) : "");
        FreeCount->GetNode()->SetActive(hasBonus);
    }
    _ProductId = product->product_id;
}

// The id goes out as the last SetProduct left it, which is empty for an emptied row.
void ShopProductStatus::OnBuy()
{
    if (_OnBuy)
        _OnBuy(_ProductId);
}
