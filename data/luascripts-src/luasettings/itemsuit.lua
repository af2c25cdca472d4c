return {
  [71] = { ID = 71, Numbers = 2, SuitName = "Tide", Address = "suit_tide", ModelPath = "Body/Chest:actors/parts/chest_tide", EffectType = 1,
           EffectName = "jet_tide" },
  [72] = { ID = 72, Numbers = 1, SuitName = "Ember", Address = "suit_ember", ModelPath = "Body/Arm_L01:actors/parts/arm_ember_L01;Body/Arm_R01:actors/parts/arm_ember_R01",
           EffectType = 3, EffectName = "aura_ember" },
}
