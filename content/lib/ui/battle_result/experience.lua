-- The results' steps of experience: the player's, a new rank, and the party's.
local ui = require('ui.kit')
local cards = require('ui.cards')
local icons = require('ui.icons')
local common = require('ui.battle_result.common')
local theme, pic, animator = ui.theme, ui.picture, ui.motion.animator

local function player()
    return common.step('player_exp', '獲得報酬', {
        common.line('ゴールド', 'ExpGold', { icon = icons.coin }),
        common.line('ランク経験値', 'ExpRankExp', { icon = ui.skin.star }),
        ui.widget('ResultPlayerStatus') { bind = 'ExpPlayer', size = { 900, 190 }, common.rank('ランク') },
    })
end

-- A word of the caption grows and shrinks about the edge it shares with the other, so that the two come in and go
-- out side by side and neither is ever drawn over the other.
local CAPTION_SEAM = 80

local function rank_up_word(words, side, width, wait)
    local sprite = pic.sprite {
        size = { width, 220 },
        pic.text { words, size = 170, width = width - 30, fill = theme.bright_gold, fade = theme.accent, outline = 12, outline_color = '#5a2300' },
    }
    return ui.owned('BattleHudResultRankUpWordAnimation', ui.image {
        bind = '_TargetWordAnimation[]', sprite = sprite, at = { CAPTION_SEAM, 190 }, size = { width, 220 },
        pivot = { side == 'left' and 1 or 0, 0.5 },
        ui.image { bind = '_FlareWord', sprite = 'glow', inset = -90 },
    }, { _WaitTime = wait })
end

local function rank_up()
    local hidden = { 0, 0 }
    return ui.canvas {
        slot = common.slots.rank_up, touch = false,
        ui.widget('BattleHudResultRankUpAnimation') {
            bind = '_BattleHudResultRankUpAnimation',
            ui.group {
                bind = '_RankUpAnimator', alpha = 0,
                animator {
                    { 'closed', trigger = 'CloseWindowImmediately', [':alpha'] = hidden },
                    { 'open', trigger = 'StartRankUpAnimation', [':alpha'] = { 0, 0, 0.15, 1 }, ['Band:scale'] = { 0, { 1, 0 }, 0.25, { 1, 1 } } },
                    { 'close', trigger = 'CloseWindow', [':alpha'] = { 0, 1, 0.2, 1, 0.45, 0 } },
                },
                ui.dim { touch = false },
                ui.image { sprite = 'rays', color = theme.gold, at = { 0, 150 }, size = 1500, ui.motion.spin(14) },
                ui.band { name = 'Band', at = { 0, -70 }, size = { 1400, 300 } },
                rank_up_word('RANK', 'left', 560, 0), rank_up_word('UP!', 'right', 380, 0.12),
                ui.label { 'ランク', font = 52, color = theme.gold, at = { -170, -30 }, size = { 220, 80 } },
                ui.number {
                    bind = { 'BattleResultMenu.RankUpRank', '_TargetTypefaceAnimation[]' }, font = 140, at = { 110, -20 }, size = { 320, 170 },
                    ui.letter_pop { FromAlpha = 0, FromScale = 3 },
                },
                ui.group {
                    bind = 'BattleResultMenu.RankUpEquipmentGroup', at = { 0, -156 }, size = { 600, 64 },
                    ui.label { '装備BOX  ＋', font = 40, align = 'right', inset = { 0, 0, 220, 0 } },
                    ui.number {
                        bind = { 'BattleResultMenu.RankUpEquipmentBox', '_TargetTypefaceEquipmentAnimation[]' }, font = 52, align = 'left',
                        inset = { 390, 0, 0, 0 }, ui.letter_pop { FromAlpha = 0 },
                    },
                },
            },
        },
    }
end

