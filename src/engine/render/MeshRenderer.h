#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine
{
/// Draws a mesh in one call. Code that tells rigid meshes from bodies asks for one of the two kinds below.
class MeshRendererBase : public Renderer
{
public:
    /// The world matrix of each of the mesh's joints.
    virtual void GetJointMatrices(std::vector<Mat4>& matrices) = 0;
    /// Where each joint's part of the mesh lies as posed now, in world space: it is inside both.
    struct PosedPart
    {
        /// The sphere round it, as the painter culls by: centre and radius.
        Vec4 Sphere;
        /// The corners of the box round it, which hugs a flat or long part far closer.
        std::array<Vec3, 8> Corners;
    };
    /// The parts of the joints that show; a joint that is gone, switched off or without vertices gives none.
    void GetPosedParts(std::vector<PosedPart>& parts);

    Shared<engine::Mesh> Mesh;

private:
    std::vector<Mat4> _posed;
    std::vector<Vec4> _spheres;
};

/// Draws a rigid mesh at its node.
class MeshRenderer : public MeshRendererBase
{
public:
    /// A new node with a unit square that faces -Z and shows its material's texture unlit.
    static Ref<MeshRenderer> CreateQuad(const std::string& name, Ref<Node> parent = nullptr);

    void GetJointMatrices(std::vector<Mat4>& matrices) override;
};

/// Draws a body whose parts follow joints, which it finds by name below its node's parent.
class SkinnedMeshRenderer : public MeshRendererBase
{
public:
    void GetJointMatrices(std::vector<Mat4>& matrices) override;

protected:
    void OnCreated() override;

private:
    void FindJoints();

    const engine::Mesh* _boundMesh = nullptr;
    std::vector<Ref<Node>> _joints;
};
} // namespace engine
