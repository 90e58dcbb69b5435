/*
 * Builds node trees outside the scene, either from JSON or by copying another tree, and later
 * releases such a tree's children into the scene. Both builders work in two passes: nodes and
 * components are created and listed first, and component fields are filled in afterwards, when the
 * targets of references inside the tree already exist. NewNode links the nodes directly, without
 * the scene's bookkeeping. SpillIntoScene does that bookkeeping and wakes the components once the
 * old root is gone.
 */
#include "engine/scene/TreeBuilder.h"

#include "engine/object/Log.h"
#include "engine/scene/World.h"

#include <unordered_map>

namespace engine
{
/// Creates all nodes and components first and reads the fields afterwards, since references may point forward.
struct TreeBuilder::Reading
{
    JsonReader& Reader;
    std::map<std::string, Node*> NodesById;
    // Each new component with its description. The pointers lead into the caller's JSON, which
    // must stay unchanged until the fields are read.
    std::vector<std::pair<Component*, const Json*>> Components;

    template <class T>
    T ValueOf(const Json& json)
    {
        T value{};
        Reader.Read(json, TypeOf<T>(), &value);
        return value;
    }

    Node* CreateNode(const Json& description, Node* parent)
    {
        Node* node = NewNode(parent);
        // The name is read ahead of the other properties, so that the place given to the reader
        // for problem reports already carries it.
        node->Name = description["Name"].AsString();
        const JsonReader::Place place(Reader, node->Name);
        for (size_t i = 0; i < description.Keys().size(); ++i)
            ReadProperty(*node, description.Keys()[i], description.Items()[i]);
        // Children come after the node's own properties, because NewNode hands down the parent's
        // layer: under a parent with Layer 5, a child without a "Layer" gets 5 only if the
        // parent's was read before.
        for (const Json& child : description["Children"].Items())
            CreateNode(child, node);
        return node;
    }

    // Handles one key of a node's description. "Name" and "Children" are passed over without a
    // report, since CreateNode deals with them itself.
    void ReadProperty(Node& node, const std::string& key, const Json& value)
    {
        if (key == "Id")
            RememberId(node, ValueOf<std::string>(value));
        else if (key == "Active")
            node._isActiveSelf = ValueOf<bool>(value);
        else if (key == "Layer")
            node.Layer = ValueOf<int>(value);
        else if (key == "Tag")
            node.Tag = ValueOf<std::string>(value);
        else if (key == "Position")
            node.SetLocalPosition(ValueOf<Vec3>(value));
        else if (key == "Rotation")
            node.SetLocalEulerAngles(ValueOf<Vec3>(value));
        else if (key == "Scale")
            node.SetLocalScale(ValueOf<Vec3>(value));
        else if (key == "Components")
            CreateComponents(node, value);
        else if (key != "Name" && key != "Children")
            Reader.Report(JsonProblemKind::UnknownField, "a node has no property " + key);
    }

    void RememberId(Node& node, const std::string& id)
    {
        // With a duplicate id the first node keeps it, and references to that id lead there.
        if (!NodesById.emplace(id, &node).second)
            Reader.Report(JsonProblemKind::BrokenRule, "two nodes have the id " + id);
    }

    void CreateComponents(Node& node, const Json& descriptions)
    {
        for (const Json& description : descriptions.Items())
        {
            const ClassInfo* info = FindClass(description["$class"].AsString());
            // The class must be known, constructible and derived from Component. Otherwise the
            // entry is reported and skipped, and the rest of the node is still built.
            if (info && info->Construct && info->IsA(ClassOf<Component>()))
                Components.emplace_back(node.AddComponent(*info).Get(), &description);
            else
                Reader.Report(JsonProblemKind::Unresolved, description["$class"].Dump() + " is not a component class");
        }
    }

    // Finds what a reference such as {"$node": "door", "$class": "Button"} means. Without "$class"
    // the node itself is taken if the field accepts it, else its first component that the field
    // accepts. With "$class" the component must also be of that class. An unknown id or class
    // gives null.
    Object* Resolve(const Json& reference, const TypeInfo& type) const
    {
        const auto found = NodesById.find(reference["$node"].AsString());
        if (found == NodesById.end())
            return nullptr;
        const Json* className = reference.Find("$class");
        if (!className && type.Accepts(found->second))
            return found->second;
        const ClassInfo* wanted = className ? FindClass(className->AsString()) : &ClassOf<Component>();
        for (Component* component : found->second->_components)
            if (wanted && type.Accepts(component) && ClassOf(*component).IsA(*wanted))
                return component;
        return nullptr;
    }

    void ReadComponent(Component& component, const Json& description)
    {
        const ClassInfo& info = ClassOf(component);
        // A cast to void* gives the start of the most derived object, which is what the fields of
        // `info` are reckoned from; the Component part may lie elsewhere within it.
        void* record = dynamic_cast<void*>(&component);
        // The two places nest, so a problem in a field is reported with the node's path and then
        // the class.
        const JsonReader::Place node(Reader, component.GetNode()->Path());
        const JsonReader::Place place(Reader, info.Name);
        Reader.ReadFields(description, info, record);
        // Bindings are checked once the fields are in, for the component and the records within
        // it.
        VisitRecords(info, record, [this](const ClassInfo& inner, void* at) { CheckBindings(inner, at); });
    }

