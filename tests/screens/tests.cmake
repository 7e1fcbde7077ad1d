# Windows on a small screen: the offscreen platform shows one 1366 x 768 screen here.
kt480_add_test_folder(screens LIBS kt480_mainwindow
  PLATFORM "offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screens/laptop_screen.json")
