# The game starts without the libraries of its window and its network: the
# program itself needs no SDL library (they come with the window module,
# loaded when a window, a screenshot or sound is wanted; the module does need
# them), no libcurl (opened on the first request) and no libdbus (opened
# when the window's run makes the desktop's notifier).
#   cmake -DPROGRAM=... -DMODULE=... -P needed_libraries_test.cmake
function(needed_libraries file out)
  execute_process(COMMAND readelf --dynamic "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf --dynamic ${file} failed (${rc}): ${err}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" lines "${dynamic}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

needed_libraries("${PROGRAM}" program_needs)
if(NOT program_needs)
  message(FATAL_ERROR "found no needed libraries in ${PROGRAM}: is it a dynamic program?")
endif()
foreach(name IN LISTS program_needs)
  if(name MATCHES "^libSDL2")
    message(FATAL_ERROR "${PROGRAM} needs ${name} at start-up; the window's libraries belong to the window module")
  endif()
  if(name MATCHES "^libcurl")
    message(FATAL_ERROR "${PROGRAM} needs ${name} at start-up; libcurl is opened on the first request")
  endif()
  if(name MATCHES "^libdbus")
    message(FATAL_ERROR "${PROGRAM} needs ${name} at start-up; libdbus is opened for the desktop's notifier")
  endif()
endforeach()

if(MODULE)
  needed_libraries("${MODULE}" module_needs)
  foreach(wanted libSDL2-2 libSDL2_image libSDL2_ttf libSDL2_mixer)
    if(NOT module_needs MATCHES "${wanted}")
      message(FATAL_ERROR "${MODULE} does not need ${wanted} (it needs: ${module_needs})")
    endif()
  endforeach()
endif()
