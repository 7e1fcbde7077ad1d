kt480_add_test_folder(base LIBS kt480_base)
