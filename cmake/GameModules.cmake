# Game subsystems under src/game/<dir>.
qm_module(qm_enemies game/enemies DEPS qm_core qm_io qm_storage)
qm_module(qm_player  game/player  DEPS qm_core qm_io qm_storage)
qm_module(qm_hud     game/hud     DEPS qm_core qm_io qm_storage)
