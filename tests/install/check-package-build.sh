#!/usr/bin/env bash
# Configures the sources as a package build does, with the tests off and
# neither GoogleTest nor Google Benchmark to be found, and checks that the
# build holds the program and its libraries and nothing of tests/ or bench/.
# Usage: check-package-build.sh CMAKE SOURCE-FOLDER C++-COMPILER
set -u
cmake=$1 source=$2 cxx=$3
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" -S "$source" -B "$build" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; fail "the package build does not configure without GoogleTest"; }
targets=$(ninja -C "$build" -t targets all) || fail "ninja lists no targets"
grep -qE '^(app/)?tq62edit:' <<< "$targets" || fail "the package build has no tq62edit"
test_parts=$(grep -E '^(tests|bench)/' <<< "$targets" | head -5)
[ -z "$test_parts" ] || fail "the package build holds parts of tests/ or bench/: $test_parts"
! grep -qiE 'gtest|gmock|benchmark' <<< "$(ninja -C "$build" -t commands all)" ||
  fail "the package build compiles or links GoogleTest or Google Benchmark"
[ ! -e "$build/CTestTestfile.cmake" ] || fail "the package build registers tests"
echo "package build: $(grep -c -- ' -c ' <<< "$(ninja -C "$build" -t commands all)") compile steps, no test parts"
