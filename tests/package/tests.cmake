# The Debian packages built from this build folder, unpacked and run. One ctest test for the
# whole program, so the packages are built once. Slow; it needs cpack and dpkg-dev
# (dpkg-shlibdeps), and uses lintian, appstreamcli and desktop-file-validate where installed.
add_executable(test_package ${CMAKE_CURRENT_SOURCE_DIR}/package/package_test.cpp)
target_link_libraries(test_package PRIVATE kt480_test_support kt480_bench_fixture kt480_options)
target_compile_definitions(test_package PRIVATE
  KT480_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
  KT480_PACKAGE_VERSION="${PROJECT_VERSION}"
  KT480_APP_ID="${KT480_APP_ID}")
# cpack installs every packaged target from the build folder.
add_dependencies(test_package kt480 kt480-bench hs4sim kt480_icons kt480_package_docs)
add_test(NAME PackageTest COMMAND test_package)
set_tests_properties(PackageTest PROPERTIES LABELS "package;e2e" TIMEOUT 600
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
