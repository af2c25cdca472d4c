return {
  KilnStrike = { data = "hit=1;delay=0.2" },
  ForgeBurst = { data = "hit=3;delay=0.1" },
  TidalRoar = { data = "hit=1;shake=2" },
}
