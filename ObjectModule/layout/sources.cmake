list(APPEND LMOBJECTMODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layoutnormal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layoutnormal.h
    ${CMAKE_CURRENT_LIST_DIR}/lmlayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmlayout.h
    ${CMAKE_CURRENT_LIST_DIR}/lmlayoutmanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmlayoutmanager.h
    ${CMAKE_CURRENT_LIST_DIR}/lmlayoutspecial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmlayoutspecial.h
)
