return {
  [71] = { ID = 71, Numbers = 2, SuitName = "Tide", Address = "suit_tide", ModelPath = "suit_tide", EffectType = 1,
           EffectName = "jet_tide" },
  [72] = { ID = 72, Numbers = 1, SuitName = "Ember", Address = "suit_ember", ModelPath = "suit_ember",
           EffectType = 3, EffectName = "aura_ember" },
}
