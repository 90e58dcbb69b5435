-- A character's secret notes: the list of its pages with the page in use, the window that learns or raises a page,
-- the levels of a page, and the question asked before learning a magic that the character has in another form.
local eq = require('ui.equipment_parts')
local rewards = require('ui.rewards')
local ui = require('ui.kit')
local theme, pic, motion = ui.theme, ui.picture, ui.motion

local ROOT, BG, LIST, DIALOG_BG, OPEN, INFO, OPEN_CHECK = 0, 1, 2, 3, 4, 5, 6

-- One page of the list.
local page = ui.widget('SecretNotePositionStatus') {
    bind = 'SecretNotePositionBase', size = { 960, 170 }, active = false,
    ui.list_row {},
    ui.icon { bind = 'Face', anchor = 'left', at = { 20, 0 }, size = 120 },
    ui.label { name = 'SecretNotePageName', bind = 'Name', font = 32, align = 'left', anchor = 'top_left', at = { 160, -20 }, size = { 272, 56 } },
    ui.group {
        bind = 'LevelLabel', anchor = 'bottom_left', at = { 160, 22 }, size = { 200, 48 }, active = false,
        ui.text { 'Lv', color = theme.gold, align = 'left', anchor = 'left', size = { 60, 44 } },
        ui.number { bind = 'Level', font = 36, align = 'left', anchor = 'left', at = { 56, 0 }, size = { 100, 48 } },
    },
    ui.image { bind = 'EquippedImage', sprite = 'pill', color = theme.accent, anchor = 'bottom_left', at = { 300, 24 }, size = { 130, 44 }, active = false,
        ui.text { '使用中', font = 26, size = { 130, 40 } } },
    ui.round_button { name = 'SecretNoteInfo', icon = '📜', click = 'OnInfo', size = 96, anchor = 'right', at = { -412, 0 } },
    ui.button { label = 'OpenText', name = 'SecretNoteOpen', bind = 'OpenButton', style = 'primary', click = 'OnOpen', size = { 200, 100 }, font = 34, anchor = 'right', at = { -20, 0 } },
    ui.button { '使う', name = 'SecretNoteUse', bind = 'ChangeEquipmentButton', click = 'OnChangeEquip', size = { 160, 100 }, font = 34, anchor = 'right', at = { -236, 0 } },
    ui.button { '使う', name = 'SecretNoteUseGray', bind = 'GrayChangeEquipmentButton', disabled = true, size = { 160, 100 }, font = 34, anchor = 'right', at = { -236, 0 }, active = false },
}

local function caption(name, words, color)
    return pic.asset(('hud/secret_note/spr_%s.png'):format(name), {
        size = { 720, 150 }, pic.text { words, size = 84, width = 700, fill = color, outline = 8 },
    })
end

local material_line = ui.widget('RequiredMaterialItemStatus') {
    bind = 'SecretNoteMaterialBase', size = { 300, 190 }, active = false,
    EnoughColor = theme.rgba(theme.cream), NotEnoughColor = theme.rgba(theme.bad),
    ui.panel {},
    rewards.icon { bind = 'ItemIcon', anchor = 'top', at = { 0, -12 }, size = 96, count = false },
    ui.label { bind = 'ItemName', font = 26, anchor = 'top', at = { 0, -112 }, size = { 280, 36 } },
    ui.text { '必要', font = 24, color = theme.mist, anchor = 'bottom_left', at = { 14, 10 }, size = { 56, 34 } },
    ui.number { bind = 'ItemNeedfully', font = 28, align = 'left', anchor = 'bottom_left', at = { 66, 8 }, size = { 90, 38 } },
    ui.text { '所持', font = 24, color = theme.mist, anchor = 'bottom_left', at = { 152, 10 }, size = { 56, 34 } },
    ui.label { bind = 'ItemPossenssion', font = 28, align = 'left', anchor = 'bottom_left', at = { 204, 8 }, size = { 96, 38 } },
}

