# Game subsystems under src/game/<dir>.
qm_module(qm_enemies game/enemies DEPS qm_core qm_foundation)
qm_module(qm_player  game/player  DEPS qm_core qm_io qm_storage qm_physics qm_input qm_ui qm_render qm_audio
                                      qm_animation qm_foundation qm_enemies qm_hud)
qm_module(qm_hud     game/hud     DEPS qm_core qm_io qm_storage qm_ui qm_audio qm_foundation)
