-- The race's loading panel of the sample: it notes the race record of each opening until the
-- race session closes it.
local Parkour2DLoadingUI = { opened = {} }

function Parkour2DLoadingUI.OpenWindow(args)
  if not args or not args[2] then return end
  table.insert(Parkour2DLoadingUI.opened, args[2])
end

function Parkour2DLoadingUI.CloseWindow() end

return Parkour2DLoadingUI
