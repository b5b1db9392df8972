# A Windows program's file properties: version, product name and description, and its icon.
# tervalo_version_resource(target VERSION 1.7 DESCRIPTION "..." [ICON file.ico])
function(tervalo_version_resource target)
  cmake_parse_arguments(arg "" "VERSION;DESCRIPTION;ICON" "" ${ARGN})
  string(REPLACE "." ";" parts "${arg_VERSION}.0.0.0")
  list(GET parts 0 major)
  list(GET parts 1 minor)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(rc "#pragma code_page(65001)\n")
  if(arg_ICON)
    string(APPEND rc "1 ICON \"${arg_ICON}\"\n")
  endif()
  # Language 0x0804 (Chinese, PRC), code page 1200 (UTF-16), as the program's texts are Chinese.
  string(APPEND rc "1 VERSIONINFO
FILEVERSION ${major},${minor},0,0
PRODUCTVERSION ${major},${minor},0,0
FILEOS 0x40004
FILETYPE 0x1
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"080404B0\"
    BEGIN
      VALUE \"CompanyName\", \"Tervalo\"
      VALUE \"FileDescription\", \"${arg_DESCRIPTION}\"
      VALUE \"FileVersion\", \"${arg_VERSION}\"
      VALUE \"InternalName\", \"${name}\"
      VALUE \"OriginalFilename\", \"${name}.exe\"
      VALUE \"ProductName\", \"Tervalo\"
      VALUE \"ProductVersion\", \"${arg_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x0804, 1200
  END
END
")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  file(GENERATE OUTPUT "${file}" CONTENT "${rc}")
  if(arg_ICON)
    set_source_files_properties("${file}" PROPERTIES OBJECT_DEPENDS "${arg_ICON}")
  endif()
  target_sources(${target} PRIVATE "${file}")
endfunction()
