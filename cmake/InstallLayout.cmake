# Where every installed file goes, and the relative run paths that let the
# installed program and libraries find each other wherever the tree is put.
include(GNUInstallDirs)

# The platform libraries that only Vantrel uses stay private to it.
set(VANTREL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/vantrel)
# Public headers keep the project's own include paths under one folder.
set(VANTREL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vantrel)
set(VANTREL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake)
set(VANTREL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The program's read-only data, found through the XDG data directories.
set(VANTREL_DATADIR ${CMAKE_INSTALL_DATADIR}/vantrel)

function(relative_folder variable from to)
  file(RELATIVE_PATH path /${from} /${to})
  string(REGEX REPLACE "/$" "" path "${path}")
  set(${variable} ${path} PARENT_SCOPE)
endfunction()
relative_folder(private_to_public ${VANTREL_PRIVATE_LIBDIR} ${CMAKE_INSTALL_LIBDIR})
relative_folder(bin_to_public ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
relative_folder(bin_to_private ${CMAKE_INSTALL_BINDIR} ${VANTREL_PRIVATE_LIBDIR})

# A public library: versioned file and SONAME, its headers under the include
# folder, its pkg-config file and CMake package <package> with the imported
# target <package>::<package>.
# Usage: vantrel_install_public_library(<target> <package> DESCRIPTION <text>
#            HEADERS <header>... [DEPENDS <public library target>])
function(vantrel_install_public_library target package)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "DESCRIPTION;DEPENDS" HEADERS)
  set_target_properties(${target} PROPERTIES
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR}
      EXPORT_NAME ${package}
      INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} EXPORT ${package}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
          INCLUDES DESTINATION ${VANTREL_INCLUDEDIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(FILES ${arg_HEADERS} DESTINATION ${VANTREL_INCLUDEDIR}/${folder} COMPONENT Development)
  vantrel_package_files(${target} ${package} "${arg_DESCRIPTION}" ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY VANTREL_PUBLIC_LIBRARIES ${target})
endfunction()

# A platform library of the program alone: no headers, no link name. Its run
# path finds the other private libraries beside it and the public ones.
function(vantrel_install_private_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN;$ORIGIN/${private_to_public}")
  install(TARGETS ${target}
          LIBRARY DESTINATION ${VANTREL_PRIVATE_LIBDIR} COMPONENT Runtime NAMELINK_SKIP)
endfunction()

function(vantrel_install_program target)
  set_target_properties(${target} PROPERTIES
      INSTALL_RPATH "$ORIGIN/${bin_to_private};$ORIGIN/${bin_to_public}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
endfunction()

# Manual pages and Debian's changelogs are installed compressed, the way
# Debian does it: the most compression and no time stamp, so builds repeat.
function(vantrel_compressed source variable)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${compressed}
                     DEPENDS ${source}
                     VERBATIM)
  file(RELATIVE_PATH target ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  string(MAKE_C_IDENTIFIER ${target} target)
  add_custom_target(compress_${target} ALL DEPENDS ${compressed})
  set(${variable} ${compressed} PARENT_SCOPE)
endfunction()
