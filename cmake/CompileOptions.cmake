# Warning and sanitizer flags shared by every target of the project.
add_library(kt480_options INTERFACE)
# Beyond -Wall -Wextra: names hidden by inner ones, polymorphic classes without a virtual
# destructor, virtual functions hidden by an overload, and functions of external linkage
# without a declaration (a helper that belongs into an anonymous namespace).
target_compile_options(kt480_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Woverloaded-virtual -Wmissing-declarations)
if(KT480_WERROR)
  target_compile_options(kt480_options INTERFACE -Werror)
endif()
if(KT480_SANITIZE)
  target_compile_options(kt480_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(kt480_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(kt480_options INTERFACE
  KT480_PRODUCT_NAME="${KT480_PRODUCT_NAME}"
  KT480_VERSION="${PROJECT_VERSION}.0")

# kt480_add_library(<name> <sources...>): one static library per folder of src/.
function(kt480_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE kt480_options)
  # A folder may hold only headers while it is being built up.
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# kt480_folder_sources(<var>): the .cpp/.h files of the calling folder. Folders are globbed so that
# adding a file needs no edit of a shared list; CONFIGURE_DEPENDS re-runs CMake when files appear.
macro(kt480_folder_sources var)
  file(GLOB ${var} CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
endmacro()
