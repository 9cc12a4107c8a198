# Third-party libraries the engine modules build on, with the headers each brings (the
# include check lets a module include them only when it names the library).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

add_library(qm_recast INTERFACE)
target_include_directories(qm_recast INTERFACE /usr/include/recastnavigation)
target_link_libraries(qm_recast INTERFACE DetourTileCache DetourCrowd Detour Recast)

add_library(qm_stb INTERFACE)
target_include_directories(qm_stb INTERFACE /usr/include/stb)

qm_third_party(Threads::Threads)
qm_third_party(nlohmann_json::nlohmann_json HEADERS "nlohmann/*")
qm_third_party(pugixml::pugixml HEADERS "pugixml.hpp" "pugiconfig.hpp")
qm_third_party(SQLite::SQLite3 HEADERS "sqlite3.h")
qm_third_party(PkgConfig::BULLET HEADERS "bt*.h" "BulletCollision/*" "BulletDynamics/*" "LinearMath/*")
qm_third_party(PkgConfig::SDL2 HEADERS "SDL.h" "SDL_*.h")
qm_third_party(PkgConfig::OPENAL HEADERS "AL/*")
qm_third_party(PkgConfig::EPOXY HEADERS "epoxy/*")
qm_third_party(qm_recast HEADERS "Recast*.h" "Detour*.h" "DebugDraw.h")
qm_third_party(qm_stb HEADERS "stb_*.h")
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
qm_third_party(PkgConfig::CURL HEADERS "curl/*")
