list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmlrucache.h
    ${CMAKE_CURRENT_LIST_DIR}/lmpage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmpage_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmpage.h
)
