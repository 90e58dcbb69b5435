-- The skeleton lord: it calls skeletons between turns, one more each time, and from 70 % of its life seizes one to
-- eat for strength or to throw at the farthest player; a skeleton carrying bombs blows up in its mouth.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')

local HARD, CHALLENGE = 2101, 2102 -- its appear types
-- The skeletons that it calls: the plain dark one, the plain light one and the dark elite.
local DARK_SKELETON, LIGHT_SKELETON, ELITE_SKELETON = 1005, 1004, 1025

-- One row per way of appearing: the hard lord calls more at a time and more elites; the challenge lord calls every
-- turn and grows stronger from what it eats.
local function row(fields)
    return merge({
        SummonNumFirst = 2, SummonNumMax = 5, SummonInterval = 2, EliteRate = 0.1, LightRate = 0.3,
        DamageUpPer = 30, DamageUpTurn = 2, PowerUpPerElite = 50, PowerUpTurnElite = 3,
    }, fields)
end

enemies.family {
    number = 21, name = 'スケルトンロード', description = '骸骨を呼び出す骸骨の王。\n呼んだ骸骨を食らい、投げつける。', race = 'UNDEAD', species = 'SKELETON_KING',
    is_boss = true,
    stats = {
        hp = 6800, atk = 370, defence = 70, speed = 1, weight = 1600, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 100,
    },
    skills = { { power = 130 }, { power = 150 }, { power = 120 }, { power = 80 }, { power = 10 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        run = { like = 'run', frames = 32 },
        atk = { like = 'slash', frames = 48, loop = false },
        sweep = { like = 'spin', frames = 56, loop = false },
        grab = { like = 'raise', frames = 36, loop = false },
        hold = { like = 'charge_l', frames = 40 },
        throw = { like = 'throw', frames = 56, loop = false },
        eat = { like = 'cast_l', frames = 140, loop = false },
        summon = { like = 'cast', frames = 90, loop = false },
    }),
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.4, model.Radius * 0.6, { Weak = true, WeakId = 'ID01' })) end,
    flow = function(enemy) return require('battle.em021.flow')(enemy.body) end,
    setup = {
        Blown = 240,
        AdjustParam = obj('Em021AdjustParam') {
            SummonId = { { ParentId = 0, DarkId = DARK_SKELETON, LightId = LIGHT_SKELETON, EliteId = ELITE_SKELETON } },
            Difficulty = {
                row {},
                row { AppearType = HARD, SummonNumFirst = 3, SummonNumMax = 6, EliteRate = 0.2 },
                row { AppearType = CHALLENGE, SummonNumFirst = 3, SummonNumMax = 8, SummonInterval = 1, EliteRate = 0.2, LightRate = 0.2, DamageUpPer = 50, PowerUpPerElite = 80 },
            },
        },
    },
    effects = { 'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_down_01', 'efp_sammonsk_00', 'efp_em021eatup_00', 'efp_em021eatup_01', 'efp_em021sword_00' },
    bundle = { OptionalBundleNames = { 'em010_05', 'em010_04', 'em010_25' } },
}
