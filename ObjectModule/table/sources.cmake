list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmtable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtable.h
    ${CMAKE_CURRENT_LIST_DIR}/tableuihandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tableuihandler.h
)
