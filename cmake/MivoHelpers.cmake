# mivo_add_library(NAME [SOURCES files...] [GLOB] [EXCLUDE regex] [LINK libs...])
# One static library per subsystem folder. With GLOB every .cpp/.h of the
# calling folder is taken (except those matching EXCLUDE); a folder without
# sources yet becomes an empty INTERFACE library so that others can link it.
function(mivo_add_library name)
  cmake_parse_arguments(ARG "GLOB" "EXCLUDE" "SOURCES;LINK" ${ARGN})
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
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# mivo_add_test(NAME SOURCES files... [LINK libs...])
# A Qt Test executable registered with CTest. Every test runs on the offscreen
# platform with a German-neutral C locale unless the test sets its own.
function(mivo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LINK})
  target_compile_definitions(${name} PRIVATE
    MIVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    MIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MIVO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
    TIMEOUT 300)
endfunction()
