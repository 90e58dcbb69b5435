-- The helmet crab: it punches, presses those who crowd it, jumps onto the nearest and rolls at the farthest after its
-- arrow; at the end of its anger it goes to the middle and strikes the floor with its helmet, hardest up close, and
-- lies dazed a turn; as its life falls it calls back the little crabs that it has lost.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')

local DASH_PUNCH, ROLLING, FLYING_BODYPRESS = 'DASH_PUNCH', 'ROLLING', 'FLYING_BODYPRESS'
local LITTLE_CRAB = 33 -- the family of its minions

-- Its minions by element: plain little crabs for the plain helmet crab, elite ones for the elite.
local function minions(kind)
    local rows = {}
    for element = 1, 5 do
        rows[element] = {
            BossEnemyId = 4600 + kind * 10 + element,
            MinionEnemyAssetBundle = ('em%03d_%d%d'):format(LITTLE_CRAB, kind, element), MinionEnemyId = LITTLE_CRAB * 100 + kind * 10 + element,
        }
    end
    return rows
end

local function tuning(kind, fields)
    return obj('Em046AdjustParam')(merge({
        AtomicHead = { SignRadius = 6, MaxDamageRange = 2, MaxDamageRate = 1.8, MinDamageRange = 6, MinDamageRate = 0.6 },
        CallMinion = {
            CallMinionsTable = minions(kind), DefaultMinionEnemyAssetBundle = ('em%03d_%d1'):format(LITTLE_CRAB, kind),
            DefaultMinionEnemyId = LITTLE_CRAB * 100 + kind * 10 + 1,
            MinionAppearPositionList = { { -0.55, 0.45 }, { 0.55, 0.45 } },
        },
        AI = { Pattern = { DASH_PUNCH, ROLLING, DASH_PUNCH, FLYING_BODYPRESS }, UseBodypressRange = 3, UseBodypressTargetCount = 2, CallMinionsHpRatio = { 0.75, 0.5, 0.25 } },
    }, fields))
end

-- Each element's boss loads the minions of its own element with it, the plain and the elite.
local function minion_bundles()
    local by_element = {}
    for element = 1, 5 do
        local function bundle(kind) return ('em%03d_%d%d'):format(LITTLE_CRAB, kind, element) end
        by_element[element] = { bundle = { OptionalBundleNames = { bundle(enemies.PLAIN), bundle(enemies.ELITE) } } }
    end
    return by_element
end

local setup = { Blown = 300, AngerHpBorder = 0.7, AngerGaugeMax = 0.1, AngerTurnNum = 3 }

enemies.family {
    number = 46, name = 'ヘルムクラブ', description = '兜の頭で床を打つ大ガニ。\n怒りの終わりに中央へ来る。', race = 'CRUST', species = 'KARKINOS',
    is_boss = true, typed_kinds = true, kinds = { enemies.PLAIN, enemies.ELITE },
    stats = {
        hp = 6400, atk = 350, defence = 80, speed = 1, weight = 2000, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
    },
    skills = { { power = 120 }, { power = 130 }, { power = 100 }, { power = 150 }, { power = 140 } }, -- see the flow's `skills`
    motions = merge(bosses.motions, {
        scuttle = { like = 'run', frames = 20 },
        punch = { like = 'smash', frames = 60, loop = false },
        press = { like = 'stamp', frames = 50, loop = false },
        jump_press = { like = 'jump', frames = 60, loop = false },
        roll_s = { like = 'charge_s', frames = 30, loop = false },
        roll_l = { like = 'spin_l', frames = 20 },
        roll_e = { like = 'stamp', frames = 30, loop = false },
        head_s = { like = 'raise', frames = 36, loop = false },
        head_l = { like = 'charge_l', frames = 40 },
        head = { like = 'smash', frames = 60, loop = false },
        call = { like = 'roar', frames = 70, loop = false },
    }),
    body = function(model)
        return acts.body(model.Radius, acts.sphere(model.Radius * 0.35, { 0, model.Height * 0.3, -model.Radius * 0.5 }, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em046.flow').flow(enemy.body, enemy.radius) end,
    setup = merge(setup, { AdjustParam = tuning(enemies.PLAIN) }),
    by_kind = {
        -- The elite calls three at a time, at more steps of its life, and rolls and jumps more often.
        [enemies.ELITE] = {
            setup = merge(setup, {
                AdjustParam = tuning(enemies.ELITE, {
                    AI = { Pattern = { DASH_PUNCH, ROLLING, FLYING_BODYPRESS, ROLLING, DASH_PUNCH }, UseBodypressRange = 3.5, UseBodypressTargetCount = 2, CallMinionsHpRatio = { 0.8, 0.6, 0.4, 0.2 } },
                }),
            }),
        },
    },
    by_element = minion_bundles(),
    effects = {
        'efp_attackrange_00', 'efp_flyingarrow_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_down_01', 'efp_spark_00', 'efp_em008spin_00',
        'efp_sammonsk_00', 'efp_em046call_00', 'efp_em046head_00',
    },
}
