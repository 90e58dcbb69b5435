-- The growth board of one character: its card, the board of spheres, the window that offers a sphere, and the list
-- that presents a newly learnt magic or ability.
local eq = require('ui.equipment_parts')
local sphere_board = require('ui.sphere_board')
local ui = require('ui.kit')
local theme, pic, motion = ui.theme, ui.picture, ui.motion

local ROOT, TOP, SPHERE_GROW_BG, SPHERE_GROW, SPHERE_SKILL_UP = 0, 1, 2, 3, 4
local BOARD_TOP, BOARD_HEIGHT = 600, 1110

-- The caption after an opening, one picture for each kind of growth.
local CAPTIONS = {
    { 'Hp', 'HPアップ！', theme.good }, { 'Atk', '攻撃アップ！', theme.bad }, { 'Magic', '魔力アップ！', theme.elements[5] },
    { 'Def', '防御アップ！', theme.mana }, { 'SkillNew', 'マジック習得！', theme.gold }, { 'SkillPowerUp', 'マジック強化！', theme.gold },
    { 'AbilityNew', 'アビリティ習得！', theme.gold }, { 'AbilityPowerUp', 'アビリティ強化！', theme.gold },
    { 'Item', 'アイテム獲得！', theme.gold }, { 'Total', '成長しました！', theme.gold },
}

local caption_sprites, caption_particles, particle_nodes = {}, {}, {}
for _, caption in ipairs(CAPTIONS) do
    caption_sprites[caption[1]] = pic.asset(('hud/grow_board/spr_grow_up_%s.png'):format(caption[1]:lower()), {
        size = { 720, 150 },
        pic.text { caption[2], size = 92, width = 700, fill = caption[3], outline = 8 },
    })
    local id = 'grow_particles_' .. caption[1]
    caption_particles[caption[1]] = node_ref(id)
    table.insert(particle_nodes, ui.image {
        id = id, sprite = 'rays', color = caption[3], size = { 760, 400 }, alpha = 0.55, active = false,
        motion.spin(6),
    })
end

-- The caption pops up over the board and fades away.
local caption = ui.group {
    bind = 'GrowBoardAnimator', anchor = 'top', at = { 0, -1020 }, size = { 760, 400 }, alpha = 1, touch = false,
    motion.animator {
        { 'idle', [':alpha'] = { 0, 0 } },
        { 'normal', trigger = 'StartNormalAnimation', next = 'idle', length = 1.8,
          [':alpha'] = { 0, 0, 0.12, 1, 1.4, 1, 1.8, 0 }, ['Caption:scale'] = { 0, 1.8, 0.2, 0.9, 0.32, 1 } },
    },
    particle_nodes,
    ui.group {
        name = 'Caption', size = { 720, 150 },
        ui.image { bind = 'GrowUpTargetTextImage', PreserveAspect = true },
        ui.image { bind = 'GrowUpTargetTextHilightImage', PreserveAspect = true, Additive = true, alpha = 0.35 },
    },
}

local card = sphere_board.card('SphereStatusCharacterStatus', { 0, -350 })
local function sphere(bind, premium) return sphere_board.sphere(bind, premium) end
local socket, route, lock = sphere_board.socket, sphere_board.route('SphereRouteBasePrefab'), sphere_board.lock('Lock')

local board = ui.widget('PartyMenuSphere') {
    bind = 'Sphere', anchor = 'top_wide', at = { 0, -BOARD_TOP }, size = BOARD_HEIGHT, LockX = 46, LockY = 46,
    ui.inset { inset = { 14, 0 } },
    ui.scroll {
        horizontal = true, inset = { 14, 0 },
        content = ui.group {
            name = 'Content', bind = { 'GrowBoardMenu.SphereScrollRectFrame', 'FrameRect' }, anchor = 'left_tall', size = 1080,
            ui.image { sprite = 'pattern', color = '#ffffff08', Tiled = true },
            ui.group { bind = 'RightFrame', anchor = 'right_tall', size = 0 },
            ui.group { bind = 'PlaceHolderRect', anchor = 'top_left', size = 0 },
            ui.group {
                bind = 'SphereCanvas', anchor = 'top_left', size = 0,
                ui.group { bind = 'RouteRect', anchor = 'top_left', size = 0 },
                ui.group { bind = 'SphereRect', anchor = 'top_left', size = 0 },
            },
            ui.group { bind = 'LockCanvas', anchor = 'top_left', size = 0, ui.group { bind = 'LockRect', anchor = 'top_left', size = 0 } },
        },
    },
    ui.group {
        size = 0, active = false,
        sphere('SphereButtonBasePrefab', false), sphere('SpherePremiumButtonBasePrefab', true),
        socket('PlaceHolderBasePrefab', false), socket('PlaceHolderPremiumBasePrefab', true), route, lock,
    },
}

-- The window that offers a sphere.
local grow_window = sphere_board.window { bind = 'GrowSphereStatus', close = 'GrowBoardMenu.OnSphereGrowBack', release = 'GrowBoardMenu.OnSphereGrowGrow' }

