-- The ladder panel of the sample: on opening it asks for the opponents and lists them, a row
-- each (rank, name, a mark for a robot, a challenge button). A challenge attacks that rank;
-- once the attack is accepted the panel makes the coming fight a challenge and starts it.
local ArenaUI = { opened = 0, attacking = nil }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey
local kRows = 3

local function Child(path) return yarv.LuaTools.GetChild(self.gameObject.transform, path, true) end

local function Challenge(_, rank)
  ArenaUI.attacking = rank
  bus:SendNotify(keys.LadderAttack, rank)
end

local function ShowOpponents()
  local members = yarv.ClientData.ClientLadderData.Instance().LadderMemInfos or {}
  for i = 1, kRows do
    local row = Child("Root/Opponents/" .. i)
    local member = members[i]
    if row then
      yarv.UIComponents.SetVisible(row, member ~= nil)
      if member then
        yarv.UIComponents.SetUIText(Child("Root/Opponents/" .. i .. "/Rank"), tostring(member.rank))
        yarv.UIComponents.SetUIText(Child("Root/Opponents/" .. i .. "/Name"), member.name)
        yarv.UIComponents.SetVisible(Child("Root/Opponents/" .. i .. "/Robot"), member.is_robot == 1)
        yarv.UIComponents.SetClickAfterClearClick(Child("Root/Opponents/" .. i .. "/Challenge"), Challenge, member.rank)
      end
    end
  end
end

local function OnAttack()
  if ArenaUI.attacking == nil then return end
  ArenaUI.attacking = nil
  local ladder = yarv.ClientData.ClientLadderData.Instance()
  local attack = ladder.LadderAttackData
  if not attack or attack.Result ~= 0 then return end
  ladder.LadderFightType = yarv.EnumCenter.LadderFightType.Challenge
  bus:SendNotify(keys.LadderChallengeStart)
end

function ArenaUI.OpenWindow()
  ArenaUI.opened = ArenaUI.opened + 1
  ArenaUI.attacking = nil
  bus:Register(keys.OnGetLadderChallengeListResult, ShowOpponents)
  bus:Register(keys.OnLadderAttackResult, OnAttack)
  for i = 1, kRows do yarv.UIComponents.SetVisible(Child("Root/Opponents/" .. i), false) end
  bus:SendNotify(keys.GetLadderChallengeList)
end

function ArenaUI.CloseWindow()
  bus:UnRegister(keys.OnGetLadderChallengeListResult, ShowOpponents)
  bus:UnRegister(keys.OnLadderAttackResult, OnAttack)
end

return ArenaUI
