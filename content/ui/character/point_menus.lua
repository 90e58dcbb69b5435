-- The three menus that spend an item on a number of a character: hero points, brave points and luck. Each has the
-- character's card, the value, the item it costs, an amount chosen with up, down and maximum, and the show of a raise.
local cards = require('ui.cards')
local sphere_board = require('ui.sphere_board')
local ui = require('ui.kit')
local theme, pic, motion = ui.theme, ui.picture, ui.motion

local ROOT, TOP = 0, 1

-- A button in its two looks, bound by ids to a record of the menu.
local function two_looks(id, p)
    local normal = ui.button(merge({ id = id .. '_on', name = id }, p))
    local grey = ui.button(merge({ id = id .. '_off', name = id .. 'Gray', disabled = true, active = false }, p, { click = false }))
    return { normal, grey }, { NormalButton = node_ref(id .. '_on'), GrayOutButton = node_ref(id .. '_off') }
end

-- One menu: `f` names its fields, `words` its captions.
local function point_menu(path, class, f, words)
    local fields = {}
    local grow, grow_record = two_looks(class .. 'Grow', { words.grow, style = 'primary', click = f.confirm, size = { 440, 120 }, anchor = 'bottom', at = { 0, 250 } })
    local up, up_record = two_looks(class .. 'Up', { '＋', click = f.up, size = { 150, 110 }, anchor = 'top', at = { 200, -1290 } })
    local down, down_record = two_looks(class .. 'Down', { '－', click = f.down, size = { 150, 110 }, anchor = 'top', at = { -200, -1290 } })
    local max, max_record = two_looks(class .. 'Max', { '最大', click = f.max, size = { 170, 110 }, anchor = 'top', at = { 390, -1290 } })
    fields[f.buttons[1]], fields[f.buttons[2]], fields[f.buttons[3]], fields[f.buttons[4]] = grow_record, up_record, down_record, max_record
    if f.word then
        fields[f.word] = pic.asset(('hud/%s/spr_word_up.png'):format(words.folder), {
            size = { 720, 150 }, pic.text { words.risen, size = 88, width = 700, fill = theme.gold, outline = 8 },
        })
    end

    local effect = ui.group {
        bind = f.animator, anchor = 'top', at = { 0, -960 }, size = { 760, 360 }, alpha = 1, touch = false, active = false,
        motion.animator {
            { 'idle', [':alpha'] = { 0, 0 } },
            { 'normal', trigger = 'StartNormalAnimation', next = 'idle', length = 1.6,
              [':alpha'] = { 0, 0, 0.12, 1, 1.2, 1, 1.6, 0 }, ['Word:scale'] = { 0, 1.8, 0.2, 0.9, 0.32, 1 } },
        },
        ui.image { bind = f.particles, sprite = 'rays', color = theme.gold, size = { 760, 360 }, alpha = 0.6, motion.spin(6) },
        f.word_image and ui.group {
            name = 'Word', size = { 720, 150 },
            ui.image { bind = f.word_image, PreserveAspect = true },
            ui.image { bind = f.word_hilight, PreserveAspect = true, Additive = true, alpha = 0.35 },
        } or ui.group { name = 'Word', size = { 720, 150 }, ui.image { sprite = fields[f.word] or pic.asset(('hud/%s/spr_word_up.png'):format(words.folder), {
            size = { 720, 150 }, pic.text { words.risen, size = 88, width = 700, fill = theme.gold, outline = 8 },
        }), PreserveAspect = true } },
    }

    template(path, ui.menu(class)(merge(fields, {
        id = class, order = theme.order.menu,
        ui.canvas {
            slot = ROOT,
            ui.canvas {
                slot = TOP, style = 'right',
                ui.group {
                    anchor = 'top_wide', at = { 0, -224 }, size = 130,
                    ui.title { words.title, anchor = 'top' },
                    ui.back_button { name = class .. 'Back', click = f.back, sound = false, anchor = 'left', at = { 24, 0 } },
                },
                sphere_board.card(f.card, { 0, -350 }, f.card_class),
                ui.panel {
                    anchor = 'top', at = { 0, -640 }, size = { 1000, 560 },
                    ui.text { words.value, font = theme.body, color = theme.mist, anchor = 'top', at = { 0, -30 }, size = { 600, 56 } },
                    ui.number { bind = f.value, font = 110, anchor = 'top', at = { -90, -100 }, size = { 320, 140 } },
                    ui.label { bind = f.plus, font = 72, color = theme.good, align = 'left', anchor = 'top', at = { 170, -120 }, size = { 240, 100 } },
                    ui.text { '必要なアイテム', font = theme.small, color = theme.gold, anchor = 'top', at = { 0, -270 }, size = { 600, 44 } },
                    cards.item {
                        bind = f.item, anchor = 'top', at = { 0, -330 }, size = 170,
                        ui.label { bind = 'OwnNumber', font = 26, anchor = 'top_right', at = { -8, -6 }, size = { 120, 34 }, align = 'right' },
                        ui.text { bind = 'Name', font = 28, color = theme.cream, anchor = 'bottom', at = { 0, -52 }, size = { 600, 44 } },
                    },
                },
                ui.text { '上げる量', font = theme.small, color = theme.mist, anchor = 'top', at = { 0, -1230 }, size = { 300, 44 } },
                up, down, max, grow,
                effect,
            },
        },
    })))
