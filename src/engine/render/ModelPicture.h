#pragma once

#include "engine/render/Mesh.h"

namespace engine
{
/// A picture of posed meshes, taken once with an orthographic view: portraits, icons and painted backgrounds.
class ModelPicture : public Texture
{
public:
    struct Joint
    {
        std::string Name;
        /// An earlier joint, or empty.
        std::string Parent;
        Vec3 Position;
        Vec3 Rotation;
        Vec3 Scale{1.0f, 1.0f, 1.0f};
    };

    struct Piece
    {
        Shared<engine::Mesh> Mesh;
        /// The joint that carries the parts which name none.
        std::string Joint;
    };

    /// Where the joint is in the picture's world; the identity for a name that is not listed.
    Mat4 JointMatrix(const std::string& name) const;

    std::vector<Joint> Joints;
    std::vector<Piece> Pieces;
    /// The point in the middle of the picture, the direction of view as Euler angles, and half the height seen.
    Vec3 Center;
    Vec3 ViewRotation;
    float HalfHeight = 1.0f;
    Color Background{0.0f, 0.0f, 0.0f, 0.0f};
    /// In pixels of the picture.
    float OutlineWidth = 2.0f;
};
} // namespace engine
