/*
 * Holds the bolt patterns as constant tables, and builds the targeted ones by adding a bolt per
 * player to a copy of the plain ring.
 */
#include "battle/enemy/boss/em023/Em023Lightning.h"

namespace Em023Lightning
{
namespace
{
Pattern WithTargets(Pattern pattern)
{
    int player = 0;
    // The bolts go to players 0 to 3 in turn. Their length is not used, since a targeted bolt
    // falls on the player's own place.
    for (const int delay : {35, 85, 90, 100})
        pattern.push_back({.len = 1, .delay = delay, .target = player++});
    return pattern;
}
} // namespace

const Pattern lightning_circle2{{3, 30, 60},  {6, 40, 270}, {5, 50, 10},     {4, 70, 300}, {5.5f, 80, 160},
                                {6, 90, 110}, {7, 55, 50},  {5.5f, 75, 230}, {3, 95, 200}, {7, 100, 330}};
const Pattern lightning_circle3{{5, 30, 340}, {6, 40, 150}, {6, 50, 50}, {4, 60, 100}, {4, 70, 240}, {5, 80, 300}};
// Has to stand below lightning_circle3: the tables are initialized from top to bottom, and this
// one copies the other.
const Pattern lightning_circle3_target = WithTargets(lightning_circle3);
const Pattern lightning_circle4{{6, 30, 0}, {6, 40, 130}, {4, 50, 70}, {5, 60, 170}, {4, 70, 250}, {5, 80, 320}};
const Pattern lightning_circle4_target = WithTargets(lightning_circle4);
// The values are length, delay, angle and target. In {7, 35, 50, 0} the target makes length and
// angle idle.
const Pattern lightning_special{{3, 30, 60},    {6, 40, 270},       {5, 50, 10},     {4, 70, 300},
                                {6, 90, 110},   {7, 55, 50},        {5.5f, 75, 230}, {3, 95, 200},
                                {7, 35, 50, 0}, {5.5f, 85, 230, 1}, {3, 60, 200, 2}, {7, 100, 330, 3}};
} // namespace Em023Lightning
