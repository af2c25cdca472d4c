return "signed fixture"
