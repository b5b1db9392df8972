# The Windows programs that go into every packed file (the player, and the show program) are sealed
# under the fixed pass phrase into .sj files beside Tervalo.exe. They are always 32-bit, so that a
# packed file starts on every Windows: an i686 build builds and seals them itself; a 64-bit build
# gets them from an i686 sub-build of this same tree, which builds nothing else.
#
#   tervalo_sealed_program(NAME PROGRAM target EXE file-name FILE name.sj)
#
# NAME is the target that makes the sealed file: in an i686 build it seals PROGRAM (whose file is
# EXE.exe); in a 64-bit build, which has no such program, it takes the file the sub-build sealed,
# and the program beside it. Either way the file ends up in this folder's build
# folder, beside Tervalo.exe (build/app) and beside tervalo-pack, and in the packages.
include_guard(GLOBAL)

option(TERVALO_SEALED_ONLY "Build only the sealed 32-bit programs (the i686 sub-build of a 64-bit build)" OFF)

# The sub-build's programs are prepended to every packed file: built for size, and what they do
# not call is left out at the link.
if(TERVALO_SEALED_ONLY)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
endif()

# Only the sub-build seals what it builds; every other Windows build, 32-bit ones too, takes its
# sealed programs from its own i686 sub-build, so every build packs the very same size-built player.
if(TERVALO_SEALED_ONLY)
  set(TERVALO_SEALS_ITSELF ON)
else()
  set(TERVALO_SEALS_ITSELF OFF)
endif()

# Every sealed program of this build, for its sub-build's single build step.
if(NOT TARGET tervalo_sealed_programs)
  add_custom_target(tervalo_sealed_programs)
endif()

# The seal runs on the build machine: a small native program around the cipher's sources, as the
# cross-built tervalo-pack cannot run here without Wine.
function(tervalo_host_seal_tool out)
  set(tool "${CMAKE_BINARY_DIR}/host-seal")
  get_property(made GLOBAL PROPERTY TERVALO_HOST_SEAL_MADE)
  if(NOT made)
    find_program(TERVALO_HOST_CXX NAMES g++ c++ REQUIRED)
    # Every source and header of the cipher, so that a new one can never be left out.
    file(GLOB cipher_srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/core/cipher/*.cpp")
    file(GLOB cipher_headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/core/cipher/*.h")
    set(srcs "${PROJECT_SOURCE_DIR}/cmake/host_seal.cpp" ${cipher_srcs})
    add_custom_command(OUTPUT "${tool}"
      COMMAND ${TERVALO_HOST_CXX} -std=c++20 -O2 -I${PROJECT_SOURCE_DIR} ${srcs} -o "${tool}"
      DEPENDS ${srcs} ${cipher_headers}
      COMMENT "Building the native sealing step"
      VERBATIM)
    add_custom_target(tervalo_host_seal DEPENDS "${tool}")
    set_property(GLOBAL PROPERTY TERVALO_HOST_SEAL_MADE ON)
  endif()
  set(${out} "${tool}" PARENT_SCOPE)
endfunction()

# The i686 sub-build, set up once by the first sealed program of a Windows build.
function(tervalo_i686_subbuild out)
  set(dir "${CMAKE_BINARY_DIR}/i686")
  if(NOT TARGET tervalo_i686)
    include(ExternalProject)
    set(toolchain "${PROJECT_SOURCE_DIR}/cmake/mingw-w64-i686.cmake")
    # Only the sealed programs and what they link; make's own rules decide what is out of date.
    if(CMAKE_GENERATOR MATCHES "Makefiles")
      # The parent's make, so its job limit (-j) holds for the sub-build too.
      set(build_command "$(MAKE)" tervalo_sealed_programs)
    else()
      set(build_command ${CMAKE_COMMAND} --build "${dir}" --target tervalo_sealed_programs)
    endif()
    ExternalProject_Add(tervalo_i686
      SOURCE_DIR "${PROJECT_SOURCE_DIR}"
      BINARY_DIR "${dir}"
      PREFIX "${CMAKE_BINARY_DIR}/i686-stamps"
      CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=MinSizeRel -DTERVALO_SEALED_ONLY=ON
      BUILD_COMMAND ${build_command}
      BUILD_ALWAYS ON
      INSTALL_COMMAND "")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(tervalo_sealed_program name)
  cmake_parse_arguments(arg "" "PROGRAM;EXE;FILE" "" ${ARGN})
  set(sealed "${CMAKE_CURRENT_BINARY_DIR}/${arg_FILE}")
  # Beside Tervalo.exe and beside this build's tervalo-pack, where pack runs look for it.
  set(copies "")
  if(NOT TERVALO_SEALED_ONLY)
    set(copies COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/app"
               COMMAND ${CMAKE_COMMAND} -E copy_if_different "${sealed}" "${CMAKE_BINARY_DIR}/app/${arg_FILE}")
  endif()
  if(TARGET tervalo-pack)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different "${sealed}"
                               "$<TARGET_FILE_DIR:tervalo-pack>/${arg_FILE}")
  endif()

  if(TERVALO_SEALS_ITSELF)
    tervalo_host_seal_tool(tool)
    add_custom_command(OUTPUT "${sealed}"
      COMMAND "${tool}" "$<TARGET_FILE:${arg_PROGRAM}>" "${sealed}"
      ${copies}
      DEPENDS ${arg_PROGRAM} tervalo_host_seal "${tool}"
      COMMENT "Sealing ${arg_PROGRAM} into ${arg_FILE}"
      VERBATIM)
    add_custom_target(${name} ALL DEPENDS "${sealed}")
  else()
    tervalo_i686_subbuild(sub)
    file(RELATIVE_PATH here "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
    set(built "${sub}/${here}/${arg_FILE}")
    # The 32-bit program itself too, unsealed, for size checks and benchmarks; named apart from
    # this build's own program of the same name, which is not the one sealed.
    add_custom_target(${name} ALL
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${built}" "${sealed}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${sub}/${here}/${arg_EXE}.exe"
              "${CMAKE_CURRENT_BINARY_DIR}/${arg_EXE}32.exe"
      ${copies}
      DEPENDS tervalo_i686
      BYPRODUCTS "${sealed}"
      COMMENT "${arg_FILE} from the i686 sub-build"
      VERBATIM)
  endif()
  add_dependencies(tervalo_sealed_programs ${name})
  set_property(GLOBAL APPEND PROPERTY TERVALO_SEALED_FILES "${sealed}")
endfunction()

# A native build packs with the MinGW build's sealed file when that has been built: NAME copies
# build/mingw/FROM beside tervalo-pack when it is there.
function(tervalo_copy_mingw_sealed name)
  cmake_parse_arguments(arg "" "FROM;FILE" "" ${ARGN})
  set(var "TERVALO_MINGW_${arg_FILE}")
  set(${var} "${PROJECT_SOURCE_DIR}/build/mingw/${arg_FROM}" CACHE FILEPATH
      "The MinGW build's ${arg_FILE}, copied beside the native tervalo-pack when it exists")
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} -DFROM=${${var}} -DTO=$<TARGET_FILE_DIR:tervalo-pack>/${arg_FILE}
            -P ${PROJECT_SOURCE_DIR}/cmake/copy_if_present.cmake
    COMMENT "${arg_FILE} from the MinGW build beside tervalo-pack, when it is there"
    VERBATIM)
endfunction()
