/*
 * Copies a node tree into a flat list of bones and, after the animation, lets each bone's
 * expressions change its pose. Init builds the list from the node Root downward, MoveAfter runs
 * the expressions in list order, and ResetTransform undoes their work.
 */
#include "battle/character/joint/BoneManager.h"

#include "battle/framework/UnitBase.h"

// The local pose at this moment is what Reset restores. The world pose is read too, because Chain
// measures the distances between bones before any Update has run.
Bone::Bone(Ref<engine::Node> transform)
    : Transform(transform), InitialLocalScale(transform->LocalScale()),
      InitialLocalPosition(transform->LocalPosition()), InitialLocalRotation(transform->LocalRotation()),
      Scale(InitialLocalScale), Position(transform->Position()), Rotation(transform->Rotation())
{
}

void Bone::Reset()
{
    if (!Transform)
        return;
    Transform->SetLocalPosition(InitialLocalPosition);
    Transform->SetLocalRotation(InitialLocalRotation);
    Transform->SetLocalScale(InitialLocalScale);
}

void Bone::Update()
{
    // A bone without expressions would be written back unchanged; its parent's swing reaches it through the hierarchy.
    if (!Transform || ExpressionList.empty())
        return;

    Position = Transform->Position();
    Rotation = Transform->Rotation();
    Scale = Transform->LocalScale();
    // The expressions share one working pose, so each starts from what the one before it left.
    for (const Shared<Expression>& expression : ExpressionList)
        expression->Update(*this);
    Transform->SetPosition(Position);
    Transform->SetRotation(Rotation);
    Transform->SetLocalScale(Scale);
}

void Bone::AddExpression(Shared<Expression> expression)
{
    ExpressionList.push_back(std::move(expression));
}

void Bone::RemoveExpression(Shared<Expression> expression)
{
    std::erase(ExpressionList, expression);
}

void BoneManager::Init()
{
    // A second call keeps the existing bones and their expressions. If no Root was found, the list
    // is still empty and a later call searches again.
    if (!BoneList.empty())
        return;
    Root = Unit->FindTransform("Root");
    if (Root)
        AddBone(Root);
}

Shared<Bone> BoneManager::AddBone(Ref<engine::Node> transform)
{
    const Shared<Bone> bone = New<Bone>(transform);
    // Added before its children, so that MoveAfter has already moved a parent when a child reads
    // its world pose.
    BoneList.push_back(bone);
    // The bone that Init starts from keeps HasParent false, even if its node hangs below another.
    for (const Ref<engine::Node>& child : transform->Children())
        AddBone(child)->HasParent = true;
    return bone;
}

Shared<Bone> BoneManager::FindBone(const std::string& name) const
{
    for (const Shared<Bone>& bone : BoneList)
    {
        // If several nodes share a name, the first in depth-first order wins.
        if (bone->Transform && bone->Transform->Name == name)
            return bone;
    }
    return nullptr;
}

void BoneManager::MoveAfter()
{
    if (!Active)
        return;
    for (const Shared<Bone>& bone : BoneList)
        bone->Update();
}

void BoneManager::ResetTransform()
{
    // Only swung bones need it; resetting the others would undo what code has set, such as a weapon's change of hands.
    for (const Shared<Bone>& bone : BoneList)
    {
        if (!bone->ExpressionList.empty())
            bone->Reset();
    }
}
