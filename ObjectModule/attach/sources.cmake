list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmcommentsheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmcommentsheet.h
    ${CMAKE_CURRENT_LIST_DIR}/lmboundary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmboundary.h
    ${CMAKE_CURRENT_LIST_DIR}/lmcallout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmcallout.h
    ${CMAKE_CURRENT_LIST_DIR}/lmimage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage_canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage_crop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage_xml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage.h
    ${CMAKE_CURRENT_LIST_DIR}/lmmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmmark.h
    ${CMAKE_CURRENT_LIST_DIR}/lmslideidsheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmslideidsheet.h
    ${CMAKE_CURRENT_LIST_DIR}/lmmarkdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmmarkdata.h
    ${CMAKE_CURRENT_LIST_DIR}/lmmarkgroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmmarkgroup.h
    ${CMAKE_CURRENT_LIST_DIR}/lmmarksheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmmarksheet.h
    ${CMAKE_CURRENT_LIST_DIR}/lmtaskinfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtaskinfo.h
    ${CMAKE_CURRENT_LIST_DIR}/lmnote.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmnote.h
    ${CMAKE_CURRENT_LIST_DIR}/lmhyperlink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmhyperlink.h
    ${CMAKE_CURRENT_LIST_DIR}/lmattachment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmattachment.h
    ${CMAKE_CURRENT_LIST_DIR}/lmhyperlinkfollowutil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmhyperlinkfollowutil.h
    ${CMAKE_CURRENT_LIST_DIR}/lmquotesheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmquotesheet.h
)

# The default mark catalogue and the built-in mark pictures (drawn by
# data/make_mark_icons.py) are copied beside the binaries, so the build tree
# runs like an installed copy.
foreach(mark_data_root Config Resources)
    file(GLOB_RECURSE MARK_DATA_FILES CONFIGURE_DEPENDS
         RELATIVE ${CMAKE_CURRENT_LIST_DIR}/data/${mark_data_root}
         ${CMAKE_CURRENT_LIST_DIR}/data/${mark_data_root}/*)
    foreach(data_file ${MARK_DATA_FILES})
        set(data_source ${CMAKE_CURRENT_LIST_DIR}/data/${mark_data_root}/${data_file})
        set(data_copy ${TESSALY_DATA_DIR}/${mark_data_root}/${data_file})
        add_custom_command(
            OUTPUT ${data_copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${data_source} ${data_copy}
            DEPENDS ${data_source}
            VERBATIM)
        list(APPEND LMOBJECTMODULE_SOURCES ${data_copy})
        get_filename_component(data_dir ${data_file} DIRECTORY)
        install(FILES ${data_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaly/${mark_data_root}/${data_dir})
    endforeach()
endforeach()
