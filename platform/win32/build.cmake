# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What the Win32 backend needs of the build: Windows' resource compiler, and the pictures
# and icons carried in the program's own resources, where platform/win32/resources.cpp
# finds them.
enable_language(RC)

# Called from resources/, with ASSETS the list of its files.
function(kestrava_carry_assets)
  set(RESOURCES ${CMAKE_CURRENT_SOURCE_DIR})
  # The main icon with the sizes Windows shows beside it (16, 48 and 256), packed from the
  # committed icon and theme icons; the committed 32 x 32 image stays the first.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(WINDOWS_MAIN_ICON ${CMAKE_CURRENT_BINARY_DIR}/mainicon.ico)
  add_custom_command(OUTPUT ${WINDOWS_MAIN_ICON}
    COMMAND Python3::Interpreter ${RESOURCES}/icons/make_windows_icon.py ${WINDOWS_MAIN_ICON}
    DEPENDS ${RESOURCES}/icons/make_windows_icon.py ${RESOURCES}/icons/mainicon.ico
      ${RESOURCES}/icons/hicolor/48x48/apps/kestrava.png
      ${RESOURCES}/icons/hicolor/256x256/apps/kestrava.png
    VERBATIM)
  # A picture is a bitmap named by its name in capitals, an icon an icon group: "iconN" is
  # group N, so that the main icon stays the only named group and so the first, the one
  # Explorer shows for the file (platform/win32/resources.cpp follows the same rule).
  set(ASSET_RESOURCES "")
  set(asset_files "")
  foreach(asset IN LISTS ASSETS)
    get_filename_component(name ${asset} NAME_WE)
    get_filename_component(extension ${asset} LAST_EXT)
    string(TOUPPER ${name} id)
    if(extension STREQUAL ".bmp")
      set(type BITMAP)
    else()
      set(type ICON)
      if(name MATCHES "^icon([0-9]+)$")
        set(id ${CMAKE_MATCH_1})
      endif()
    endif()
    set(file ${RESOURCES}/${asset})
    if(name STREQUAL "mainicon")
      set(file ${WINDOWS_MAIN_ICON})
    endif()
    string(APPEND ASSET_RESOURCES "${id} ${type} \"${file}\"\n")
    list(APPEND asset_files ${file})
  endforeach()
  set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/kestrava.manifest)
  configure_file(kestrava.manifest.in ${MANIFEST} @ONLY)
  configure_file(kestrava.rc.in ${CMAKE_CURRENT_BINARY_DIR}/kestrava.rc @ONLY)
  add_library(kestrava_resources OBJECT ${CMAKE_CURRENT_BINARY_DIR}/kestrava.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/kestrava.rc PROPERTY OBJECT_DEPENDS
    ${asset_files} ${MANIFEST})
  # kestrava-setup.exe, the per-user installer, where NSIS is at hand.
  find_program(MAKENSIS makensis)
  if(MAKENSIS)
    set(INSTALLER ${CMAKE_BINARY_DIR}/kestrava-setup.exe)
    set(MAIN_ICON ${WINDOWS_MAIN_ICON})
    set(SCREEN_SAVER ${CMAKE_BINARY_DIR}/kestrava.scr)
    configure_file(kestrava-setup.nsi.in ${CMAKE_CURRENT_BINARY_DIR}/kestrava-setup.nsi @ONLY)
    add_custom_command(OUTPUT ${INSTALLER}
      COMMAND ${MAKENSIS} -V2 -NOCD ${CMAKE_CURRENT_BINARY_DIR}/kestrava-setup.nsi
      DEPENDS kestrava ${CMAKE_CURRENT_BINARY_DIR}/kestrava-setup.nsi ${WINDOWS_MAIN_ICON}
      VERBATIM)
    add_custom_target(installer ALL DEPENDS ${INSTALLER})
  else()
    message(STATUS "makensis not found: no kestrava-setup.exe")
  endif()
  # A resource is found by no symbol, so its object goes into every program that links the
  # backend, not into the backend's archive, where the linker would leave it.
  target_link_libraries(kestrava_platform INTERFACE $<TARGET_OBJECTS:kestrava_resources>)
  add_dependencies(kestrava_platform kestrava_resources)
endfunction()
