# Game subsystems under src/game/<dir>, on top of the engine modules. Game code includes
# engine headers only, never a third-party one.
qm_module(qm_foundation    game/foundation DEPS qm_core qm_io qm_storage qm_input qm_audio qm_render qm_ui qm_services)
qm_module(qm_puzzle        game/puzzle     DEPS qm_core qm_io qm_storage)
qm_module(qm_game_services game/services   DEPS qm_core qm_io qm_storage qm_audio qm_ui qm_services qm_foundation)
qm_module(qm_hud           game/hud        DEPS qm_core qm_io qm_storage qm_audio qm_render qm_ui qm_foundation
                                                qm_game_services)
qm_module(qm_quests        game/quests     DEPS qm_core qm_storage qm_physics qm_animation qm_ui qm_foundation
                                                qm_game_services qm_hud)
qm_module(qm_enemies       game/enemies    DEPS qm_core qm_storage qm_io qm_physics qm_navigation qm_animation qm_render
                                                qm_ui qm_foundation qm_game_services qm_hud qm_quests)
qm_module(qm_world         game/world      DEPS qm_core qm_storage qm_physics qm_navigation qm_ui qm_render qm_audio
                                                qm_animation qm_foundation qm_game_services qm_hud qm_quests qm_enemies)
qm_module(qm_shop          game/shop       DEPS qm_core qm_io qm_storage qm_ui qm_foundation qm_game_services qm_hud)
# The inventory's model, slots and files: above the world (it hands keys and valves to the
# mechanisms), below the player, who fills in its hands.
qm_module(qm_inventory     game/inventory  DEPS qm_core qm_io qm_storage qm_physics qm_ui qm_render qm_foundation
                                                qm_game_services qm_hud qm_quests qm_world qm_shop)
# Traps, gadgets and their projectiles: they take batteries and sticky bullets from the
# inventory and act on the enemies and the mechanisms; the player fires them.
qm_module(qm_weapons       game/weapons    DEPS qm_core qm_io qm_storage qm_physics qm_audio qm_render qm_animation
                                                qm_foundation qm_game_services qm_hud qm_enemies qm_world
                                                qm_inventory)
qm_module(qm_player        game/player     DEPS qm_core qm_storage qm_physics qm_input qm_ui qm_render qm_audio
                                                qm_animation qm_foundation qm_enemies qm_hud qm_world qm_inventory
                                                qm_weapons)
# What the quests watch for in the world: above the player and the enemies.
qm_module(qm_story         game/story     DEPS qm_core qm_storage qm_foundation qm_quests qm_player)
# The rewarded hints: they read the mechanisms, the inventory and the quest chain they point
# into, so they stand above all of them.
qm_module(qm_hints         game/hints      DEPS qm_core qm_storage qm_animation qm_ui qm_foundation qm_game_services
                                                qm_hud qm_quests qm_enemies qm_world qm_inventory qm_player)
qm_module(qm_flow          game/flow       DEPS qm_core qm_io qm_storage qm_audio qm_render qm_ui qm_input qm_physics
                                                qm_foundation qm_game_services qm_hud qm_quests qm_enemies qm_player
                                                qm_shop qm_inventory)
# The puzzle on screen (play screen, the bridge to the house) and the level editor.
qm_module(qm_puzzle_screen game/puzzle_screen DEPS qm_core qm_io qm_input qm_ui qm_render qm_foundation qm_hud qm_quests
                                                  qm_world qm_puzzle)
qm_module(qm_puzzle_editor game/puzzle_editor DEPS qm_core qm_io qm_input qm_ui qm_render qm_puzzle)
