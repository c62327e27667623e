list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmslidedata.h
    ${CMAKE_CURRENT_LIST_DIR}/lmslidepage.h
    ${CMAKE_CURRENT_LIST_DIR}/lmslideshow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmslideshow.h
)
