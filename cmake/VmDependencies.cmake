# Every library comes from a Debian package (scripts/install-deps); nothing is downloaded.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(TBB REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# stb ships headers (and a small library) without a CMake config.
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
find_library(STB_LIBRARY stb)
add_library(vm_stb INTERFACE)
target_include_directories(vm_stb INTERFACE ${STB_INCLUDE_DIR})
if(STB_LIBRARY)
  target_link_libraries(vm_stb INTERFACE ${STB_LIBRARY})
endif()

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd)
find_library(DETOUR_TILECACHE_LIBRARY DetourTileCache)
add_library(vm_recast INTERFACE)
target_include_directories(vm_recast INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(vm_recast INTERFACE
  ${DETOUR_TILECACHE_LIBRARY} ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(VM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
