#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine
{
/// The thing that a track animates, found once and then read and written as plain numbers.
class AnimatedProperty
{
public:
    AnimatedProperty(const Ref<Node>& root, const AnimationTrack& track);

    /// Why the track names nothing that can be animated; empty when it does.
    const std::string& Problem() const { return _problem; }

    TrackValue Read() const;
    void Write(const TrackValue& value) const;
    TrackValue Mix(const TrackValue& from, const TrackValue& to, float weight) const;

private:
    enum class Kind
    {
        None,
        Position,
        Rotation,
        Scale,
        Active,
        Enabled,
        FloatField,
        IntField,
        BoolField,
        MaterialColor,
        MaterialFloat,
    };

    void BindNode(std::string_view property);
    void BindComponent(const AnimationTrack& track, std::string_view property);
    void BindField(std::string_view name);
    bool IsAlive() const;
    TrackValue ReadWhole() const;
    void WriteWhole(const TrackValue& value) const;

    Kind _kind = Kind::None;
    Ref<Node> _node;
    Ref<Component> _component;
    /// Inside the component, which the handle above keeps readable.
    void* _field = nullptr;
    int _fieldWidth = 1;
    std::string _materialProperty;
    /// What positions are relative to.
    Vec3 _origin;
    /// The one channel that is animated, or -1 for the first `_width` of them.
    int _channel = -1;
    int _width = 1;
    std::string _problem;
};
} // namespace engine
