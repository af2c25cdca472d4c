-- The formation panel of the sample: it takes the team the record offers and confirms at once,
-- sending the record's callback key with its callback values (the chapter service's start).
local FormationUI = { opened = {} }

function FormationUI.OpenWindow(args)
  local data = args and args[1]
  if not data then return end
  table.insert(FormationUI.opened, { key = data.callbackKey, tag = args[2] })
  local params = data.callbackParam or {}
  yarv.EventCenter.Instance():SendNotifyFromLua(data.callbackKey, table.unpack(params))
end

function FormationUI.CloseWindow() end

return FormationUI
