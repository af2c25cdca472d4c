return {
  stage_roar = {
    [1001] = { AttackTargetID = 1001, Stage = "roar_at_warden", StageMark = "stage_roar" },
    [1003] = { AttackTargetID = 1003, Stage = "roar_at_monk", StageMark = "stage_roar" },
  },
  stage_undertow = {
    [1002] = { AttackTargetID = 1002, Stage = "undertow_at_whisper", StageMark = "stage_undertow" },
  },
}
