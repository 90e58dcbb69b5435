-- The basilisk: it bites in front, lashes behind, rolls among the crowd and spits poison. A wood one plants mushrooms
-- that turn to poison, inhales them and goes berserk; a fire one stands in a flame barrier among bomber rocks, which
-- only those rocks break, and sweeps the arena with hell fire when it is low behind it.
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')

local function at(...)
    local rows = {}
    for _, joint in ipairs { ... } do rows[#rows + 1] = { JointName = joint, Radius = 0.5 } end
    return obj('JointAttach') { List = rows }
end

local family = {
    number = 36, name = 'バジリスク', description = '毒の息を吐く大トカゲ。\n宿した属性で毒茸か爆弾岩を操る。', race = 'DRAGON', species = 'GECKO',
    is_boss = true, elements = { 3 },
    stats = {
        hp = 7200, atk = 380, defence = 60, speed = 1, weight = 2000, knock_down_max = 60,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 100,
    },
    skills = { { power = 120 }, { power = 110 }, { power = 90 }, { magic = 70 }, { magic = 130 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        crawl = { like = 'run', frames = 24 },
        chomp = { like = 'bite', frames = 62 },
        lash = { like = 'spin', frames = 48 },
        coil = { like = 'spin_l', frames = 60, loop = false },
        plant = { like = 'stamp', frames = 120 },
        inhale = { like = 'breath', frames = 160 },
        flare = { like = 'roar', frames = 160 },
        throw = { like = 'throw', frames = 90 },
        breath3 = { like = 'breath', frames = 110 },
    }),
    body = function(model)
        return require('battle.acts').body(model.Radius, require('battle.acts').sphere(model.Radius * 0.45, model.Radius * 0.9, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em036.flow')(enemy.body, 'wood') end,
    setup = {
        Blown = 300, BgCollisionOfsZ = 0,
        AdjustParam = obj('Em036AdjustParam') {
            PoisonVfxAttachLv3 = at('Head', 'Chest', 'Waist'), FlameBarrierVfxAttach = at('Chest', 'Waist', 'Tail'),
            FireParam = { BarrierHitPoint = 3, BarrierHitPointHard = 5, SetRocksNum = 5, SetRocksNumAround = 8, FrensyHpRatio = 0.3 },
        },
    },
    effects = {
        'efp_attackrange_00', 'efp_squarerange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_em004rush_00', 'efp_em024_03',
        'efp_basiliskguard_00', 'efp_barrierbreak_00', 'efp_firelite_00', 'efp_poisonsmoke_00', 'efp_poisonsmoke_01', 'efp_poisonpool_00',
        'efp_em012_mist', 'efp_em036_ball', 'efp_em036_breath', 'efp_wnd01_62', 'efp_wnd01_63', 'efp_wnd01_64', 'efp_wnd01_65',
    },
    bundle = { OptionalAssets = { asset_ref('battle/om/om0901_om_bundle.asset') } },
    -- The fire basilisk keeps bomber rocks instead of mushrooms, and thinks by its own graph.
    by_element = {
        [1] = {
            flow = function(enemy) return require('battle.em036.flow')(enemy.body, 'fire') end,
            bundle = { OptionalAssets = { asset_ref('battle/om/om0903_om_bundle.asset') } },
        },
    },
}
family.elements = { 1, 3 }

enemies.family(family)
