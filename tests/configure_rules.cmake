# Configures the project in a scratch folder and checks what configure made
# of it. Run as a test:
#   cmake -DSOURCE=dir -DSCRATCH=dir -DGENERATOR=name -DEXPECT=what
#         [-DINPUT_PATH=path] [-DTOOLCHAIN=file] -P configure_rules.cmake
# EXPECT is one of
#   refused        configure fails, naming FLACREPORT_INPUT_PATH and an example
#   accepted       configure succeeds, and warns of no missing file
#   warned         configure succeeds, with a warning that names INPUT_PATH
#                  as no file
#   folder         configure succeeds, with a warning that names INPUT_PATH
#                  as a folder
#   literal        the program built for INPUT_PATH opens the sample copied
#                  there and shows INPUT_PATH exactly, byte for byte
#   shown          the program built for INPUT_PATH, a path longer than the
#                  system opens, shows it exactly and can't open it
#   no-googletest  without GoogleTest, configure says so in one line, the
#                  program builds, and ctest fails for want of tests
# A script has no policies until it asks: without them, a quoted word in if()
# is read as the variable of that name, and a check can quietly never fail.
cmake_minimum_required(VERSION 3.18)
file(REMOVE_RECURSE "${SCRATCH}")
set(arguments -S "${SOURCE}" -B "${SCRATCH}" -G "${GENERATOR}")
if(DEFINED INPUT_PATH)
  list(APPEND arguments "-DFLACREPORT_INPUT_PATH=${INPUT_PATH}")
endif()
if(DEFINED TOOLCHAIN)
  list(APPEND arguments "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
endif()
if(EXPECT STREQUAL "no-googletest")
  list(APPEND arguments -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
else()
  list(APPEND arguments -DBUILD_TESTING=OFF)
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" ${arguments}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

function(fail why)
  message(FATAL_ERROR "${why}\n--- configure said:\n${output}")
endfunction()

function(build_program why)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${SCRATCH}" --target flacreport
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("${why}")
  endif()
endfunction()

if(EXPECT STREQUAL "refused")
  if(result EQUAL 0)
    fail("configure accepted FLACREPORT_INPUT_PATH=\"${INPUT_PATH}\"")
  endif()
  # A Windows build asks for a Windows path, whatever it was given.
  if(DEFINED TOOLCHAIN)
    set(kind "a Windows path")
  else()
    set(kind "an absolute path")
  endif()
  if(NOT output MATCHES "FLACREPORT_INPUT_PATH must be ${kind}, such as[ \n]+-DFLACREPORT_INPUT_PATH=")
    fail("the refusal doesn't name the option, the kind of path and an example")
  endif()
  # A ~ that the shell left as it is: the refusal says what to write instead.
  string(REPLACE "\n  " " " joined "${output}")
  if(INPUT_PATH MATCHES "^~/(.*)")
    string(FIND "${joined}" "-DFLACREPORT_INPUT_PATH=$HOME/${CMAKE_MATCH_1}" hint)
    if(hint EQUAL -1)
      fail("the refusal of a path with ~ doesn't say to write $HOME instead")
    endif()
  endif()
elseif(EXPECT STREQUAL "accepted" OR EXPECT STREQUAL "warned" OR EXPECT STREQUAL "folder")
  if(NOT result EQUAL 0)
    fail("configure refused FLACREPORT_INPUT_PATH=\"${INPUT_PATH}\"")
  endif()
  # CMake wraps a warning's words onto indented lines, a long path onto one
  # of its own: joined again, the text reads as written wherever the
  # project is cloned.
  string(REPLACE "\n  " " " joined "${output}")
  string(FIND "${joined}" "FLACREPORT_INPUT_PATH names no file (yet): \"${INPUT_PATH}\"" named)
  string(FIND "${joined}" "FLACREPORT_INPUT_PATH names a folder, not a file: \"${INPUT_PATH}\"" folder)
  set(warning_given FALSE)
  set(folder_named FALSE)
  if(output MATCHES "CMake Warning" AND NOT named EQUAL -1)
    set(warning_given TRUE)
  endif()
  if(output MATCHES "CMake Warning" AND NOT folder EQUAL -1)
    set(folder_named TRUE)
  endif()
  if(EXPECT STREQUAL "warned" AND NOT warning_given)
    fail("no warning that \"${INPUT_PATH}\" names no file")
  elseif(EXPECT STREQUAL "folder" AND (NOT folder_named OR warning_given))
    fail("no warning that \"${INPUT_PATH}\" names a folder, or one that calls it no file")
  elseif(EXPECT STREQUAL "accepted" AND output MATCHES "names (no file|a folder)")
    fail("a warning of a missing file where none was expected")
  endif()
elseif(EXPECT STREQUAL "literal")
  if(NOT result EQUAL 0)
    fail("configure refused FLACREPORT_INPUT_PATH=\"${INPUT_PATH}\"")
  endif()
  build_program("the program doesn't build")
  get_filename_component(folder "${INPUT_PATH}" DIRECTORY)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  configure_file("${SOURCE}/samples/example.flac" "${INPUT_PATH}" COPYONLY)
  execute_process(COMMAND "${SCRATCH}/flacreport" RESULT_VARIABLE result OUTPUT_VARIABLE output)
  string(FIND "${output}" "Input file: ${INPUT_PATH}\nSample rate: 22050\n" at)
  if(NOT result EQUAL 0 OR NOT at EQUAL 0)
    fail("the program didn't open and show \"${INPUT_PATH}\" (status ${result})")
  endif()
elseif(EXPECT STREQUAL "shown")
  if(NOT result EQUAL 0)
    fail("configure refused FLACREPORT_INPUT_PATH=\"${INPUT_PATH}\"")
  endif()
  build_program("the program doesn't build")
  execute_process(COMMAND "${SCRATCH}/flacreport" RESULT_VARIABLE result OUTPUT_VARIABLE output)
  if(NOT result EQUAL 1 OR NOT output STREQUAL "Input file: ${INPUT_PATH}\nERROR: Can't open file\n")
    fail("the program didn't show the path and the open error (status ${result})")
  endif()
elseif(EXPECT STREQUAL "no-googletest")
  if(NOT result EQUAL 0)
    fail("configure failed without GoogleTest")
  endif()
  string(REGEX MATCHALL "[^\n]*GoogleTest[^\n]*" lines "${output}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1 OR NOT lines MATCHES "not found")
    fail("expected one line saying GoogleTest was not found, got: ${lines}")
  endif()
  build_program("the program doesn't build without GoogleTest")
  execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${SCRATCH}" --no-tests=error
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    fail("ctest passed in a build that has no tests")
  endif()
else()
  message(FATAL_ERROR "unknown EXPECT \"${EXPECT}\"")
endif()
