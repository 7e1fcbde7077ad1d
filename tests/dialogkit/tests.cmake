# The dialog kit on its own, and the shipped language files checked against the texts of the
# whole program (every window of it is created there).
file(GLOB KT480_DIALOGKIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dialogkit/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dialogkit/*.h)
list(FILTER KT480_DIALOGKIT_TEST_SOURCES EXCLUDE REGEX "/language_files_test\\.cpp$")
kt480_add_test_folder(dialogkit LIBS kt480_dialogkit SOURCES ${KT480_DIALOGKIT_TEST_SOURCES})
kt480_add_test_folder(dialogkit TARGET test_language_files LIBS kt480_mainwindow kt480_rawview
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dialogkit/language_files_test.cpp)
