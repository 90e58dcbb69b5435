// The cast of the draw's presentation, and the hints that it gives before the characters appear.
#include "core/TransformExt.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "ui/gacha/demo/GachaDemoCutSceneCtrl.h"

namespace gacha_demo_cut_scene_ctrl_cast
{
constexpr float WonbatScale = 0.15f;
constexpr size_t LastOfTheFirstTen = 10;

using Count = GachaDemoCutSceneCtrl::RarityCountType;
using Door = GachaDemoCutSceneCtrl::DoorRarity;
} // namespace gacha_demo_cut_scene_ctrl_cast

// The copy is switched on because a prefab may be stored inactive. Callers that want a hidden
// figure switch it off afterwards, as initModels and SettingDishObj do.
Ref<engine::Node> GachaDemoCutSceneCtrl::CopyBelow(const Ref<engine::Node>& prefab)
{
    const Ref<engine::Node> copy = engine::Instantiate(prefab, GetNode());
    copy->SetActive(true);
    return copy;
}

// bgObj, DoorObj and RainbowDoorObj hold their sources on entry and the live copies on return, so
// a second run would work on the copies. Both doors end up hidden, and setDoorMaterial later shows
// one of the two.
void GachaDemoCutSceneCtrl::initObjectModel()
{
    bgObj = CopyBelow(bgObj);
    bgObj->SetLocalPosition({});
    for (Ref<engine::Node>* door : {&DoorObj, &RainbowDoorObj})
    {
        // The visible door is a child named after its parent, so a node called "Gate" is searched
        // for "Gate(Clone)". The name has to be read before the field is overwritten with the
        // copy.
        const Ref<engine::Node> shown = (*door)->FindChild((*door)->Name + "(Clone)");
        *door = engine::Instantiate(shown, GetNode());
        (*door)->SetLocalPosition({});
        // The copy takes this node's layer all the way down, so that its child meshes are drawn
        // along with the rest of the scene.
        SetLayerRecursively(*door, GetNode()->Layer);
        (*door)->SetActive(false);
    }
    for (const Ref<engine::Node>& prefab : WonbatPrefabs)
        WonbatObjs.emplace_back().SetModel(CopyBelow(prefab));
}

// In the pre-demo PartyMembers stays empty. createOmObjs and initModels allow for that, the first
// by checking the size and the second by looping over nothing. The copies have no parent until
// initModels attaches them.
void GachaDemoCutSceneCtrl::initPartyCharcters()
{
    if (isPreDemo)
        return;
    for (const Ref<engine::Node>& prefab : PartyMemberPrefabs)
        PartyMembers.emplace_back().SetModel(engine::Instantiate(GetHomeModelObj(prefab)));
}

// Needs GachaObjs filled, and PartyMembers too if the props are to be handed out. Making the
// enemies also fills the rarity counts that the dishes and the door read later.
void GachaDemoCutSceneCtrl::prepareModels()
{
    for (const GachaCharacter& character : GachaObjs)
    {
        // An archer holds the weapon in the left hand whatever the dominant hand says, so a
        // right-handed archer still gets "L_Weapon".
        const bool left = character.m_DominantHand == DOMINANT_HAND::LEFT || character.m_job == JOB_TYPE::ARCHER;
        const auto job = static_cast<size_t>(character.m_job);
        // A job beyond the end of the weapon table yields null, which setWeapon ignores, so that
        // character stands unarmed.
        setWeapon(character.m_ModelObj, job < WeaponPrefabs.size() ? WeaponPrefabs[job] : nullptr,
                  left ? "L_Weapon" : "R_Weapon");
    }
    createEnemiesFromGachaObjs();
    createOmObjs();
}

// Makes one enemy for each drawn character in the same order, so EnemyObjs[i] stands for
// GachaObjs[i]. Each conversion also adds to the rarity counts, so a second run would count the
// draw twice.
void GachaDemoCutSceneCtrl::createEnemiesFromGachaObjs()
{
    for (size_t i = 0; i < GachaObjs.size(); ++i)
    {
        // A local copy, because the conversion may lower it to disguise the figure. The drawn
        // character keeps its true rarity and the enemy stores the one it pretends to have.
        Rarity shown = GachaObjs[i].m_Rarity;
        const Ref<engine::Node> prefab = convertGachaObjRearity(shown, static_cast<int>(i));
        GachaCharacter& enemy = EnemyObjs.emplace_back();
        enemy.SetModel(CopyBelow(prefab));
        enemy.m_Rarity = shown;
    }
}

