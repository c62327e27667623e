list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/theme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/theme.h
    ${CMAKE_CURRENT_LIST_DIR}/themedocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themedocument.h
    ${CMAKE_CURRENT_LIST_DIR}/thememerge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themecolor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themecolor.h
    ${CMAKE_CURRENT_LIST_DIR}/themeeffect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themeeffect.h
    ${CMAKE_CURRENT_LIST_DIR}/themefile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themefile.h
    ${CMAKE_CURRENT_LIST_DIR}/themegeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themegeometry.h
    ${CMAKE_CURRENT_LIST_DIR}/thememanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/thememanager.h
    ${CMAKE_CURRENT_LIST_DIR}/themerainbow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themerainbow.h
    ${CMAKE_CURRENT_LIST_DIR}/themeshape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themeshape.h
    ${CMAKE_CURRENT_LIST_DIR}/themetext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themetext.h
)

# The shape-style catalogue ships in the Config folder; the build tree gets
# a copy beside the binaries. gencatalogue.py writes these files.
file(GLOB LMTHEME_CONFIG_FILES CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_CURRENT_LIST_DIR}/data/Config
     ${CMAKE_CURRENT_LIST_DIR}/data/Config/*.xml)
foreach(data_file ${LMTHEME_CONFIG_FILES})
    set(data_source ${CMAKE_CURRENT_LIST_DIR}/data/Config/${data_file})
    set(data_copy ${TESSALY_DATA_DIR}/Config/${data_file})
    add_custom_command(
        OUTPUT ${data_copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${data_source} ${data_copy}
        DEPENDS ${data_source}
        VERBATIM)
    list(APPEND LMOBJECTMODULE_SOURCES ${data_copy})
    install(FILES ${data_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaly/Config)
endforeach()
