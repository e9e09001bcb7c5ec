# The Debian packages CPack builds: vantrel, the program with its libraries,
# desktop files and manual page, and vantrel-dev, the headers, link names,
# pkg-config and CMake files to build against Dalvoc and Mibran.

set(VANTREL_MAINTAINER "Vantrel developers <developers@vantrel.org>"
    CACHE STRING "Maintainer named in the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VANTREL_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${VANTREL_PRIVATE_LIBDIR})

# The shlibs file lets other packages depend on the public libraries the same
# way. It names those alone: CPack's own would take in the private libraries
# too, which no other package links and which have no soname version.
get_property(public_libraries GLOBAL PROPERTY VANTREL_PUBLIC_LIBRARIES)
set(shlibs "")
foreach(library IN LISTS public_libraries)
  get_target_property(name ${library} OUTPUT_NAME)
  string(APPEND shlibs "lib${name} ${PROJECT_VERSION_MAJOR} vantrel (>= ${PROJECT_VERSION})\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/debian/shlibs "${shlibs}")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME vantrel)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION net)
# What the binaries cannot tell: the window needs a Qt platform plugin, the
# WHOIS port comes from the services database, the dialogs use DejaVu Sans,
# RDAP over HTTPS checks certificates against the system's CA store and
# needs an HTTP library that can be kept to https (7.85).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS
    "qt6-qpa-plugins, netbase, fonts-dejavu-core, ca-certificates, libcurl4 (>= 7.85)")
# Japanese and Korean replies need fonts with their letters; a desktop often
# has them already, so they are recommended rather than required.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, fonts-nanum | fonts-noto-cjk")
# The public libraries in the system's library folder need ldconfig's cache:
# the trigger updates it, no maintainer script is needed.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/debian/triggers ${CMAKE_BINARY_DIR}/debian/shlibs)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DropLdconfigScripts.cmake)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "desktop WHOIS and RDAP client
Vantrel looks up domain names, IP addresses and AS numbers over WHOIS and
RDAP. You type a query, pick one of seven server groups and double-click
one of 230 built-in WHOIS servers, which also answer for the user names and
mailboxes they know; Vantrel shows the reply as plain text, in the charset
the server uses, explains every network failure in plain words and appends
replies to a text file. A reply that names a referral server can be asked
there in turn.
.
An eighth group asks the registries' RDAP services (HTTPS with JSON), at
the service that IANA's bootstrap data names, with the registrar's answer
below the registry's.
.
This package holds the program and its libraries: Dalvoc, the directory of
WHOIS servers, and Mibran, the catalog of socket error messages.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME vantrel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "vantrel (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "development files of the Vantrel libraries
Headers, link names, pkg-config files (dalvoc, mibran, vantrel-core) and
CMake packages (Dalvoc, Mibran, VantrelCore) to build programs against
Dalvoc, the directory of WHOIS servers, and Mibran, the catalog of socket
error messages.")

# Each package carries its copyright file and changelog, as Debian asks.
vantrel_compressed(dist/debian/changelog debian_changelog)
foreach(component Runtime Development)
  string(TOUPPER ${component} upper)
  set(doc_folder ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES dist/debian/copyright ${debian_changelog} DESTINATION ${doc_folder} COMPONENT ${component})
endforeach()

include(CPack)
