/*
 * Both handlers split their parameter at the colons, and the number of names decides where the
 * search for a node starts. With another number of names, or when the node is not found, the
 * reference stays empty and the event does nothing.
 */
#include "battle/presentation/effect/AnimEventReceiver.h"

#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/TransformExt.h"
#include "engine/platform/Strings.h"

REFLECT(AnimEventReceiver, engine::Component, METHODS(OnEfcEvent, ObjDispOffEvent));

void AnimEventReceiver::OnEfcEvent(const std::string& parameter)
{
    const std::vector<std::string> names = engine::Split(parameter, ':');
    Ref<engine::Node> base;
    if (names.size() == 4)
        base = getTransformInHierarchy(names[0], names[1]);
    else if (names.size() == 3)
        base = engine::Scenes::FindNode(names[0]);
    else if (names.size() == 2)
        base = GetNode();

    // The last name is the effect and the one before it the bone: "Body:Hand:Spark" plays "Spark"
    // at "Hand" below "Body". A base exists only with two names or more, so the index cannot fall
    // below zero.
    const Ref<engine::Node> bone = base ? TransformExt::FindTransform(base, names[names.size() - 2]) : nullptr;
    if (bone)
        VfxSystem::Instance()->Play(names.back(), bone->Position(), bone->Rotation())->SetAttachTarget(bone);
}

void AnimEventReceiver::ObjDispOffEvent(const std::string& parameter)
{
    const std::vector<std::string> names = engine::Split(parameter, ':');
    Ref<engine::Node> target;
    if (names.size() == 2)
        target = getTransformInHierarchy(names[0], names[1]);
    else if (names.size() == 1)
        target = engine::Scenes::FindNode(names[0]);
    if (target)
        target->SetActive(false);
}

Ref<engine::Node> AnimEventReceiver::getTransformInHierarchy(const std::string& topName,
                                                             const std::string& targetName) const
{
    // The second search starts at the node found by the first, so `targetName` needs to be
    // distinct only below `topName`.
    const Ref<engine::Node> top = TransformExt::FindTransformInHierarchy(GetNode(), topName);
    return top ? TransformExt::FindTransform(top, targetName) : nullptr;
}
