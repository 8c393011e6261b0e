# Installs the built game under a scratch prefix and plays from there: the
# installed program must find its own files (not the source or build tree's),
# and the desktop entry and icon must be in place.
# With the window backend (-DMODULE_DIR=lib/cancha, the module's folder under
# the prefix), the installed game also takes a screenshot through its own
# module.
#   cmake -DBUILD_DIR=... -DSCRATCH=... [-DMODULE_DIR=...] -P install_test.cmake
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${SCRATCH}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/cancha share/applications/cancha.desktop share/icons/hicolor/scalable/apps/cancha.svg
          share/cancha/assets/clips.json share/cancha/assets/i18n/English/common.json
          share/cancha/generated/SoccerGamedatabase.db)
  if(NOT EXISTS "${SCRATCH}/prefix/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# Played with the build's own files hidden: the assets the test environment
# points at are unset, and the installed program is asked to start a career.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CANCHA_ASSETS_DIR --unset=CANCHA_BUILD_ASSETS_DIR
                        "${SCRATCH}/prefix/bin/cancha" --text --demo --auto --seed 3 --data-dir "${SCRATCH}/data"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Final score")
  message(FATAL_ERROR "the installed game did not play (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS "${SCRATCH}/data/Soccerdatabase.db")
  message(FATAL_ERROR "the installed game made no saved game")
endif()
if(MODULE_DIR)
  if(NOT EXISTS "${SCRATCH}/prefix/${MODULE_DIR}/cancha_window.so")
    message(FATAL_ERROR "not installed: ${MODULE_DIR}/cancha_window.so")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CANCHA_ASSETS_DIR --unset=CANCHA_BUILD_ASSETS_DIR
                          --unset=CANCHA_WINDOW_MODULE SDL_VIDEODRIVER=dummy
                          "${SCRATCH}/prefix/bin/cancha" --screenshot "${SCRATCH}/menu.png" --seed 3
                          --data-dir "${SCRATCH}/data"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${SCRATCH}/menu.png")
    message(FATAL_ERROR "the installed game took no screenshot (${rc}):\n${out}\n${err}")
  endif()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
