/*
 * Turns a loaded description into a dormant node tree and makes copies of it on demand. OnLoaded
 * builds `_root` once from the JSON in `_description`; the Instantiate functions clone a tree
 * first and attach the finished copy afterwards, so components have their fields before SetParent
 * runs.
 */
#include "engine/scene/Template.h"

#include "engine/object/Reflect.h"
#include "engine/scene/TreeBuilder.h"
#include "engine/scene/World.h"

REFLECT(engine::Template, engine::Asset, FIELD_AS("Root", _description));

namespace engine
{
namespace template_detail
{
Ref<Node> CloneAsleep(const Node& original)
{
    Ref<Node> copy = TreeBuilder::Clone(original);
    copy->Name += "(Clone)";
    return copy;
}
} // namespace template_detail

Template::~Template()
{
    if (_root)
        World::Get().DestroyNow(*_root);
}

void Template::OnLoaded(JsonReader& reader)
{
    // The exchange leaves `_description` empty, yet the JSON itself lives until Read returns,
    // which Read needs because it keeps pointers into it.
    _root = TreeBuilder::Read(std::exchange(_description, {}), reader);
    if (_root->Name.empty())
        _root->Name = Name;
}

Ref<Node> Instantiate(const Ref<Node>& original, Ref<Node> parent)
{
    Ref<Node> copy = template_detail::CloneAsleep(*original);
    copy->SetParent(std::move(parent), false);
    return copy;
}

Ref<Node> Instantiate(const Shared<Template>& original, Ref<Node> parent)
{
    return Instantiate(original->Root(), std::move(parent));
}
} // namespace engine
