#pragma once

#include "core/Core.h"

/// A place in a view that shows one model at a time. Callers only name the model; the anchor loads and swaps it.
class HomeAnchor : public engine::Component
{
public:
    static constexpr const char* DefaultLayerName = "HomeStage";

    /// The part that views turn.
    Ref<engine::Node> Rotator;

    const std::string& CurrentModelId() const { return _CurrentModelId; }
    /// Not called yet: an anchor put back to its place would read this.
    Vec3 DefaultLocalPosition();
    Quat DefaultLocalRotation();
    /// Turns the rotator back to how the scene had it, and gives it.
    Ref<engine::Node> ResetRotator();
    /// Applies the scales that were given with the model.
    void SetTransform();
    void SetTransform(Quat rotation);
    void SetTransform(Vec3 position, Quat rotation);

protected:
    /// The asset path of a model, or empty for the empty id.
    static std::string PathOf(std::string_view folder, const std::string& id);
    // These do nothing for an empty path. A missing asset is reported by the bundle system and gives no node.
    static void Load(const std::string& path);
    static void Release(const std::string& path);
    static Ref<engine::Node> Create(const std::string& path, Ref<engine::Node> parent, const std::string& layerName);
    static void Remove(Ref<engine::Node>& model);
    static bool IsAnythingLoading();

    /// `percent` is the model's own share of `modelScale`.
    void SetScale(float modelScale, int percent);

    std::string _CurrentModelId;
    std::string _NextModelId;

private:
    /// Called before anything moves, since an anchor may be placed before it is first active.
    void _KeepDefaults();

    float _ModelScale = 1.0f;
    int _ScalePercent = 100;
    std::optional<Vec3> _DefaultLocalPosition;
    Quat _DefaultLocalRotation;
};
