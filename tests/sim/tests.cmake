# The virtual bench: its own tests, and the fixture that starts it for other test folders.

# kt480_bench_fixture: link it to start kt480-bench from a test (fixture/virtual_bench.h). The
# bench and the oscilloscope library are built with it; their paths come from the build.
add_library(kt480_bench_fixture STATIC ${CMAKE_CURRENT_SOURCE_DIR}/sim/fixture/virtual_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sim/fixture/virtual_bench.h)
target_include_directories(kt480_bench_fixture PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/sim)
target_compile_definitions(kt480_bench_fixture PRIVATE
  KT480_BENCH_EXECUTABLE="$<TARGET_FILE:kt480-bench>"
  KT480_HS4SIM_LIBRARY="$<TARGET_FILE:hs4sim>")
target_link_libraries(kt480_bench_fixture PRIVATE kt480_options)
set_target_properties(kt480_bench_fixture PROPERTIES AUTOMOC OFF)
add_dependencies(kt480_bench_fixture kt480-bench hs4sim)

kt480_add_test_folder(sim LIBS kt480_bench_fixture kt480_sim_model kt480_hs4_entry_points
  ${CMAKE_DL_LIBS})
