/*
 * Holds the cast in the packed server tables against a list written out in this source, in both
 * directions: a packed hero must be listed with the same skills in the same slots, and a listed
 * hero must still be packed. Differences are reported with checks that let the test go on, so one
 * run names them together. Where a hero is new or changed, the message ends with the finished row
 * to paste into the list.
 */
#include "server/PackedServerTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace starting_skills_test
{

using Skills = std::vector<int>;

// What each hero brings when a player draws it, slot by slot (a skill's id times ten plus its level). A player keeps
// what the hero brought at the draw, so a change here parts those who drew the hero before it from those who draw it
// after. Change this list only on purpose, together with the content that gives the hero its skills.
const std::map<int, Skills> Released = {
    {1, {10001, 10021, 10031, 10061}},
    {2, {10281, 10271, 10261, 10181}},
    {3, {20021, 20041, 20071, 20131}},
    {4, {20221, 20151, 20141, 20131}},
    {5, {30011, 30021, 30111, 30121}},
    {6, {30211, 30191, 30141, 30151}},
    {7, {40001, 40111, 40341, 40361}},
    {8, {40111, 40001, 40271, 40371}},
    {9, {50001, 50031, 50041}},
    {10, {50041, 50031, 50001}},
    {11, {60191}},
    {12, {60191}},
    {13, {70101, 70121, 70131}},
    {14, {70131, 70121, 70101}},
    {15, {10331, 20071, 50141}},
    {16, {20081, 20091, 20101, 20191}},
    {17, {10011, 10041, 10051, 10101}},
    {18, {10111, 10121, 10131, 10161}},
    {19, {10211, 10231, 10241, 10311}},
    {20, {10321, 10331, 10171, 10221}},
    {21, {10071, 10141, 10201, 10301}},
    {22, {30001, 30031, 30041, 30051}},
    {23, {40011, 40061, 40071, 40091}},
    {24, {40101, 40141, 40181, 40221}},
    {25, {50011, 50021, 50051, 50071}},
    {26, {60001, 60011, 60021, 60031}},
    {27, {60041, 60051, 60061, 60071}},
    {28, {60081, 60091, 60101, 60111}},
    {29, {60121, 60131, 60141, 60151}},
    {30, {60161, 60171, 60181}},
    {31, {70001, 70011, 70021, 70031}},
    {32, {70041, 70051, 70061, 70071}},
    {33, {50141, 50161, 50171, 50191}},
    {34, {70081, 70091, 70141, 70151}},
    {35, {30061, 30071, 30081, 30091}},
    {36, {30101, 30131, 30161, 30181}},
    {37, {30201, 30171}},
    {38, {70111, 70161, 70171, 70181}},
    {39, {50201, 50221, 50061, 50081}},
    {40, {20001, 20011, 20031, 20051}},
    {41, {20061, 20111, 20121, 20161}},
    {42, {20171, 20181, 20201, 20211}},
    {43, {20231}},
    {44, {50101, 50111, 50121, 50181}},
    {45, {50091, 50151, 50131, 50211}},
    {46, {40021, 40031, 40041, 40051}},
    {47, {40081, 40121, 40131, 40191}},
    {48, {40211, 40241, 40311, 40151}},
    {49, {40161, 40201, 40231, 40251}},
    {50, {40261, 40281, 40291, 40301}},
    {51, {40321, 40331, 40351, 40171}},
    {52, {70191, 70201, 70211, 70221}},
    {53, {10081, 10151, 10291, 10091}},
    {54, {10191, 10251}},
    {55, {70231, 70241}},
    {177, {30211, 30191, 30171, 30151}},
};

// Writes a hero the way Released spells it, so that the text from a failure can be pasted in
// unchanged: hero 11 with the one skill 60191 becomes {11, {60191}}, with its closing comma.
std::string Row(int identity, const Skills& skills)
{
    std::ostringstream row;
    row << "{" << identity << ", {";
    for (std::size_t slot = 0; slot < skills.size(); ++slot)
        row << (slot ? ", " : "") << skills[slot];
    row << "}},";
    return row.str();
}

// Which skills one list holds that the other does not, or holds in another slot.
std::string Moves(const Skills& released, const Skills& packed)
{
    // Slots are compared by position, so two skills that trade places count as two changes. From
    // {50001, 50031} to {50031} it writes " slot 1: 50001 -> 50031; slot 2: 50031 -> empty;".
    std::ostringstream moves;
    for (std::size_t slot = 0; slot < std::max(released.size(), packed.size()); ++slot)
    {
        // Zero stands for a slot past the end of the shorter list. The loop runs to the longer
        // length, so that a skill added at the end is told as well as one dropped from it.
        const int was = slot < released.size() ? released[slot] : 0, now = slot < packed.size() ? packed[slot] : 0;
        if (was != now)
            moves << " slot " << slot + 1 << ": " << (was ? std::to_string(was) : "empty") << " -> "
                  << (now ? std::to_string(now) : "empty") << ";";
    }
    return moves.str();
}

TEST(StartingSkills, EveryHeroStartsWithWhatItWasReleasedWith)
{
    const PackedServerTables packed;
    // Both messages below end with this hint and then the row, so it has to stop right before the
    // place where the row goes.
    const char* update =
        "\n  If this is meant, change the hero's row of Released in tests/server/StartingSkillsTest.cpp to ";
    // Gathers the identities met in the packed rows for the check after the loop; the skills
    // stored with them are not read again.
    std::map<int, Skills> seen;
    for (const server::CharacterRow& hero : packed.Tables.Characters)
    {
        seen[hero.identity_id] = hero.skill_ids;
        const auto released = Released.find(hero.identity_id);
        if (released == Released.end())
            ADD_FAILURE() << "hero " << hero.identity_id << " is not in the list of what heroes start with" << update
                          << Row(hero.identity_id, hero.skill_ids);
        else if (released->second != hero.skill_ids)
            ADD_FAILURE() << "hero " << hero.identity_id
                          << "'s starting skills changed:" << Moves(released->second, hero.skill_ids) << update
                          << Row(hero.identity_id, hero.skill_ids);
    }
    // The loop above walks the packed heroes and so cannot notice one that has gone. This one
    // walks the list instead.
    for (const auto& [identity, skills] : Released)
        EXPECT_TRUE(seen.contains(identity)) << "hero " << identity << " was released but is no longer in the cast";
}

} // namespace starting_skills_test
