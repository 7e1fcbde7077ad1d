add_executable(bench_evaluation ${CMAKE_CURRENT_LIST_DIR}/evaluation_bench.cpp)
target_link_libraries(bench_evaluation PRIVATE kt480_instruments benchmark::benchmark kt480_options)
# The plain copy is compiled with the same optimisation as the evaluation it is compared with.
target_compile_options(bench_evaluation PRIVATE
  "$<$<AND:$<NOT:$<CONFIG:Debug>>,$<CXX_COMPILER_ID:GNU,Clang>>:-O3>")
