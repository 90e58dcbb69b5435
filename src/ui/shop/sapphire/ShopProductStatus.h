#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

/// One row of the sapphire store: a product's description, price and bonus, and its buy button.
class ShopProductStatus : public engine::Component
{
public:
    using Callback = std::function<void(const std::string& productId)>;

    Ref<engine::Text> Description;
    Ref<engine::Text> Price;
    Ref<engine::Text> FreeCount;
    Ref<engine::Button> Buy;

    /// An empty id empties the row.
    void SetProduct(const std::string& productId);
    void ClearProduct() { SetProduct({}); }
    void SetButtonCallback(Callback onBuy) { _OnBuy = std::move(onBuy); }
    const std::string& ProductId() const { return _ProductId; }

    void OnBuy();

private:
    std::string _ProductId;
    Callback _OnBuy;
    bool _IsSetup = false;
};
