# A build optimised from a profile of the game at work, in two stages over
# the same build folder (scripts/bench does both):
#   -DCANCHA_PGO=generate  the game counts what it runs into CANCHA_PGO_DIR;
#                          run it on the work to optimise for;
#   -DCANCHA_PGO=use       the compiler lays out and inlines the code by those
#                          counts, across the whole program (link-time
#                          optimisation).
# Code the profile never reached is optimised as in a plain build. The
# results of the game are the same whatever the stage: no option here
# changes floating-point arithmetic.
set(CANCHA_PGO "" CACHE STRING "Profile-guided build stage: empty (off), generate or use")
set_property(CACHE CANCHA_PGO PROPERTY STRINGS "" generate use)
set(CANCHA_PGO_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH "Where the profile of a generate stage goes")

if(CANCHA_PGO STREQUAL "generate")
  add_compile_options("-fprofile-generate=${CANCHA_PGO_DIR}" -fprofile-update=prefer-atomic)
  add_link_options("-fprofile-generate=${CANCHA_PGO_DIR}")
elseif(CANCHA_PGO STREQUAL "use")
  if(NOT IS_DIRECTORY "${CANCHA_PGO_DIR}")
    message(FATAL_ERROR "CANCHA_PGO=use: no profile in ${CANCHA_PGO_DIR}; build with CANCHA_PGO=generate and run the game first")
  endif()
  # A source changed since the profile was taken is built without its part
  # of the profile, with a warning, not an error.
  add_compile_options("-fprofile-use=${CANCHA_PGO_DIR}" -fprofile-partial-training
                      -Wno-missing-profile -Wno-error=coverage-mismatch)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT cancha_ipo OUTPUT cancha_ipo_why LANGUAGES CXX)
  if(cancha_ipo)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  else()
    message(WARNING "no link-time optimisation: ${cancha_ipo_why}")
  endif()
elseif(NOT CANCHA_PGO STREQUAL "")
  message(FATAL_ERROR "CANCHA_PGO is \"${CANCHA_PGO}\": say generate, use, or nothing")
endif()
