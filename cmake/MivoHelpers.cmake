# mivo_add_library(NAME [SOURCES files...] [GLOB] [EXCLUDE regex] [LINK libs...] [PRIVATE libs...])
# One static library per subsystem folder. With GLOB every .cpp/.h of the
# calling folder is taken (except those matching EXCLUDE); a folder without
# sources yet becomes an empty INTERFACE library so that others can link it.
#
# A library sees only its own folder and the folders of the libraries it links:
# its include directory is a folder of its own under the build tree holding one
# link to the source folder. An include that points to a layer above therefore
# does not compile. LINK libraries are part of the interface (their headers are
# used in ours), PRIVATE ones only of the implementation.
function(mivo_add_library name)
  cmake_parse_arguments(ARG "GLOB" "EXCLUDE" "SOURCES;LINK;PRIVATE" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(ARG_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(ARG_EXCLUDE)
      list(FILTER globbed EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    list(APPEND sources ${globbed})
  endif()
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)

  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${ARG_LINK} ${ARG_PRIVATE})
  endif()
endfunction()

# mivo_add_test(NAME SOURCES files... [LINK libs...] [RUNNER script])
# A Qt Test executable registered with CTest. Every test runs on the offscreen
# platform with a German-neutral C locale unless the test sets its own. Tests
# see the project's libraries they link and the tests/ folder. With RUNNER the
# test program is started by that shell script (which gets the program as its
# first argument), e.g. to run it on a virtual display with a window manager.
function(mivo_add_test name)
  cmake_parse_arguments(ARG "" "RUNNER" "SOURCES;LINK" ${ARGN})
  set(tests_root ${PROJECT_BINARY_DIR}/include/mivo_tests)
  if(NOT EXISTS ${tests_root}/tests)
    file(MAKE_DIRECTORY ${tests_root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${tests_root}/tests SYMBOLIC)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${tests_root})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LINK})
  target_compile_definitions(${name} PRIVATE
    MIVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    MIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MIVO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_RUNNER)
    add_test(NAME ${name} COMMAND bash ${ARG_RUNNER} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
    TIMEOUT 300)
endfunction()
