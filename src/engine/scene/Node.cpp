/*
 * Maintains the scene tree: parent links, active flags, world poses and attached components.
 * `SetParent`, `SetActive` and the pose setters push an activity update or a staleness mark down
 * the tree, while `WorldMatrix` recomputes poses on demand, ancestors first. Component lookups go
 * through the cache behind `FindHere`, which has to be cleared when the component list changes.
 * Methods can also be called by name through reflection, and destruction is handed to the `World`
 * as a request.
 */
#include "engine/scene/Node.h"

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>

REFLECT(engine::Node, engine::Object, METHODS(SetActive, Destroy));
REFLECT(engine::BoundCall, void, FIELDS(Target, Method, Argument));

namespace engine
{
namespace node_detail
{
// An axis that is scaled to nothing has no way back; it maps to 0.
Vec3 Unscale(Vec3 vector, Vec3 scale)
{
    // Undoes a scale axis by axis: (6, 4, 5) with scale (2, 0, 1) gives (3, 0, 5).
    for (int axis = 0; axis < 3; ++axis)
        vector[axis] = scale[axis] == 0 ? 0 : vector[axis] / scale[axis];
    return vector;
}
} // namespace node_detail

// The list is taken by value, so a called method may change the list it came from without
// disturbing the loop. A call's own argument wins; `eventArgument` fills in only where that is
// null.
void RaiseBoundCalls(std::vector<BoundCall> calls, const Json& eventArgument)
{
    for (const BoundCall& call : calls)
        if (call.Target &&
            !call.Target->CallMethod(call.Method, call.Argument.IsNull() ? eventArgument : call.Argument))
            Log::Error("{} has no method {}", call.Target->Path(), call.Method);
}

Ref<Node> Node::Create(std::string name, Ref<Node> parent)
{
    Node* node = new Node;
    node->Name = std::move(name);
    node->Layer = parent ? parent->Layer : 0;
    // With `keepWorldPose` false the default local pose stays untouched, which puts the node at
    // the parent's origin. Without a parent this call also enters the node among the world's
    // roots.
    node->SetParent(parent, false);
    return node;
}

void Node::Destroy()
{
    World::Get().ScheduleDestruction(this, 0);
}

void Node::DestroyAfter(float seconds)
{
    World::Get().ScheduleDestruction(this, seconds);
}

void Node::KeepAcrossScenes()
{
    // The mark goes on the root because the whole tree is kept or destroyed together; `SetParent`
    // reads it from there as well.
    Root()->_isKept = true;
}

void Node::SetActive(bool isActive)
{
    if (_isActiveSelf == isActive)
        return;
    _isActiveSelf = isActive;
    RefreshActive();
}

void Node::RefreshActive()
{
    // All flags change before any hook runs, so that a hook sees the whole tree in its new state.
    std::vector<Ref<Component>> affected;
    PropagateActive(affected);
    for (const Ref<Component>& component : affected)
        if (component)
            component->FollowActiveState();
}

void Node::PropagateActive(std::vector<Ref<Component>>& affected)
{
    // A parentless node counts as active only as a scene root, so a template's tree stays inactive
    // whatever its own flags say.
    const bool isActive = _isActiveSelf && !_isDying && (_parent ? _parent->_isActive : _isSceneRoot);
    // Nodes below depend on their ancestors only through this flag, so if it stays the same,
    // nothing below needs a visit.
    if (isActive == _isActive)
        return;
    _isActive = isActive;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (const Ref<Node>& child : _children)
        child->PropagateActive(affected);
}

Ref<Node> Node::Root()
{
    return _parent ? _parent->Root() : this;
}

std::vector<Ref<Node>>& Node::Siblings() const
{
    return _parent ? _parent->_children : World::Get().Roots;
}

void Node::SetParent(Ref<Node> parent, bool keepWorldPose)
{
    // Only an existing parent is compared, so a root that is given no parent again passes on and
    // moves to the end of the roots.
    if (_isDying || (parent && parent.Get() == _parent))
        return;
    // `IsBelow` is true for the node itself too, so this refuses both a node as its own parent and
    // any longer cycle, on which the recursive walks would never end.
    if (parent && parent->IsBelow(this))
    {
        Log::Error("{} cannot be put below itself", Path());
        return;
    }

    if (keepWorldPose)
    {
        // The world pose must be read while the old parent is still linked. A node at world x = 16
        // put below an unrotated parent at x = 10 with scale 2 gets local x = (16 - 10) / 2 = 3.
        const Vec3 position = Position();
        const Quat rotation = Rotation();
        const Vec3 scale = WorldScale();
        _localPosition = parent ? parent->InverseTransformPoint(position) : position;
        _localRotation = parent ? parent->Rotation().Inverse() * rotation : rotation;
        _localScale = parent ? node_detail::Unscale(scale, parent->WorldScale()) : scale;
    }
    // A node taken out of a kept tree stays kept; one put into a tree shares that tree's fate.
    _isKept = !parent && Root()->_isKept;
    // `Siblings` picks its list by `_parent`, so the node has to leave the old list before the
    // link changes. A node that is neither a child nor a scene root is in no such list.
    if (_parent || _isSceneRoot)
        std::erase(Siblings(), this);
    _parent = parent.Get();
    _isSceneRoot = !_parent;
    Siblings().emplace_back(this);
    InvalidateWorldPose();
    RefreshActive();
}

void Node::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    // The index is clamped after the removal: of four siblings three remain, so any index above 3
    // appends at the end. A node missing from the list, such as a template's root, is left alone.
    if (std::erase(siblings, this) > 0)
        siblings.emplace(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
}

bool Node::IsBelow(const Ref<Node>& ancestor) const
{
    return ancestor == this || (_parent && _parent->IsBelow(ancestor));
}

Ref<Node> Node::FindChild(std::string_view path) const
{
    const size_t slash = path.find('/');
    // For "Hip/Waist" this compares names with "Hip" and passes "Waist" on to the match. The first
    // child of a matching name decides; a later one of the same name is not tried when the rest of
    // the path fails.
    for (const Ref<Node>& child : _children)
        if (child->Name == path.substr(0, slash))
            return slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1));
    return nullptr;
}

