return {
  [1] = { RelationID = 1, Name = "Tide Guard", Attribute = 3, Value = 40, CardID = 1003, EquipID = 7101, Index = 1 },
  [2] = { RelationID = 2, Name = "Kiln Crown", Attribute = 2, Value = 60, CardID = 1001, EquipID = 7201, Index = 1 },
}
