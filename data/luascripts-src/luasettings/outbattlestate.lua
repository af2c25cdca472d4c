return {
  [801] = { ID = 801, LastType = 1, LastParam = 3, OnceHp = -200, OpenGridHp = -20, Desc = "Loses life on every step.",
            Icon = "ostate_poison", Name = "Marsh Poison" },
  [802] = { ID = 802, LastType = 2, LastParam = 1, ForbiddenExchangeRole = 1, FightEndHpPercent = 10,
            Desc = "Cannot swap heroes; heals after a fight.", Icon = "ostate_bind", Name = "Oath Bind" },
  [3001] = { ID = 3001, LastType = 1, LastParam = 2, Desc = "Worn out by the road; passes after two steps.",
             Icon = "state_stone", Name = "Road Weariness" },
}