Ref<Node> Node::FindDescendant(std::string_view name) const
{
    // Each child is tested before its own descendants, and its whole subtree before the next
    // sibling.
    for (const Ref<Node>& child : _children)
        if (Ref<Node> found = child->Name == name ? child : child->FindDescendant(name))
            return found;
    return nullptr;
}

std::string Node::Path() const
{
    return _parent ? _parent->Path() + "/" + Name : Name;
}

void Node::SetLocalPosition(Vec3 position)
{
    _localPosition = position;
    InvalidateWorldPose();
}

void Node::SetLocalRotation(Quat rotation)
{
    _localRotation = rotation.Normalized();
    InvalidateWorldPose();
}

void Node::SetLocalScale(Vec3 scale)
{
    _localScale = scale;
    InvalidateWorldPose();
}

void Node::InvalidateWorldPose()
{
    // Everything below a stale node is stale already.
    if (std::exchange(_isWorldPoseStale, true))
        return;
    for (const Ref<Node>& child : _children)
        child->InvalidateWorldPose();
}

const Mat4& Node::WorldMatrix() const
{
    // Refreshing a node refreshes its ancestors first, so a node with a current pose has no stale
    // ancestor. `InvalidateWorldPose` relies on this when it stops at a node that is already
    // stale.
    if (_isWorldPoseStale)
    {
        const Mat4 local = Mat4::Compose(_localPosition, _localRotation, _localScale);
        _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
        // The parent's rotation can be read directly here, since the call to its `WorldMatrix`
        // just above has brought it up to date.
        _worldRotation = _parent ? _parent->_worldRotation * _localRotation : _localRotation;
        _isWorldPoseStale = false;
    }
    return _worldMatrix;
}

