#The main window against the virtual bench, driven by keys as an operator would : slow.
kt480_add_test_folder(e2e LABELS e2e LIBS kt480_mainwindow kt480_bench_fixture)
