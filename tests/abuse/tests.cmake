# Abuse kept in the suite: writers killed at random moments must leave complete files. The
# writer is a program of its own, killed with SIGKILL.
add_executable(kt480_store_writer ${CMAKE_CURRENT_SOURCE_DIR}/abuse/store_writer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/abuse/store_document.h)
target_link_libraries(kt480_store_writer PRIVATE kt480_framelib kt480_options)
kt480_add_test_folder(abuse LIBS kt480_framelib LABELS abuse quick
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/abuse/crash_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/abuse/store_document.h)
target_compile_definitions(test_abuse PRIVATE
  KT480_STORE_WRITER="$<TARGET_FILE:kt480_store_writer>")
add_dependencies(test_abuse kt480_store_writer)
