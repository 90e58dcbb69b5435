-- The acting character's skill buttons along the bottom, and the chosen skill's name above them.
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme, animator = ui.theme, ui.motion.animator
local skills = {}

-- A button swells to 1.3 times its size when its skill becomes usable, and a hero whose mana passes several costs at
-- once has several swell together, all four at most. The row is laid out for that: four swollen buttons still keep a
-- gap of 15 between them and from the corner buttons (ui.battle_hud.top_menu), which leaves them this size.
local SIZE, SPACING, SLOTS = 142, 200, { 0, 1, 2, 3 }

-- Centres the buttons that the character has.
local function entrance(slot)
    return animator(map({ 4, 3, 2, 1 }, function(count)
        return {
            'of' .. count, when = { icon_num = count },
            [':x'] = { 0, (slot - (count - 1) / 2) * SPACING }, [':y'] = { 0, -120, 0.16, 156, 0.26, 136 },
        }
    end))
end

local function looks()
    return animator {
        { 'normal', trigger = 'Normal' },
        { 'usable', trigger = 'Usable', loop = true, ['Glow:alpha'] = { 0, 0.45, 0.6, 1, 1.2, 0.45 } },
        {
            'select', trigger = 'Select', loop = true, ease = 'Linear',
            ['Rays:alpha'] = { 0, 1 }, ['Rays:angle'] = { 0, 0, 1, -60 }, ['Glow:alpha'] = { 0, 1 }, [':scale'] = { 0, 1.12 },
        },
        { 'leave', trigger = 'InActive', [':alpha'] = { 0, 1, 0.25, 0 }, [':y'] = { 0, 0, 0.25, -90 } },
        {
            'use', trigger = 'InActiveAndUseEffect',
            [':scale'] = { 0, 1.1, 0.15, 1.5, 0.7, 1.4, 1, 2.2 }, [':alpha'] = { 0.7, 1, 1, 0 }, ['Rays:alpha'] = { 0, 1 },
        },
    }
end

local function button(slot)
    return ui.owned('BattleHudSkillButton', ui.tap_area {
        name = 'Skill' .. slot, bind = { 'SkillButtons[]', 'BattleHudSkillButton._ButtonAnimator' }, click = { 'OnButton', slot },
        anchor = 'bottom', pivot = { 0.5, 0.5 }, at = { 0, 136 }, size = SIZE, active = false,
        entrance(slot),
        ui.group {
            name = 'Look', bind = '_BgIconAnimator', alpha = 1, looks(),
            ui.image { name = 'Rays', sprite = 'rays', color = '#ffe36a', size = 320, alpha = 0 },
            ui.image { name = 'Glow', sprite = 'glow', color = theme.mana, size = 288, alpha = 0 },
            ui.icon { bind = 'Icon' },
            ui.image {
                name = 'Cost', sprite = 'pill', color = '#3f6fe0', anchor = 'bottom', at = { 0, -18 }, size = { 104, 48 },
                ui.image { bind = 'ManaOverlay', sprite = 'pill', color = theme.accent, active = false },
                ui.image { sprite = 'outline', color = theme.cream },
                ui.icon { sprite = icons.mana, anchor = 'left', at = { 10, 0 }, size = 38 },
                ui.text { bind = 'Mana', font = 36, inset = { 44, 0, 8, 2 } },
            },
            ui.icon { '🚫', bind = 'SaledIcon', inset = 14, active = false },
            ui.image { bind = 'UsableEffect', sprite = 'sparkle', at = { 40, 44 }, size = 86, Additive = true, active = false, ui.motion.spin(1.5) },
        },
    })
end

-- The chosen skill's name stands over the row of an event's counts and order (ui.battle_hud.gauges), on the rim's
-- stones under the arena, so that it covers neither them nor a fighter.
local function caption()
    return ui.label {
        bind = 'SkillNameTextList[]', font = 44, anchor = 'bottom', at = { 0, 300 }, size = { 900, 52 }, alpha = 0,
        animator {
            { 'closed', trigger = 'CloseText' },
            { 'open', trigger = 'OpenText', [':alpha'] = { 0, 0, 0.12, 1 }, [':x'] = { 0, 120, 0.15, 0 } },
        },
    }
end

-- Gives the menu and its first button.
function skills.menu()
    local buttons = map(SLOTS, button)
    return ui.widget('BattleHudSkillMenu') { bind = 'SkillMenu', buttons, caption(), caption() }, buttons[1]
end

return skills
