list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmconnector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmconnector.h
    ${CMAKE_CURRENT_LIST_DIR}/lmrelatconnector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmrelatconnector.h
    ${CMAKE_CURRENT_LIST_DIR}/lmtsconnector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmtsconnector.h
)
