# Engine backends on the real libraries.
pkg_check_modules(BULLET IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(CURL IMPORTED_TARGET libcurl)

add_library(qm_recast INTERFACE)
target_include_directories(qm_recast INTERFACE /usr/include/recastnavigation)
target_link_libraries(qm_recast INTERFACE DetourTileCache DetourCrowd Detour Recast)

add_library(qm_stb INTERFACE)
target_include_directories(qm_stb INTERFACE /usr/include/stb)

qm_module(qm_physics    platform/physics    DEPS qm_core qm_io qm_storage PkgConfig::BULLET)
qm_module(qm_navigation platform/navigation DEPS qm_core qm_io qm_storage qm_physics qm_recast)
qm_module(qm_animation  platform/animation  DEPS qm_core qm_io)
qm_module(qm_render     platform/render     DEPS qm_core qm_io PkgConfig::SDL2 PkgConfig::EPOXY qm_stb)
qm_module(qm_ui         platform/ui         DEPS qm_core qm_io qm_stb)
qm_module(qm_input      platform/input      DEPS qm_core qm_io PkgConfig::SDL2)
qm_module(qm_audio      platform/audio      DEPS qm_core qm_io PkgConfig::SDL2 PkgConfig::SDL2_MIXER)
qm_module(qm_services   platform/services   DEPS qm_core qm_io qm_storage PkgConfig::CURL)
