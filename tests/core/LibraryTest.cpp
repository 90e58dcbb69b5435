/*
 * Exercises the small core helpers one by one: the singleton slot, the random sequence,
 * fixed-point packing, geometry, CSV import, node searches and list utilities. The tests share no
 * state of their own and can be read separately. The CSV tests fill the two reflected structs
 * below and compare them as JSON text, which checks all fields of all rows at once.
 */
#include "core/CsvParser.h"
#include "core/ListExtension.h"
#include "core/RandomExt.h"
#include "core/Singleton.h"
#include "core/ToggleValue.h"
#include "core/TransformExt.h"
#include "core/components/EditorPlayerTempObject.h"
#include "core/math/FixedPoint.h"
#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace library_test
{
struct Manager : Singleton<Manager>
{
};

struct Monster
{
    std::string Name;
    bool IsBoss = false;
    std::vector<int> Drops;
};

// The numbers start at -1 so that a cell imported as 0 can be told from one that was never
// written.
struct Tuning
{
    int Level = -1;
    float Rate = -1;
    std::vector<float> Rates;
    std::vector<uint8_t> Flags;
    std::vector<std::string> Tags;
};
} // namespace library_test

// The fields are written to JSON in the order listed here, which the expected strings in the CSV
// tests depend on.
REFLECT(library_test::Monster, void, FIELDS(Name, IsBoss, Drops));
REFLECT(library_test::Tuning, void, FIELDS(Level, Rate, Rates, Flags, Tags));

namespace library_test
{
using namespace SorvaneLibrary;
using support::IsNear;

TEST(Singleton, TheFirstLiveInstanceHoldsTheSlot)
{
    const support::ExpectedLog refusal("The singleton 'library_test::Manager' already exits.");
    const Ref<Manager> first = support::Spawn<Manager>();
    // This instance comes while the first is alive, so it is refused with a log line, and its
    // destruction must not empty the slot the first one holds.
    support::Spawn<Manager>()->Destroy();
    support::RunFrames();
    EXPECT_EQ(Manager::Instance(), first);

    first->Destroy();
    support::RunFrames();
    EXPECT_FALSE(Manager::Instance());
    const Ref<Manager> next = support::Spawn<Manager>();
    EXPECT_EQ(Manager::Instance(), next);
    // One refusal in all: the instance spawned after the slot was emptied is accepted without a
    // log line.
    EXPECT_EQ(refusal.Count(), 1);
}

// Peers must draw these very numbers; they were worked out apart from this code.
TEST(RandomExt, DrawsTheAgreedSequence)
{
    RandomExt random(12345);
    EXPECT_EQ(random.Raw(), 1976108952u);
    // An empty range returns its bound. All draws come from one generator, so the -8 that follows
    // also fixes how far this call moves the sequence.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-10, 10), -8);
}

TEST(FixedPoint, APoseSurvivesPackingToTheBit)
{
    const SVector2 sent(1.999f, -3.503f, 8);
    // With 8 fraction bits, 1.999 * 256 = 511.7 is cut to 511 (0x01FF) and -3.503 * 256 = -896.8
    // is cut toward zero to -896 (0xFC80). The second component takes the high half and the first
    // the low half.
    EXPECT_EQ(sent.ToUint(), 0xFC8001FFu);
    EXPECT_EQ(SVector2(sent.ToUint(), 8).ToVector3XZ(), Vec3(511 / 256.0f, 0, -3.5f));
    // Each component has 16 bits, so it wraps: 129 * 256 = 33024 becomes 33024 - 65536 = -32512,
    // which reads back as -127.
    EXPECT_EQ(SVector2(129.0f, 0.0f, 8).x.ToFloat(), -127.0f);

    // A full turn is 65536 steps, so 270 degrees is 49152, which a signed 16-bit value holds as
    // -16384. Rounding may move it by one.
    EXPECT_NEAR(SAngle(Quat::Euler(0, 270, 0)).value, -16384, 1);
    EXPECT_EQ(SAngle(int16_t{16384}).ToQuaternion(), Quat::Euler(0, 90, 0));
    const Quat tilt = Quat::Euler(10, -70, 30);
    EXPECT_EQ(SQuaternion(SQuaternion(tilt).ToULong(), SQuaternion::shift).ToQuaternion(), tilt);
}

TEST(MathExt, EachAxisPairPointsItsAxesAndRefusesParallelVectors)
{
    using namespace MathExt;
    const Quat before = Quat::Euler(10, 20, 30);
    for (const AxisPairLookAt& lookAt : {LookAtXY, LookAtXZ, LookAtYX, LookAtYZ, LookAtZX, LookAtZY})
    {
        const Mat4 frame = ToMatrix(lookAt(before, {0, 3, 4}, {2, 3, 4}));
        // The direction (0, 3, 4) has length 5, hence (0, 0.6, 0.8). Taking the part along it out
        // of the up hint (2, 3, 4) leaves (2, 0, 0), so the second axis must point right.
        EXPECT_TRUE(IsNear(frame.Columns[lookAt.DirAxis].XYZ(), {0, 0.6f, 0.8f}));
        EXPECT_TRUE(IsNear(frame.Columns[lookAt.UpAxis].XYZ(), Vec3::Right));
        // Opposite vectors span no plane to build a frame from, so the rotation passed in comes
        // back unchanged.
        EXPECT_EQ(lookAt(before, Vec3::Up, Vec3::Down), before);
    }
    EXPECT_TRUE(IsNear(GetAxisY(LookAtY(before, Vec3::Right)), Vec3::Right));
}

TEST(MathExt, CapsulesReportTheirDepthAndTheWayOut)
{
    struct Case
    {
        const char* What;
        AgCapsule Other;
        // Empty when the capsules do not touch. Otherwise it is the distance between the two
        // segments minus both radii, so it is negative: crossing 1.5 above with radii 1 and 1
        // gives -0.5.
        std::optional<float> Gap;
        // The direction that moves the bar out of the other capsule; the other one gets the
        // opposite. It stays zero in the case that misses, as the distance does.
        Vec3 WayOut;
    };
    const AgCapsule bar({0, 0, 0}, {4, 0, 0}, 1);
    const Case cases[] = {
        {"crossing above", {{2, 1.5f, -2}, {2, 1.5f, 2}, 1}, -0.5f, Vec3::Down},
        {"crossing too high", {{2, 3, -2}, {2, 3, 2}, 1}},
        {"past the end", {{5, 0, -2}, {5, 0, 2}, 1}, -1.0f, Vec3::Left},
        {"end against the side", {{2, 0, 1.5f}, {2, 0, 5}, 1}, -0.5f, Vec3::Back},
        {"a ball", {{1, 0, -1}, {1, 0, -1}, 0.5f}, -0.5f, Vec3::Forward},
        {"parallel", {{0, 0, 1}, {3, 0, 1}, 1}, -1.0f, Vec3::Back},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.What);
        MathExt::IntersectInfo onBar, onOther;
        EXPECT_EQ(MathExt::FindIntersection(bar, test.Other, onBar, onOther), test.Gap.has_value());
        EXPECT_NEAR(onBar.distance, test.Gap.value_or(0), 1e-4f);
        EXPECT_TRUE(IsNear(onBar.normal, test.WayOut));
        EXPECT_TRUE(IsNear(onOther.normal, -test.WayOut));
    }
}

