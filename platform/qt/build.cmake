# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What the Qt backend needs of the build: Qt Widgets and D-Bus for the whole build, C for
# the Wayland protocols' code as wayland-scanner writes it, and the pictures and icons
# carried in Qt's resources, where platform/qt/resources.cpp finds them.
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus)
enable_language(C)

# The Wayland client library, and the protocols' client code as wayland-scanner writes it:
# for the backend's own connections and for the Wayland clients of the tests and benchmarks.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET GLOBAL wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

# Adds to TARGET the client code of each protocol description given, NAME-client-protocol.h
# and NAME-protocol.c in the target's build folder (NAME: the file's name before ".xml"),
# and links it to the client library.
function(kestrava_wayland_protocols target)
  foreach(xml ${ARGN})
    get_filename_component(name ${xml} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${out}-client-protocol.h ${out}-protocol.c
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${out}-client-protocol.h
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${out}-protocol.c
      DEPENDS ${xml} VERBATIM)
    target_sources(${target} PRIVATE ${out}-client-protocol.h ${out}-protocol.c)
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${target} PRIVATE PkgConfig::WAYLAND)
endfunction()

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
