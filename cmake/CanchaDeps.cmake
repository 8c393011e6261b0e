# Third-party libraries, all from Debian packages (scripts/deps installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

# The window backend is optional: without SDL2 the game still builds and runs
# headless and in the terminal.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
if(SDL2_FOUND)
  set(CANCHA_HAVE_SDL ON)
  message(STATUS "cancha: SDL2 window backend enabled")
else()
  set(CANCHA_HAVE_SDL OFF)
  message(STATUS "cancha: SDL2 not found, headless only")
endif()

find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)

# The DejaVu font that the window and screenshots use.
set(CANCHA_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "Font for the window backend")

# libcurl carries the online clock and remote settings; without it the game
# plays offline (the HTTP client reports "no network").
pkg_check_modules(CURL IMPORTED_TARGET libcurl)
if(CURL_FOUND)
  set(CANCHA_HAVE_CURL ON)
else()
  set(CANCHA_HAVE_CURL OFF)
endif()

# libdbus carries desktop reminders to the session's notification service;
# without it reminders reach the desktop only through a user timer.
pkg_check_modules(DBUS IMPORTED_TARGET dbus-1)
if(DBUS_FOUND)
  set(CANCHA_HAVE_DBUS ON)
else()
  set(CANCHA_HAVE_DBUS OFF)
endif()