TEST(MathExt, ASweptSphereFindsItsFirstTouch)
{
    MathExt::IntersectInfo first, second;
    const AgRay ray(Vec3::Zero, Vec3::Forward);
    ASSERT_TRUE(MathExt::FindIntersection(ray, 1, AgSphere({0, 0, 10}, 2), first, second));
    // The centres stop 1 + 2 = 3 apart, so the moving sphere halts at z = 7 and touches the other
    // at z = 8.
    EXPECT_TRUE(IsNear(first.pos, {0, 0, 8}));
    // Four units to the side is more than the radii's sum of 3, so the sphere passes by.
    EXPECT_FALSE(MathExt::FindIntersection(ray, 1, AgSphere({4, 0, 10}, 2), first, second));
    // A sphere centred behind the start is not reported, even though it already overlaps the
    // moving one there: the centres are 2 apart and the radii add up to 3.
    EXPECT_FALSE(MathExt::FindIntersection(ray, 1, AgSphere({0, 0, -2}, 2), first, second));
}

TEST(MathExt, BothThrowsLandOnTheTarget)
{
    constexpr float Gravity = -19.8f;
    const Vec3 target{12, 2, 16};
    const std::vector<Vec3> throws = MathExt::ParabolicVecAuto(15, target, Gravity);
    ASSERT_EQ(throws.size(), 2u);
    // The steep throw comes first and the flat one second.
    EXPECT_GT(throws[0].y, throws[1].y);
    for (const Vec3 velocity : throws)
    {
        // Sideways speed is constant, so the x axis alone gives the flight time. Putting that time
        // into the motion equation must land on the target.
        const float time = target.x / velocity.x;
        EXPECT_TRUE(IsNear(velocity * time + Vec3::Up * (Gravity * time * time / 2), target, 0.01f));
    }
    EXPECT_TRUE(MathExt::ParabolicVec(1, target, Gravity).empty());
    // A target straight overhead has no horizontal direction to throw in, so it yields no solution
    // however fast the throw.
    EXPECT_TRUE(MathExt::ParabolicVec(30, Vec3::Up, Gravity).empty());
}

