kt480_add_test_folder(instruments LIBS kt480_instruments)

# Against the virtual bench: slower, labelled e2e.
kt480_add_test_folder(instruments TARGET test_instruments_e2e LABELS e2e
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/instruments/e2e/bench_link_test.cpp
  LIBS kt480_instruments kt480_bench_fixture kt480_sim_model)
