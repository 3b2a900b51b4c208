# Where an installed tree puts each kind of file, relative to its prefix, and the run
# paths that let the commands and libraries find each other from any prefix.
#
#   bin/                         the commands
#   lib/<multiarch>/vazod/       the plug-in and the libraries it and the commands load
#   lib/<multiarch>/pkgconfig/   vazod-dbe.pc, for hosts that build against the engine
#   include/vazod/               the public C headers
#   share/vazod/                 the example settings and the schema scripts, to read
#   share/man/man1/              the manual pages
#
# Debian puts libraries under lib/<multiarch>; GNUInstallDirs does so only for the
# prefix /usr (and a cache made before may hold plain "lib"), so the folder is set here,
# the same for every prefix.
include(GNUInstallDirs)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(VAZOD_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
else()
  set(VAZOD_INSTALL_LIBDIR "lib")
endif()
set(VAZOD_INSTALL_PKGLIBDIR "${VAZOD_INSTALL_LIBDIR}/vazod")
set(VAZOD_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/vazod")

# The libraries' folder seen from the commands' folder ("../lib/x86_64-linux-gnu/vazod"):
# the commands' run path, and where vazod-host looks for the plug-in.
file(RELATIVE_PATH VAZOD_BIN_TO_PKGLIB "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${VAZOD_INSTALL_PKGLIBDIR}")

# Run paths relative to the binary ($ORIGIN), in the build tree as in an installed
# one: neither names a folder of the machine that built it. Installing rewrites the
# build tree's run path (everything side by side in bin/) into the installed one.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/${VAZOD_BIN_TO_PKGLIB}")
