-- The brave board of one character: its card, a board laid out from the spacing below, the caption after an opening
-- and the window that offers a cell.
local sphere_board = require('ui.sphere_board')
local ui = require('ui.kit')
local theme, pic, motion = ui.theme, ui.picture, ui.motion

local ROOT, TOP, DIALOG_BG, SPHERE_DIALOG = 0, 1, 2, 3
local BOARD_TOP, BOARD_HEIGHT = 600, 1110
local FACE = sphere_board.CELL - 28 -- the cell's face, by which the menu spaces the cells

local caption_sprite = pic.asset('hud/limit_break_board/spr_brave_up.png', {
    size = { 720, 150 },
    pic.text { '勇者の力が目覚めた！', size = 80, width = 700, fill = theme.gold, outline = 8 },
})

-- The caption pops up over the board when a cell opens.
local caption = ui.group {
    bind = '_TopSphereOpenAnimator', anchor = 'top', at = { 0, -1020 }, size = { 760, 400 }, alpha = 1, touch = false,
    motion.animator {
        { 'idle', [':alpha'] = { 0, 0 } },
        { 'normal', trigger = 'StartNormalAnimation', next = 'idle', length = 1.8,
          [':alpha'] = { 0, 0, 0.12, 1, 1.4, 1, 1.8, 0 }, ['Caption:scale'] = { 0, 1.8, 0.2, 0.9, 0.32, 1 } },
    },
    ui.image { sprite = 'rays', color = theme.gold, size = { 760, 400 }, alpha = 0.55, motion.spin(6) },
    ui.image { name = 'Caption', sprite = caption_sprite, size = { 720, 150 }, PreserveAspect = true },
}

local board = ui.group {
    anchor = 'top_wide', at = { 0, -BOARD_TOP }, size = BOARD_HEIGHT,
    ui.inset { inset = { 14, 0 } },
    ui.scroll {
        bind = '_TopSphereBoardScrollRect', horizontal = true, inset = { 14, 0 },
        content = ui.group {
            name = 'Content', bind = '_TopSphereBoardFrame', anchor = 'left_tall', size = 1080,
            ui.image { bind = '_TopSphereBoardBg', sprite = 'pattern', color = '#ffd76a10', Tiled = true, anchor = 'center', size = { 540, BOARD_HEIGHT } },
            ui.group { bind = '_TopPlaceHolderRoot', anchor = 'top_left', size = 0 },
            ui.group { bind = '_TopRouteRoot', anchor = 'top_left', size = 0 },
            ui.group { bind = '_TopSphereRoot', anchor = 'top_left', size = 0 },
            ui.group { bind = '_TopLockRoot', anchor = 'top_left', size = 0 },
        },
    },
    ui.group {
        size = 0, active = false,
        sphere_board.sphere('_SphereButtonBase', false, 'OnClickLimitBreakSphere'),
        sphere_board.sphere('_SpherePremiumButtonBase', true, 'OnClickLimitBreakSphere'),
        sphere_board.socket('_SpherePlaceHolderBase', false), sphere_board.socket('_SpherePremiumPlaceHolderBase', true),
        sphere_board.route('_SphereRouteBase'), sphere_board.lock('_SphereLockBase'),
    },
}

template('hud/prefab/limit_break_sphere_menu_root.prefab', ui.menu('LimitBreakSphereMenu') {
    id = 'LimitBreakSphereMenu', order = theme.order.menu,
    ROW_NUMBER_MAX = 5,
    -- One column of cells down the middle of the screen, a cell's height apart.
    _TopSphereSpace = { 140, 100 }, _TopSphereBoardBgMergin = { (1080 - FACE) / 2, 200 }, _TopLockImagePositionOffset = { 46, 46 },
    ui.canvas {
        slot = ROOT,
        ui.canvas {
            slot = TOP, style = 'right',
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { '勇者ボード', anchor = 'top' },
                ui.back_button { name = 'LimitBreakBoardBack', click = 'OnTopBack', sound = false, anchor = 'left', at = { 24, 0 } },
            },
            sphere_board.card('_TopCharacterStatusOpenSphere', { 0, -350 }),
            board,
            ui.group {
                anchor = 'top', at = { 0, -BOARD_TOP - 30 }, size = { 1000, 60 },
                ui.text { '解放数', font = theme.small, color = theme.mist, align = 'right', anchor = 'left', size = { 420, 56 } },
                ui.number { bind = '_TopOpenedSphereCount', font = 44, align = 'right', anchor = 'left', at = { 430, 0 }, size = { 110, 60 } },
                ui.text { '/', color = theme.mist, anchor = 'left', at = { 545, 0 }, size = { 40, 56 } },
                ui.number { bind = '_TopSphereCountMax', font = 36, align = 'left', anchor = 'left', at = { 590, 0 }, size = { 120, 56 } },
            },
            caption,
        },
    },
    ui.canvas { slot = DIALOG_BG, ui.dim {} },
    ui.canvas { slot = SPHERE_DIALOG, style = 'zoom', sphere_board.window {
        bind = '_SphereDialogStatus', close = 'LimitBreakSphereMenu.OnSphereDialogClose', release = 'LimitBreakSphereMenu.OnSphereOpen', brave = true,
        attention = '※開いた枠は元に戻せません',
    } },
})
