-- The common fight result panel of the sample: it notes the mode's name and whether the fight
-- was won (a search-map event point's result among them).
local Parkour2DFightResult = { opened = {} }

function Parkour2DFightResult.OpenWindow(args)
  if not args then return end
  table.insert(Parkour2DFightResult.opened, { mode = args[2], won = args[3] })
end

function Parkour2DFightResult.CloseWindow() end

return Parkour2DFightResult
