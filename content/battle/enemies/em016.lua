-- The fire wyrm: it flies, breathes fire from its head and leaves the arena burning.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')
local shells = require('battle.em016.shells')

enemies.family {
    number = 16, name = 'ファイアワイアーム', description = '炎の息で闘技場を焼く飛竜。\n燃え残る火に気をつけろ。', race = 'DRAGON', species = 'WYVERN',
    is_boss = true, elements = { 1, 4 },
    stats = {
        hp = 6500, atk = 400, defence = 60, speed = 1, weight = 2000, knock_down_max = 40,
        stun_resist = 60, burning_resist = 100, freeze_resist = 40, poison_resist = 40,
    },
    skills = { { power = 120 }, { magic = 45 }, { magic = 30 }, { magic = 90 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        glide = { like = 'run', frames = 24 },
        chomp = { like = 'bite', frames = 62 },
        rise = { like = 'jump', frames = 40 },
        hover = { like = 'breath_l', frames = 40 },
        land = { like = 'dash_e', frames = 24 },
        turn_s = { like = 'charge_s', frames = 30 },
    }),
    joints = { Chest = node('Neck') {} },
    body = function(model)
        return acts.body(model.Radius, acts.sphere(model.Radius * 0.45, -model.Radius * 0.85, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em016.flow')(enemy.body) end,
    setup = { Blown = 300, AdjustParam = obj('Em016AdjustParam') { DamageWallPowerRate = 1, DamageWallMagicRate = 1 } },
    effects = { 'efp_attackrange_00', 'efp_squarerange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_emremainingburning_00', 'efp_emwnd01_06', 'efp_em016_aura_fire', 'efp_em016_aura_light' },
    -- The challenge's wyrm leaves a wall of fire where its shots strike the arena's edge.
    bundle = { OptionalAssets = { asset('battle/em/em016_fire_pool.asset', shells.fire_pool) }, OptionalBundleNames = { 'om0701' } },
}
