# The virtual bench: producing one record of the program's largest acquisition.
add_executable(bench_sim ${CMAKE_CURRENT_SOURCE_DIR}/sim/record_generation_benchmark.cpp)
target_link_libraries(bench_sim PRIVATE kt480_sim_model benchmark::benchmark kt480_options)
set_target_properties(bench_sim PROPERTIES AUTOMOC OFF
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
