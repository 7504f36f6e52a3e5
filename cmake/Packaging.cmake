# SPDX-License-Identifier: GPL-3.0-or-later
# Two Debian packages from the one build: `dulem`, the lesson, its launcher,
# the collector of answers and the sandbox's runner that every student
# computer gets, and `dulem-teacher`, the teacher's tools that only the
# teacher's computer needs. Each install() names the package its files go to.
include(GNUInstallDirs)
set(LESSON_COMPONENT lesson)
set(TEACHER_COMPONENT teacher)

# Who answers for the package: a role of the project, never a person. The one
# place it is set; the packages' control data, their changelog and the
# AppStream metadata take it from here. example.org is reserved, so a package
# built without setting it reaches no stranger.
set(LESSON_MAINTAINER "Екипът на Дулем <dulem@example.org>"
    CACHE STRING "Name and address shown as the package's maintainer")
# The AppStream id, which also names the desktop entry, and the project's
# home page: a distributor sets their own, like the maintainer.
set(LESSON_APPSTREAM_ID "org.example.dulem"
    CACHE STRING "Reverse-DNS id of the program in software centres and of its desktop entry")
set(LESSON_HOMEPAGE "https://dulem.example.org"
    CACHE STRING "The project's home page, with the screenshots under screenshots/")
string(REGEX REPLACE " *<.*$" "" LESSON_TEAM "${LESSON_MAINTAINER}")
# Documentation under each package's name (the default folder is the project's).
set(LESSON_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/dulem)
set(TEACHER_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/dulem-teacher)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME "dulem")
set(CPACK_PACKAGE_VENDOR "${LESSON_TEAM}")
set(CPACK_PACKAGE_CONTACT "${LESSON_MAINTAINER}")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${LESSON_COMPONENT} ${TEACHER_COMPONENT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LESSON_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs are stripped in the packages; their debug symbols go to a
# -dbgsym package beside each.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

# Read here, not named as a description file, which CPack would escape as XML.
file(READ ${PROJECT_SOURCE_DIR}/packaging/description.txt LESSON_DESCRIPTION)
file(READ ${PROJECT_SOURCE_DIR}/packaging/description-teacher.txt TEACHER_DESCRIPTION)

set(CPACK_DEBIAN_LESSON_PACKAGE_NAME "dulem")
set(CPACK_DEBIAN_LESSON_DESCRIPTION
    "Electronic informatics lesson on recursion in C/C++ (Bulgarian)\n${LESSON_DESCRIPTION}")
set(CPACK_DEBIAN_LESSON_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
# „Провери“ compiles a student's program with g++ and runs it in a bubblewrap
# sandbox; without them the lesson runs and the entry says why it is closed.
set(CPACK_DEBIAN_LESSON_PACKAGE_RECOMMENDS "bubblewrap, g++")
# The school's default setup in /etc/dulem is the administrator's to change.
set(CPACK_DEBIAN_LESSON_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

set(CPACK_DEBIAN_TEACHER_PACKAGE_NAME "dulem-teacher")
set(CPACK_DEBIAN_TEACHER_DESCRIPTION
    "Teacher's tools for the Dulem recursion lesson (Bulgarian)\n${TEACHER_DESCRIPTION}")
# The setup window tries the lesson out; dulem-results compiles the class's
# programs with g++ and runs them in a bubblewrap sandbox, and refuses to
# run them without both (it still writes a report without running them).
set(CPACK_DEBIAN_TEACHER_PACKAGE_DEPENDS "dulem (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_TEACHER_PACKAGE_RECOMMENDS "bubblewrap, g++")
set(CPACK_DEBIAN_TEACHER_PACKAGE_SECTION "education")

# CPack leaves the compiler's notes in the programs, makes debug files
# executable, and its debug packages list their files by build paths in
# md5sums and carry no changelog or copyright: the packages are mended after
# CPack has made them.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/MendPackages.cmake)
include(CPack)
