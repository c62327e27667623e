list(APPEND LMOBJECTMODULE_BENCH_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dataformat_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lmconfig_bench.cpp
)
