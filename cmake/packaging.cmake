# The downloads: a setup program (NSIS) and a portable zip of the program folder.
install(TARGETS Tervalo RUNTIME DESTINATION .)
# The sealed 32-bit programs every packed file is made of go beside the program, where a pack run
# looks for them.
get_property(sealed_files GLOBAL PROPERTY TERVALO_SEALED_FILES)
if(sealed_files)
  install(FILES ${sealed_files} DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME "Tervalo")
set(CPACK_PACKAGE_VENDOR "Tervalo")
set(CPACK_PACKAGE_VERSION "${TERVALO_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tervalo 演示文稿打包工具")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tervalo")
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_NSIS_INSTALLER_ICON "${PROJECT_SOURCE_DIR}/assets/tervalo.ico")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_NSIS_PROGRAM_FILES "$PROGRAMFILES64")
  set(CPACK_NSIS_64BIT_VIEW "\${If} \${RunningX64}\n    SetRegView 64\n  \${EndIf}")
else()
  set(CPACK_NSIS_PROGRAM_FILES "$PROGRAMFILES")
  set(CPACK_NSIS_64BIT_VIEW "")
endif()
# Each generator names its own file (the setup program and the portable zip).
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/package_names.cmake")
include(CPack)
