-- The light dragon: it flashes behind a barrier that only smashes break, and shows its dark side once it is angry.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')

enemies.family {
    number = 24, name = 'ホーリードラゴン', description = '光の障壁に守られた聖竜。\n閃光からは目をそらせ。', race = 'DRAGON', species = 'WYVERN',
    is_boss = true, elements = { 4 },
    stats = {
        hp = 7000, atk = 410, defence = 60, speed = 1, weight = 2000, knock_down_max = 300,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
    },
    skills = { { power = 120 }, { magic = 70 }, { magic = 40 }, { magic = 35 }, { magic = 150 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        glide = { like = 'run', frames = 24 },
        chomp = { like = 'bite', frames = 62 },
        rise = { like = 'jump', frames = 40 },
        hover = { like = 'breath_l', frames = 40 },
        land = { like = 'dash_e', frames = 24 },
        turn_s = { like = 'charge_s', frames = 30 },
        turn_e = { like = 'dash_e', frames = 12 },
    }),
    body = function(model)
        return acts.body(model.Radius, acts.sphere(model.Radius * 0.45, -model.Radius * 0.85, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em024.flow')(enemy.body) end,
    setup = { Blown = 300 },
    effects = {
        'efp_attackrange_00', 'efp_squarerange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_em024_03', 'efp_em024_04',
        'efp_em024_07', 'efp_em024_08', 'efp_em024_09', 'efp_em024shine_00', 'efp_barrierbreak_00',
        'efp_dragonbeam_00', 'efp_dragonbeam_01', 'efp_dragonbeam_10', 'efp_dragonbeam_11',
    },
}