Quat Node::Rotation() const
{
    // Called for its side effect: it refreshes `_worldRotation` when the pose is stale.
    WorldMatrix();
    return _worldRotation;
}

Vec3 Node::WorldScale() const
{
    return _parent ? Scale(_parent->WorldScale(), _localScale) : _localScale;
}

void Node::SetPosition(Vec3 position)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Node::SetRotation(Quat rotation)
{
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

void Node::LookAt(Vec3 target, Vec3 up)
{
    // A target at the node's own position gives no direction, so the rotation then stays as it is.
    if (target != Position())
        SetRotation(Quat::LookRotation(target - Position(), up));
}

Vec3 Node::InverseTransformPoint(Vec3 point) const
{
    // The recursion undoes the topmost ancestor first and this node last; at each level the
    // translation goes first, then the rotation, then the scale.
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    return node_detail::Unscale(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Ref<Component> Node::AddComponent(const ClassInfo& info)
{
    if (!info.Construct || !info.IsA(ClassOf<Component>()))
    {
        Log::Error("{} cannot be added to {}: it is not a component", info.Name, Path());
        return nullptr;
    }
    auto* component = static_cast<Component*>(info.ToObject(info.Construct()));
    Attach(component);
    return component;
}

void Node::Attach(Component* component)
{
    component->_node = this;
    if (IsDestroyed())
    {
        Graveyard::Bury(component);
        return;
    }
    _components.push_back(component);
    // The cache must be cleared before the component's hooks can run, or a remembered "none" would
    // hide the new component from a lookup made there.
    ForgetFound();
    component->FollowActiveState();
}

Component* Node::FindHere(const std::type_info& type, Filter filter) const
{
    // Layout and collision ask every node for the same few classes in each frame, so the answers are kept.
    for (const Found& known : _found)
        if (known.Type == &type)
            return known.Match;
    const auto found = std::ranges::find_if(_components, filter);
    Component* match = found == _components.end() ? nullptr : *found;
    // A miss is stored as null, so asking again for an absent class costs no second search.
    _found.push_back({&type, match});
    return match;
}

Component* Node::FindBelow(const std::type_info& type, Filter filter, bool includeInactive) const
{
    Component* found = FindHere(type, filter);
    // Children are judged by their own flag, not by `_isActive`, so a search that starts in an
    // inactive tree still finds components. The starting node is searched whatever its flag.
    for (size_t i = 0; !found && i < _children.size(); ++i)
        if (includeInactive || _children[i]->_isActiveSelf)
            found = _children[i]->FindBelow(type, filter, includeInactive);
    return found;
}

Component* Node::FindAbove(const std::type_info& type, Filter filter) const
{
    Component* found = FindHere(type, filter);
    return found || !_parent ? found : _parent->FindAbove(type, filter);
}

void Node::CollectBelow(std::vector<Component*>& components, bool includeInactive) const
{
    components.insert(components.end(), _components.begin(), _components.end());
    for (const Ref<Node>& child : _children)
        if (includeInactive || child->_isActiveSelf)
            child->CollectBelow(components, includeInactive);
}

std::pair<Object*, const MethodInfo*> Node::FindMethod(std::string_view name)
{
    for (Component* component : _components)
    {
        // `typeid` of the dereferenced pointer gives the component's actual class. A class without
        // reflection data is passed over, and earlier components take precedence over later ones.
        const ClassInfo* info = FindClass(typeid(*component));
        if (const MethodInfo* method = info ? info->FindMethod(name) : nullptr)
            return {component, method};
    }
    return {this, ClassOf<Node>().FindMethod(name)};
}

bool Node::CallMethod(std::string_view name, const Json& argument)
{
    const auto [target, method] = FindMethod(name);
    if (method)
        Guarded(typeid(*target), name, [&] { method->Invoke(*target, argument); });
    // The result says whether the method was found, not whether it ran without a fault.
    return method != nullptr;
}
} // namespace engine
