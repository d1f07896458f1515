# orvalis_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable whose main creates a QApplication (offscreen in the
# test runs), registered with ctest test by test.
if(ORVALIS_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(orvalis_add_test)
  if(NOT ORVALIS_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE orvalis_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen\;ORVALIS_SOURCE_DIR=${CMAKE_SOURCE_DIR}\;ORVALIS_APP_DIR=${ORVALIS_APP_DIR}"
               TIMEOUT 300)
endfunction()
