#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class MultiIcon;
struct MasterDataChangeItemRequireMaterialsRow;
struct MasterDataCharacterSecretNoteMaterialRow;
struct MasterMaterial;

/// One line of needed materials: the material, how many are needed, and how many the player owns, coloured by whether
/// that covers one use. Every part of the template is optional.
class RequiredMaterialItemStatus : public engine::Component
{
public:
    /// Shown for a kind that the player cannot hold by the count.
    static constexpr int64_t UncountedOwned = -99999999;

    Ref<MultiIcon> ItemIcon;
    Ref<engine::Text> ItemName;
    Ref<engine::Text> ItemPossenssion;
    Ref<engine::Text> ItemNeedfully;
    engine::Color EnoughColor = engine::Color::White;
    engine::Color NotEnoughColor{1.0f, 0.36f, 0.36f, 1.0f};

    /// For an exchange, whose needs are the material's count times the exchanges.
    void SetChangeItemRequireMaterial(const Shared<MasterDataChangeItemRequireMaterialsRow>& requireMaterial,
                                      int change_count);
    void UpdateRequireMaterialChangeCount(int count);
    void SetSecretNoteRequireMaterial(const Shared<MasterDataCharacterSecretNoteMaterialRow>& secret_note_material);

    /// What the player holds of a material by its kind.
    static int64_t OwnedCount(const MasterMaterial& material);

private:
    void _Clear();
    void _ShowMaterial(const MasterMaterial& material);
    void _ShowNeeded(int64_t needed);

    int _ChangeCount = 0;
    int _RequireMaterialCount = 0;
};
