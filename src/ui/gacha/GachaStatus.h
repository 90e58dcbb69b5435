#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

namespace engine
{
class Animator;
class RenderTexture;
} // namespace engine

class AbilityStatus;
class CharacterStatus;
class GachaMenu;
class SkillStatus;
struct MasterDataGachaV2GachaInfoRow;
struct MasterDataGachaV2GachaRow;
struct MasterDataGachaV2GachaStepRow;
struct MasterDataGachaV2GachaTopRow;
class UserDataGacha;

/// One gacha's page: its picture or rotating promoted characters, the currency and tickets owned, and the buttons
/// of one draw and of eleven. The result pages' footers are pages of their own.
class GachaStatus : public engine::Component
{
public:
    enum class PromotionState
    {
        None,
        ClearPromotion,
        SwapPromotion,
        WaitInterval,
    };

    /// Each receives the id of the gacha row behind the button.
    using DrawCallback = std::function<void(int)>;

    Ref<engine::Image> GachaImage;
    Ref<engine::Image> CatchImage;
    Ref<engine::Node> ProbabilityUpImage;
    Ref<engine::Animator> PromotionRectAnimator;
    Ref<engine::Image> Face;
    Ref<engine::RawImage> Face3D;
    Ref<engine::Node> MovieButton;
    Ref<::CharacterStatus> CharacterStatus;
    Ref<::SkillStatus> SkillStatus;
    Ref<::AbilityStatus> AbilityStatus;

    Ref<engine::Node> Gacha01;
    Ref<engine::Node> Gacha01Ticket;
    Ref<engine::Button> Gacha01Button;
    Ref<engine::Button> Gacha01TicketButton;
    Ref<engine::Text> Gacha01Price;
    Ref<engine::Node> Gacha01SapphireRemainCountFrame;
    Ref<engine::Text> Gacha01SapphireRemainCount;
    Ref<engine::Node> Gacha01TicketRemainCountFrame;
    Ref<engine::Text> Gacha01TicketRemainCount;
    Ref<engine::Image> Gacha01TicketButtonTicketImage;
    Ref<engine::Node> Gacha11;
    Ref<engine::Node> Gacha11Ticket;
    Ref<engine::Button> Gacha11Button;
    Ref<engine::Button> Gacha11TicketButton;
    Ref<engine::Text> Gacha11Price;
    Ref<engine::Node> Gacha11SapphireRemainCountFrame;
    Ref<engine::Text> Gacha11SapphireRemainCount;
    Ref<engine::Node> Gacha11TicketRemainCountFrame;
    Ref<engine::Text> Gacha11TicketRemainCount;
    Ref<engine::Image> Gacha11TicketButtonTicketImage;

    Ref<engine::Node> GachaTicketOwn;
    Ref<engine::Text> GachaTicketOwnCount;
    Ref<engine::Text> GachaTicketOwnLabel;
    Ref<engine::Image> GachaTicketOwnTicketImage;
    Ref<engine::Node> SapphireOwn;
    Ref<engine::Text> SapphireOwnCount;
    Ref<engine::Text> SapphirePurchaseCount;
    Ref<engine::Text> SapphireFreeCount;
    Ref<engine::Node> BuySapphireButton;
    Ref<engine::Text> GachaTitle;

    /// Seconds of one fade of the promotion, and seconds that one promoted character stays.
    float PromotionSwapTimer = 0.4f;
    float PromotionSwapInterval = 4.0f;

    /// Flags for the home's 3D view, which clears them once its model has left or arrived.
    bool IsPromoteClearing = false;
    bool IsPromoteSwapping = false;
    Ref<GachaMenu> gachaMenu;

    void SetCallback(std::function<void(const std::string&)> onMovie, DrawCallback onGacha01,
                     DrawCallback onGacha01Ticket, DrawCallback onGacha11, DrawCallback onGacha11Ticket);
    void SetGachaNormal(int gachaIdentityId);
    void SetGachaStep(int gachaIdentityId, const Shared<UserDataGacha>& gachaUserData,
                      const Shared<MasterDataGachaV2GachaRow>& gachaMasterData,
                      const Shared<MasterDataGachaV2GachaStepRow>& stepMasterData);
    void SetPromotion(std::vector<Shared<MasterDataGachaV2GachaTopRow>> gachaTopDataList,
                      Shared<engine::RenderTexture> rt);
    void SetImage(Shared<engine::Sprite> sprite);
    void ClearGacha();
    int CurrentPromotionCharacterId() const;

    void OnClickTitleButton();
    void OnClickProbabilityViewButton();
    void OnMovie();
    void OnGacha01();
    void OnGacha01Ticket();
    void OnGacha11();
    void OnGacha11Ticket();

protected:
    void OnFrame() override;

private:
    void _SetGacha(int gachaIdentityId);
    void _SetSingleButtons();
    void _SetElevenButtons();
    void _SetTicketOwned();
    void _UpdateSapphire();
    void _StepPromotion(float deltaTime);
    void _CallNextPromotion();
    /// Asks for the portrait of the entry after the one on show; true once it is there, or when none is needed.
    bool _IsNextFaceReady() const;
    /// Puts the portrait of the model into Face, loading it first when the holder no longer has it.
    void _ShowFace(const std::string& modelId);
    engine::Task _AwaitFace(std::string modelId);

    Shared<MasterDataGachaV2GachaRow> _GachaData01;
    Shared<MasterDataGachaV2GachaRow> _GachaData11;
    Shared<MasterDataGachaV2GachaInfoRow> _GachaInfoData;
    std::vector<Shared<MasterDataGachaV2GachaTopRow>> _PromotionCharacterData;
    int _PromotionCursor = -1;
    bool _NeedPromotion = false;
    PromotionState _PromotionState = PromotionState::None;
    float _PromotionTimer = 0.0f;
    float _PromotionRate = 0.0f;
    int _SapphireUpdateCount = 0;
    std::function<void(const std::string&)> _OnMovie;
    DrawCallback _OnGacha01;
    DrawCallback _OnGacha01Ticket;
    DrawCallback _OnGacha11;
    DrawCallback _OnGacha11Ticket;
    /// Face's rectangle and its place in the layout, kept at the first clearing; Face3D's, kept with each page.
    Ref<engine::UiRect> _FaceRectTransform;
    Vec2 _FacePositionOffset{0.0f, 0.0f};
    Ref<engine::UiRect> _Face3DRectTransform;
};
