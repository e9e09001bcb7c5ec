# The files an outside program builds against a public library with: a
# pkg-config module named like the library's file, and a CMake package
# (config, version and targets files).
include(CMakePackageConfigHelpers)

# Usage: vantrel_package_files(<target> <package> <description> [<public library target it needs>])
function(vantrel_package_files target package description)
  get_target_property(pc_library ${target} OUTPUT_NAME)
  set(pc_requires "")
  set(config_dependency "")
  if(ARGC GREATER 3)
    get_target_property(required_module ${ARGV3} OUTPUT_NAME)
    set(pc_requires "Requires: ${required_module}")
    get_target_property(dependency ${ARGV3} EXPORT_NAME)
    set(config_dependency
        "find_dependency(${dependency} ${PROJECT_VERSION} EXACT CONFIG PATHS \"\${CMAKE_CURRENT_LIST_DIR}/..\" NO_DEFAULT_PATH)")
  endif()

  # The prefix is found from the file's own place, so a staged tree works too.
  relative_folder(pc_prefix ${VANTREL_PKGCONFIGDIR} "")
  set(pc_name ${package})
  set(pc_description ${description})
  set(pc_file ${CMAKE_BINARY_DIR}/pkgconfig/${pc_library}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/library.pc.in ${pc_file} @ONLY)
  install(FILES ${pc_file} DESTINATION ${VANTREL_PKGCONFIGDIR} COMPONENT Development)

  set(config_folder ${CMAKE_BINARY_DIR}/cmake/${package})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/LibraryConfig.cmake.in
      ${config_folder}/${package}Config.cmake
      INSTALL_DESTINATION ${VANTREL_CMAKEDIR}/${package})
  write_basic_package_version_file(${config_folder}/${package}ConfigVersion.cmake
      COMPATIBILITY SameMajorVersion)
  install(FILES ${config_folder}/${package}Config.cmake ${config_folder}/${package}ConfigVersion.cmake
          DESTINATION ${VANTREL_CMAKEDIR}/${package} COMPONENT Development)
  install(EXPORT ${package} NAMESPACE ${package}:: FILE ${package}Targets.cmake
          DESTINATION ${VANTREL_CMAKEDIR}/${package} COMPONENT Development)
endfunction()