// Members 0 and 3 get spoons, member 2 the meat, and member 1 nothing. With a party of two, only
// the first call has any effect.
void GachaDemoCutSceneCtrl::createOmObjs()
{
    const auto give = [this](size_t member, PlPlopID prop) {
        if (member < PartyMembers.size())
            setWeapon(PartyMembers[member].m_ModelObj, PlPropPrefabs.at(static_cast<size_t>(prop)), "R_Weapon");
    };
    give(0, PlPlopID::Om0003_Spoon);
    give(3, PlPlopID::Om0003_Spoon);
    give(2, PlPlopID::Om0004_BonyMeat);
}

// Returns null and attaches nothing if the model, the prefab or the named holder is absent, so
// callers need no checks of their own.
Ref<engine::Node> GachaDemoCutSceneCtrl::setWeapon(const Ref<engine::Node>& parent, const Ref<engine::Node>& prefab,
                                                   std::string_view transName)
{
    if (!parent || !prefab)
        return nullptr;
    const Ref<engine::Node> holder = SorvaneLibrary::TransformExt::FindTransform(parent, transName);
    if (!holder)
        return nullptr;
    const Ref<engine::Node> weapon = engine::Instantiate(prefab, holder);
    // The prefab's own local pose is set again under the holder, so the grip offset stored in the
    // prefab decides how the weapon sits in the hand.
    weapon->SetLocalPosition(prefab->LocalPosition());
    weapon->SetLocalRotation(prefab->LocalRotation());
    weapon->SetActive(true);
    return weapon;
}

// Runs after the figures exist. Party members stay visible, while enemies, drawn characters and
// mascots are posed and then hidden until a cut needs them.
void GachaDemoCutSceneCtrl::initModels()
{
    for (GachaCharacter& member : PartyMembers)
    {
        // The world pose is not kept on attaching, which is harmless because initModel sets
        // position and rotation straight afterwards.
        member.m_ModelObj->SetParent(GetNode(), false);
        initModel(member.m_ModelObj, MemberController, {}, Quat::Identity);
    }
    const auto setUpHidden = [](std::vector<GachaCharacter>& figures, const Shared<engine::AnimatorController>& with) {
        for (GachaCharacter& figure : figures)
        {
            initModel(figure.m_ModelObj, with, {}, Quat::Identity);
            figure.m_ModelObj->SetActive(false);
        }
    };
    setUpHidden(EnemyObjs, EnemyController);
    setUpHidden(GachaObjs, MemberController);
    for (GachaCharacter& wonbat : WonbatObjs)
        wonbat.m_ModelObj->SetLocalScale({gacha_demo_cut_scene_ctrl_cast::WonbatScale,
                                          gacha_demo_cut_scene_ctrl_cast::WonbatScale,
                                          gacha_demo_cut_scene_ctrl_cast::WonbatScale});
    setUpHidden(WonbatObjs, WonbatController);

    CamPivotObj->SetPosition({});
    CamPivotObj->SetRotation(Quat::Identity);
    // The controller goes on the pivot's first child and not on the pivot, so the pivot must have
    // a child. The pivot itself rests at the world origin, where runEffect uses it as the figure
    // for effects without a character.
    SetAnimator(CamPivotObj->Children().at(0), CameraController);
}

void GachaDemoCutSceneCtrl::SetAnimator(const Ref<engine::Node>& model,
                                        const Shared<engine::AnimatorController>& controller)
{
    // A fresh controller starts from its first state and its defaults, as a new animator would.
    model->GetOrAddComponent<engine::Animator>()->SetController(controller);
}

// Position and rotation are in world space, so the parent's own pose does not shift the figure. A
// null model is ignored.
void GachaDemoCutSceneCtrl::initModel(const Ref<engine::Node>& model,
                                      const Shared<engine::AnimatorController>& controller, Vec3 position,
                                      Quat rotation)
{
    if (!model)
        return;
    SetAnimator(model, controller);
    model->SetPosition(position);
    model->SetRotation(rotation);
}