-- The window that learns or raises a page, with its show.
local open_window = ui.widget('SecretNoteOpenStatus') {
    bind = 'OpenSecretNoteOpenFrame',
    OpenTextImageGroup = {
        SkillNew = caption('skill_new', 'マジック習得！', theme.gold), SkillPowerUp = caption('skill_power_up', 'マジック強化！', theme.gold),
        AbilityNew = caption('ability_new', 'アビリティ習得！', theme.gold), AbilityPowerUp = caption('ability_power_up', 'アビリティ強化！', theme.gold),
    },
    OpenParticleEffectGroup = { Skill = node_ref('note_skill_rays'), Ability = node_ref('note_ability_rays') },
    ui.window {
        title_label = 'HeaderText', size = { 960, 1100 }, close = 'SecretNoteOpenStatus.OnClose', close_sound = false,
        ui.text { bind = 'OpenSkillAbilityText', font = theme.small, color = theme.gold, anchor = 'top', at = { 0, -120 }, size = { 800, 44 } },
        ui.group {
            anchor = 'top', at = { 0, -180 }, size = { 900, 130 },
            eq.skill_row { bind = 'SkillStatus', active = false },
            eq.ability_row { bind = 'AbilityStatus', active = false },
            ui.image { bind = 'SkillFaceOpenParticleEffect', sprite = 'glow', color = theme.rgba(theme.gold, 0.9), anchor = 'left', at = { -10, 0 }, size = 200, Additive = true, active = false, touch = false, motion.pulse(1.2, 0.5) },
            ui.image { bind = 'AbilityFaceOpenParticleEffect', sprite = 'glow', color = theme.rgba(theme.good, 0.9), anchor = 'left', at = { -10, 0 }, size = 200, Additive = true, active = false, touch = false, motion.pulse(1.2, 0.5) },
        },
        ui.text { '必要な素材', font = theme.small, color = theme.gold, anchor = 'top', at = { 0, -350 }, size = { 600, 44 } },
        ui.scroll { bind = 'MaterialScrollrect', horizontal = true, list = 'MaterialRoot', anchor = 'top', at = { 0, -410 }, size = { 880, 200 }, spacing = 16, padding = 4 },
        ui.button { label = 'OpenButtonText', name = 'SecretNoteLearn', bind = 'OpenButton', style = 'primary', click = 'SecretNoteOpenStatus.OnOpen', sound = false, anchor = 'bottom', at = { 0, 60 }, size = { 440, 120 } },
        ui.button { label = 'GrayOpenButtonText', name = 'SecretNoteLearnGray', bind = 'GrayOpenButton', disabled = true, anchor = 'bottom', at = { 0, 60 }, size = { 440, 120 }, active = false },
        ui.group {
            bind = 'OpenSecretNoteAnimator', anchor = 'center', at = { 0, -40 }, size = { 760, 360 }, alpha = 1, touch = false,
            motion.animator {
                { 'idle', [':alpha'] = { 0, 0 } },
                { 'show', trigger = 'StartSkillAnimation', next = 'idle', length = 2, [':alpha'] = { 0, 0, 0.15, 1, 1.6, 1, 2, 0 }, ['Caption:scale'] = { 0, 1.8, 0.2, 0.9, 0.32, 1 } },
            },
            ui.image { id = 'note_skill_rays', sprite = 'rays', color = theme.gold, size = { 760, 360 }, alpha = 0.6, active = false, motion.spin(6) },
            ui.image { id = 'note_ability_rays', sprite = 'rays', color = theme.good, size = { 760, 360 }, alpha = 0.6, active = false, motion.spin(6) },
            ui.group {
                name = 'Caption', size = { 720, 150 },
                ui.image { bind = 'OpenTargetTextImage', PreserveAspect = true },
                ui.image { bind = 'OpenTargetTextHilightImage', PreserveAspect = true, Additive = true, alpha = 0.35 },
            },
        },
    },
    ui.group { size = 0, active = false, material_line },
}

