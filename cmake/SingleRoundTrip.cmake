# A double rounded to a single and widened back must come back rounded: the
# compact data form and its tests rely on it. GCC 12's SLP vectoriser pairs two
# such round trips (an X and a Y) into one vector and then folds the narrowing
# and the widening away, so 1e-40 comes back as 1e-40 instead of the single
# nearest to it, depending on the optimiser. Where the compiler does that, the
# build goes without that vectoriser.
include(CheckCXXSourceRuns)
set(CMAKE_REQUIRED_FLAGS "-O3")
check_cxx_source_runs([[
struct TPair { double X, Y; };
__attribute__((noinline)) TPair Rounded(TPair P) { return {double(float(P.X)), double(float(P.Y))}; }
int main()
{
    volatile double tiny = 1e-40;
    const float single = float(tiny);
    const TPair back = Rounded({tiny, tiny});
    return back.X == single && back.Y == single ? 0 : 1;
}
]] TQ62_SINGLE_ROUND_TRIP_KEPT)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT TQ62_SINGLE_ROUND_TRIP_KEPT)
  add_compile_options(-fno-tree-slp-vectorize)
endif()