// Picks the enemy's look and counts the draw. The rarity goes in as the true one and comes out as
// the one to show. The counts keep the truth: a disguised figure is entered under an Imitate type,
// so the door and dishes can still hint at it.
Ref<engine::Node> GachaDemoCutSceneCtrl::convertGachaObjRearity(Rarity& rarity, int index)
{
    using gacha_demo_cut_scene_ctrl_cast::Count;
    // DEFAULT leaves every figure to chance, the 10SHOT direction fixes a single index, and any
    // other direction fixes them all.
    const bool decided = DemoDirectionID == GACHA_DEMO_DIRECTION_ID::DICISION_RARE_4 ||
                         (DemoDirectionID == GACHA_DEMO_DIRECTION_ID::DICISION_RARE_4_10SHOT &&
                          static_cast<size_t>(index) == gacha_demo_cut_scene_ctrl_cast::LastOfTheFirstTen) ||
                         (DemoDirectionID != GACHA_DEMO_DIRECTION_ID::DEFAULT &&
                          DemoDirectionID != GACHA_DEMO_DIRECTION_ID::DICISION_RARE_4_10SHOT);
    // A decided figure uses no random draw and keeps its rarity, so it appears without disguise.
    if (decided)
    {
        const int value = static_cast<int>(rarity);
        CountRarity(value == 3   ? Count::Rare3
                    : value == 4 ? Count::Rare4
                    : value == 5 ? Count::Rare5
                                 : Count::UnderRare2);
        const size_t last = RaretyEnemyPrefabs.size() - 1;
        // The number is held between 0 and the last prefab, so a rarity outside the table takes
        // the look at the nearer end.
        return RaretyEnemyPrefabs.at(std::min(static_cast<size_t>(std::max(value, 0)), last));
    }
    switch (rarity)
    {
    case Rarity::Rare2: CountRarity(Count::UnderRare2); return RaretyEnemyPrefabs.at(0);
    case Rarity::Rare3:
        CountRarity(Count::Rare3);
        // One in five wears the common look. Its rarity and its count stay at Rare3 either way.
        return Chance(0.8f) ? RaretyEnemyPrefabs.at(1) : ComRarityEnemyPrefab;
    case Rarity::Rare4:
        if (Chance(0.5f))
        {
            CountRarity(Count::Rare4);
            return RaretyEnemyPrefabs.at(2);
        }
        // The failed half of the draws: the figure is shown as a common Rare3 but counted as
        // ImitateRare4.
        CountRarity(Count::ImitateRare4);
        rarity = Rarity::Rare3;
        return ComRarityEnemyPrefab;
    case Rarity::Rare5:
        if (Chance(0.7f))
        {
            CountRarity(Count::Rare5);
            // Even the open case is toned down one step. A Rare5 poses as a Rare4 seven times in
            // ten and as a common Rare3 otherwise, so no Rare5 look is given away here.
            rarity = Rarity::Rare4;
            return RaretyEnemyPrefabs.at(2);
        }
        CountRarity(Count::ImitateRare5);
        rarity = Rarity::Rare3;
        return ComRarityEnemyPrefab;
    case Rarity::All:
        // Nothing below the second rarity is drawn; it stands as the lowest look.
        CountRarity(Count::UnderRare2);
        rarity = Rarity::Rare2;
        return RaretyEnemyPrefabs.at(0);
    case Rarity::Count: break;
    }
    CountRarity(Count::UnderRare2);
    rarity = Rarity::Rare4;
    return RaretyEnemyPrefabs.at(2);
}

int GachaDemoCutSceneCtrl::GetRarityCount(std::initializer_list<RarityCountType> types) const
{
    int sum = 0;
    for (const RarityCountType type : types)
        sum += RarityCount(type);
    return sum;
}

bool GachaDemoCutSceneCtrl::Chance(float p)
{
    return engine::Random::Value() <= p;
}

// Needs the counts made by createEnemiesFromGachaObjs. Disguised figures count in full: one Rare5
// and one ImitateRare4 give c5 = 1 and c4 = 1, hence a chance of 0.8. With neither rarity drawn
// the dish is Normal.
void GachaDemoCutSceneCtrl::SettingDishObj()
{
    using gacha_demo_cut_scene_ctrl_cast::Count;
    const int c5 = GetRarityCount({Count::Rare5, Count::ImitateRare5});
    const int c4 = GetRarityCount({Count::Rare4, Count::ImitateRare4});
    bool gorgeous = false;
    if (c5 >= 2)
        gorgeous = true;
    else if (c5 == 1)
        gorgeous = Chance(c4 >= 1 ? 0.8f : 0.7f);
    else if (c4 >= 2)
        gorgeous = Chance(0.6f);
    else if (c4 == 1)
        gorgeous = Chance(0.3f);
    _DishRank = gorgeous ? DishRank::Gorgeous : DishRank::Normal;

    // One hidden dish per mascot, all of the same rank, so the dish tells nothing about which
    // mascot to choose.
    for (size_t i = 0; i < WonbatPrefabs.size(); ++i)
    {
        GachaCharacter& dish = DishObjs.emplace_back();
        dish.SetModel(CopyBelow(DishPrefabs.at(static_cast<size_t>(_DishRank))));
        initModel(dish.m_ModelObj, DishController, {}, Quat::Identity);
        dish.m_ModelObj->SetActive(false);
    }
}

