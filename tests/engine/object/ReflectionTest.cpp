#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <random>

namespace reflection_test
{
using namespace engine;

enum class Mood : uint8_t
{
    Calm,
    Angry = 5
};

struct Item : Object
{
    int Count = 1;
};

struct Sword : Item
{
    float Edge = 0.1f;
};

struct Named
{
    std::string Name = "nobody";
};

// Polymorphic while its base is not, so that the base does not lie at offset 0.
struct Hero : Named
{
    virtual ~Hero() = default;

    int64_t Gold = 0;
    int8_t default_ = -3;
    Mood Feeling = Mood::Calm;
    Vec3 Place;
    std::optional<int> Age;
    std::map<int, std::string> Titles;
    std::vector<Shared<Item>> Bag;
};

struct Gauge
{
    double Level = 0;
    std::vector<float> Marks;
    std::map<std::string, Mood> Moods;
    Json Note;
    Shared<Item> Held;
};

Json Parsed(std::string_view text)
{
    return Json::Parse(text).value();
}
} // namespace reflection_test

REFLECT_ENUM(reflection_test::Mood, Calm, Angry);
REFLECT(reflection_test::Item, engine::Object, FIELDS(Count));
REFLECT(reflection_test::Sword, reflection_test::Item, FIELDS(Edge));
REFLECT(reflection_test::Named, void, FIELDS(Name));
REFLECT(reflection_test::Hero, reflection_test::Named, FIELDS(Gold, default_, Feeling, Place, Age, Titles, Bag));
REFLECT(reflection_test::Gauge, void, FIELDS(Level, Marks, Moods, Note, Held));

namespace reflection_test
{
TEST(Reflection, WritesBackWhatItReadsInDeclarationOrder)
{
    const std::string text = R"({"Name":"勇者\n\"A\"","Gold":9007199254740993,"default":-3,"Feeling":5,)"
                             R"("Place":{"x":1,"y":0.1,"z":-2.5},"Age":7,"Titles":{"2":"bold"},)"
                             R"("Bag":[{"Count":2},null,{"Count":1,"Edge":0.1,"$class":"reflection_test.Sword"}]})";
    Hero hero;
    FromJson(Parsed(text), hero);

    EXPECT_EQ(hero.Gold, 9007199254740993);
    EXPECT_TRUE(hero.Bag.at(2).As<Sword>());
    EXPECT_EQ(ToJson(hero).Dump(), text);
    EXPECT_EQ(ToJsonText(hero), text);
}

// The text written straight from a record is the tree's, number for number, also for what JSON cannot hold.
TEST(Reflection, WritesTheTreesTextWithoutTheTree)
{
    Gauge gauge;
    EXPECT_EQ(ToJsonText(gauge), ToJson(gauge).Dump());
    gauge = {.Level = -0.0,
             .Marks = {0.1f, 1e-7f, 3.4e38f, NAN, -INFINITY, 16777217.0f},
             .Moods = {{"b\t", Mood::Angry}, {"", Mood::Calm}},
             .Note = Parsed(R"({"a":[1,2.5,null,"\u0001"],"b":{}})"),
             .Held = New<Item>()};
    EXPECT_EQ(ToJsonText(gauge), ToJson(gauge).Dump());
    for (const double level : {std::nan(""), HUGE_VAL, 1e300, 123456789.125, 5e-324})
    {
        gauge.Level = level;
        gauge.Held = New<Sword>();
        EXPECT_EQ(ToJsonText(gauge), ToJson(gauge).Dump());
    }
    EXPECT_THAT(ToJsonText(gauge),
                testing::HasSubstr(R"("Held":{"Count":1,"Edge":0.1,"$class":"reflection_test.Sword"})"));
}