    void CheckBindings(const ClassInfo& info, void* record) const
    {
        // A reference counts as unbound when it is still null after reading, whether it was left
        // out or could not be resolved; optional fields may stay null.
        for (const FieldInfo& field : info.Fields)
            if (field.Type->Is == TypeInfo::Kind::Ref && !field.IsOptional && !*static_cast<RefBase*>(field.In(record)))
                Reader.Report(JsonProblemKind::Unresolved, Format("{}.{} is not bound", info.Name, field.Name));

        // A bound call without a target passes. One with a target must name a method that
        // FindMethod can find there.
        if (const auto* call = static_cast<BoundCall*>(info.Upcast(record, typeid(BoundCall))))
            if (call->Target && !call->Target->FindMethod(call->Method).second)
                Reader.Report(JsonProblemKind::Unresolved,
                              Format("{} has no method {}", call->Target->Path(), call->Method));
    }
};

struct TreeBuilder::Cloning
{
    // Leads from each original node and component to its copy. It must be complete before any
    // field is copied, or a reference to a later sibling would still lead to the original.
    std::unordered_map<const Object*, Object*> Copies;
    std::vector<std::pair<const Component*, Component*>> Components;

    Node* CopyNode(const Node& original, Node* parent)
    {
        Node* copy = NewNode(parent);
        copy->Name = original.Name;
        copy->Tag = original.Tag;
        copy->Layer = original.Layer;
        copy->_isActiveSelf = original._isActiveSelf;
        // The pose is copied field by field instead of through the setters, so the rotation is
        // carried over as stored and not by way of Euler angles.
        copy->_localPosition = original._localPosition;
        copy->_localRotation = original._localRotation;
        copy->_localScale = original._localScale;
        Copies.emplace(&original, copy);

        for (const Component* component : original._components)
        {
            Component* twin = copy->AddComponent(ClassOf(*component)).Get();
            // The entry is made even when no twin could be added: references to that component
            // then become null in the copy instead of leading back to the original.
            Copies.emplace(component, twin);
            if (twin)
                Components.emplace_back(component, twin);
        }
        for (const Ref<Node>& child : original._children)
            CopyNode(*child, copy);
        return copy;
    }

    void CopyComponentFields() const
    {
        // Targets missing from the map lie outside the copied tree and are kept as they are.
        const RefMapper toCopy = [this](Object* target) {
            const auto copy = Copies.find(target);
            return copy == Copies.end() ? target : copy->second;
        };
        for (const auto& [from, to] : Components)
            CopyFields(ClassOf(*from), dynamic_cast<const void*>(from), dynamic_cast<void*>(to), toCopy);
    }
};

// Appends the node to its parent's children, so the order of creation becomes the order of
// siblings. The layer is only a starting value, which a description or a clone may overwrite.
Node* TreeBuilder::NewNode(Node* parent)
{
    Node* node = new Node;
    node->_parent = parent;
    if (parent)
    {
        node->Layer = parent->Layer;
        parent->_children.emplace_back(node);
    }
    return node;
}

Ref<Node> TreeBuilder::Read(const Json& description, JsonReader& reader)
{
    Reading reading{reader};
    Node* root = reading.CreateNode(description, nullptr);

    // While this tree's components are read, references are looked up among its own ids. The
    // lambda refers to the local `reading`, so it must not stay installed after the return;
    // putting the former resolver back also lets one Read run inside another.
    auto outerResolver = std::exchange(reader.FindInTemplate, [&reading](const Json& reference, const TypeInfo& type) {
        return reading.Resolve(reference, type);
    });
    for (const auto& [component, fields] : reading.Components)
        reading.ReadComponent(*component, *fields);
    reader.FindInTemplate = std::move(outerResolver);
    return root;
}

Ref<Node> TreeBuilder::Clone(const Node& original)
{
    Cloning cloning;
    Node* copy = cloning.CopyNode(original, nullptr);
    cloning.CopyComponentFields();
    return copy;
}

void TreeBuilder::SpillIntoScene(Node& root)
{
    std::vector<Ref<Component>> woken;
    // Taking the children out of the root first keeps DestroyNow below from destroying them along
    // with it.
    for (const Ref<Node>& child : std::exchange(root._children, {}))
    {
        child->_parent = nullptr;
        child->_isSceneRoot = true;
        World::Get().Roots.push_back(child);
        // This only collects the components to wake. They follow their active state after the
        // loop, when all children are already among the scene's roots.
        child->PropagateActive(woken);
    }
    World::Get().DestroyNow(root);
    for (const Ref<Component>& component : woken)
        if (component)
            component->FollowActiveState();
}
} // namespace engine
