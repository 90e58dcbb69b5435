-- The results' steps of events and of the arena.
local ui = require('ui.kit')
local icons = require('ui.icons')
local common = require('ui.battle_result.common')
local theme, animator = ui.theme, ui.motion.animator
local line, step, times = common.line, common.step, common.times

local function bonus_character()
    local function mark(bind, color) return ui.badge { 'UP', bind = bind, color = color, anchor = 'top_right', size = { 72, 44 } } end
    return ui.widget('ResultCharacterStatus') {
        bind = 'CharacterIcon[]', size = 120,
        ui.card {
            bind = 'RaidIconAnimator', icon = 'Face', inset = 0, animator { { 'New State', [':scale'] = { 0, 2.2, 0.2, 1 } } },
            mark('BonusCharaIcon', '#2fa84f'), mark('Bonus200CharaIcon', theme.accent),
        },
    }
end

local function tally(slot, class, field, rows)
    return step(slot, 'イベントポイント', {
        rows,
        line('キャラボーナス', 'CharaBonusPoint', { rate = 'CharaValue' }),
        ui.row { size = { 900, 120 }, spacing = 16, times(4, bonus_character) },
        line('獲得ポイント', { 'GetPoint', 'TypefaceAnimation[]' }, { color = theme.gold, font = 72, height = 120 }),
    }, class, field)
end

local function raid(slot, field, first_rows, orders)
    return tally(slot, 'ResultRaidStatus', field, {
        line('討伐ポイント', 'KillPoint'), first_rows,
        line('マナ使用ボーナス', 'UsedManaBonusPoint'), line('生存ボーナス', 'AlivePlayerBonusPoint'),
        times(orders, function() return line('ボーナスオーダー', 'OrderBonusPoint[]', { name = 'OrderRow', label = 'OrderBonusLabel[]', rate = 'OrderValue[]' }) end),
        ui.badge { 'FEVER', bind = 'UnlimitedImage', free = true, font = theme.body, anchor = 'top_left', at = { -10, 20 }, size = { 190, 64 }, angle = 12 },
        ui.label { 'ポイントが上限に達しました', bind = 'OverPointLabel', free = true, color = theme.bad, font = 32, anchor = 'bottom', at = { 0, -44 }, size = { 800, 48 } },
    })
end

local function fighter()
    return ui.widget('ResultPvPCharacterStatus') {
        bind = 'Icons[]', size = { 210, 250 },
        ui.group {
            bind = '_Animator',
            animator { { 'still' }, { 'hit', trigger = 'Damage', [':angle'] = { 0, 0, 0.05, 10, 0.12, -8, 0.2, 4, 0.28, 0 } } },
            ui.card { icon = 'Face', backing = 'FaceBg', anchor = 'top', size = 200 },
            ui.icon { bind = 'WeaponType', anchor = 'top_left', size = 56 },
            ui.row { anchor = 'top', at = { 0, -170 }, size = { 200, 36 }, times(5, function() return ui.icon { bind = 'Manas[]', sprite = icons.mana, size = 36 } end) },
            ui.image {
                sprite = 'gauge', anchor = 'bottom', at = { 0, 6 }, size = { 200, 32 },
                ui.image { bind = 'HpGaugeMask', sprite = 'gauge_fill', color = theme.good, anchor = 'left', at = { 4, 0 }, size = { 192, 24 } },
            },
            ui.image { bind = 'ResultArenaStatus.BadIcons[]', sprite = 'cross', color = theme.bad, anchor = 'top', size = 200 },
        },
    }
end

local function party(name_field, color)
    return {
        ui.label { bind = name_field, plain = true, color = color, size = { 900, 56 } },
        ui.row { size = { 900, 250 }, spacing = 14, times(4, fighter) },
    }
end

local function verdict(words, color)
    return ui.number { words, bind = 'ResultTexts[]', font = 130, foot = color, ui.letter_pop { PlayOnEnable = true, FromScale = 3, FromAlpha = 0 } }
end

local function arena()
    local score = ui.widget('ArenaRankingDetailListItem') {
        bind = 'ListItemBase', active = false, size = { 900, 80 }, HightlightColor = theme.rgba(theme.good),
        line('', 'Point'), ui.label { bind = 'Rank', color = theme.gold, font = theme.heading, anchor = 'left', size = { 120, 70 } },
    }
    return {
        step('arena', '対戦結果', {
            party('PlPartyName', theme.mana),
            ui.group { size = { 900, 180 }, verdict('WIN!', theme.accent), verdict('DRAW', theme.good), verdict('LOSE', '#6f7fd8') },
            party('NpcPartyName', theme.bad),
        }, 'ResultArenaStatus', 'ArenaStatus'),
        step('arena_rank', 'アリーナランク', { line('獲得ポイント', 'Point'), common.rank('ランク') }, 'ResultPvPPlayerStatus', 'ArenaPlayerStatus'),
        step('arena_points', 'ベストスコア', {
            ui.column { bind = 'ListBase', size = { 900, 0 }, spacing = 10, fit = true, score },
            line('合計', 'TotalPoint', { color = theme.gold, font = 72, height = 120 }),
        }, 'ResultArenaPointUpdateStatus', 'ArenaPointUpdateStatus'),
    }
end

return function()
    return {
        raid('raid', 'RaidStatus', line('一撃ボーナス', 'OneShotKillBonusPoint'), 1),
        raid('ranking', 'RankingRaidStatus', {}, 3),
        tally('defence_boss', 'ResultDefenceRaidStatus', 'DefenceRaidBossStatus', {
            line('与えたダメージ', 'DamagePoint'), line('撃破ポイント', 'ClearPoint'),
            line('救援ポイント', 'RescuePoint'), line('生存ボーナス', 'AlivePlayerBonusPoint'),
        }),
        tally('defence_quest', 'ResultDefenceRaidStatus', 'DefenceRaidQuestStatus', line('クリアポイント', 'ClearPoint')),
        arena(),
    }
end
