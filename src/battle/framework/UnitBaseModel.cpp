/*
 * Finds the nodes and renderers of a unit's model and changes how they are drawn. EnumMesh and
 * getMaterials fill the lists Meshes and Materials, and SetDisp and setMaterialColor then work on
 * those lists, so the lists must be filled first and again after the model changes. SetShowThrough
 * walks the renderers afresh on each call instead.
 */
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/stage/StageCtrl.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace unit_base_model
{
// Walks the tree depth first, a node before its children, and keeps mesh and skinned mesh
// renderers only, so SetDisp leaves other kinds of renderer alone. The node must not be null.
void CollectMeshes(Ref<engine::Node> node, std::vector<Ref<engine::Renderer>>& meshes)
{
    for (const Ref<engine::Renderer>& renderer : node->GetComponents<engine::Renderer>())
    {
        if (renderer.As<engine::MeshRenderer>() || renderer.As<engine::SkinnedMeshRenderer>())
        {
            meshes.push_back(renderer);
        }
    }
    for (const Ref<engine::Node>& child : node->Children())
    {
        CollectMeshes(child, meshes);
    }
}
} // namespace unit_base_model

Ref<engine::Node> UnitBase::FindTransform(const std::string& name) const
{
    // The pairs hold references to the cached members, so no Ref is copied for the lookup. "Root"
    // stands for TransBorn. A cached bone that is empty falls through to the search by name below.
    const std::pair<const char*, const Ref<engine::Node>&> cachedBones[] = {
        {"Head", Head}, {"Root", TransBorn}, {"Trans", Trans}, {"Hip", Hip}};
    for (const auto& [boneName, bone] : cachedBones)
    {
        if (bone && name == boneName)
        {
            return bone;
        }
    }
    return GetNode()->FindDescendant(name);
}

Ref<engine::Node> UnitBase::FindTorso() const
{
    // The order is the preference: the head is tried only when there is no chest, the hip only
    // when both are missing.
    for (const char* name : {"Chest", "Head", "Hip"})
    {
        if (const Ref<engine::Node> joint = FindTransform(name))
        {
            return joint;
        }
    }
    return nullptr;
}

void UnitBase::EnumMesh()
{
    Meshes.clear();
    unit_base_model::CollectMeshes(GetNode(), Meshes);
}

void UnitBase::SetDisp(bool disp)
{
    for (const Ref<engine::Renderer>& mesh : Meshes)
    {
        if (mesh)
        {
            mesh->SetEnabled(disp);
        }
    }
}

void UnitBase::SetAllDisp(bool disp)
{
    SetDisp(disp);
    // MoveAfter reads this flag and blanks the badge while it is false.
    HpGaugeDisp = disp;

    const Ref<CharacterBase> character = Ref<UnitBase>(this).As<CharacterBase>();
    if (character && disp)
    {
        character->CreateShadow();
    }
    else if (character)
    {
        character->KillShadow();
        character->ClearArrow();
    }

    if (const Ref<EnemyBase> enemy = character.As<EnemyBase>())
    {
        enemy->MarkerVfxOff = !disp;
        if (!disp && StageCtrl::Instance())
        {
            StageCtrl::Instance()->DeleteEnemyMarker(enemy);
        }
    }
}

void UnitBase::getMaterials()
{
    Materials.clear();
    for (const Ref<engine::Renderer>& renderer : GetComponentsInChildren<engine::Renderer>())
    {
        // Renderers without a material are left out here, which lets setMaterialColor use each
        // entry unchecked.
        if (const Shared<engine::Material> material = renderer->GetMaterial())
        {
            Materials.push_back(material);
        }
    }
}

void UnitBase::setMaterialColor(float r, float g, float b)
{
    for (const Shared<engine::Material>& material : Materials)
    {
        material->SetColor("_AddColor", {r, g, b, 0});
    }
}

void UnitBase::SetShowThrough(const engine::Color& tint, int order, const engine::Color& edge)
{
    for (const Ref<engine::Renderer>& renderer : GetComponentsInChildren<engine::Renderer>())
    {
        if (renderer->CurrentMaterial().Queue != engine::RenderQueue::Solid)
            continue;
        renderer->GetMaterial()->HiddenTint = tint;
        // A tint with alpha 0 switches the effect off: with order 5 the edge becomes Clear and the
        // sorting order 0, whatever the caller passed for them.
        renderer->GetMaterial()->HiddenEdge = tint.a > 0.0f ? edge : engine::Color::Clear;
        renderer->SortingOrder = tint.a > 0.0f ? order : 0;
    }
}
