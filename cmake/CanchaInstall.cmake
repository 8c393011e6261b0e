# `cmake --install BUILD --prefix PREFIX` lays the game out as a desktop game:
#   PREFIX/bin/cancha                                  the game
#   PREFIX/lib/cancha/cancha_window.so                 its window, screenshots and sound
#   PREFIX/share/cancha/assets/                        its read-only files
#   PREFIX/share/cancha/generated/                     what the build made (database, sounds)
#   PREFIX/share/applications/cancha.desktop           the menu entry
#   PREFIX/share/icons/hicolor/scalable/apps/cancha.svg  the icon
# The installed game finds share/cancha beside its bin/ (see paths.cpp).
include(GNUInstallDirs)
install(TARGETS cancha RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET cancha_window)
  install(TARGETS cancha_window LIBRARY DESTINATION ${CANCHA_MODULE_INSTALL_DIR})
endif()
install(DIRECTORY "${CANCHA_SOURCE_ASSETS}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/cancha/assets)
install(DIRECTORY "${CANCHA_BUILD_ASSETS}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/cancha/generated)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/cancha.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CANCHA_SOURCE_ASSETS}/art/icon.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME cancha.svg)
