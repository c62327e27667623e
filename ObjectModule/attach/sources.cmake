list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmcommentsheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmcommentsheet.h
    ${CMAKE_CURRENT_LIST_DIR}/lmboundary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmboundary.h
    ${CMAKE_CURRENT_LIST_DIR}/lmcallout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmcallout.h
    ${CMAKE_CURRENT_LIST_DIR}/lmimage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmimage.h
    ${CMAKE_CURRENT_LIST_DIR}/lmmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmmark.h
    ${CMAKE_CURRENT_LIST_DIR}/lmslideidsheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmslideidsheet.h
)
