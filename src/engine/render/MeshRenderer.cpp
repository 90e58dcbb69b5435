#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"

REFLECT(engine::MeshRendererBase, engine::Renderer, FIELDS(Mesh));
REFLECT(engine::MeshRenderer, engine::MeshRendererBase);
REFLECT(engine::SkinnedMeshRenderer, engine::MeshRendererBase);

namespace engine
{
Ref<MeshRenderer> MeshRenderer::CreateQuad(const std::string& name, Ref<Node> parent)
{
    const Ref<MeshRenderer> renderer = Node::Create(name, parent)->AddComponent<MeshRenderer>();
    renderer->Mesh = engine::Mesh::CreateQuad();
    renderer->SetMaterial(New<Material>(Shader::Unlit));
    return renderer;
}

void MeshRendererBase::GetPosedParts(std::vector<PosedPart>& parts)
{
    parts.clear();
    if (!Mesh)
        return;
    GetJointMatrices(_posed);
    // The coarsest triangles: every level of detail wraps the same shapes, and this one costs the least to make.
    const MeshGeometry& geometry = Mesh->Geometry(0.0f);
    PlaceJointBounds(geometry, _posed, _spheres);
    for (size_t joint = 0; joint < std::min(geometry.JointBoxes.size(), _spheres.size()); ++joint)
    {
        const std::optional<Bounds>& box = geometry.JointBoxes[joint];
        // A joint that is gone or switched off is shrunk to nothing.
        if (!box || _spheres[joint].w <= 0.0f)
            continue;
        PosedPart& part = parts.emplace_back();
        part.Sphere = _spheres[joint];
        for (int corner = 0; corner < 8; ++corner)
        {
            const Vec3 side{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            part.Corners[corner] = _posed[joint].TransformPoint(box->Center + Scale(box->Extents, side));
        }
    }
}

void MeshRenderer::GetJointMatrices(std::vector<Mat4>& matrices)
{
    matrices.assign(Mesh->Joints().size(), GetNode()->WorldMatrix());
}

void SkinnedMeshRenderer::OnCreated()
{
    // Joints are looked up before anything can tear one off the body.
    if (Mesh)
        FindJoints();
}

void SkinnedMeshRenderer::FindJoints()
{
    const Ref<Node> node = GetNode();
    const Ref<Node> body = node->Parent() ? node->Parent() : node;
    _boundMesh = Mesh.Get();
    _joints.clear();
    for (const std::string& name : Mesh->Joints())
    {
        _joints.push_back(name.empty() ? node : body->FindDescendant(name));
        if (!_joints.back())
            Log::Error("The model \"{}\" has no joint \"{}\".", body->Name, name);
    }
}

void SkinnedMeshRenderer::GetJointMatrices(std::vector<Mat4>& matrices)
{
    if (_boundMesh != Mesh.Get())
        FindJoints();

    // The parts of a joint that is gone or switched off shrink to nothing.
    const Mat4 hidden = Mat4::Compose(GetNode()->Position(), Quat::Identity, Vec3::Zero);
    matrices.clear();
    for (const Ref<Node>& joint : _joints)
        matrices.push_back(joint && joint->IsActive() ? joint->WorldMatrix() : hidden);
}
} // namespace engine
