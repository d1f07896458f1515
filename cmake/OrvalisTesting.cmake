# orvalis_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [CORE])
# A GoogleTest executable, registered with ctest test by test and run offscreen,
# with the build's app folder; what the build generates there (the maps) must be
# there under ctest (ORVALIS_REQUIRE_MAPS).
# Its main creates a QApplication; with CORE a QGuiApplication, and the test is
# held to the core libraries' rule: it links no Qt Widgets.
if(ORVALIS_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(orvalis_add_test)
  if(NOT ORVALIS_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "CORE" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_CORE)
    target_link_libraries(${T_NAME} PRIVATE orvalis_core_test_main ${T_LIBS} GTest::gtest GTest::gmock)
    orvalis_no_widgets(${T_NAME})
  else()
    target_link_libraries(${T_NAME} PRIVATE orvalis_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable only: gtest_discover_tests loses the separators of a list here.
    # The test entry points set the source and program folders themselves, and
    # tools/test sets ORVALIS_REQUIRE_MAPS.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
