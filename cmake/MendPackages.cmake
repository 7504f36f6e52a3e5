# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it has made the packages. Its debug packages (.ddeb)
# list their files in md5sums by the paths they had in the build and carry
# no changelog or copyright: each is unpacked, given a link to its package's
# documentation, its sums made again from what it holds, and packed again.
set(debug_packages ${CPACK_PACKAGE_FILES})
list(FILTER debug_packages INCLUDE REGEX "\\.ddeb$")
foreach(package ${debug_packages})
  get_filename_component(folder "${package}" DIRECTORY)
  set(tree "${folder}/mend-debug-package")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --field "${package}" Package
                  OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # As Debian's own debug packages: the documentation is the package's whose
  # symbols these are, reached through a link, since a debug package holds
  # nothing but debug files.
  string(REGEX REPLACE "-dbgsym$" "" debugged "${name}")
  file(MAKE_DIRECTORY "${tree}/usr/share/doc")
  file(CREATE_LINK "${debugged}" "${tree}/usr/share/doc/${name}" SYMBOLIC)
  file(GLOB_RECURSE contents LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
  list(FILTER contents EXCLUDE REGEX "^DEBIAN/")
  list(SORT contents)
  set(sums "")
  foreach(path ${contents})
    if(IS_SYMLINK "${tree}/${path}")
      continue()
    endif()
    file(MD5 "${tree}/${path}" sum)
    string(APPEND sums "${sum}  ${path}\n")
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
