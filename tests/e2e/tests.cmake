# The main window against the virtual bench, driven by keys as an operator would: slow.
kt480_add_test_folder(e2e LABELS e2e LIBS kt480_mainwindow kt480_bench_fixture
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/e2e/operator_session_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/bench_window.h)

# Pictures of the main window for the README (see screenshot_tool.cpp); built, not run by ctest.
add_executable(kt480_screenshots ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screenshot_tool.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/e2e/bench_window.h)
target_link_libraries(kt480_screenshots PRIVATE kt480_test_support kt480_mainwindow
  kt480_bench_fixture kt480_options)
