list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/actionmanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actionmanager.h
    ${CMAKE_CURRENT_LIST_DIR}/lmitemchangeaction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmitemchangeaction.h
    ${CMAKE_CURRENT_LIST_DIR}/lmopeaction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmopeaction.h
    ${CMAKE_CURRENT_LIST_DIR}/rainbowaction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rainbowaction.h
    ${CMAKE_CURRENT_LIST_DIR}/undoitemdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/undoitemdata.h
)
