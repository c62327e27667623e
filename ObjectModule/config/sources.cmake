# The settings store and the value formatting.
find_package(Qt5Keychain REQUIRED)
find_package(double-conversion REQUIRED)

list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmconfig.h
    ${CMAKE_CURRENT_LIST_DIR}/lmconfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmconfigkeys.h
    ${CMAKE_CURRENT_LIST_DIR}/lmconfigkeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmconfigfiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmsecretstore.h
    ${CMAKE_CURRENT_LIST_DIR}/lmsecretstore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resourcemgr.h
    ${CMAKE_CURRENT_LIST_DIR}/dataformat.h
    ${CMAKE_CURRENT_LIST_DIR}/dataformat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataformatdetail.h
    ${CMAKE_CURRENT_LIST_DIR}/dataformatdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataformatvalues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dataformattables.cpp
)
list(APPEND LMOBJECTMODULE_LINK qt5keychain double-conversion::double-conversion)

# The files of the install layout's Config folder (the default settings copy
# and the localised value-format tables) are copied beside the binaries, so
# the build tree runs like an installed copy.
file(GLOB_RECURSE LMCONFIG_DATA_FILES CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_CURRENT_LIST_DIR}/data/Config
     ${CMAKE_CURRENT_LIST_DIR}/data/Config/*)
foreach(data_file ${LMCONFIG_DATA_FILES})
    set(data_source ${CMAKE_CURRENT_LIST_DIR}/data/Config/${data_file})
    set(data_copy ${TESSALY_DATA_DIR}/Config/${data_file})
    add_custom_command(
        OUTPUT ${data_copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${data_source} ${data_copy}
        DEPENDS ${data_source}
        VERBATIM)
    list(APPEND LMOBJECTMODULE_SOURCES ${data_copy})
    get_filename_component(data_dir ${data_file} DIRECTORY)
    install(FILES ${data_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaly/Config/${data_dir})
endforeach()
