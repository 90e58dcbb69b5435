/*
 * Makes chains of bones lag behind a moving model. SetAsset gives each listed bone a link as an
 * expression, and the bone manager then updates the links from root to tip after the animation.
 * Each link remembers where its tip was, turns the bone toward that point and then puts the tip
 * back at its fixed distance.
 */
#include "battle/character/joint/Chain.h"

#include "battle/framework/UnitBase.h"
#include "core/math/FixedPoint.h"
#include "engine/assets/Asset.h"

#include <array>

REFLECT_ENUM(Bone::BONE_DIR, X, Y, Z, NX, NY, NZ);
REFLECT(ChainAsset::ChainNode, void, FIELDS(BoneName));
REFLECT(ChainAsset::ChainRoot, void, FIELDS(Label, Blend, BoneDir, EndLength, Gravity, NodeList));
REFLECT(ChainAsset, engine::Asset, FIELDS(ChainRootList));

void Chain::SetAsset(Shared<ChainAsset> asset)
{
    SrcChainAsset = nullptr;
    for (const ChainAsset::ChainRoot& source : asset->ChainRootList)
    {
        if (AddChain(source))
            SrcChainAsset = asset;
    }
}

bool Chain::AddChain(const ChainAsset::ChainRoot& source)
{
    // All bones are looked up before anything is changed, so a missing name leaves no half-built
    // chain behind.
    std::vector<Shared<Bone>> bones;
    for (const ChainAsset::ChainNode& node : source.NodeList)
    {
        bones.push_back(Unit->BoneManager->FindBone(node.BoneName));
        if (!bones.back())
            return false;
    }

    ChainRoot& root = ChainRootList.emplace_back(ChainRoot{source, {}});
    for (size_t i = 0; i < bones.size(); ++i)
    {
        const bool isLast = i + 1 == bones.size();
        const Shared<ChainExp> link = New<ChainExp>();
        link->Chain = this;
        link->Blend = source.Blend;
        link->Gravity = source.Gravity;
        link->BoneDir = source.BoneDir;
        link->Rotation = bones[i]->Rotation;
        // A link reaches to the next bone; the last has none and takes EndLength. Three bones 0.2
        // and 0.3 apart with an EndLength of 0.1 get the lengths 0.2, 0.3 and 0.1.
        link->Length = isLast ? source.EndLength : engine::Distance(bones[i]->Position, bones[i + 1]->Position);
        bones[i]->AddExpression(link);
        root.ChainList.push_back(link);
    }
    return true;
}

void Chain::ChainExp::Update(Bone& bone)
{
    if (!Active)
        return;

    Position.y += Gravity * Chain->Unit->DeltaTime60();
    // The tip is still where the last frame left it, while the bone has moved on with the
    // animation. This difference is the lag.
    const Vec3 toTip = Position - bone.Position;
    // A tip that lies on the bone gives no direction to aim in, so the animated rotation stays.
    const Quat aimed = toTip.Length() > MathExt::Epsilon ? AimAtTip(bone, toTip) : bone.Rotation;

    // The two blends multiply: 0.5 for the link and 0.5 for the whole component turn the bone a
    // quarter of the way.
    Rotation = engine::Lerp(bone.Rotation, aimed, Blend * Chain->Blend);
    bone.Rotation = Rotation;
    // Measured from the blended rotation, so the tip stays exactly Length away and the swing
    // cannot stretch the chain.
    Position = bone.Position + TipAxis() * Length;
}

Quat Chain::ChainExp::AimAtTip(const Bone& bone, Vec3 toTip) const
{
    using enum Bone::BONE_DIR;
    // Relies on the enum listing the negative axes last: for those, the positive axis has to point
    // away from the tip.
    const Vec3 axis = BoneDir >= NX ? -toTip : toTip;
    const bool alongX = BoneDir == X || BoneDir == NX;
    const bool alongY = BoneDir == Y || BoneDir == NY;

    const Ref<engine::Node> parent = bone.HasParent ? bone.Transform->Parent() : nullptr;
    if (!parent)
    {
        if (alongX)
            return MathExt::LookAtX(bone.Rotation, axis);
        return alongY ? MathExt::LookAtY(bone.Rotation, axis) : MathExt::LookAtZ(bone.Rotation, axis);
    }

    // The parent fixes the second axis, which keeps the chain from twisting.
    if (alongX)
        return MathExt::LookAtXY(bone.Rotation, axis, parent->Up());
    return alongY ? MathExt::LookAtYX(bone.Rotation, axis, parent->Right())
                  : MathExt::LookAtZX(bone.Rotation, axis, parent->Right());
}

Vec3 Chain::ChainExp::TipAxis() const
{
    // The order must match BONE_DIR, whose value is the index: NX is 3 and gives -Right.
    static const std::array<Vec3, 6> Axes{Vec3::Right,  Vec3::Up,  Vec3::Forward,
                                          -Vec3::Right, -Vec3::Up, -Vec3::Forward};
    return Rotation * Axes.at(static_cast<size_t>(BoneDir));
}