-- The row of the magic or ability just learnt: it stays hidden while the window opens, then drops into place with a
-- flash, and stays.
local function presented_row(class, bind, animation)
    return ui.widget(class) {
        bind = bind, size = { 900, 130 }, active = false,
        ui.group {
            bind = animation, alpha = 0,
            motion.animator {
                { 'waiting', [':alpha'] = { 0, 0 } },
                { 'open', trigger = 'OpenAnimation', next = 'shown', length = 0.6,
                  [':alpha'] = { 0, 0, 0.12, 1 }, [':scale'] = { 0, 1.35, 0.22, 0.96, 0.34, 1 }, ['Flash:alpha'] = { 0, 0, 0.2, 1, 0.6, 0 } },
                { 'shown', [':alpha'] = { 0, 1 }, [':scale'] = { 0, 1 }, ['Flash:alpha'] = { 0, 0 } },
            },
            ui.image { name = 'Flash', sprite = 'glow', color = theme.rgba(theme.gold, 0.7), inset = -24, alpha = 0, touch = false },
            ui.list_row { name = 'LearntRow', color = theme.gold },
            ui.icon { bind = 'Face', anchor = 'left', at = { 18, 0 }, size = 96 },
            ui.label { bind = 'Name', font = 34, align = 'left', anchor = 'top_left', at = { 132, -10 }, size = { 560, 52 } },
            ui.text { bind = 'Desc', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 132, 8 }, size = { 740, 56 } },
        },
    }
end

-- The list that presents a newly learnt magic or ability.
local skill_up_window = ui.widget('SphereSkillUpListWindow') {
    bind = 'SphereSkillUpListWindow', anchor = 'center', size = { 960, 820 },
    ui.group { bind = 'WindowAnimation', alpha = 1, motion.animator {
        { 'idle' },
        { 'open', trigger = 'Open', next = 'idle', length = 0.43, [':scale'] = { 0, 0.6, 0.3, 1.04, 0.43, 1 } },
        { 'shake', trigger = 'Shake', next = 'idle', length = 0.5, [':angle'] = { 0, 0, 0.1, 2, 0.2, -2, 0.3, 1, 0.5, 0 } },
        { 'close', trigger = 'Close', length = 0.2, [':scale'] = { 0, 1, 0.2, 0.6 }, [':alpha'] = { 0, 1, 0.2, 0 } },
    },
    ui.tap_area {
        name = 'LearntList', click = 'GrowBoardMenu.OnSkillListWindowClick', still = true,
        -- The window fits its rows, so that one learnt ability does not sit in an empty frame.
        ui.window {
            name = 'LearntWindow', title = '習得', size = { 960, 0 }, padding = { 30, 110, 30, 50 }, spacing = 10,
            close = 'GrowBoardMenu.OnSkillListWindowClick', close_back = true,
            ui.label { '習得したマジック', bind = 'TagSkill', font = theme.body, color = theme.gold, size = { 700, 56 }, active = false },
            ui.label { '習得したアビリティ', bind = 'TagAbility', font = theme.body, color = theme.gold, size = { 700, 56 }, active = false },
            ui.column { bind = 'SkillAbilityRoot', size = { 900, 0 }, fit = true, spacing = 10 },
        },
    } },
    ui.group {
        size = 0, active = false,
        eq.skill_row { bind = 'SkillStatusBase', active = false },
        presented_row('SkillStatusAnimation', 'SkillStatusAnimationBase', 'SetSkillAnimation'),
        eq.ability_row { bind = 'AbilityStatusBase', active = false },
        presented_row('AbilityStatusAnimation', 'AbilityStatusAnimation', 'SetAbilityAnimation'),
    },
}

template('hud/prefab/grow_board_menu_root.prefab', ui.menu('GrowBoardMenu') {
    id = 'GrowBoardMenu', order = theme.order.menu,
    GrowUpTextImageGroup = caption_sprites,
    GrowUpParticleEffectGroup = caption_particles,
    ui.canvas {
        slot = ROOT,
        ui.canvas {
            slot = TOP, style = 'right',
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { '成長ボード', anchor = 'top' },
                ui.back_button { name = 'SphereBack', click = 'OnSphereBack', sound = false, anchor = 'left', at = { 24, 0 } },
            },
            card,
            board,
            ui.group {
                anchor = 'top', at = { 0, -BOARD_TOP - 30 }, size = { 1000, 60 },
                ui.text { '解放数', font = theme.small, color = theme.mist, align = 'right', anchor = 'left', size = { 420, 56 } },
                ui.number { bind = 'SphereBoardOpen', font = 44, align = 'right', anchor = 'left', at = { 430, 0 }, size = { 110, 60 } },
                ui.text { '/', color = theme.mist, anchor = 'left', at = { 545, 0 }, size = { 40, 56 } },
                ui.number { bind = 'SphereBoardOpenMax', font = 36, align = 'left', anchor = 'left', at = { 590, 0 }, size = { 120, 56 } },
            },
            caption,
        },
    },
    ui.canvas { slot = SPHERE_GROW_BG, ui.dim {} },
    ui.canvas { slot = SPHERE_GROW, style = 'zoom', grow_window },
    ui.canvas { slot = SPHERE_SKILL_UP, ui.dim {}, skill_up_window },
})