end

point_menu('hud/prefab/hero_point_menu_root.prefab', 'HeroPointMenu', {
    card = 'HeroPointCharacterStatus', card_class = 'CharacterStatusOpenSphere', item = 'HeroPointGrowItemStatuses',
    animator = 'HeroPointGrowAnimator', word_image = 'HeroPointGrowTargetTextImage', word_hilight = 'HeroPointGrowTargetTextHilightImage',
    word = 'HeroPointUpTextImage', particles = 'HeroPointUpParticleEffect',
    buttons = { '_HeroGrowButton', '_HeroUpButton', '_HeroDownButton', '_HeroMaxUpButton' },
    value = '_HeroPointText', plus = '_HeroPlusPointText',
    back = 'OnHeroPointGrowBack', up = 'OnHeroPointUp', down = 'OnHeroPointDown', max = 'OnHeroPointMaxUp', confirm = 'OnHeroPointGrowConfirm',
}, { title = '英雄度', value = '英雄度', grow = '英雄度を上げる', risen = '英雄度アップ！', folder = 'hero_point' })

point_menu('hud/prefab/limit_break_point_menu_root.prefab', 'LimitBreakPointMenu', {
    card = '_TopCharacterStatus', card_class = 'CharacterStatus', item = '_TopRequiredMaterialStatuse',
    animator = '_TopGrowEffectAnimator', particles = '_TopGrowParticleEffect',
    buttons = { '_UseButton', '_UpButton', '_DownButton', '_MaxUpButton' },
    value = '_CurrentPointText', plus = '_PlusText',
    back = 'OnBack', up = 'OnUp', down = 'OnDown', max = 'OnMaxUp', confirm = 'OnUseConfirm',
}, { title = '勇者ポイント', value = '勇者ポイント', grow = '勇者ポイントを上げる', risen = '勇者ポイントアップ！', folder = 'limit_break_point' })

point_menu('hud/prefab/luck_menu_root.prefab', 'LuckMenu', {
    card = 'LuckCharacterStatus', card_class = 'CharacterStatus', item = 'LuckGrowOrbStatuse',
    animator = 'LuckGrowAnimator', word_image = 'LuckGrowUpTargetTextImage', word_hilight = 'LuckGrowUpTargetTextHilightImage',
    word = 'LuckUpTextImage', particles = 'LuckUpParticleEffect',
    buttons = { '_LuckGrowButton', '_LuckUpButton', '_LuckDownButton', '_LuckMaxUpButton' },
    value = '_LuckText', plus = '_LuckPlusText',
    back = 'OnLuckGrowBack', up = 'OnLuckUp', down = 'OnLuckDown', max = 'OnLuckMaxUp', confirm = 'OnLuckGrowConfirm',
}, { title = 'ラック', value = 'ラック', grow = 'ラックを上げる', risen = 'ラックアップ！', folder = 'luck' })
