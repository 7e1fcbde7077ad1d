add_executable(bench_chart ${CMAKE_CURRENT_LIST_DIR}/chart_bench.cpp)
target_link_libraries(bench_chart PRIVATE kt480_mainwindow benchmark::benchmark kt480_options)
