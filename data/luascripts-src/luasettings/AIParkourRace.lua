-- The race's road order: RandomFillList appends the AIParkour row keys in laying order; 999 is
-- the finish piece, where the race panel's course ends.
local AIParkourRace = {}

function AIParkourRace.RandomFillList(list)
  local order = { 1, 1, 3, 1, 1, 3, 1, 1, 2, 1, 999 }
  for _, key in ipairs(order) do table.insert(list, key) end
end

return AIParkourRace
