// The property editor while the object a tab shows is removed: the tab
// follows at once, and the user's click and typed value there reach the
// object it shows then.
#include "EditorRemovals.h"

namespace {

TEST_P(EditorRemovals, TheTabFollowsAtOnce) { Sweep(); }

INSTANTIATE_TEST_SUITE_P(KindsByWays, EditorRemovals,
                         testing::Combine(testing::Range(0, int(std::size(RemovalKinds))), testing::Range(0, int(irwCount))),
                         RemovalName);

} // namespace
