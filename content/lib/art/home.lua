-- The models of the screens outside battle, with the controllers that HomeCharacter and HomeEnemy drive.
local cast = require('art.cast')
local models = require('art.models')
local motions = require('art.motions')
local vistas = require('art.places.vistas')
local s = require('art.shapes')

local home = {}

local FADE = 0.2

local function state(rig, name, motion, transitions, loop)
    return { Name = name, Clip = motions.clip(rig, motion, nil, loop), Transitions = transitions }
end

local function on(parameter, target, mode) return { To = target, Duration = FADE, Conditions = { { Parameter = parameter, Mode = mode } } } end
local function afterwards(target) return { To = target, Duration = FADE, ExitTime = 0.95 } end

local function controller(parameter_types, states, from_any)
    local parameters = {}
    for name, kind in pairs(parameter_types) do parameters[#parameters + 1] = { Name = name, Type = kind } end
    return obj('AnimatorController') { Parameters = parameters, States = states, AnyStateTransitions = from_any, WriteDefaults = true }
end

local function stand_or_walk(rig, standing)
    return { state(rig, 'Stand', standing, { on('IsWalk', 'Walk') }), state(rig, 'Walk', 'walk', { on('IsWalk', 'Stand', 'IfNot') }) }
end

local CHARACTER_PARAMETERS = { Special = 'Int', IsWalk = 'Bool', Personality = 'Int', Action = 'Int', IsAction = 'Trigger', index = 'Int' }

local function own_controller()
    local states = concat(stand_or_walk('humanoid', 'rest'), { state('humanoid', 'Action', 'pose', { afterwards('Stand') }) })
    return controller(CHARACTER_PARAMETERS, states, { on('IsAction', 'Action') })
end

-- The three groups of the shared controller. A gesture is { trigger, motion }; a lasting one is
-- { name, the triggers that begin, continue and end it, motion }.
local GROUPS = {
    {
        name = 'Man', suffix = '_xxx_xxxx_x', breathe = 'pl01_1008',
        gestures = { { 'pl01_1029', 'stretch' }, { 'pl01_1025', 'raise' }, { 'pl01_1027', 'pose' } },
        lasting = { { 'Rove', 'pl01_1011', 'pl01_1012', 'pl01_1013', 'look_about' }, { 'CrossArms', 'pl01_1018', 'pl01_1019', 'pl01_1020', 'hands_on_hips' } },
    },
    {
        name = 'Woman', suffix = '_xxx_xxxx_f', breathe = 'pl01_1009',
        gestures = { { 'pl01_1014', 'stretch' }, { 'pl01_1036', 'yawn' }, { 'pl01_1026', 'jump' }, { 'pl01_1028', 'curtsy' } },
        lasting = {
            { 'RestChin', 'pl01_1030', 'pl01_1031', 'pl01_1032', 'ponder' }, { 'WaveHand', 'pl01_1021', 'pl01_1022', 'pl01_1023', 'wave' },
            { 'OverswingHand', 'pl01_1037', 'pl01_1038', 'pl01_1039', 'cheer' },
        },
    },
    {
        name = 'Big', suffix = '_xxx_xxxx_m', breathe = 'pl02_1010', gestures = { { 'pl02_1024', 'roar' } },
        lasting = { { 'CrossArms', 'pl02_1015', 'pl02_1016', 'pl02_1017', 'hands_on_hips' }, { 'RotateShoulder', 'pl02_1033', 'pl02_1034', 'pl02_1035', 'look_about' } },
    },
}

local function shared_controller()
    local parameters, entry = merge(CHARACTER_PARAMETERS), state('humanoid', 'Entry', 'rest', {})
    local states = { entry }
    for _, group in ipairs(GROUPS) do
        local base = state('humanoid', group.name .. '.' .. group.breathe .. group.suffix, 'rest', {})
        local function add(trigger, added)
            parameters[trigger] = 'Trigger'
            table.insert(base.Transitions, on(trigger, added.Name))
            table.insert(states, added)
        end
        parameters[group.breathe] = 'Trigger'
        table.insert(entry.Transitions, merge(on(group.breathe, base.Name), { Duration = 0 }))
        table.insert(states, base)
        for _, gesture in ipairs(group.gestures) do
            add(gesture[1], state('humanoid', group.name .. '.' .. gesture[1], gesture[2], { afterwards(base.Name) }))
        end
        for _, action in ipairs(group.lasting) do
            parameters[action[4]] = 'Trigger'
            add(action[2], state('humanoid', action[1] .. '.' .. action[3] .. group.suffix, action[5], { on(action[4], base.Name) }))
        end
    end
    return controller(parameters, states)
end

function home.character(id, animator_controller)
    local function holder(name) return node(name) { Id = name } end
    return node(id) {
        obj('HomeCharacter') { WeaponHolder = { node_ref('RightHolder'), node_ref('LeftHolder'), node_ref('RightHolder') } },
        obj('Animator') { Controller = animator_controller },
        models.figure(models.hero(id), { R_Weapon = holder('RightHolder'), L_Weapon = holder('LeftHolder') }), vistas.shadow(1.4),
    }
end

function home.enemy(id)
    local model = models.enemy(id)
    local states = concat(stand_or_walk(model.Rig, 'fw'), { state(model.Rig, 'Action', 'roar', { afterwards('Stand') }) })
    return node(id) {
        obj('HomeEnemy') {}, obj('Animator') { Controller = controller({ IsWalk = 'Bool', Action = 'Trigger' }, states, { on('Action', 'Action') }) },
        models.figure(model), vistas.shadow(2.4 * model.Radius),
    }
end

-- A shopkeeper who looks like one of the heroes, and does the two motions when asked, the first also now and then.
function home.other(name, hero_id, action, sub_action)
    local idle = state('humanoid', 'Idle', 'rest', { on('Action', 'Action'), on('SubAction', 'SubAction') })
    idle.Behaviours = { obj('HomeAbsEm') { IsActionEnable = true, ActionProbability = 0.004 } }
    local states = { idle, state('humanoid', 'Action', action, { afterwards('Idle') }), state('humanoid', 'SubAction', sub_action, { afterwards('Idle') }) }
    return node(name) {
        obj('HomeOther') {}, obj('Animator') { Controller = controller({ Position = 'Int', Action = 'Trigger', SubAction = 'Trigger' }, states) },
        models.figure(models.hero(hero_id)), vistas.shadow(1.4),
    }
end

-- The picture book shows a weapon between its title and its sliders: a long weapon is made smaller to fit, and the
-- middle of each stands at the same height.
local BOOK_WEAPON_MIDDLE, BOOK_WEAPON_HALF = 0.43, 0.66

local function book_weapon(weapon)
    local middle, half = table.unpack(cast.weapon_frames[weapon.kind])
    local scale = s.tidy(math.min(1, BOOK_WEAPON_HALF / half))
    return node('Fit') {
        Position = { 0, s.tidy(BOOK_WEAPON_MIDDLE - scale * middle), 0 }, Scale = { scale, scale, scale },
        obj('MeshRenderer') { Mesh = models.weapon(weapon.id).Mesh },
    }
end

-- Declares everything under home_model/, and the shared controller.
function home.declare_models()
    local own = asset('home/animator/animc_home_character.controller', own_controller())
    asset('home/animator/animc_home_character_all.controller', shared_controller())
    for _, hero in ipairs(cast.heroes) do template('home_model/pl/' .. hero.id .. '.prefab', home.character(hero.id, own)) end
    for _, weapon in ipairs(cast.weapons) do
        template('home_model/wp/' .. weapon.id .. '.prefab', node(weapon.id) { obj('HomeWeapon') {}, book_weapon(weapon) })
    end
    at_end(function()
        -- The loose parts of a many-part enemy (a letter after its digits) never stand on the home screen.
        for id in pairs(models.enemies) do
            if not id:match('%l$') then template('home_model/em/' .. id .. '.prefab', home.enemy(id)) end
        end
    end)
end

return home
