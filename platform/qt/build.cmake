# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What the Qt backend needs of the build: Qt Widgets and D-Bus for the whole build, C for
# the Wayland protocols' code as wayland-scanner writes it, and the pictures and icons
# carried in Qt's resources, where platform/qt/resources.cpp finds them.
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus)
enable_language(C)

# Called from resources/, with ASSETS the list of its files.
function(kestrava_carry_assets)
  foreach(asset IN LISTS ASSETS)
    get_filename_component(name ${asset} NAME_WE)
    set_source_files_properties(${asset} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  qt_add_resources(kestrava_platform kestrava_resources
    PREFIX /
    OUTPUT_TARGETS resource_targets
    FILES ${ASSETS}
  )
  # Their objects go into every program that links the backend; Qt's include paths go
  # nowhere else, so that only the backend compiles against Qt.
  foreach(target IN LISTS resource_targets)
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "$<LINK_ONLY:Qt6::Core>")
  endforeach()
endfunction()