local function statistic(words, field, color)
    return ui.group {
        ui.text { words, font = theme.small, color = color, align = 'left', anchor = 'left', size = { 70, 40 } },
        ui.label { bind = field, font = 32, align = 'right', anchor = 'left', at = { 64, 0 }, size = { 100, 44 }, ui.letter_pop() },
        ui.label { bind = field .. 'Up', font = theme.small, color = theme.good, anchor = 'left', at = { 166, 0 }, size = { 90, 40 } },
        ui.label { bind = field .. 'HeroUp', font = theme.small, color = theme.gold, anchor = 'left', at = { 254, 0 }, size = { 70, 40 } },
    }
end

-- A stamp across the foot of the portrait, under the face; its pop stays within the frame.
local function cheer(field, words, color)
    return ui.image {
        bind = field, sprite = 'pill', color = '#060a22d0', alpha = 1, anchor = 'bottom', at = { 0, 4 }, size = { 164, 42 },
        animator { { 'cheer', [':scale'] = { 0, 1.1, 0.15, 1 }, [':alpha'] = { 0, 0, 0.1, 1, 1.6, 1, 1.9, 0 } } },
        ui.number { words, font = 30, foot = color, inset = { 10, 0 } },
    }
end

local function character_row()
    local function spot(x, y, width, height, p) return merge({ anchor = 'top_left', at = { x, y }, size = { width, height } }, p) end
    -- A text's or a grid's spot, aligned to the left.
    local function place(x, y, width, height, p) return merge({ align = 'left' }, spot(x, y, width, height, p)) end
    return ui.widget('ResultCharacterStatus') {
        bind = 'ExpCharacterBase', active = false, size = { 900, 226 }, NormalValueColor = theme.rgba(theme.cream), UpValueColor = theme.rgba(theme.good),
        ui.list_row {},
        ui.card {
            icon = 'Face', anchor = 'left', at = { 16, 0 }, size = 194,
            ui.group { inset = 8, clip = true, ui.block { bind = 'IconHilight', color = '#ffffff90', angle = -20, size = { 60, 300 } } },
            ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { -6, 6 }, size = 56 },
            cards.stars { anchor = 'bottom', at = { 0, -2 } },
            cheer('LevelUpAnimationText', 'LEVEL UP!', theme.good), cheer('HeroUpAnimationText', 'HERO UP!', theme.accent),
        },
        ui.label(place(228, -12, 290, 52, { bind = 'Name' })),
        ui.text(place(524, -18, 44, 44, { 'Lv', bind = 'LevelLabel', font = theme.small })),
        ui.label(place(568, -10, 84, 56, { bind = 'LevelCurrent', font = theme.heading, [2] = ui.letter_pop() })),
        ui.icon(spot(664, -18, 40, 40, { '👑' })), ui.label(place(708, -16, 60, 44, { bind = 'Hero', font = 32, [2] = ui.letter_pop() })),
        ui.icon(spot(776, -18, 40, 40, { '🍀' })), ui.label(place(820, -16, 64, 44, { bind = 'Luck', font = 32 })),
        ui.grid(place(228, -68, 660, 92, {
            cell = { 330, 46 }, columns = 2,
            statistic('HP', 'Hp', theme.good), statistic('攻撃', 'Attack', theme.bad),
            statistic('防御', 'Defence', theme.mana), statistic('魔力', 'Magic', theme.elements[5]),
        })),
        ui.group(spot(228, -166, 650, 44, {
            bind = 'ExpPanel',
            common.gauge(theme.accent, { anchor = 'left', size = { 430, 32 } }),
            ui.text { 'あと', bind = 'ExpNeedLabel', font = theme.small, color = theme.mist, anchor = 'left', at = { 440, 0 }, size = { 70, 40 } },
            ui.label { bind = 'ExpNeed', font = 32, align = 'right', anchor = 'right', size = { 136, 44 } },
        })),
        common.twinkles({ { -400, 70 }, { -270, -50 }, { -290, 80 }, { -420, -40 } }, 64, { bind = 'ParticleResultTwinkle' }),
    }
end

local function characters()
    return common.step('character_exp', 'キャラクター', {
        common.line('獲得経験値', 'ExpCharacter'),
        ui.column { bind = 'ExpCharacterRoot', size = { 900, 0 }, spacing = 10, fit = true, character_row() },
    })
end

return function() return { player(), characters(), rank_up() } end
