list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/theme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/theme.h
    ${CMAKE_CURRENT_LIST_DIR}/themecolor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themecolor.h
    ${CMAKE_CURRENT_LIST_DIR}/themeeffect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/themeeffect.h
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
