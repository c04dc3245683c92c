# groundwork_module(NAME SOURCES... DEPS ...): one engine or game library per folder.
function(groundwork_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# groundwork_tests(NAME DEPS ...): every *.cpp of the folder becomes one GoogleTest binary.
function(groundwork_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GROUNDWORK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GROUNDWORK_BINARY="$<TARGET_FILE:groundwork>")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# groundwork_scenario_tests(NAME [PROPERTIES ...]): every *.cpp of the folder becomes one GoogleTest
# binary that drives the real groundwork program (tests/support/RunGame.h) and reads back what it
# wrote. PROPERTIES are set on each of its tests.
function(groundwork_scenario_tests name)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/RunGame.cpp)
  target_link_libraries(${name} PRIVATE PkgConfig::JSON GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    GROUNDWORK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GROUNDWORK_BINARY="$<TARGET_FILE:groundwork>")
  add_dependencies(${name} groundwork)
  set(properties)
  if(ARG_PROPERTIES)
    set(properties PROPERTIES ${ARG_PROPERTIES})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 ${properties})
endfunction()
