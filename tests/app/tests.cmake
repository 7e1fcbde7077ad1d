kt480_add_test_folder(app LIBS kt480_startup)
