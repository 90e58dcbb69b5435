-- The wyvern: it bites twice on the ground and takes off; in the air blows do little to it, and after two dashes it
-- breathes by its element over a circle that it shows a turn ahead, then may land. Arrows bring it down the sooner.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')

local NO_COMBO, FIERCE = 301, 302 -- its appear types
local FLIGHT_HEIGHT = 1.8 -- how high its body rides while it flies

enemies.family {
    number = 3, name = 'ワイバーン', description = '空と地を行き来する飛竜。\n空にいる間は矢で落とせ。', race = 'DRAGON', species = 'WYVERN',
    is_boss = true,
    stats = {
        hp = 6600, atk = 360, defence = 70, speed = 1, weight = 1800, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
    },
    skills = { { power = 130 }, { power = 90 }, { power = 150 }, { magic = 140 }, { magic = 90 }, { magic = 50 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        run = { like = 'run', frames = 30 },
        bite = { like = 'bite', frames = 44, loop = false },
        spin = { like = 'spin', frames = 40, loop = false },
        take_off = { like = 'jump', frames = 40, loop = false },
        land = { like = 'dash_e', frames = 30, loop = false },
        fw_fly = { like = 'breath_l', frames = 40 },
        flap = { like = 'tackle', frames = 36, loop = false },
        breath_s = { like = 'charge_s', frames = 30, loop = false },
        breath = { like = 'breath', frames = 80, loop = false },
    }),
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.45, -model.Radius * 0.85, { Weak = true, WeakId = 'ID01' })) end,
    -- Its count stands over its head whenever it is on the ground, standing or down, and over its body risen into the
    -- air while it flies (see `em003::FlightHeight`).
    markers = function(model) return model.Height + FLIGHT_HEIGHT + 0.2, model.Height + 0.2 end,
    flow = function(enemy) return require('battle.em003.flow')(enemy.body) end,
    setup = {
        Blown = 240,
        AdjustParam = obj('Em003AdjustParam') {
            Difficulty = {
                { AppearType = NO_COMBO, UseFlapBreathCombo = false },
                { AppearType = FIERCE, SpinAttackHPRatio = 0.9, MeleeDamageCutRateInFlying = 0.9, KnockDownCutRateInLand = 0.8 },
            },
        },
    },
    effects = {
        'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_down_01', 'efp_em003rush_00', 'efp_em003breath_02',
        'efp_em003bite_00', 'efp_em003bite_01', 'efp_em003bite_02', 'efp_em003bite_03', 'efp_em003bite_04', 'efp_em003bite_05',
    },
}
