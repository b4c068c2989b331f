# The Windows player's icon, as Explorer and the taskbar show it: GALGAME_WINDOWS_ICON names an .ico file
# (galgame package makes one from the game's window icon) that becomes the galgame executable's first icon
# resource. Empty: the executable has no icon of its own.
set(GALGAME_WINDOWS_ICON "" CACHE FILEPATH "An .ico file the Windows player carries as its icon")
if(WIN32 AND GALGAME_WINDOWS_ICON)
  enable_language(RC)
  set(icon_script ${CMAKE_BINARY_DIR}/galgame-icon.rc)
  file(CONFIGURE OUTPUT ${icon_script} CONTENT "1 ICON \"${GALGAME_WINDOWS_ICON}\"\n")
  set_source_files_properties(${icon_script} PROPERTIES OBJECT_DEPENDS ${GALGAME_WINDOWS_ICON})
  target_sources(galgame PRIVATE ${icon_script})
endif()
