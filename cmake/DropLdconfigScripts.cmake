# Run by CPack after it builds the packages. CPack gives every package with
# libraries in the system's library folder a postinst and a postrm that only
# run ldconfig. The package's ldconfig trigger does that already, and a postrm
# would keep a removed package in dpkg's records until it is purged, so the
# packages are built again without them (Vantrel has no scripts of its own).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
