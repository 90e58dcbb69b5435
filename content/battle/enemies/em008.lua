-- The crab boss: it punches the nearest player, rolls at the farthest a turn after showing its arrow and rains
-- missiles; the water crab shuts players in bubbles and sweeps the arena with a wave, the wood crab leaves poison, the
-- dark crab drags, and the huge crab stands like a rock and answers only what touches it.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')
local shells = require('battle.em008.shells')

enemies.family {
    number = 8, name = 'キングクラブ', description = '矢印で転がる先を告げる大ガニ。\n甲羅の弱点を狙え。', race = 'CRUST', species = 'KARKINOS',
    is_boss = true, typed_kinds = true, kinds = { enemies.PLAIN, enemies.BIG },
    stats = {
        hp = 6000, atk = 340, defence = 70, speed = 1, weight = 2000, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
    },
    skills = { { power = 120 }, { power = 150 }, { magic = 80 }, { magic = 90 }, { magic = 60 }, { magic = 40 }, { power = 100 }, { magic = 30 }, { power = 180 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        punch = { like = 'smash', frames = 44, loop = false },
        scuttle = { like = 'run', frames = 20 },
        roll_s = { like = 'charge_s', frames = 30, loop = false },
        roll_l = { like = 'spin_l', frames = 20 },
        roll_e = { like = 'stamp', frames = 30, loop = false },
        missile_s = { like = 'raise', frames = 36, loop = false },
        missile_l = { like = 'charge_l', frames = 40 },
        missile_e = { like = 'throw', frames = 50, loop = false },
        blow_bubbles = { like = 'breath', frames = 60, loop = false },
        splash = { like = 'roar', frames = 60, loop = false },
        spit = { like = 'shoot', frames = 40, loop = false },
        mist = { like = 'cast', frames = 60, loop = false },
        turn_round = { like = 'hop', frames = 24, loop = false },
    }),
    body = function(model)
        return acts.body(model.Radius, acts.sphere(model.Radius * 0.35, { 0, model.Height * 0.3, -model.Radius * 0.5 }, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em008.flow')(enemy.body, enemy.radius) end,
    -- Its burn flickers low on the two flanks of its shell, so that its eyes on their stalks between them stay in sight,
    -- and so do the gauges over it when the camera comes close.
    model_setup = {
        FireVfxAttach = obj('JointAttach') { List = { { JointName = 'Chest', Offset = { 1.4, -0.15, -0.3 } }, { JointName = 'Chest', Offset = { -1.4, -0.15, -0.3 } } } },
        BurnScale = 0.75,
    },
    setup = {
        Blown = 300, AngerHpBorder = 0.7, AngerGaugeMax = 0.1,
        AdjustParam = obj('Em008AdjustParam') {
            DownRolling = 1, DownMissile = 1, DamageRateDown = 1.5, MissileDelay = 6, MissileInitRange = 2, MissileMaxRange = 1.6,
            MissileRangeDark = 3, MissileNum = 21, MissileNumN = 20, MissileTurn = 3, MissileNumAnger = 20, MissileNumAngerN = 16,
            MissileTurnAnger = 2, BlankTurn = 1, MissileSize = 1, BeSeriousHpRatioWater = 0.3,
        },
    },
    effects = {
        'efp_attackrange_00', 'efp_attackrangered_00', 'efp_attackrangeyellow_00', 'efp_flyingarrow_00', 'efp_bossbackward_00', 'efp_em004downfw_00',
        'efp_spark_00', 'efp_wnd01_24', 'efp_em008spin_00', 'efp_bigbubble_01', 'efp_em008splash_00', 'efp_em008splash_01', 'efp_em008splash_02',
    },
    bundle = { OptionalAssets = { asset('battle/em/em008_poison_pool.asset', shells.poison_pool) } },
}
