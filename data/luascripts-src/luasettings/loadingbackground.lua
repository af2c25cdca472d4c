return {
  [1] = { ID = 1, Picture = "loading_forge", ActorPosition = "-200,0,0", ActorRotation = "0,20,0", TextPosition = "0,-300" },
  [2] = { ID = 2, Picture = "loading_marsh", ActorPosition = "200,0,0", ActorRotation = "0,-20,0", TextPosition = "0,-300" },
}