TEST(Reflection, KeepsDefaultsAndNamesThePlaceOfWhatDoesNotFit)
{
    std::vector<std::string> problems;
    std::vector<JsonProblemKind> kinds;
    JsonReader reader;
    reader.OnProblem = [&](const JsonProblem& problem) {
        problems.push_back(problem.Text);
        kinds.push_back(problem.Kind);
    };
    Hero hero;
    reader.Read(Parsed(R"({"Name":3,"default":300,"Feeling":"Angry","Place":[1,2,3],"Hat":1,)"
                       R"("Bag":[{"Count":1.5},{"$class":"reflection_test.Hero"},{"$asset":"x"}]})"),
                TypeOf<Hero>(), &hero);

    EXPECT_EQ(hero.Name, "nobody");
    EXPECT_EQ(hero.default_, -3);
    EXPECT_EQ(hero.Feeling, Mood::Angry);
    EXPECT_EQ(hero.Place, Vec3(1, 2, 3));
    EXPECT_FALSE(hero.Bag.at(1));
    using testing::HasSubstr;
    EXPECT_THAT(problems, testing::ElementsAre(HasSubstr("Name:"), HasSubstr("default:"), HasSubstr("no field Hat"),
                                               HasSubstr("Bag[0].Count:"), HasSubstr("Bag[1]:"), HasSubstr("Bag[2]:")));
    using enum JsonProblemKind;
    EXPECT_THAT(kinds, testing::ElementsAre(WrongKind, WrongKind, UnknownField, WrongKind, Unresolved, Unresolved));
}

TEST(Reflection, TakesANullOnlyForWhatMayBeAbsent)
{
    std::vector<std::string> problems;
    JsonReader reader;
    reader.OnProblem = [&](const JsonProblem& problem) { problems.push_back(problem.Text); };
    Hero hero;
    hero.Age = 3;
    reader.Read(Parsed(R"({"Name":null,"Gold":null,"Feeling":null,"Age":null,"Titles":null,"Bag":[null]})"),
                TypeOf<Hero>(), &hero);

    EXPECT_EQ(hero.Name, "nobody");
    EXPECT_FALSE(hero.Age);
    EXPECT_FALSE(hero.Bag.at(0));
    using testing::HasSubstr;
    EXPECT_THAT(problems, testing::ElementsAre(HasSubstr("Name:"), HasSubstr("Gold:"), HasSubstr("Feeling:")));

    // Held to what the writer writes, a null stands only for an optional, a shared record or a handle.
    problems.clear();
    reader.IsNullOnlyForAbsent = true;
    reader.Read(Parsed(R"({"Place":null,"Age":null,"Titles":null,"Bag":null})"), TypeOf<Hero>(), &hero);
    Gauge gauge;
    reader.Read(Parsed(R"({"Marks":null,"Moods":null,"Note":null,"Held":null})"), TypeOf<Gauge>(), &gauge);
    EXPECT_THAT(problems, testing::ElementsAre(HasSubstr("Place:"), HasSubstr("Titles:"), HasSubstr("Bag:"),
                                               HasSubstr("Marks:"), HasSubstr("Moods:")));
}

TEST(Reflection, ADeepCopySharesNoRecordAndKeepsItsClass)
{
    const Shared<Hero> hero = New<Hero>();
    hero->Name = "Ash";
    hero->Bag = {New<Sword>()};

    const Shared<Hero> copy = DeepCopy(hero);
    hero->Bag[0]->Count = 9;

    EXPECT_EQ(copy->Name, "Ash");
    EXPECT_EQ(copy->Bag.at(0).As<Sword>()->Count, 1);
}

TEST(Reflection, CreatesByNameOnlyWhatFitsTheBase)
{
    const ClassInfo& sword = *FindClass("reflection_test.Sword");
    const Shared<Item> item = sword.Create<Item>();

    EXPECT_EQ(&ClassOf(*item), &sword);
    EXPECT_EQ(SharedFrom(item.Get()), item);
    EXPECT_FALSE(sword.Create<Asset>());
    EXPECT_TRUE(sword.IsDerivedFrom(ClassOf<Object>()));
    EXPECT_FALSE(sword.IsDerivedFrom(sword));
    EXPECT_EQ(ClassOf<Hero>().Create<Named>()->Name, "nobody");
    // The check tells the screens' widgets apart by where their tables stand.
    EXPECT_TRUE(sword.SourceFile.ends_with("ReflectionTest.cpp")) << sword.SourceFile;
}

TEST(Json, RefusesWhatIsNotJson)
{
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("[1]x"), std::string(9999, '[')})
        EXPECT_FALSE(Json::Parse(text)) << text;
}

// Well-formed text nested far deeper than any record is refused whole, however few bytes and values it holds, so that
// nothing that walks a tree read from a file or a client recurses 100,000 deep.
TEST(Json, RefusesTextNestedBeyondItsDepth)
{
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(64)));
    EXPECT_FALSE(Json::Parse(nested(100000)));
}

