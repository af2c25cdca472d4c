-- The random dungeon's victory window of the sample: it notes the fight-end kind it is given and
-- shows the rewards of the dungeon finish once the server has paid them; its button closes it
-- and leaves the fight for the main city.
local DailyActivityFightResultUI = { opened = {}, finished = 0, rewards = "" }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey
local panel = DailyActivityFightResultUI

local function child(path)
  return yarv.LuaTools.GetChild(self.gameObject.transform, path, true)
end

-- "type x value" for each reward of the last finish, in order.
local function rewardsText()
  local parts = {}
  local list = yarv.ClientDungeonData.Instance().CurRewards or {}
  for i = 1, #list do
    local r = list[i].mReward
    parts[#parts + 1] = tostring(r.Type) .. " x" .. tostring(r.Value)
  end
  return table.concat(parts, ", ")
end

local function onFinish(args)
  panel.finished = panel.finished + 1
  panel.rewards = rewardsText()
  local label = child("Root/Rewards")
  if label then yarv.UIComponents.SetUIText(label, panel.rewards) end
end

function DailyActivityFightResultUI.OpenWindow(args)
  table.insert(panel.opened, { kind = args and args[2] or nil })
  local title = child("Root/Title")
  if title then yarv.UIComponents.SetUIText(title, "Victory") end
  bus:RegisterFromLua(keys.OnFinishDungeon, onFinish)
  if panel.bound then return end
  local ok = child("Root/OkButton")
  if not ok then return end
  yarv.ClickListener.Get(ok):AddListener(function()
    yarv.UIManager.Instance():Close("DailyActivityFightResultUI")
    bus:SendNotifyFromLua(keys.Go_To_Main_City)
  end, nil)
  panel.bound = true
end

function DailyActivityFightResultUI.CloseWindow()
  bus:UnRegisterFromLua(keys.OnFinishDungeon, onFinish)
end

return DailyActivityFightResultUI
