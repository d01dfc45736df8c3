# vusk_layer(NAME SOURCES ... DEPS ...): one static library per layer folder;
# a folder with no sources yet is an interface target with the same deps.
function(vusk_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT L_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# vusk_test(NAME SOURCES ... LIBS ...): one GoogleTest binary registered with CTest.
function(vusk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} vusk_test_support GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VUSK_HOSTNAME=localhost;${T_ENV}")
endfunction()

# vusk_bench(NAME SOURCES ... LIBS ...): one Google Benchmark binary.
function(vusk_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# vusk_library_double(NAME [OUTPUT_NAME NAME] SOURCES ... [DEFINITIONS ...]):
# a vendor library's double, built as a real shared library whose entries a
# test or the demo scripts (tools/sim/doubles: double_entry.h, double_script.h).
function(vusk_library_double name)
  cmake_parse_arguments(D "" "OUTPUT_NAME" "SOURCES;DEFINITIONS" ${ARGN})
  add_library(${name} MODULE ${D_SOURCES})
  target_link_libraries(${name} PRIVATE vusk_library_double)
  target_compile_definitions(${name} PRIVATE ${D_DEFINITIONS})
  if(D_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${D_OUTPUT_NAME})
  endif()
endfunction()
