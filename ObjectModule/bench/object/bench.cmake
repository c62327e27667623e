list(APPEND LMOBJECTMODULE_BENCH_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lmshape_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shapedraw_bench.cpp
)
