list(APPEND LMOBJECTMODULE_BENCH_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pagecodec_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../tests/codec/pagefixture.cpp
)