TEST(CsvParser, ReadsQuotedCellsAndGathersRepeatedColumns)
{
    support::MountAssets(
        {{"good", "# note\r\nName,Drops,IsBoss,Drops\r\n \"a,\"\"b\"\"\nc\" ,1,true,null\r\n,,\r\n#d,3\r\n"},
         {"bad", "Drops\nx"}});
    const std::vector<Monster> monsters = CsvParser("good").GetData<Monster>().value();
    // The comment line before the header and the row of bare commas are dropped, but "#d" after
    // the header is data. Blanks around the quoted cell go while its comma, doubled quotes and
    // line break stay. The two Drops columns gather into one list, where "null" counts as 0; the
    // short last row adds only its one cell.
    EXPECT_EQ(engine::ToJson(monsters).Dump(),
              R"([{"Name":"a,\"b\"\nc","IsBoss":true,"Drops":[1,0]},{"Name":"#d","IsBoss":false,"Drops":[3]}])");
    // One cell that is no number fails the whole table instead of giving a partial result.
    EXPECT_FALSE(CsvParser("bad").GetData<Monster>());

    const support::ExpectedLog unclosed("CSV解析エラー");
    // The unclosed quote is logged and its row is lost, but the row read before it is kept.
    EXPECT_EQ(CsvParser::CsvToArrayList("a\n\"b").size(), 1u);
}

// Each kind's importer, "NULL" in any case, and a header that ends at its first empty cell.
TEST(CsvParser, ImportsEachKindAndReadsOnlyTheNamedColumns)
{
    support::MountAssets({{"tuning", "Level,Rate,Rates,Rates,Flags,Flags,Flags,Tags,Tags,,Level\n"
                                     "7,0.5,1.5,null,TRUE,0,3,a,Null,x,9\n"
                                     "NULL,,2,-1,false,NULL,,,b,\n"}});
    const std::vector<Tuning> rows = CsvParser("tuning").GetData<Tuning>().value();
    // The 9 stands under a second Level beyond the empty header cell, so Level stays 7. Empty and
    // NULL cells write 0 or an empty string over the defaults, and any nonzero flag becomes 1.
    EXPECT_EQ(engine::ToJson(rows).Dump(), R"([{"Level":7,"Rate":0.5,"Rates":[1.5,0],"Flags":[1,0,1],"Tags":["a",""]},)"
                                           R"({"Level":0,"Rate":0,"Rates":[2,-1],"Flags":[0,0,0],"Tags":["","b"]}])");

    const auto cells = CsvParser::CsvToArrayList("id,name,,memo\n1,\"x\",\n# not a comment,2");
    EXPECT_EQ(cells,
              (std::vector<CsvParser::Row>{{"id", "name", "", "memo"}, {"1", "x", ""}, {"# not a comment", "2"}}));
    // Matches may overlap: "aa" starts at positions 0, 1 and 2.
    EXPECT_EQ(CsvParser::CountString("aaaa", "aa"), 3);
}
TEST(TransformExt, SearchesGoInPreOrderFromTheNodeOrItsRoot)
{
    using engine::Node;
    // root ── A ── A1 ── Bone
    //      │     └ Twin
    //      └ Bone ── Leaf
    const Ref<Node> root = Node::Create("Root");
    const Ref<Node> a = Node::Create("A", root);
    const Ref<Node> a1 = Node::Create("A1", a);
    const Ref<Node> deepBone = Node::Create("Bone", a1);
    const Ref<Node> twin = Node::Create("Twin", a);
    const Ref<Node> bone = Node::Create("Bone", root);
    const Ref<Node> leaf = Node::Create("Leaf", bone);
    const Ref<Node> twinChild = Node::Create("Twin", twin);

    const struct
    {
        Ref<Node> from;
        std::string_view name;
        // The expected find when only the start node and what lies below it are searched; the next
        // field is the find when the search begins at the root above it.
        Ref<Node> alone;
        Ref<Node> inHierarchy;
    } cases[] = {
        {twin, "Twin", twin, twin},         // itself, before its namesake child
        {root, "Bone", deepBone, deepBone}, // the grandchild under child 0 beats child 1
        {leaf, "A1", nullptr, a1},          // a sibling branch is reached only from the root
        {leaf, "bone", nullptr, nullptr},   // the names are compared case and all
        {leaf, "Leaf", leaf, leaf},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TransformExt::FindTransform(c.from, c.name), c.alone) << c.from->Name << " " << c.name;
        EXPECT_EQ(TransformExt::FindTransformInHierarchy(c.from, c.name), c.inHierarchy)
            << c.from->Name << " " << c.name;
    }
    EXPECT_EQ(twinChild->Parent(), twin);

    const Ref<Node> top = Node::Create("Top");
    const Ref<Node> first = Node::Create("A", top);
    const Ref<Node> firstChild = Node::Create("A1", first);
    const Ref<Node> second = Node::Create("B", top);
    // The flag only decides whether the start node itself is listed; the order of the rest is the
    // same.
    EXPECT_THAT(TransformExt::EnumTransform(top, true), testing::ElementsAre(top, first, firstChild, second));
    EXPECT_THAT(TransformExt::EnumTransform(top, false), testing::ElementsAre(first, firstChild, second));
}

