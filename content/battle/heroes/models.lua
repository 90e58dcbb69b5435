-- The battle models of the playable characters and of their weapons.
local cast = require('art.cast')
local models = require('art.models')

local torso = obj('JointAttach') { List = { { JointName = 'Chest', Radius = 0.4 } } }

for _, hero in ipairs(cast.heroes) do
    local model = models.hero(hero.id)
    asset('battle/pl/' .. hero.id .. '_character_bundle.asset', obj('CharacterBundle') {
        ModelSetup = obj('CharacterModelSetup') {
            Prefab = model.Prefab, ChainAsset = model.ChainAsset, OverheadAttachOffset = { 0, 0.9, 0 },
            FireVfxAttach = torso, IceVfxAttach = torso, ArrowVfxAttach = torso,
        },
        SEList = asset_ref(('audio/voices/%s.selist'):format(hero.female and 'female' or 'male')),
    })
end

for _, weapon in ipairs(cast.weapons) do
    -- The top grade glows in the hand.
    local glows = weapon.grade == 3
    asset('battle/wp/' .. weapon.id .. '_weapon_bundle.asset', obj('WeaponBundle') {
        WeaponModelSetup = obj('WeaponModelSetup') {
            Prefab = models.weapon(weapon.id).Prefab, AttackTracksVfxName = 'efp_swing_trail',
            AuraVfxName = glows and 'efp_weaponaura_00' or nil, AuraVfxNameLow = glows and 'efp_weaponaura_low_00' or nil,
        },
    })
end

asset('battle/common/weapon_special_type_offset.asset', obj('WeaponSpecialTypeOffsetTable') {})
