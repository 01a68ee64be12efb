# What a Linux package ships: the program, its menu entry and icon, and the
# udev rule that lets the user at the seat open the processor's USB node. The
# program reads nothing from beside itself (its language tables are compiled
# in), so it runs from wherever it is installed.
include(GNUInstallDirs)

install(TARGETS tq62edit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The menu entry names the installed program by its full path. The prefix is
# the one given to `cmake --install --prefix`, known only when installing, so
# the entry is made then (without DESTDIR: the path the user's system sees).
set(TQ62_DESKTOP_FILE ${CMAKE_CURRENT_BINARY_DIR}/install/tq62edit.desktop)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  set(tq62_installed_exe "${CMAKE_INSTALL_BINDIR}/tq62edit")
else()
  set(tq62_installed_exe "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tq62edit")
endif()
install(CODE "
  set(EXEC \"${tq62_installed_exe}\")
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/tools/desktop/tq62edit.desktop.in\" \"${TQ62_DESKTOP_FILE}\" @ONLY)
")
install(FILES ${TQ62_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES tools/desktop/tq62edit.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# udev reads packaged rules from lib/udev/rules.d under the prefix (/usr on
# Debian); /etc/udev/rules.d is the administrator's, where run-editor.sh puts
# the rule for a build that is not installed.
install(FILES tools/60-tq62.rules DESTINATION lib/udev/rules.d)
