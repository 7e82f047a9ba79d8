# vm_module(<target> [DEPS targets...])
# One static library per folder; sources are every .cpp below the folder.
# A folder without sources yet becomes an interface target so dependants still link.
function(vm_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false -Wrestrict/-Wstringop-overflow hits inside std::string at -O2.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
    if(VM_SANITIZE)
      # The sanitizers' instrumentation makes GCC 12 see uninitialised members inside std::regex and
      # std::function that are set on every path.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
  if(VM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(vm_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC
      VM_ASSET_BUILD_DIR="${VM_ASSET_BUILD_DIR}"
      VM_ASSET_SOURCE_DIR="${VM_ASSET_SOURCE_DIR}"
      VM_VERSION="${PROJECT_VERSION}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  vm_warnings(${name})
endfunction()