local function list_window(title, close, root, scroll, extra)
    return ui.window {
        title = title, size = { 960, 1200 }, close = close, close_sound = false,
        ui.scroll { bind = scroll, list = root, inset = { 30, 120, 30, extra and 200 or 40 }, spacing = 10 },
        extra,
    }
end

template('hud/prefab/secret_note_menu_root.prefab', ui.menu('SecretNoteMenu') {
    id = 'SecretNoteMenu', order = theme.order.menu,
    ui.canvas {
        slot = ROOT,
        ui.canvas { slot = BG, ui.backdrop {} },
        ui.canvas {
            slot = LIST, style = 'right',
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { '秘伝書', anchor = 'top' },
                ui.back_button { name = 'SecretNoteBack', click = 'OnClose', sound = false, anchor = 'left', at = { 24, 0 } },
            },
            ui.panel {
                anchor = 'top', at = { 0, -370 }, size = { 1000, 250 },
                ui.text { '使用中の秘伝', font = theme.small, color = theme.gold, anchor = 'top_left', at = { 30, -16 }, size = { 400, 44 }, align = 'left' },
                eq.skill_row { bind = 'ListSkillStatus', anchor = 'bottom', at = { 0, 20 }, size = { 940, 130 }, active = false },
                eq.ability_row { bind = 'ListAbilityStatus', anchor = 'bottom', at = { 0, 20 }, size = { 940, 130 }, active = false },
                ui.button { '外す', name = 'SecretNoteRemove', bind = 'RemoveEquipmentButton', click = 'OnRemoveEquipment', sound = false, size = { 180, 84 }, font = 32, anchor = 'top_right', at = { -20, -12 } },
                ui.button { '外す', bind = 'RemoveEquipmentDisableButton', disabled = true, size = { 180, 84 }, font = 32, anchor = 'top_right', at = { -20, -12 }, active = false },
            },
            ui.scroll { bind = 'ListSecretNotePositionScrollRect', list = 'ListSecretNotePositionRoot', anchor = 'top', at = { 0, -640 }, size = { 980, 1040 }, spacing = 12 },
            ui.text { '秘伝書はまだありません', bind = 'ListNoSecretNotePositionText', font = theme.body, color = theme.mist, anchor = 'top', at = { 0, -800 }, size = { 800, 60 }, active = false },
            ui.group { size = 0, active = false, page, eq.skill_row { bind = 'ActiveSkillBase', active = false }, eq.ability_row { bind = 'AbilityBase', active = false } },
        },
    },
    ui.canvas { slot = DIALOG_BG, ui.dim {} },
    ui.canvas { slot = OPEN, style = 'zoom', ui.dim {}, open_window },
    ui.canvas { slot = INFO, style = 'zoom', list_window('レベル一覧', 'OnInfoClose', 'InfoContentRoot', 'InfoScrollRect') },
    ui.canvas { slot = OPEN_CHECK, style = 'zoom', list_window('確認', 'OnCheckClose', 'CheckSkillListContentRoot', 'CheckSkillListScrollRect', ui.group {
        anchor = 'bottom', size = { 900, 190 },
        ui.text { 'すでに持っているマジックと同じ系統です。習得しますか？', font = 28, color = theme.cream, anchor = 'top', size = { 880, 44 } },
        ui.button { 'やめる', name = 'SecretNoteCheckCancel', click = 'OnCheckClose', sound = false, anchor = 'bottom', at = { -220, 20 }, size = { 380, 110 } },
        ui.button { '習得へ', name = 'SecretNoteCheckOpen', style = 'primary', click = 'OnCheckOpen', sound = false, anchor = 'bottom', at = { 220, 20 }, size = { 380, 110 } },
    }) },
})
