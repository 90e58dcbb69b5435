-- The elemental drake, the first boss.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')
local shells = require('battle.em023.shells')

local VERY_HARD, CHALLENGE, RAID = 2303, 2305, 2306 -- appear types

local function ice(appear_type, fields) return merge({ AppearType = appear_type }, fields) end

-- The effects that its code plays by name.
local effects = {
    'efp_attackrange_00', 'efp_squarerange_00', 'efp_squarerange_01', 'efp_emstamp_001', 'efp_bossbackward_00', 'efp_em004downfw_00',
    'efp_em023_11', 'efp_em023_12', 'efp_em023_13', 'efp_em023_14', 'efp_poisonpool_00',
    'efp_emremainingburning_00', 'efp_emwnd01_06', 'efp_wnd01_06',
    'efp_ice_03', 'efp_ice_05', 'efp_ice_07', 'efp_icelite_05', 'efp_icelite_07',
    'efp_icepuck_00', 'efp_icicle_00', 'efp_icicle_01', 'efp_icicle_02',
}

enemies.family {
    number = 23, name = 'ドレイク', description = '星のかけらを呑み込んだ竜。\n宿した属性で戦い方が変わる。', race = 'DRAGON', species = 'DRAKE',
    is_boss = true, elements = { 1, 2, 3, 4 },
    stats = {
        hp = 6000, atk = 380, defence = 60, speed = 1, weight = 2000, knock_down_max = 60,
        stun_resist = 60, burning_resist = 40, freeze_resist = 60, poison_resist = 40,
    },
    skills = { { power = 120 }, { power = 60 }, { power = 110 }, { magic = 100 }, { magic = 40 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        gallop = { like = 'run', frames = 26 },
        chomp = { like = 'bite', frames = 62 },
        hurl = { like = 'throw', frames = 66 },
        burst = { like = 'stamp', frames = 90 },
        backdrop = { like = 'down', frames = 52 },
        storm = { like = 'roar', frames = 130 },
    }),
    joints = { Tail = node('Tail_05') { Position = { 0, 0, -0.6 } }, Chest = node('Neck') {} },
    body = function(model)
        return acts.body(model.Radius, acts.sphere(model.Radius * 0.45, -model.Radius * 0.85, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em023.flow')(enemy.body) end,
    setup = {
        Blown = 300,
        AdjustParam = obj('Em023AdjustParam') {
            IceParams = {
                ice(0),
                ice(VERY_HARD, { IceBallNum = 2, AttackWhenWakeup = true }),
                ice(CHALLENGE, { IceBallNum = 3, SleepHPRatio = 0.4, AttackWhenWakeup = true }),
                ice(RAID, { IceBallNum = 2, IceBallHPRatio = 0 }),
            },
        },
    },
    effects = effects,
    bundle = { OptionalAssets = { asset('battle/em/em023_poison_pool.asset', shells.poison_pool), asset('battle/em/em023_fire_pool.asset', shells.fire_pool) } },
}
