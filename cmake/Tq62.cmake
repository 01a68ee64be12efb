# Helpers shared by the folder CMakeLists files.

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TQ62_HAVE_LLD)

# tq62_test_folder([OPTIMISED]): how the calling folder and those below it
# build test or benchmark code. Its own code gets line tables only (and light
# optimisation unless OPTIMISED, which benchmarks need): full debug
# information was the largest share of the tests' build, and a failure or a
# sanitizer report still names file and line. Its programs carry the
# libraries' debug information, which lld links in a fraction of the default
# linker's time. The libraries and the program are built as they always are.
function(tq62_test_folder)
  cmake_parse_arguments(A "OPTIMISED" "" "" ${ARGN})
  if(A_OPTIMISED)
    add_compile_options("$<$<CONFIG:RelWithDebInfo>:-g1>")
  else()
    add_compile_options("$<$<CONFIG:RelWithDebInfo>:-O1;-g1>")
  endif()
  if(TQ62_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endfunction()

# tq62_unity(target): the target's sources compile in batches of 16, each
# batch one run of the compiler, so that the Qt and library headers every
# source includes are read once per batch: most of a library's build time went
# to reading them once per source. Off with TQ62_UNITY.
function(tq62_unity target)
  if(NOT TQ62_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # A batch includes its sources as headers: GCC then warns of a class that
  # uses a type of its source's anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tq62_alone(source...): sources of the calling folder that compile alone in a
# unity build, because a file-local name of theirs clashes with one of a
# source they would share a batch with. The sanitizer copies keep them alone.
function(tq62_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# tq62_library(name [QT] DEPS ...): a static library of every .cpp in the
# calling folder; QT turns on moc for it.
function(tq62_library name)
  cmake_parse_arguments(A "QT" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  tq62_unity(${name})
endfunction()

# tq62_test(name [QT [XCB [WM]]] [SHARDS n [APART label filter m]] DEPS ...): a
# GoogleTest program of every .cpp in the calling folder, its cases registered
# with CTest. Qt test programs run headless (their main sets the offscreen
# platform); XCB runs each case on a private Xvfb display instead, WM under a
# window manager there too. SHARDS registers n CTest tests that share the cases
# out between them, each running its share in one process: for a program whose
# start costs more than most of its cases (a sanitizer build). APART gives the
# cases that the filter names (a family holding the longest cases) m tests of
# their own, ${name}.${label}.shard0 on, and leaves them out of the n: wherever
# the round robin would put a long case, no test gets far more than the others.
# EXCLUDE leaves out files of the folder (built into a library of their own, say).
function(tq62_test name)
  cmake_parse_arguments(A "QT;XCB;WM" "SHARDS" "DEPS;EXCLUDE;APART" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(A_EXCLUDE)
    list(REMOVE_ITEM srcs ${A_EXCLUDE})
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  tq62_unity(${name})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE tq62_testmain_qt)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(A_XCB)
    set(runner ${PROJECT_SOURCE_DIR}/tests/support/under-x.sh)
    if(A_WM)
      list(APPEND runner --wm)
    endif()
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${runner}")
  endif()
  if(A_SHARDS)
    set(groups "${name}|${A_SHARDS}|")
    if(A_APART)
      list(GET A_APART 0 label)
      list(GET A_APART 1 filter)
      list(GET A_APART 2 count)
      set(groups "${name}|${A_SHARDS}|-${filter}" "${name}.${label}|${count}|${filter}")
    endif()
    foreach(group ${groups})
      string(REPLACE "|" ";" group "${group}")
      list(GET group 0 prefix)
      list(GET group 1 count)
      list(GET group 2 filter)
      set(env "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${count}")
      if(filter)
        list(APPEND env "GTEST_FILTER=${filter}")
      endif()
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        add_test(NAME ${prefix}.shard${i} COMMAND ${name})
        set_tests_properties(${prefix}.shard${i} PROPERTIES TIMEOUT 600 ENVIRONMENT "${env};GTEST_SHARD_INDEX=${i}")
      endforeach()
    endforeach()
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# tq62_bench(name source [QT] DEPS ...): one Google Benchmark program; QT
# gives it the shared main() that runs the benchmarks under a QApplication.
function(tq62_bench name source)
  cmake_parse_arguments(A "QT" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  if(A_QT)
    target_link_libraries(${name} PRIVATE tq62_benchmain_qt)
  endif()
endfunction()

# tq62_asan_library(name library [USING copy...]): a second build of the
# library's sources, instrumented with AddressSanitizer and
# UndefinedBehaviorSanitizer (every check fatal) and linking what the library
# links, each instrumented copy named after USING in place of the library it
# was made from. A program that links it is instrumented as well and stops
# with a report at a use of freed memory, a double free, a leak, a member call,
# member access or downcast on an object that is not (or no longer) of the
# class named, or any other undefined operation.
function(tq62_asan_library name library)
  cmake_parse_arguments(A "" "" "USING" ${ARGN})
  get_target_property(dir ${library} SOURCE_DIR)
  get_target_property(srcs ${library} SOURCES)
  list(TRANSFORM srcs PREPEND ${dir}/ REGEX "^[^/]")
  get_target_property(incs ${library} INCLUDE_DIRECTORIES)
  get_target_property(deps ${library} LINK_LIBRARIES)
  foreach(copy ${A_USING})
    get_target_property(original ${copy} TQ62_ASAN_ORIGINAL)
    list(TRANSFORM deps REPLACE "^${original}$" ${copy})
  endforeach()
  get_target_property(automoc ${library} AUTOMOC)
  foreach(src ${srcs})
    get_source_file_property(alone ${src} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${incs})
  target_link_libraries(${name} PUBLIC ${deps})
  set_target_properties(${name} PROPERTIES AUTOMOC ${automoc} TQ62_ASAN_ORIGINAL ${library})
  get_target_property(unity ${library} UNITY_BUILD)
  if(unity)
    tq62_unity(${name})
  endif()
  set(flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  # Light optimisation and line tables keep the extra build short.
  target_compile_options(${name} PUBLIC ${flags} -fno-omit-frame-pointer -O1 -g1)
  # The handler tests find each call site of a handler from the callers' line
  # numbers: two calls may not share one call instruction. Clang's tail
  # merging folds like calls at the ends of branches into one, at line 0
  # (GCC's cross-jumping would too, but it starts only at -O2).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PUBLIC "SHELL:-mllvm -enable-tail-merge=false")
  endif()
  target_link_options(${name} PUBLIC ${flags})
endfunction()

# tq62_under_x(prefix program filter [ENV var=value...]): the cases of a test
# program that the filter names, once more on a private X display, without
# and with a window manager (${prefix}.OnX, ${prefix}.OnXUnderAManager).
function(tq62_under_x prefix program filter)
  cmake_parse_arguments(A "" "" "ENV" ${ARGN})
  foreach(wm "" --wm)
    set(name ${prefix}.OnX)
    if(wm)
      set(name ${prefix}.OnXUnderAManager)
    endif()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/under-x.sh ${wm} $<TARGET_FILE:${program}>
      --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(A_ENV)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${A_ENV}")
    endif()
  endforeach()
endfunction()
