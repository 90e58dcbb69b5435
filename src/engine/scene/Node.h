#pragma once

#include "engine/math/Mat4.h"
#include "engine/object/ClassInfo.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine
{
class Component;

/// An object of the scene: a pose in a tree of nodes, with the components that give it behaviour.
class Node final : public Object
{
public:
    std::string Name;
    std::string Tag;
    int Layer = 0;

    /// A new active node at its parent's origin, or at the top of the scene.
    static Ref<Node> Create(std::string name, Ref<Node> parent = nullptr);
    Node(const Node&) = delete;

    /// Destroys it, with everything below it, at the end of the frame.
    void Destroy();
    void DestroyAfter(float seconds);
    /// Makes the tree that it belongs to survive scene loads.
    void KeepAcrossScenes();

    void SetActive(bool isActive);
    bool IsActiveSelf() const { return _isActiveSelf; }
    /// It and all its ancestors are active, in a scene.
    bool IsActive() const { return _isActive; }

    // The tree.
    Ref<Node> Parent() const { return _parent; }
    Ref<Node> Root();
    void SetParent(Ref<Node> parent, bool keepWorldPose = true);
    /// Copy the list before a walk that adds or moves children.
    const std::vector<Ref<Node>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// True for the node itself, too.
    bool IsBelow(const Ref<Node>& ancestor) const;
    /// By a path of names such as "Hip/Waist".
    Ref<Node> FindChild(std::string_view path) const;
    /// The first of this name below it, depth first.
    Ref<Node> FindDescendant(std::string_view name) const;
    std::string Path() const;

    // The pose, relative to the parent and in the world.
    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(Quat::Euler(angles)); }

    Vec3 Position() const { return WorldMatrix().Translation(); }
    Quat Rotation() const;
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 angles) { SetRotation(Quat::Euler(angles)); }
    void LookAt(Vec3 target, Vec3 up = Vec3::Up);

    Vec3 Forward() const { return Rotation() * Vec3::Forward; }
    Vec3 Right() const { return Rotation() * Vec3::Right; }
    Vec3 Up() const { return Rotation() * Vec3::Up; }

    const Mat4& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 point) const { return WorldMatrix().TransformPoint(point); }
    Vec3 InverseTransformPoint(Vec3 point) const;

    // Components. The searches start at the node itself, and skip inactive nodes below it unless asked.
    const std::vector<Component*>& Components() const { return _components; }

    template <class T>
    Ref<T> AddComponent()
    {
        T* component = new T();
        Attach(component);
        return component;
    }
    /// Empty, with an error logged, when the class is no component.
    Ref<Component> AddComponent(const ClassInfo& info);

    template <class T>
    Ref<T> GetComponent() const
    {
        return static_cast<T*>(FindHere(typeid(T), &IsOfClass<T>));
    }
    template <class T>
    Ref<T> GetOrAddComponent()
    {
        Ref<T> component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return static_cast<T*>(FindBelow(typeid(T), &IsOfClass<T>, includeInactive));
    }
    template <class T>
    Ref<T> GetComponentInParent() const
    {
        return static_cast<T*>(FindAbove(typeid(T), &IsOfClass<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        return Select<T>(_components);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Component*> all;
        CollectBelow(all, includeInactive);
        return Select<T>(all);
    }

    /// The reflected method of this name on one of its components, else on the node itself.
    std::pair<Object*, const MethodInfo*> FindMethod(std::string_view name);
    /// False when `FindMethod` finds none.
    bool CallMethod(std::string_view name, const Json& argument = {});

private:
    friend class World;
    friend class TreeBuilder;
    using Filter = bool (*)(Component*);

    Node() = default;

    template <class T>
    static bool IsOfClass(Component* component)
    {
        return dynamic_cast<T*>(component) != nullptr;
    }
    template <class T>
    static std::vector<Ref<T>> Select(const std::vector<Component*>& components)
    {
        std::vector<Ref<T>> selected;
        for (Component* component : components)
            if (T* match = dynamic_cast<T*>(component))
                selected.emplace_back(match);
        return selected;
    }

    void Attach(Component* component);
    /// The first component that passes the filter, which tests for the class `type`.
    Component* FindHere(const std::type_info& type, Filter filter) const;
    Component* FindBelow(const std::type_info& type, Filter filter, bool includeInactive) const;
    Component* FindAbove(const std::type_info& type, Filter filter) const;
    /// To be called whenever a component joins or leaves.
    void ForgetFound() const { _found.clear(); }
    void CollectBelow(std::vector<Component*>& components, bool includeInactive) const;

    std::vector<Ref<Node>>& Siblings() const;
    void RefreshActive();
    void PropagateActive(std::vector<Ref<Component>>& affected);
    void InvalidateWorldPose();

    Node* _parent = nullptr;
    std::vector<Ref<Node>> _children;
    std::vector<Component*> _components;
    /// What `FindHere` answered for each class asked for, none included, since the components last changed.
    struct Found
    {
        const std::type_info* Type;
        Component* Match;
    };
    mutable std::vector<Found> _found;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One;
    mutable Mat4 _worldMatrix;
    mutable Quat _worldRotation;
    mutable bool _isWorldPoseStale = true;

    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isSceneRoot = false; ///< a parentless node that is not one belongs to a template, and never wakes
    bool _isKept = false;
    bool _isDying = false;
};
} // namespace engine
