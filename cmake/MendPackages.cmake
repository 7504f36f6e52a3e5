# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it has made the packages, to finish them as Debian's
# own tools would. CPack strips the programs but leaves the compiler's
# .comment section in them and in their debug files, makes the debug files
# executable, and its debug packages (.ddeb) list their files in md5sums by
# the paths they had in the build and carry no changelog or copyright. Each
# package is unpacked, mended, its sums made again from what it holds, and
# packed again.

# The files of the tree that are ELF objects.
function(elf_files tree result)
  file(GLOB_RECURSE candidates LIST_DIRECTORIES false "${tree}/usr/bin/*" "${tree}/usr/libexec/*"
       "${tree}/usr/lib/debug/*")
  set(found "")
  foreach(candidate ${candidates})
    if(NOT IS_SYMLINK "${candidate}")
      file(READ "${candidate}" magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        list(APPEND found "${candidate}")
      endif()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The compiler's note of its version is not needed at run time, nor .note
# (as dh_strip does; the build id, which links a program to its debug file,
# is a section of its own and stays). A debug file is data, read by the
# debugger: not executable.
function(mend_elf_files tree)
  elf_files("${tree}" objects)
  foreach(object ${objects})
    execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note
                            "${object}" COMMAND_ERROR_IS_FATAL ANY)
    if(object MATCHES "/usr/lib/debug/")
      file(CHMOD "${object}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  endforeach()
endfunction()

# The sums of the files the package lists: for a debug package every file it
# holds (its own list names build paths), for the others the files CPack
# listed.
function(write_sums tree debug)
  if(debug)
    file(GLOB_RECURSE paths LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
    list(FILTER paths EXCLUDE REGEX "^DEBIAN/")
  else()
    file(STRINGS "${tree}/DEBIAN/md5sums" lines ENCODING UTF-8)
    list(TRANSFORM lines REPLACE "^[0-9a-f]+  " "")
    set(paths ${lines})
  endif()
  list(SORT paths)
  set(sums "")
  foreach(path ${paths})
    if(IS_SYMLINK "${tree}/${path}")
      continue()
    endif()
    file(MD5 "${tree}/${path}" sum)
    string(APPEND sums "${sum}  ${path}\n")
  endforeach()
  file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
endfunction()

set(packages ${CPACK_PACKAGE_FILES})
list(FILTER packages INCLUDE REGEX "\\.d?deb$")
foreach(package ${packages})
  get_filename_component(folder "${package}" DIRECTORY)
  set(tree "${folder}/mend-package")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  mend_elf_files("${tree}")
  if(package MATCHES "\\.ddeb$")
    # As Debian's own debug packages: the documentation is the package's
    # whose symbols these are, reached through a link, since a debug package
    # holds nothing but debug files.
    execute_process(COMMAND dpkg-deb --field "${package}" Package
                    OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "-dbgsym$" "" debugged "${name}")
    file(MAKE_DIRECTORY "${tree}/usr/share/doc")
    file(CREATE_LINK "${debugged}" "${tree}/usr/share/doc/${name}" SYMBOLIC)
    write_sums("${tree}" TRUE)
  else()
    write_sums("${tree}" FALSE)
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