TEST(EditorPlayerTempObject, OnlyTheFirstOfANameStays)
{
    using engine::Node;
    const Ref<Node> first = Node::Create("Temp");
    first->AddComponent<Internal::EditorPlayerTempObject>();
    const Ref<Node> other = Node::Create("Other");
    other->AddComponent<Internal::EditorPlayerTempObject>();
    const Ref<Node> second = Node::Create("Temp");
    second->AddComponent<Internal::EditorPlayerTempObject>();
    const Ref<Node> third = Node::Create("Temp");
    third->AddComponent<Internal::EditorPlayerTempObject>();
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(second->IsActive());
    // The third is refused too, so switching off the second did not free the name.
    EXPECT_FALSE(third->IsActive());
}

TEST(IEnumerableUtility, TiesGoToTheEarliestElement)
{
    struct Entry
    {
        int key;
        char tag;
    };
    const std::vector<Entry> highs = {{3, 'a'}, {7, 'b'}, {7, 'c'}, {1, 'd'}};
    EXPECT_EQ(IEnumerableUtility::FindMax(highs, &Entry::key).tag, 'b');
    const std::vector<Entry> lows = {{4, 'a'}, {2, 'b'}, {2, 'c'}};
    EXPECT_EQ(IEnumerableUtility::FindMin(lows, &Entry::key).tag, 'b');
}

TEST(ListExtension, ShuffleDrawsOncePerPositionAndKeepsEveryElement)
{
    for (const int size : {0, 1, 7})
    {
        std::vector<int> list(size);
        std::iota(list.begin(), list.end(), 0);
        std::vector<int> expected = list;
        // The expected order is worked out by replaying the same draws from the same seed: each
        // position swaps with one drawn from the whole list, not just from the rest of it.
        engine::Random::SetSeed(41);
        for (int i = 0; i < size; ++i)
            std::swap(expected[i], expected[engine::Random::Range(0, size)]);
        // The draw that follows the shuffle. If Shuffle drew once more or once less, its own next
        // number would differ from this one.
        const int next = engine::Random::Range(0, 1000);

        engine::Random::SetSeed(41);
        EXPECT_EQ(&ListExtension::Shuffle(list), &list);
        EXPECT_EQ(list, expected) << size;
        EXPECT_EQ(engine::Random::Range(0, 1000), next) << "one draw per position, size " << size;
        std::ranges::sort(list);
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(list[i], i);
    }
}

TEST(ToggleValue, AFlatValueGainsAZeroDepthAndStartsSwitchedOff)
{
    const ToggleVector2 flat(Vec2(2, 3));
    EXPECT_FALSE(flat.Toggle);
    EXPECT_EQ(flat.Value, Vec3(2, 3, 0));
    const ToggleVector2 on(true, Vec2(-1, 5));
    EXPECT_TRUE(on.Toggle);
    EXPECT_EQ(on.Value, Vec3(-1, 5, 0));
    const ToggleFloat unset;
    EXPECT_FALSE(unset.Toggle);
    EXPECT_EQ(unset.Value, 0);
}
} // namespace library_test
