list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmhanddrawnstyle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmhanddrawnstyle.h
    ${CMAKE_CURRENT_LIST_DIR}/lmlineformat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmlineformat.h
    ${CMAKE_CURRENT_LIST_DIR}/lmpaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmpaint.h
    ${CMAKE_CURRENT_LIST_DIR}/lmshadow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmshadow.h
    ${CMAKE_CURRENT_LIST_DIR}/lmshapeformat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmshapeformat.h
    ${CMAKE_CURRENT_LIST_DIR}/lmtextformat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtextformat.h
)
