# cancha_layer(NAME dir DEPS ...): one static library per layer, made of every
# .cpp under the folder. Files whose name starts with "sdl_" need SDL2: they
# are never part of a layer's library but make the window backend of their own
# (src/platform/CMakeLists.txt), so the game itself links no SDL library.
#
# A layer's public include path holds its own headers only: the library
# cancha_<layer> exports a folder of the build tree that holds one link,
# <layer> -> src/<layer>, so "<layer>/x.h" is found by the layer itself and
# by whatever links it, and by nothing else. An include of a layer that is
# not linked fails to compile; tests/architecture checks that every include
# points down the layer order.
function(cancha_layer name dir)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  cancha_layer_from(${name} "${srcs}" DEPS ${L_DEPS})
endfunction()

# cancha_layer_from(NAME "sources" DEPS ...): the same from a given file list.
function(cancha_layer_from name srcs)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  string(REGEX REPLACE "^cancha_" "" layer "${name}")
  set(root "${CMAKE_BINARY_DIR}/include/${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${layer}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  list(FILTER srcs EXCLUDE REGEX "/sdl_[^/]*\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# cancha_tests(NAME dir DEPS ...): one GoogleTest program per test folder.
function(cancha_tests name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT CANCHA_HAVE_SDL)
    list(FILTER srcs EXCLUDE REGEX "/sdl_[^/]*\\.cpp$")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Tests see the layers they link, as the game's own code does.
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    CANCHA_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CANCHA_TEST_SOURCE_ASSETS="${CANCHA_SOURCE_ASSETS}"
    CANCHA_TEST_BUILD_ASSETS="${CANCHA_BUILD_ASSETS}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CANCHA_ASSETS_DIR=${CANCHA_SOURCE_ASSETS};CANCHA_BUILD_ASSETS_DIR=${CANCHA_BUILD_ASSETS}")
endfunction()