// Every value counts against the bound, an array's or an object's besides what it holds, a key with its value.
TEST(Json, CountsEveryValueAgainstItsBound)
{
    const std::pair<std::string_view, size_t> counted[] = {
        {"0", 1}, {"[]", 1}, {R"("a")", 1}, {"[1,[2.5,{}],true,null]", 7}, {R"({"a":1,"b":{"c":[]}})", 4},
    };
    for (const auto& [text, count] : counted)
    {
        EXPECT_TRUE(Json::Parse(text, nullptr, count)) << text;
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error, count - 1)) << text;
        EXPECT_EQ(error, Json::TooManyValues) << text;
    }
    std::string error;
    EXPECT_FALSE(Json::Parse("[1,", &error, 10));
    EXPECT_NE(error, Json::TooManyValues) << "text that is no JSON is told so";
}

TEST(Json, EscapesWhatAStringCannotHoldAndReadsItBack)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", R"("")"},
        {"ベンチ", R"("ベンチ")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b\nc\rd\te", R"("a\\b\nc\rd\te")"},
        {std::string("\x01x\x1f", 3), R"("\u0001x\u001f")"},
        {"\"", R"("\"")"},
    };
    for (const auto& [text, written] : cases)
    {
        EXPECT_EQ(Json(text).Dump(), written);
        EXPECT_EQ(Json::Parse(written)->AsString(), text);
    }
}
// Long plain runs are looked at several bytes at once: an escape is found wherever it falls among them, and the bytes
// just beside those that need one (a space, '!', '[', ']', DEL and UTF-8) are copied as they are.
TEST(Json, FindsAnEscapeAtEveryPlaceOfALongString)
{
    const std::string plain = " ![]\x7f\xe3\x81\x82"
                              "abcdefghijklmnopq";
    const std::vector<std::pair<char, std::string>> escapes = {
        {'"', R"(\")"}, {'\\', R"(\\)"}, {'\n', R"(\n)"}, {'\x01', R"(\u0001)"}, {'\x1f', R"(\u001f)"}};
    EXPECT_EQ(Json(plain).Dump(), '"' + plain + '"');
    for (const auto& [letter, escaped] : escapes)
        for (size_t at = 0; at <= plain.size(); ++at)
        {
            const std::string text = plain.substr(0, at) + letter + plain.substr(at);
            ASSERT_EQ(Json(text).Dump(), '"' + plain.substr(0, at) + escaped + plain.substr(at) + '"') << at;
        }
}

// A written number is read back as the very same double or float, also where the nearest one is hard to find.
TEST(Json, NumbersComeBackBitForBit)
{
    std::vector<double> doubles = {-97570.19231092371,
                                   1.3927926388013963e-143,
                                   1.7161392603081718e+277,
                                   -387626.64652508684,
                                   0.1 + 0.2,
                                   5e-324,
                                   1.7976931348623157e308,
                                   0.0,
                                   -0.0};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        const double value = std::bit_cast<double>(random());
        doubles.push_back(std::isfinite(value) ? value : std::ldexp(static_cast<double>(random() >> 11), -40));
    }
    for (const double value : doubles)
    {
        const std::string text = Json(value).Dump();
        const double back = Json::Parse(text)->AsReal();
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value)) << text;
        const auto narrow = static_cast<float>(value);
        if (!std::isfinite(narrow))
            continue;
        const std::string narrowText = Json(narrow).Dump();
        ASSERT_EQ(std::bit_cast<uint32_t>(static_cast<float>(Json::Parse(narrowText)->AsReal())),
                  std::bit_cast<uint32_t>(narrow))
            << narrowText;
    }
    EXPECT_EQ(Parsed(R"([1e2,-3,18446744073709551615])").Items().at(0).AsReal(), 100.0);
    // A negative zero keeps its sign however it is spelt, and a whole zero stays whole.
    for (const char* text : {"-0", "-0e3", "-0.0"})
        EXPECT_TRUE(std::signbit(Json::Parse(text)->AsReal())) << text;
    EXPECT_EQ(Json::Parse("0")->GetKind(), Json::Kind::Integer);
    EXPECT_EQ(Json::Parse("-3")->AsInteger(), -3);
}

} // namespace reflection_test