// Rainbow is a separate model, while the other colours share DoorObj and differ by material.
// Switching one model on switches the other off, so the two never show together.
void GachaDemoCutSceneCtrl::setDoorMaterial(DoorRarity colour)
{
    const bool rainbow = colour == DoorRarity::Rainbow;
    RainbowDoorObj->SetActive(rainbow);
    DoorObj->SetActive(!rainbow);
    if (rainbow)
        return;
    // The material table has no entry for value 0, so the colour with value 1 uses element 0.
    const Shared<engine::Material>& material = DoorMaterials.at(static_cast<size_t>(colour) - 1);
    // The argument true includes inactive children, so parts hidden at the moment do not reappear
    // in the old colour.
    for (const Ref<engine::Renderer>& renderer : DoorObj->GetComponentsInChildren<engine::Renderer>(true))
        renderer->SharedMaterial = material;
}

// Changes the model and the remembered colour together. changeDoorMaterial and TapDoorIntaraction
// rely on currentDoorRarity matching what is on screen.
void GachaDemoCutSceneCtrl::setDoorRarity(DoorRarity colour)
{
    setDoorMaterial(colour);
    currentDoorRarity = colour;
}

// Chooses the opening colour from the counts, so it must follow the making of the enemies. When no
// colour is chosen, the door and currentDoorRarity stay as they were.
void GachaDemoCutSceneCtrl::initDoorRarity()
{
    using gacha_demo_cut_scene_ctrl_cast::Count;
    using gacha_demo_cut_scene_ctrl_cast::Door;
    _DoorChangeCount = 0;
    std::optional<DoorRarity> colour;
    switch (DemoDirectionID)
    {
    case GACHA_DEMO_DIRECTION_ID::DICISION_RARE_4:
    case GACHA_DEMO_DIRECTION_ID::DICISION_RARE_4_10SHOT:
        colour = GetRarityCount({Count::Rare5}) >= 2 ? Door::Rainbow : Door::Gold;
        break;
    case GACHA_DEMO_DIRECTION_ID::DEFAULT:
        // The tests run from strongest to weakest and the first match wins. One Rare5 with one
        // Rare4 sums to 2 and gives Gold. Two ImitateRare5 fail both upper tests and give Silver.
        if (GetRarityCount({Count::Rare5}) >= 2)
            colour = Door::Rainbow;
        else if (GetRarityCount({Count::Rare5, Count::Rare4}) >= 2)
            colour = Door::Gold;
        else if (GetRarityCount({Count::Rare5, Count::ImitateRare5}) >= 1)
            colour = Door::Silver;
        else if (GetRarityCount({Count::Rare4}) >= 1)
            colour = Chance(0.5f) ? std::optional(Door::Silver) : std::nullopt;
        else if (GetRarityCount({Count::ImitateRare4}) >= 1)
            colour = Chance(0.2f) ? std::optional(Door::Silver) : std::nullopt;
        break;
    }
    if (colour)
        setDoorRarity(*colour);
}

// Raises the door by at most one colour per call. It reads _DoorChangeCount without advancing it,
// and any value other than 1 or 2 leaves the colour alone.
GachaDemoCutSceneCtrl::DoorRarity GachaDemoCutSceneCtrl::changeDoorMaterial()
{
    using gacha_demo_cut_scene_ctrl_cast::Count;
    using gacha_demo_cut_scene_ctrl_cast::Door;
    const bool first = _DoorChangeCount == 1;
    std::optional<DoorRarity> colour;
    if (_DoorChangeCount == 1 || _DoorChangeCount == 2)
    {
        switch (currentDoorRarity)
        {
        case Door::Normal:
            // A Rare3 is enough on the second change. On the first it has only an even chance,
            // unless a Rare4, open or disguised, makes Silver certain.
            if (GetRarityCount({Count::Rare3}) >= 1 && !first)
                colour = Door::Silver;
            else if (first && GetRarityCount({Count::Rare4, Count::ImitateRare4}) >= 1)
                colour = Door::Silver;
            else if (first && GetRarityCount({Count::Rare3}) >= 1 && Chance(0.5f))
                colour = Door::Silver;
            break;
        case Door::Silver:
            // A Rare5 on the first change makes Gold certain. A Rare4 alone has a chance of 0.3
            // then, and is certain on the second change because the draw is skipped.
            if (first && GetRarityCount({Count::Rare5}) >= 1)
                colour = Door::Gold;
            else if (GetRarityCount({Count::Rare4}) >= 1 && (!first || Chance(0.3f)))
                colour = Door::Gold;
            break;
        case Door::Gold:
            // Rainbow stays a rare surprise: one chance in ten on the first change and one in five
            // on the second, with disguised Rare5 figures counting too.
            if (GetRarityCount({Count::ImitateRare5, Count::Rare5}) >= 1 && Chance(first ? 0.1f : 0.2f))
                colour = Door::Rainbow;
            break;
        case Door::Rainbow:
        case Door::All: break;
        }
    }
    if (colour)
        setDoorRarity(*colour);
    return currentDoorRarity;
}
