/*
 * Works out where a joint of a posed picture lies by multiplying its local transform with those of
 * its parents.
 */
#include "engine/render/ModelPicture.h"

#include "engine/object/Reflect.h"

REFLECT(engine::ModelPicture::Joint, void, FIELDS(Name, Parent, Position, Rotation, Scale));
REFLECT(engine::ModelPicture::Piece, void, FIELDS(Mesh, Joint));
REFLECT(engine::ModelPicture, engine::Texture,
        FIELDS(Joints, Pieces, Center, ViewRotation, HalfHeight, Background, OutlineWidth));

namespace engine
{
Mat4 ModelPicture::JointMatrix(const std::string& name) const
{
    // Parents come before their children, so one walk backwards meets the whole chain.
    Mat4 matrix = Mat4::Identity;
    const std::string* wanted = &name;
    for (auto joint = Joints.rbegin(); joint != Joints.rend(); ++joint)
    {
        if (joint->Name != *wanted)
            continue;
        // Each parent is multiplied on the left, so for a hand on an arm the result is arm * hand:
        // a point goes through the hand's transform first.
        matrix = Mat4::Compose(joint->Position, Quat::Euler(joint->Rotation), joint->Scale) * matrix;
        wanted = &joint->Parent;
    }
    return matrix;
}
} // namespace engine
