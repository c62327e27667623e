list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmfloat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmfloat.h
    ${CMAKE_CURRENT_LIST_DIR}/lmmultisel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmmultisel.h
    ${CMAKE_CURRENT_LIST_DIR}/lmview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmview.h
)
