/*
 * Binds a track's textual address to a target once, so that later reads and writes need not search
 * for nodes, components or fields. The constructor takes off a channel suffix, finds the node and
 * then the property of that node or of one of its components; the resulting kind selects the
 * branch that reads or writes the whole value. Reads and writes first check that the target still
 * lives. A track that binds to nothing keeps a message, reads as zeros and ignores writes.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

namespace engine
{
namespace animated_property
{
constexpr std::string_view MaterialPrefix = "Material.";

/// Takes a suffix such as ".y" off the name and gives its channel, or -1.
int TakeChannel(std::string_view& property)
{
    // The index in this list modulo four is the channel, so colour letters share slots with vector
    // letters: ".b" is found at 6 and gives 2, the same as ".z".
    constexpr std::string_view Letters = "xyzwrgba";
    const size_t size = property.size();
    // The length must exceed two so that some of the name is left once the suffix is gone.
    const size_t letter = size > 2 && property[size - 2] == '.' ? Letters.find(property.back()) : Letters.npos;
    if (letter == Letters.npos)
        return -1;
    property.remove_suffix(2);
    return static_cast<int>(letter % 4);
}

Ref<Node> FindNode(const Ref<Node>& root, const std::string& path)
{
    if (path.empty())
        return root;
    const Ref<Node> child = root->FindChild(path);
    return child ? child : root->FindDescendant(path);
}

/// How many floats a field consists of; 0 for any other type.
int FloatCount(const TypeInfo& type)
{
    if (type.Is != TypeInfo::Kind::Record)
        return type.Is == TypeInfo::Kind::Float ? 1 : 0;
    const std::type_info& record = *type.Class;
    if (record == typeid(Color) || record == typeid(Vec4) || record == typeid(Rect))
        return 4;
    return record == typeid(Vec3) ? 3 : record == typeid(Vec2) ? 2 : 0;
}

TrackValue ToValue(const Vec3& vector)
{
    return {vector.x, vector.y, vector.z};
}
} // namespace animated_property

AnimatedProperty::AnimatedProperty(const Ref<Node>& root, const AnimationTrack& track)
    : _node(animated_property::FindNode(root, track.Node)), _width(std::clamp(track.Width, 1, 4))
{
    std::string_view property = track.Property;
    // The suffix has to go before binding, which compares the bare name: "Position.y" binds as
    // "Position" with channel 1.
    _channel = animated_property::TakeChannel(property);
    if (_node && track.Component.empty())
        BindNode(property);
    else if (_node)
        BindComponent(track, property);

    if (!_node)
        _problem = "there is no node \"" + track.Node + "\"";
    else if (_kind == Kind::None)
        _problem =
            "\"" + _node->Name + "\" has no property \"" + track.Component + "." + track.Property + "\" to animate";
}

void AnimatedProperty::BindNode(std::string_view property)
{
    if (property == "Position" || property == "Offset")
        _kind = Kind::Position;
    else if (property == "Rotation")
        _kind = Kind::Rotation;
    else if (property == "Scale")
        _kind = Kind::Scale;
    else if (property == "Active")
        _kind = Kind::Active;

    // The rest position is captured at binding, so an offset of zero puts the node back where it
    // was then.
    if (property == "Offset")
        _origin = _node->LocalPosition();
}

void AnimatedProperty::BindComponent(const AnimationTrack& track, std::string_view property)
{
    const ClassInfo* wanted = FindClass(track.Component);
    // Takes the first component whose class is, or derives from, the named one; an unknown class
    // name matches none.
    const auto found = std::ranges::find_if(_node->Components(), [wanted](const Component* component) {
        const ClassInfo* info = FindClass(typeid(*component));
        return wanted && info && info->IsA(*wanted);
    });
    if (found == _node->Components().end())
        return;

    _component = *found;
    if (property == "Enabled")
    {
        _kind = Kind::Enabled;
    }
    else if (property.starts_with(animated_property::MaterialPrefix) && _component.As<Renderer>())
    {
        _materialProperty = property.substr(animated_property::MaterialPrefix.size());
        // One number without a channel letter means a plain material number. "Material.Tint.a" may
        // have width 1, but its channel is 3, so it binds as a colour.
        _kind = _width > 1 || _channel >= 0 ? Kind::MaterialColor : Kind::MaterialFloat;
    }
    else
    {
        BindField(property);
    }
}

// Leaves the kind at None for a type it can't handle, including integers of another size than int,
// since integers are accessed through an int pointer.
void AnimatedProperty::BindField(std::string_view name)
{
    const FieldInfo* field = ClassOf(*_component).FindField(name);
    if (!field)
        return;

    const TypeInfo& type = *field->Type;
    // Casting to void* gives the start of the complete object, which can differ from the address
    // of its Component base.
    _field = field->In(dynamic_cast<void*>(_component.Get()));
    _fieldWidth = animated_property::FloatCount(type);
    if (_fieldWidth > 0)
        _kind = Kind::FloatField;
    else if (type.Is == TypeInfo::Kind::Bool)
        _kind = Kind::BoolField;
    else if (type.Is == TypeInfo::Kind::Integer && type.Bytes == sizeof(int))
        _kind = Kind::IntField;
}

bool AnimatedProperty::IsAlive() const
{
    // Relies on the order of Kind: those up to Active live on the node and those after it on the
    // component, so a new kind must go on its own side.
    return _kind != Kind::None && (_kind <= Kind::Active ? static_cast<bool>(_node) : static_cast<bool>(_component));
}

TrackValue AnimatedProperty::Read() const
{
    if (!IsAlive())
        return {};
    const TrackValue whole = ReadWhole();
    // A single channel is handed out in slot 0, which is also where Write expects it.
    return _channel >= 0 ? TrackValue{whole[_channel]} : whole;
}

void AnimatedProperty::Write(const TrackValue& value) const
{
    if (!IsAlive())
        return;
    if (_kind <= Kind::Scale && _width >= 3)
        return WriteWhole(value);

    // A partial value is merged into what is there now, so the other channels survive: writing 5
    // to "Position.y" over 1, 2, 3 gives 1, 5, 3.
    TrackValue whole = ReadWhole();
    if (_channel >= 0)
        whole[_channel] = value[0];
    else if (_kind == Kind::Scale && _width == 1)
        whole.fill(value[0]);
    else
        std::copy_n(value.begin(), _width, whole.begin());
    WriteWhole(whole);
}

TrackValue AnimatedProperty::ReadWhole() const
{
    TrackValue value{};
    switch (_kind)
    {
    case Kind::None: break;
    case Kind::Position: return animated_property::ToValue(_node->LocalPosition() - _origin);
    case Kind::Rotation: return animated_property::ToValue(_node->LocalEulerAngles());
    case Kind::Scale: return animated_property::ToValue(_node->LocalScale());
    case Kind::Active: return {_node->IsActiveSelf() ? 1.0f : 0.0f};
    case Kind::Enabled: return {_component->IsEnabled() ? 1.0f : 0.0f};
    case Kind::FloatField: std::memcpy(value.data(), _field, _fieldWidth * sizeof(float)); break;
    case Kind::IntField: return {static_cast<float>(*static_cast<int*>(_field))};
    case Kind::BoolField: return {*static_cast<bool*>(_field) ? 1.0f : 0.0f};
    case Kind::MaterialFloat: return {_component.As<Renderer>()->CurrentMaterial().GetFloat(_materialProperty)};
    case Kind::MaterialColor: {
        const Color color = _component.As<Renderer>()->CurrentMaterial().GetColor(_materialProperty);
        return {color.r, color.g, color.b, color.a};
    }
    }
    return value;
}

void AnimatedProperty::WriteWhole(const TrackValue& value) const
{
    const Vec3 vector{value[0], value[1], value[2]};
    // Flags blended between 0 and 1 switch at the halfway point.
    const bool isOn = value[0] >= 0.5f;
    switch (_kind)
    {
    case Kind::None: break;
    case Kind::Position: _node->SetLocalPosition(_origin + vector); break;
    case Kind::Rotation: _node->SetLocalEulerAngles(vector); break;
    case Kind::Scale: _node->SetLocalScale(vector); break;
    case Kind::Active: _node->SetActive(isOn); break;
    case Kind::Enabled: _component->SetEnabled(isOn); break;
    case Kind::FloatField: std::memcpy(_field, value.data(), _fieldWidth * sizeof(float)); break;
    case Kind::IntField: *static_cast<int*>(_field) = RoundToInt(value[0]); break;
    case Kind::BoolField: *static_cast<bool*>(_field) = isOn; break;
    case Kind::MaterialFloat: _component.As<Renderer>()->GetMaterial()->SetFloat(_materialProperty, value[0]); break;
    case Kind::MaterialColor:
        _component.As<Renderer>()->GetMaterial()->SetColor(_materialProperty, {value[0], value[1], value[2], value[3]});
        break;
    }
}

TrackValue AnimatedProperty::Mix(const TrackValue& from, const TrackValue& to, float weight) const
{
    TrackValue mixed{};
    // Angles wrap round, so a plain Lerp from nearly a full turn to nearly none would swing back
    // through almost the whole circle.
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = _kind == Kind::Rotation ? LerpAngle(from[i], to[i], weight) : Lerp(from[i], to[i], weight);
    return mixed;
}
} // namespace engine
