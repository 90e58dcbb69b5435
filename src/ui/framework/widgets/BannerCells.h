#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <string>

struct MasterDataBannerBannerRow;
struct MasterDataBannerConquestRow;

/// One banner of the carousel.
class BannerButtonStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;

    /// None clears the cell.
    void SetBanner(const Shared<MasterDataBannerBannerRow>& banner);
    void ClearBanner();
    /// The callback gets the banner's id, or -1 from a cleared cell.
    void SetCallback(std::function<void(int)> callback) { _OnClick = std::move(callback); }
    void OnClick();

private:
    int _ID = -1;
    std::function<void(int)> _OnClick;
};

/// One banner of the hint menu's list, which leads to a web page.
class InfoBanner : public engine::Component
{
public:
    Ref<engine::Button> Button;
    Ref<engine::Image> Face;

    void SetBanner(const Shared<MasterDataBannerConquestRow>& banner);
    void ClearBanner();
    void SetButtonCallback(std::function<void(const std::string&)> callback) { _OnClick = std::move(callback); }
    void OnClick();

protected:
    void OnCreated() override;

private:
    void _ShowImage(int imageId);

    std::string _Url;
    std::function<void(const std::string&)> _OnClick;
};
