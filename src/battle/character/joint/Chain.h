#pragma once

#include "battle/character/joint/BoneManager.h"

/// The bones of a model that swing behind it: hair, tails, capes.
class ChainAsset : public engine::Asset
{
public:
    struct ChainNode
    {
        std::string BoneName;
    };

    struct ChainRoot
    {
        std::string Label = "Chain";
        float Blend = 1;
        Bone::BONE_DIR BoneDir = Bone::BONE_DIR::X;
        float EndLength = 0.1f;
        float Gravity = -1;              ///< How far every tip falls in a frame.
        std::vector<ChainNode> NodeList; ///< From the root to the tip.
    };

    std::vector<ChainRoot> ChainRootList;
};

/// Makes the bones that a chain asset lists trail behind the character.
class Chain : public engine::Component
{
public:
    /// Turns one bone toward a tip that lags behind it.
    class ChainExp : public Expression
    {
    public:
        void Update(Bone& bone) override;

        Ref<::Chain> Chain;
        float Blend = 1;
        float Gravity = 0;
        float Length = 1;
        Bone::BONE_DIR BoneDir = Bone::BONE_DIR::NY;
        Vec3 Position; ///< The tip in the world: the only state kept between frames.
        Quat Rotation = Quat::Identity;

    private:
        Quat AimAtTip(const Bone& bone, Vec3 toTip) const;
        Vec3 TipAxis() const;
    };

    struct ChainRoot
    {
        ChainAsset::ChainRoot SrcChainRoot;
        std::vector<Shared<ChainExp>> ChainList;
    };

    /// Builds the asset's chains, skipping those that name a bone the model lacks.
    void SetAsset(Shared<ChainAsset> asset);

    Ref<UnitBase> Unit;
    std::vector<ChainRoot> ChainRootList;
    Shared<ChainAsset> SrcChainAsset; ///< Empty when no chain could be built.
    float Blend = 1;                  ///< 0 leaves the bones to the animation.

private:
    bool AddChain(const ChainAsset::ChainRoot& source);
};
