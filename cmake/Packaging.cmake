# The Debian package of the console: cpack -G DEB in a release build folder
# (scripts/package.sh does it and checks the result). It holds what the
# install rules lay out: the three programs, the English module, the udev
# rule, the menu entry with its icon and AppStream data, the manual pages
# and the package's copyright and changelog. Tests, benchmarks and the
# developers' tools have no install rule and stay out.

set(VEPE_PACKAGE_MAINTAINER "VE-PE-ZEXEL console maintainers <console@vepe.invalid>" CACHE STRING
    "Maintainer field of the Debian package (Name <address>)")

# The package's version is the project's; the console prints its own
# (ConsoleVersion), so the two have to agree.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/console/main_window/display_rules.h console_version_line
     REGEX "ConsoleVersion = 0x[0-9A-Fa-f]+")
if(console_version_line MATCHES "0x([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])")
    set(console_version "")
    foreach(i 1 2 3 4)
        math(EXPR part "0x${CMAKE_MATCH_${i}}")
        list(APPEND console_version ${part})
    endforeach()
    list(JOIN console_version "." console_version)
    if(NOT console_version VERSION_EQUAL PROJECT_VERSION)
        message(WARNING "The console says it is version ${console_version} (ConsoleVersion), the project is "
                        "${PROJECT_VERSION}: make project(VERSION) in CMakeLists.txt say the same, or the "
                        "package will carry the wrong version (scripts/package.sh refuses it).")
    endif()
endif()

set(CPACK_PACKAGE_NAME vepe-console)
set(CPACK_PACKAGE_VENDOR "VE-PE-ZEXEL console authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VEPE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PC console of the VE-PE-ZEXEL injection pump test bench")
set(CPACK_PACKAGE_DESCRIPTION
    "The console finds the bench controller for diesel fuel-injection pumps
(VE, PE and ZEXEL) on USB, shows its live values five times a second,
moves the delivery and advance racks and gives an engineer tuning,
calibration and firmware update of the controller. Without a bench it
runs on a built-in demo controller.

The package also holds vepe-emulator, a controller emulator that the
console reaches over a Unix socket, and vepe-updater, which installs a
newer console. Its udev rule gives the user at the seat access to the
controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories in the package as dpkg expects them, whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME vepe-console)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VEPE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The shared libraries the programs link come from dpkg-shlibdeps; what
# they load or start at run time it cannot see:
#  - qt6-qpa-plugins: Qt's platform plugins (xcb); without them no window opens,
#  - libqt6sql6-sqlite: the driver of the sensor base's default SQLite file,
#  - fonts-dejavu-core: the font the dark theme asks for, with the Cyrillic letters.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-dejavu-core")
# qt6-translations-l10n: Qt's Russian texts for the standard dialogs and
# buttons (English without them); xdg-utils opens an exported table.
set(recommends "qt6-translations-l10n, xdg-utils")
if(VEPE_UPDATE_ADDRESS)
    # The updater installs a newer package through pkexec apt-get.
    string(APPEND recommends ", pkexec")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ${recommends})
# A sensor base on a PostgreSQL server; mdb-export imports an old Access base.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-psql, mdbtools")
# Reload the udev rules after installing and removing.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
