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
    /// Not called yet: a shop row that is emptied would call this.
    void ClearProduct() { SetProduct({}); }
    void SetButtonCallback(Callback onBuy) { _OnBuy = std::move(onBuy); }
    /// Not called yet: a purchase started from this row would read this.
    const std::string& ProductId() const { return _ProductId; }

    void OnBuy();

private:
    std::string _ProductId;
    Callback _OnBuy;
    bool _IsSetup = false;
};
