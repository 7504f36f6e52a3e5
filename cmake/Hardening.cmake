# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with (dpkg-buildflags with
# bindnow): dulem-results reads files that students wrote, so every program
# gets it, not only the package. Position-independent executables are
# gcc's default on Debian; asked for here so that another compiler agrees.
# The sanitizer and fuzzer builds check memory themselves, and the glibc
# checks need an optimised build, so they are left out there.
option(LESSON_HARDENING "Build with Debian's hardening flags" ON)
if(LESSON_HARDENING)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # What dpkg-buildflags adds where the compiler and the machine have it: a
  # stack that cannot jump over its guard page, and the processor's checks
  # of where calls and jumps land.
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "LESSON_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  if(NOT LESSON_SANITIZE AND NOT LESSON_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro,-z,now)
endif()
